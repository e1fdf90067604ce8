#pragma once
// The document's file commands: new, open (also a recent file, a dropped file, a page reached in
// the browser, a file of the multi-file search), save, save as, the exports, the backup files, the
// question before the document is replaced, and the check of its file on disk.
#include "core/settings/SettingsFile.h"
#include "ui/interaction/Messages.h"
#include "ui/multisearch/MultiSearchHost.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/TextWindow.h"
#include "ui/roles/Views.h"

#include <QObject>
#include <QString>
#include <optional>

class QsciLexer;

namespace tessaro {

class Document;
class DesignCommands;
class EditorCommands;
struct EditorBytes;

class FileCommands : public QObject, public MultiSearchHost {
  Q_OBJECT
public:
  // The source view's highlighters, chosen by the file's extension.
  struct Highlighters {
    QsciLexer* html = nullptr;
    QsciLexer* css = nullptr;
    QsciLexer* javaScript = nullptr;
    QsciLexer* xml = nullptr;
  };
  FileCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
               DesignCommands& design, EditorCommands& editor, TextWindow& textWindow,
               const SettingsValues& settings, Highlighters highlighters, QObject* parent);

  // Handlers.
  void FileNew();
  void FileOpen();
  void FileSave();
  void FileSaveAs();
  void ASCIITextspeichern1Click();
  void Utf8speichern1Click();
  void Deletebackupfiles1Click();

  // Asks whether to save a modified document: Proceed when the caller may go on (saved, or the
  // user chose not to), Cancelled when it must stop. TabChangeRefused mirrors the answer.
  enum class SaveAnswer { Proceed, Cancelled };
  SaveAnswer AskSaveChanges();
  bool TabChangeRefused = false;
  // Before anything replaces the document (new, open, a recent file, a frameset, a drop, a page
  // reached in the browser): a modified document, or unsaved design edits, are the user's to save,
  // drop or keep. False when the user chose Cancel (TabChangeRefused is then set).
  bool MayReplaceDocument();
  void PerformFileOpen(const QString& AFileName);
  // A document brought back from a recovery file: under its own name (untitled without one), with
  // the text the lost session had, modified; the file on disk is not written.
  void OpenRecoveredDocument(const QString& path, const EditorBytes& text);
  // New document; with a frameset text (the frameset command) that text becomes the document.
  void NewDocument(const std::optional<QString>& framesetText);
  // Files dropped on the window: the first one is opened after the save prompt.
  void FilesDropped(const QStringList& paths);
  // A local page the user went to in the browser becomes the document, once its edits are dealt
  // with; other files and pages are only shown.
  void OpenReachedPage(const QString& path);
  // Compares the document's file with what was last read or written: reloads an unchanged
  // document, asks about a changed one, says once that the file is gone.
  void CheckDocumentOnDisk();
  QString NavigationTimeoutText() const;

  // The multi-file search window's way back into the document.
  void ShowFileInEditor(const QString& path) override;
  void ReloadDocumentIfChanged(const QStringList& changedPaths) override;
  void ShowHelp(int context) override;

private:
  void RegisterCommands();
  SaveAnswer AskSaveChangesAnswer();
  void SaveShownPageAs();
  void SetHighlighterFor(const QString& fileName);
  Messages& msg_;
  CommandRegistry& commands_;
  Views& views_;
  Document& doc_;
  DesignCommands& design_;
  EditorCommands& editor_;
  TextWindow& textWindow_;
  const SettingsValues& settings_;
  Highlighters highlighters_;
};

} // namespace tessaro

#pragma once
// The document: the one owner of its state (file name, doctype line, script protection, how its
// text is stored) and of its file: open, reload, save, save as, exports, the once-per-file backup
// and the watch for changes other programs make. Its text lives in the source view; whether it is
// modified is the source view's save point, read, never mirrored.
#include "core/document/DocumentState.h"
#include "core/document/TextFile.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace tessaro {

class SourceEditor;
class Messages;
class DocumentWatcher;

class Document : public QObject {
  Q_OBJECT
public:
  Document(SourceEditor& editor, Messages& messages, QObject* parent = nullptr);
  ~Document() override;

  const DocumentState& State() const { return state_; }
  const QString& FileName() const { return state_.fileName; }
  // The name an untitled document carries in the window (the language's word for it).
  const QString& UntitledName() const { return untitledName_; }
  void SetUntitledName(const QString& name) { untitledName_ = name; }
  // Without a file of its own: no name, or the untitled name.
  bool IsUntitled() const;
  QString Folder() const;
  // Gives the document another file (or the untitled name); watched from now on.
  void SetFileName(const QString& name);

  const QString& DocTypeLine() const { return state_.docTypeLine; }
  void SetDocTypeLine(const QString& line) { state_.docTypeLine = line; }
  bool ScriptsProtected() const { return state_.scriptsProtected; }
  void SetScriptsProtected(bool on) { state_.scriptsProtected = on; }

  // The text differs from what was last read or written.
  bool IsModified() const;
  // The document counts as changed (true) or as what its file holds (false).
  void SetModified(bool modified);
  // Whether the automatic saves (page switch, leaving design mode) may write the document: only
  // a changed document, and never one whose file looked binary or had bytes that did not decode.
  bool MayBeAutoSaved() const;

  // Reads the file into the source view as the document; keeps a backup of it beside it once. A
  // file that cannot be read is told and nothing changes (false).
  bool Open(const QString& path);
  // A document brought back from a recovery file: `text` over the file as it is now (nothing for
  // an untitled one) as one edit, under that name and modified; the file is not written.
  void OpenRecovered(const QString& path, const EditorBytes& text);
  // What the file held when it was last read or written; nothing when not known (untitled, or it
  // could not be read). Shared bytes, no copy.
  std::optional<QByteArray> KnownBytesOnDisk() const;
  // The document's file read again into the source view, the caret and view kept: after another
  // program's change, or after this program changed the file (the multi-file replace).
  bool Reload(QString* error = nullptr);
  // A new text as the untitled document.
  void New(const QString& text, bool modified);

  // The source text into the document's own file (not for an untitled one). A failure is told;
  // false when it failed or the user declined one of its questions.
  bool Save();
  // The same without telling a failure (the automatic saves of a page switch).
  // Written at once, without a question (the table commands' save); false when the document has
  // no file, or its text looked binary or had bytes that did not decode.
  bool SaveNow();
  bool SaveQuietly();
  // Only writes: the caller tells the failure (ShowSaveError) if it wants.
  bool WriteTo(const QString& fileName, bool asAnsiText);
  // Row 24 with the name and the reason of the last failed write; nothing when the user declined
  // the save in one of its questions.
  void ShowSaveError(const QString& name);
  // Asks for a name and writes the document there; it then is the document's file.
  bool SaveAs();
  // A copy of the text in another encoding under a name the user chooses; the document stays.
  void Export(TextEncoding encoding);
  // A file the user names for text that is not the document (a page shown in the browser).
  bool WriteOtherFile(const QString& fileName, const QByteArray& bytes);
  // Lets the user pick backup files and deletes them.
  void DeleteBackupFiles();

  // Compares the file with what was last read or written: reloads an unchanged document, asks
  // about a changed one (`edited` says whether the user has changes), says once that it is gone.
  void CheckOnDisk(bool edited);
  // Before a save: the file changed on disk since it was read, and the user said not to overwrite.
  bool ConfirmOverwriteOfOutsideChange();

  // The folder the last Save As or export went to.
  QString LastSaveFolder() const { return lastSaveFolder_; }
  void SetLastSaveFolder(const QString& folder) { lastSaveFolder_ = folder; }

signals:
  void FileNameChanged(const QString& name);
  void ModifiedChanged(bool modified);
  // The source view got a new text from a file (open, reload, save as) or a new document.
  void TextLoaded();
  // Before a reload replaces the text (design mode ends), and after it.
  void AboutToReload();
  void Reloaded();
  // Another program changed or deleted the file (or its folder): CheckOnDisk tells what.
  void TouchedOnDisk();

private:
  std::optional<QByteArray> EncodeForSaving(const QString& fileName, TextEncoding& encoding,
                                            const QByteArray& codePage, bool plain);
  void WarnAboutLoadedFile();
  void KeepBackup();

  SourceEditor& editor_;
  Messages& messages_;
  DocumentWatcher* watcher_ = nullptr;
  DocumentState state_;
  QString untitledName_;
  QString lastSaveError_;
  QString lastSaveFolder_;
  QStringList backupFailuresTold_;
  bool saveDeclined_ = false;
  bool checkingDisk_ = false;
};

} // namespace tessaro

#pragma once
// The source editor's commands: its configuration, tag completion, bookmarks, word wrap, the edit
// commands routed by page, find/replace/go to line, the multi-file search window, the text tools,
// script protection and the HTML check.
#include "core/editor/BookmarkSet.h"
#include "core/find/FindReplace.h"
#include "core/texttools/ScriptProtection.h"
#include "core/texttools/Selection.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/Views.h"

#include <QObject>

class QTimer;
class QLineEdit;

namespace tessaro {

class SourceEditor;
class TFindDialog;
class TReplaceDialog;
class TFormFiles;
class MultiSearchHost;

class Document;

// What the editor commands need of the window beyond the roles.
class EditorHost {
public:
  virtual ~EditorHost() = default;
  // The find bar of the browser page.
  virtual void ShowBrowserFind() = 0;
  // Where the multi-file search window opens and reloads documents.
  virtual MultiSearchHost& SearchHost() = 0;
};

class EditorCommands : public QObject {
  Q_OBJECT
public:
  EditorCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document, EditorHost& host,
                 QWidget* window);

  TFindDialog* FindDialog1 = nullptr;
  TReplaceDialog* ReplaceDialog1 = nullptr;
  TFormFiles* FormFiles = nullptr;
  FindState Search;

  // Bookmarks.
  void SetBookmarkAtCaret(int n);
  void ClearBookmark(int n);
  void ClearBookmarks();
  void GoToBookmark(int n);

  // Script protection: the document keeps its scripts aside while protected.
  bool ProtectScripts();
  void RestoreScripts();
  // Scripts still protected in an old text are dropped with it.
  void ForgetProtectedScripts();
  // The scripts kept aside while protected (the recovery file puts them back into its text).
  const ScriptProtection& ProtectedScripts() const { return scripts_; }

  // A text-tool result applied to the editor: its message, then the edit as one undo step.
  void ApplySelectionEdit(const SelectionEdit& edit);

  // Handlers.
  void ToolButton3Click();
  void EditUndo();
  void EditCut();
  void EditCopy();
  void EditPaste();
  void Selectall1Click();
  void AlleLesezeichenlschen1Click();
  void Find1Click();
  void FindFromDialog();
  void Findnext1Click();
  void Replace1Click();
  void FindForReplace();
  void ReplaceDialog1Replace(bool all);
  void GoToLine1Click();
  void MultiReplace1Click();
  void NoLineFeed1Click();
  void InsertLineFeeds1Click();
  void RemoveHyphenation1Click();
  void UppertoLower1Click();
  void LowertoUpper1Click();
  void MakeStringVariable1Click();
  void Replace3Click();
  void MakeEntitie1Click();
  void Kommentar1Click();
  void Scriptesichern1Click();
  void Scriptewiederherstellen1Click();
  void Paragraph1Click();

private:
  SourceEditor& ed() { return views_.Editor(); }
  bool OnSourcePage() const { return views_.CurrentPage() == Page::Source; }
  void ConfigureSourceEditor();
  void RegisterCommands();
  void SynMemo1GutterClick(int margin, int line);
  void ShowCompletion();
  void CompletionChosen(int id, const QString& text);
  int CompletionStart();
  void SelectionFound(const Selection& sel, bool focus);
  void ChangeDesignSelectionCase(bool toLower);
  void ReplaceWholeText(const QString& text);

  Messages& msg_;
  CommandRegistry& commands_;
  Views& views_;
  Document& doc_;
  EditorHost& host_;
  QWidget* window_;
  ScriptProtection scripts_;
  BookmarkSet bookmarks_;
  QTimer* completionTimer_ = nullptr;
  bool scriptsRestored_ = false;
};

} // namespace tessaro

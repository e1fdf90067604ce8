/*
 * Binds named commands, margin clicks, tag completion and the find, replace and multi-file dialogs
 * to the source editor and the other views. The constructor creates the dialogs, configures the
 * editor and registers every handler with the command registry. Most handlers check the current
 * page first and act on the editor, the design document, the browser page or the address field.
 * Text tools compute a new text or edit from the editor's full text in core functions and apply it
 * in one step. Search state, protected scripts, bookmark markers and the checked state of the
 * bookmark actions are shared across handlers and kept in step here.
 */
#include "ui/commands/EditorCommands.h"
#include "ui/document/Document.h"
#include "core/check/HtmlCheck.h"
#include "core/completion/TagCompletion.h"
#include "core/language/LanguageTable.h"
#include "core/markup/MarkupScan.h"
#include "core/multisearch/MultiSearch.h"
#include "core/texttools/TextTools.h"
#include "engine/BrowserEngine.h"
#include "engine/DesignDocument.h"
#include "ui/common/RunCommand.h"
#include "ui/editor/FindDialogs.h"
#include "ui/editor/SourceEditor.h"
#include "ui/multisearch/TFormFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace tessaro {

namespace {
// Margin 1 holds the bookmark glyphs; margin 0 is given an empty marker mask below, so markers
// appear only here.
constexpr int kBookmarkMargin = 1;
// Passed when the completion list is shown and checked when an item is chosen, so picks from any
// other user list are ignored.
constexpr int kCompletionListId = 1;

// A clipboard action is tried up to 51 times, 20 ms apart, while it fails.
template <class F> void WithClipboardRetry(F&& action) {
  // Every failed attempt but the last sleeps on the calling thread, so a clipboard that never
  // frees blocks for about 50 × 20 ms = 1 s before giving up.
  for (int attempt = 1;; ++attempt) {
    try {
      action();
      return;
    } catch (...) {
      // The 51st failure rethrows the caught exception unchanged to the caller.
      if (attempt >= 51) throw;
      QThread::msleep(20);
    }
  }
}

// Draws a 14×14 rounded blue square with the number in white; each bookmark number gets its own
// glyph.
QPixmap BookmarkGlyph(int n) {
  QPixmap pixmap(14, 14);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(60, 110, 200));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(0, 0, 14, 14, 3, 3);
  p.setPen(Qt::white);
  QFont f("Sans");
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(n));
  return pixmap;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Configuration

EditorCommands::EditorCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
                               EditorHost& host, QWidget* window)
    : QObject(window), msg_(messages), commands_(commands), views_(views), doc_(document), host_(host), window_(window) {
  // The dialogs are children of the window. Each dialog signal runs its handler through RunCommand
  // under a name; Replace and Replace All share one name and differ only in the bool.
  FindDialog1 = new TFindDialog(window);
  connect(FindDialog1, &TFindDialog::FindNext, this,
          [this] { RunCommand("FindDialog1Find", [this] { FindFromDialog(); }); });
  ReplaceDialog1 = new TReplaceDialog(window);
  connect(ReplaceDialog1, &TReplaceDialog::FindNext, this,
          [this] { RunCommand("ReplaceDialog1Find", [this] { FindForReplace(); }); });
  connect(ReplaceDialog1, &TReplaceDialog::Replace, this,
          [this] { RunCommand("ReplaceDialog1Replace", [this] { ReplaceDialog1Replace(false); }); });
  connect(ReplaceDialog1, &TReplaceDialog::ReplaceAll, this,
          [this] { RunCommand("ReplaceDialog1Replace", [this] { ReplaceDialog1Replace(true); }); });
  ConfigureSourceEditor();
  RegisterCommands();
}

void EditorCommands::RegisterCommands() {
  using E = EditorCommands;
  // Several names map to the same member, so menu items, popup items and toolbar buttons share one
  // handler.
  static const struct {
    const char* name;
    void (EditorCommands::*handler)();
  } commands[] = {
      {"EditUndoItem", &E::EditUndo},
      {"Rckgngig1", &E::EditUndo},
      {"Selectall1", &E::Selectall1Click},
      {"EditCutItem", &E::EditCut},
      {"Ausschneiden1", &E::EditCut},
      {"EditCopyItem", &E::EditCopy},
      {"Kopieren1", &E::EditCopy},
      {"Kopieren2", &E::EditCopy},
      {"EditPasteItem", &E::EditPaste},
      {"Einfuegen1", &E::EditPaste},
      {"Einfgen1", &E::EditPaste},
      {"Find1", &E::Find1Click},
      {"Suchen1", &E::Find1Click},
      {"ToolButtonFind1", &E::Find1Click},
      {"Findnext1", &E::Findnext1Click},
      {"Weitersuchen1", &E::Findnext1Click},
      {"Replace1", &E::Replace1Click},
      {"Ersetzen1", &E::Replace1Click},
      {"MultiReplace1", &E::MultiReplace1Click},
      {"GoToLine1", &E::GoToLine1Click},
      {"NoLineFeed1", &E::NoLineFeed1Click},
      {"InsertLineFeeds1", &E::InsertLineFeeds1Click},
      {"RemoveHyphenation1", &E::RemoveHyphenation1Click},
      {"UppertoLower1", &E::UppertoLower1Click},
      {"LowertoUpper1", &E::LowertoUpper1Click},
      {"Replace3", &E::Replace3Click},
      {"MakeEntitie1", &E::MakeEntitie1Click},
      {"Paragraph1", &E::Paragraph1Click},
      {"MakeStringVariable1", &E::MakeStringVariable1Click},
      {"Kommentar1", &E::Kommentar1Click},
      {"Scriptesichern1", &E::Scriptesichern1Click},
      {"Scriptewiederherstellen1", &E::Scriptewiederherstellen1Click},
      {"AlleLesezeichenlschen1", &E::AlleLesezeichenlschen1Click},
      {"ToolButton3", &E::ToolButton3Click},
  };
  // The member pointer is captured by value; each registered lambda calls it on this object.
  for (const auto& c : commands)
    commands_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
  // Two commands per number: for n = 3, "Lesezeichen31" sets bookmark 3 and "Lesezeichen32" jumps
  // to it. The bookmark methods look these names up again to set their checked state, so the names
  // must match.
  for (int n = 0; n <= 9; ++n) {
    const QString digit = QString::number(n);
    commands_.RegisterCommand("Lesezeichen" + digit + "1", [this, n] { SetBookmarkAtCaret(n); });
    commands_.RegisterCommand("Lesezeichen" + digit + "2", [this, n] { GoToBookmark(n); });
  }
}

void EditorCommands::ConfigureSourceEditor() {
  SourceEditor* e = &ed();
  QFont gutter("Courier New", 8);
  gutter.setStyleHint(QFont::Monospace);
  e->setMarginsFont(gutter);
  e->setAutoIndent(true);
  e->setIndentationsUseTabs(false); // tabs become spaces
  // With spaces for tabs, a Tab inserts spaces up to the next multiple of 3 columns.
  e->setTabWidth(3);
  e->setTabIndents(true);
  e->setBackspaceUnindents(true);
  e->setSelectionBackgroundColor(QColor(83, 109, 165));
  e->setSelectionForegroundColor(Qt::white);
  e->setFrameShape(QFrame::NoFrame);
  // The horizontal scroll range grows with the longest line shown instead of starting wide.
  e->SetupScrolling();
  e->setEdgeMode(QsciScintilla::EdgeLine);
  e->setEdgeColor(QColor(220, 220, 220));

  // Bookmarks 0-9 are markers 0-9 in a symbol margin.
  e->setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
  e->setMarginWidth(kBookmarkMargin, 16);
  // One mask bit per bookmark number, bits 0 to kBookmarkCount − 1, which are exactly the markers
  // defined below.
  e->setMarginMarkerMask(kBookmarkMargin, (1 << kBookmarkCount) - 1);
  // Margin 0 shows no markers but is made click-sensitive, so clicks there also reach the gutter
  // handler, which ignores the margin number.
  e->setMarginMarkerMask(0, 0);
  e->setMarginSensitivity(0, true);
  e->setMarginSensitivity(kBookmarkMargin, true);
  // Marker n is bookmark n; GoToBookmark and the gutter handler find it again with the mask 1u <<
  // n.
  for (int n = 0; n < kBookmarkCount; ++n)
    e->markerDefine(BookmarkGlyph(n), n);
  connect(e, &QsciScintilla::marginClicked, this,
          [this](int margin, int line, Qt::KeyboardModifiers) { SynMemo1GutterClick(margin, line); });

  // Tag completion: opens 500 ms after "<" and on Ctrl+Space.
  completionTimer_ = new QTimer(this);
  // Single-shot: another "<" within 500 ms restarts the countdown instead of queuing a second
  // popup.
  completionTimer_->setSingleShot(true);
  completionTimer_->setInterval(500);
  completionTimer_->setObjectName("SynCompletionProposal1");
  connect(completionTimer_, &QTimer::timeout, this, &EditorCommands::ShowCompletion);
  connect(e, &QsciScintilla::SCN_CHARADDED, this, [this](int ch) {
    // Only "<" schedules the list; other characters refresh it only while it is already open, so
    // plain typing never opens it.
    if (ch == '<')
      completionTimer_->start();
    else if (ed().isListActive())
      ShowCompletion(); // narrow the list to what is typed now
  });
  // WidgetShortcut: Ctrl+Space completes only while the editor itself has focus.
  auto* complete = new QShortcut(QKeySequence("Ctrl+Space"), e);
  complete->setContext(Qt::WidgetShortcut);
  connect(complete, &QShortcut::activated, this, &EditorCommands::ShowCompletion);
  connect(e, &QsciScintilla::userListActivated, this, &EditorCommands::CompletionChosen);
}

// The word the completion replaces: from the last "<" of the current token up to the caret.
int EditorCommands::CompletionStart() {
  const int caret = ed().CaretCharPos();
  // CaretLine() is taken minus one to index text(line).
  const int line = ed().CaretLine() - 1;
  const int lineStart = ed().LineStartCharPos(line);
  const QString before = ed().text(line).left(caret - lineStart);
  // The start moves to the last "<" only if that "<" lies at or after the word start: with word
  // start 5 and "<" at 7 the start is 7; a "<" at 2 is ignored. With no "<", lastIndexOf gives -1,
  // which never moves a start of 0 or more.
  int start = CompletionWordStart(before, before.size());
  const int lt = before.lastIndexOf('<');
  if (lt >= start) start = lt;
  // Converts the line-relative start into a character offset in the whole text.
  return lineStart + start;
}

void EditorCommands::ShowCompletion() {
  if (!OnSourcePage()) return;
  const int caret = ed().CaretCharPos();
  const int start = CompletionStart();
  // The typed prefix is the text from the computed start up to the caret; it may be empty.
  const QString typed = ed().text().mid(start, caret - start);
  QStringList items = FilterCompletionItems(typed);
  // A prefix that matches nothing closes a list that is open, so typing past every entry hides it.
  if (items.isEmpty()) {
    ed().cancelList();
    return;
  }
  items.removeDuplicates(); // the list shows each text once; both "<head>" rows insert the same
  ed().ShowOrderedUserList(kCompletionListId, items);
}

void EditorCommands::CompletionChosen(int id, const QString& text) {
  // The start is computed again here, since the caret may have moved since the list was shown.
  if (id != kCompletionListId) return;
  const int caret = ed().CaretCharPos();
  const int start = CompletionStart();
  // The selection of the typed prefix and its replacement form one undo step.
  ed().beginUndoAction();
  ed().SetSelection(start, caret - start);
  ed().replaceSelectedText(CompletionInsertFor(text));
  ed().endUndoAction();
}

// ---------------------------------------------------------------------------------------------
// Bookmarks

void EditorCommands::SetBookmarkAtCaret(int n) {
  if (ed().lines() < 1) return;
  int line = 0, column = 0;
  ed().getCursorPosition(&line, &column);
  ed().markerDeleteAll(n);
  ed().markerAdd(line, n);
  // The marker keeps only the line as text moves; bookmarks_ also keeps the column, which
  // GoToBookmark uses.
  bookmarks_.setAtCaret(n, BookmarkPosition{line, column}, ed().lines());
  for (const char* suffix : {"1", "2"})
    commands_.Action("Lesezeichen" + QString::number(n) + suffix)->setChecked(true);
}

void EditorCommands::ClearBookmark(int n) {
  ed().markerDeleteAll(n);
  bookmarks_.clear(n);
  // Unlike setting, clearing tolerates an action that is not registered.
  for (const char* suffix : {"1", "2"})
    if (QAction* a = commands_.Action("Lesezeichen" + QString::number(n) + suffix)) a->setChecked(false);
}

void EditorCommands::ClearBookmarks() {
  for (int n = 0; n < kBookmarkCount; ++n)
    ClearBookmark(n);
}

void EditorCommands::AlleLesezeichenlschen1Click() {
  ClearBookmarks();
}

void EditorCommands::GoToBookmark(int n) {
  const int line = int(ed().markerFindNext(0, 1u << n));
  if (line < 0) return;
  // The stored column is clamped to the line's current length: column 40 on a line now 12 long
  // puts the caret at 12.
  const int column = bookmarks_.position(n) ? bookmarks_.position(n)->column : 0;
  ed().setCursorPosition(line, qMin(column, ed().lineLength(line)));
  ed().ensureLineVisible(line);
  ed().setFocus();
}

// Collects each number's marker line and its checked state and lets DecideGutterClick pick one
// number to clear, one to set at the caret, or nothing.
void EditorCommands::SynMemo1GutterClick(int, int line) {
  std::array<std::optional<int>, kBookmarkCount> lines;
  std::array<bool, kBookmarkCount> inUse{};
  for (int n = 0; n < kBookmarkCount; ++n) {
    const int at = int(ed().markerFindNext(0, 1u << n));
    if (at >= 0) lines[n] = at;
    // In use comes from the checked state of the set action, not from the marker, so both are
    // passed and may differ.
    inUse[n] = commands_.Action("Lesezeichen" + QString::number(n) + "1")->isChecked();
  }
  const GutterClickAction action = DecideGutterClick(line, lines, inUse);
  if (action.kind == GutterClickAction::Kind::Clear)
    ClearBookmark(action.number);
  else if (action.kind == GutterClickAction::Kind::SetAtCaret)
    SetBookmarkAtCaret(action.number);
}

// ---------------------------------------------------------------------------------------------
// Word wrap and edit routing

void EditorCommands::ToolButton3Click() {
  // Wrapping a line of megabytes lays it out anew on every key and paint: the plain view for such
  // lines keeps wrap off (the button is disabled then; this also holds for a shortcut or a script).
  if (ed().PlainForLongLines()) {
    commands_.Action("ToolButton3")->setChecked(false);
    return;
  }
  // Any wrap mode other than none counts as on; turning on always uses word wrap.
  const bool wasOn = ed().wrapMode() != QsciScintilla::WrapNone;
  ed().setWrapMode(wasOn ? QsciScintilla::WrapNone : QsciScintilla::WrapWord);
  // Status panel 2 reports the new state.
  views_.SetStatusText(2, wasOn ? "WW=off" : "WW=on");
  commands_.Action("ToolButton3")->setChecked(!wasOn);
}

// On the browser page without design mode, undo goes to the address field whether or not it has
// focus.
void EditorCommands::EditUndo() {
  if (OnSourcePage()) {
    ed().undo();
  } else if (views_.DesignModeOn()) {
    views_.Design().Edit(DesignDocument::EditCommand::Undo);
  } else {
    views_.AddressField().undo();
  }
}

// Cut checks the address field's focus, not design mode; otherwise the page's own cut runs.
void EditorCommands::EditCut() {
  if (OnSourcePage())
    WithClipboardRetry([this] { ed().cut(); });
  else if (views_.AddressField().hasFocus())
    WithClipboardRetry([this] { views_.AddressField().cut(); });
  else
    views_.Browser().TriggerPageAction(BrowserEngine::PageAction::Cut);
}

// Copy and paste route by design mode: the page action in design mode, otherwise the address
// field.
void EditorCommands::EditCopy() {
  if (OnSourcePage())
    WithClipboardRetry([this] { ed().copy(); });
  else if (views_.DesignModeOn())
    views_.Browser().TriggerPageAction(BrowserEngine::PageAction::Copy);
  else
    WithClipboardRetry([this] { views_.AddressField().copy(); });
}

void EditorCommands::EditPaste() {
  if (OnSourcePage())
    WithClipboardRetry([this] { ed().paste(); });
  else if (views_.DesignModeOn())
    views_.Browser().TriggerPageAction(BrowserEngine::PageAction::Paste);
  else
    WithClipboardRetry([this] { views_.AddressField().paste(); });
}

void EditorCommands::Selectall1Click() {
  if (OnSourcePage()) {
    ed().selectAll();
    return;
  }
  // The engine's own actions select the whole page and copy it.
  views_.Browser().WaitForReadyState(BrowserEngine::Complete, 10000);
  views_.Browser().TriggerPageAction(BrowserEngine::PageAction::SelectAll);
  views_.Browser().TriggerPageAction(BrowserEngine::PageAction::Copy);
}

// ---------------------------------------------------------------------------------------------
// Find, replace, go to line

void EditorCommands::SelectionFound(const Selection& sel, bool focus) {
  // The replace dialog passes false so its window keeps focus while matches are selected.
  if (focus) ed().setFocus();
  ed().SetSelection(sel.start, sel.length);
  ed().ensureCursorVisible();
  views_.UpdateCaretStatus();
}

// Snapshot of the editor's selection as start and length, the form the core find and text
// functions take.
static Selection CurrentSelection(const SourceEditor& e) {
  return Selection{e.SelStart(), e.SelLength()};
}

void EditorCommands::Find1Click() {
  if (!OnSourcePage()) {
    host_.ShowBrowserFind();
    return;
  }
  // Clears any selection and leaves the caret at character 1 before the dialog opens.
  ed().SetSelection(1, 0);
  FindDialog1->SetLanguage(msg_.Language());
  FindDialog1->show();
  FindDialog1->raise();
  FindDialog1->activateWindow();
}

void EditorCommands::FindFromDialog() {
  if (!OnSourcePage()) {
    // Leaving the source page resets the search state, so a later Find Next does not continue an
    // old source search.
    Search = FindState{};
    host_.ShowBrowserFind();
    return;
  }
  // Qualified with the namespace to reach the free function, which this member of the same name
  // would otherwise hide.
  const FindOutcome out =
      tessaro::FindFromDialog(ed().text(), FindDialog1->FindText(), FindDialog1->MatchCase(),
                              FindDialog1->WholeWord(), CurrentSelection(ed()), Search);
  if (out.showNotFound)
    msg_.Ui().message(msg_.Msg(kNotFoundMessageRow), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  if (out.select) SelectionFound(*out.select, out.focusEditor);
}

void EditorCommands::Findnext1Click() {
  // Find Next reads only the stored search state, not the dialog, and does not check the page.
  const FindOutcome out = FindNextInSource(ed().text(), Search);
  if (out.showNotFound)
    msg_.Ui().message(msg_.Msg(kNotFoundMessageRow), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  if (out.select) SelectionFound(*out.select, out.focusEditor);
}

void EditorCommands::Replace1Click() {
  // The "Browser1" action is disabled while the replace dialog is used.
  commands_.Action("Browser1")->setEnabled(false);
  ed().SetSelection(1, 0);
  ReplaceDialog1->FindEdit->clear();
  ReplaceDialog1->ReplaceEdit->clear();
  ReplaceDialog1->SetLanguage(msg_.Language());
  ReplaceDialog1->show();
  ReplaceDialog1->raise();
  ReplaceDialog1->activateWindow();
  // The document is marked modified as soon as the dialog opens, before any replacement.
  doc_.SetModified(true);
}

void EditorCommands::FindForReplace() {
  const FindOutcome out = tessaro::FindForReplace(
      ed().text(), ReplaceDialog1->FindText(), ReplaceDialog1->MatchCase(), CurrentSelection(ed()), Search);
  if (out.showNotFound)
    msg_.Ui().message(msg_.Msg(kNotFoundMessageRow), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  if (out.select) SelectionFound(*out.select, false);
}

// Replace All applies the core result as one whole-text replacement, only if at least one match
// was replaced; a single Replace changes just the current selection, usually the match
// FindForReplace selected, and does nothing without one.
void EditorCommands::ReplaceDialog1Replace(bool all) {
  if (all) {
    const ReplaceAllResult result = ReplaceAllInSource(
        ed().text(), ReplaceDialog1->FindText(), ReplaceDialog1->ReplaceText(), ReplaceDialog1->MatchCase());
    if (result.count > 0) ReplaceWholeText(result.text);
  } else if (ed().hasSelectedText()) {
    ed().replaceSelectedText(ReplaceDialog1->ReplaceText());
  }
}

void EditorCommands::GoToLine1Click() {
  commands_.Action("Browser1")->setEnabled(false);
  const std::optional<QString> answer =
      msg_.Ui().inputText("GoTo", msg_.Msg(kGoToLinePromptRow), QString());
  // A cancelled prompt is passed on as an empty string and is judged like any other input against
  // the current line count.
  const std::optional<int> line = GoToLineTarget(answer.value_or(QString()), ed().lines());
  if (!line) {
    msg_.Ui().message(msg_.Msg(kInvalidInputMessageRow), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  // The answer is 1-based: "25" puts the caret at line index 24, column 0.
  ed().setCursorPosition(*line - 1, 0);
  ed().ensureLineVisible(*line - 1);
  ed().setFocus();
  views_.UpdateCaretStatus();
}

void EditorCommands::MultiReplace1Click() {
  // A failed switch to the source page cancels the command.
  if (!OnSourcePage() && !views_.SwitchToPage(Page::Source)) return;
  // Created once as a child of the window and reused; each opening sets its folder, when the
  // document has one, and its language anew.
  if (!FormFiles) FormFiles = new TFormFiles(msg_.Ui(), host_.SearchHost(), window_);
  const QString folder = StartFolderOfDocument(doc_.FileName());
  if (!folder.isEmpty()) FormFiles->CurDir = folder;
  FormFiles->Sprache = msg_.Language();
  FormFiles->show();
  FormFiles->raise();
  FormFiles->activateWindow();
}

// ---------------------------------------------------------------------------------------------
// Text tools

void EditorCommands::ApplySelectionEdit(const SelectionEdit& edit) {
  // Message row 0 means the tool has nothing to say.
  if (edit.messageRow != 0) msg_.Tell(msg_.Msg(edit.messageRow), MsgIcon::Information);
  if (!edit.changed) return;
  // Replaces the given range and then selects the range the tool reports for afterwards.
  ed().ReplaceRange(edit.replaced.start, edit.replaced.length, edit.replacement, edit.after.start,
                    edit.after.length);
}

void EditorCommands::ReplaceWholeText(const QString& text) {
  ed().ReplaceWholeText(text);
}

void EditorCommands::ForgetProtectedScripts() {
  scripts_ = ScriptProtection{};
  doc_.SetScriptsProtected(false);
}

void EditorCommands::NoLineFeed1Click() {
  // NoLineFeed may move scripts into scripts_, so the document's protected flag is copied from it
  // afterwards.
  const NoLineFeedResult result = NoLineFeed(ed().text(), scripts_, ed().EolText());
  doc_.SetScriptsProtected(scripts_.scriptsProtected);
  if (result.showScriptCount)
    msg_.Ui().message(QString::number(result.scriptCount) +
                           (msg_.Language() == 0 ? " Scripte gesichert." : " scripts saved."),
                       "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  // An unchanged text is not written back, so no empty undo step or modification arises.
  if (result.text != ed().text()) ReplaceWholeText(result.text);
}

void EditorCommands::InsertLineFeeds1Click() {
  const QString text = InsertLineFeeds(ed().text(), ed().EolText());
  if (text != ed().text()) ReplaceWholeText(text);
}

void EditorCommands::RemoveHyphenation1Click() {
  const HyphenationResult result = RemoveHyphenation(ed().text());
  if (result.hyphenCount > 0) ReplaceWholeText(result.text);
  // The count is reported even when it is 0.
  msg_.Ui().message(QString::number(result.hyphenCount) + msg_.Msg(kHyphenCountMessageRow), "Tessaro",
                     MsgIcon::Information, MsgButtons::Ok);
}

void EditorCommands::ChangeDesignSelectionCase(bool toLower) {
  // Without a loaded page there is no selection to change.
  if (!views_.Browser().HasDocument()) return;
  // The ASCII letters of the selected text change in place; the markup around them stays.
  if (!views_.Design().ChangeSelectionCase(toLower) &&
      views_.Design().LastStatus() != BridgeReply::Status::PageGone)
    msg_.Tell(msg_.Msg(4), MsgIcon::Error);
}

void EditorCommands::UppertoLower1Click() {
  if (!OnSourcePage()) {
    ChangeDesignSelectionCase(true);
    return;
  }
  ApplySelectionEdit(UppertoLower(ed().text(), CurrentSelection(ed())));
}

void EditorCommands::LowertoUpper1Click() {
  if (!OnSourcePage()) {
    ChangeDesignSelectionCase(false);
    return;
  }
  ApplySelectionEdit(LowertoUpper(ed().text(), CurrentSelection(ed())));
}

void EditorCommands::MakeStringVariable1Click() {
  ApplySelectionEdit(MakeStringVariable(ed().text(), CurrentSelection(ed()), ed().EolText()));
}

void EditorCommands::Replace3Click() {
  int replaced = 0;
  // The count comes back through the pointer; the text is replaced only if it is above 0.
  const QString text = ReplaceUmlauts(ed().text(), &replaced);
  if (replaced > 0) ReplaceWholeText(text);
}

void EditorCommands::MakeEntitie1Click() {
  ApplySelectionEdit(MakeEntities(ed().text(), CurrentSelection(ed())));
}

void EditorCommands::Kommentar1Click() {
  ApplySelectionEdit(Comment(ed().text(), CurrentSelection(ed())));
}

// ---------------------------------------------------------------------------------------------
// Script protection

bool EditorCommands::ProtectScripts() {
  // Namespace-qualified for the same reason as the find calls. The protected flag is copied before
  // the body check, so it is updated even when nothing is protected.
  const ProtectResult result = tessaro::ProtectScripts(ed().text(), scripts_);
  doc_.SetScriptsProtected(scripts_.scriptsProtected);
  if (!result.bodyFound) return false;
  if (result.text != ed().text()) ReplaceWholeText(result.text);
  // The document is marked modified even when the text came back unchanged.
  doc_.SetModified(true);
  msg_.Ui().message(QString::number(result.count) +
                         (msg_.Language() == 0 ? " Scripte gesichert." : " scripts saved."),
                     "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  return true;
}

void EditorCommands::RestoreScripts() {
  const RestoreResult result = tessaro::RestoreScripts(ed().text(), scripts_, ed().EolText());
  doc_.SetScriptsProtected(scripts_.scriptsProtected);
  if (result.text != ed().text()) ReplaceWholeText(result.text);
  // Stored in a member so the menu handler can read whether anything was restored; other callers
  // ignore it.
  scriptsRestored_ = result.scriptsRestored;
}

void EditorCommands::Scriptesichern1Click() {
  if (!scripts_.scriptsProtected)
    ProtectScripts();
  else
    msg_.Ui().message(msg_.Language() == 0 ? "Scripte wurden bereits gesichert!" : "Scripts already saved!",
                       "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
}

void EditorCommands::Scriptewiederherstellen1Click() {
  // Reset first, so a true left from an earlier restore does not trigger the message.
  scriptsRestored_ = false;
  RestoreScripts();
  if (scriptsRestored_)
    msg_.Ui().message(msg_.Language() == 0 ? "Scripte wiederhergestellt." : "Scripts restored.", "Tessaro",
                       MsgIcon::Information, MsgButtons::Ok);
}

// ---------------------------------------------------------------------------------------------
// HTML check

void EditorCommands::Paragraph1Click() {
  // The check works on a copy of the text and the editor takes the result only at its end, so
  // Cancel leaves the document as it was.
  const QString original = ed().text();
  // The language flag picks the progress text, the report's row texts and the report format.
  const int flag = msg_.Language();
  std::optional<HtmlCheckResult> result;
  {
    // The wait cursor and the progress display both end with this block, before the report is
    // shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::unique_ptr<ProgressDisplay> progress =
        msg_.Ui().beginProgress("Tessaro", flag == 0 ? "HTML wird geprüft …" : "Checking HTML …");
    result = RunHtmlCheck(original, progress->callback());
    QApplication::restoreOverrideCursor();
  }
  // An empty result returns with the editor and the modified flag untouched.
  if (!result) return;
  // The check's result belongs to the text it was given; a document that changed meanwhile (a
  // reload while the bar was shown) is not overwritten with it.
  if (ed().text() != original) return;
  // The whole text is replaced only if the check changed it.
  if (result->text != original) ReplaceWholeText(result->text);
  const QString report = FormatHtmlCheckReport(
      result->report, [flag](int row) { return LanguageTable::instance().text(row, flag); }, flag);
  msg_.Ui().message(report, "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  // A completed check marks the document modified even if its text did not change.
  doc_.SetModified(true);
}

} // namespace tessaro

// The main window's source-editor commands: configuration, completion, bookmarks, word wrap, edit
// routing by page, find/replace/go-to-line, the text tools and script protection.
#include "core/check/HtmlCheck.h"
#include "core/completion/TagCompletion.h"
#include "core/language/LanguageTable.h"
#include "core/markup/MarkupScan.h"
#include "core/multisearch/MultiSearch.h"
#include "core/texttools/TextTools.h"
#include "ui/editor/FindDialogs.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/DocumentWatcher.h"
#include "ui/mainwindow/TMainForm.h"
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
constexpr int kSourcePage = 0;
constexpr int kBrowserPage = 1;
constexpr int kBookmarkMargin = 1;
constexpr int kCompletionListId = 1;

// A clipboard action is tried up to 51 times, 20 ms apart, while it fails.
template <class F> void WithClipboardRetry(F&& action) {
  for (int attempt = 1;; ++attempt) {
    try {
      action();
      return;
    } catch (...) {
      if (attempt >= 51) throw;
      QThread::msleep(20);
    }
  }
}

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

void TMainForm::ConfigureSourceEditor() {
  SourceEditor* e = SynMemo1;
  QFont gutter("Courier New", 8);
  gutter.setStyleHint(QFont::Monospace);
  e->setMarginsFont(gutter);
  e->setAutoIndent(true);
  e->setIndentationsUseTabs(false); // tabs become spaces
  e->setTabWidth(3);
  e->setTabIndents(true);
  e->setBackspaceUnindents(true);
  e->setSelectionBackgroundColor(QColor(83, 109, 165));
  e->setSelectionForegroundColor(Qt::white);
  e->setFrameShape(QFrame::NoFrame);
  // The horizontal scroll range grows with the longest line shown instead of starting wide.
  e->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTH, 1L);
  e->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTHTRACKING, 1L);
  e->SendScintilla(QsciScintilla::SCI_SETVIRTUALSPACEOPTIONS, long(QsciScintilla::SCVS_RECTANGULARSELECTION));
  e->setEdgeMode(QsciScintilla::EdgeLine);
  e->setEdgeColor(QColor(220, 220, 220));

  // Bookmarks 0-9 are markers 0-9 in a symbol margin.
  e->setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
  e->setMarginWidth(kBookmarkMargin, 16);
  e->setMarginMarkerMask(kBookmarkMargin, (1 << kBookmarkCount) - 1);
  e->setMarginMarkerMask(0, 0);
  e->setMarginSensitivity(0, true);
  e->setMarginSensitivity(kBookmarkMargin, true);
  for (int n = 0; n < kBookmarkCount; ++n)
    e->markerDefine(BookmarkGlyph(n), n);
  connect(e, &QsciScintilla::marginClicked, this,
          [this](int margin, int line, Qt::KeyboardModifiers) { SynMemo1GutterClick(margin, line); });

  for (int n = 0; n < kBookmarkCount; ++n) {
    const QString digit = QString::number(n);
    connect(Action("Lesezeichen" + digit + "1"), &QAction::triggered, this,
            [this, n] { SetBookmarkAtCaret(n); });
    connect(Action("Lesezeichen" + digit + "2"), &QAction::triggered, this, [this, n] { GoToBookmark(n); });
    for (const char* suffix : {"1", "2"}) {
      QAction* a = Action("Lesezeichen" + digit + suffix);
      a->setEnabled(true);
      a->setProperty("built", true);
    }
  }

  // Tag completion: opens 500 ms after "<" and on Ctrl+Space.
  completionTimer_ = new QTimer(this);
  completionTimer_->setSingleShot(true);
  completionTimer_->setInterval(500);
  completionTimer_->setObjectName("SynCompletionProposal1");
  connect(completionTimer_, &QTimer::timeout, this, &TMainForm::ShowCompletion);
  connect(e, &QsciScintilla::SCN_CHARADDED, this, [this](int ch) {
    if (ch == '<')
      completionTimer_->start();
    else if (SynMemo1->isListActive())
      ShowCompletion(); // narrow the list to what is typed now
  });
  auto* complete = new QShortcut(QKeySequence("Ctrl+Space"), e);
  complete->setContext(Qt::WidgetShortcut);
  connect(complete, &QShortcut::activated, this, &TMainForm::ShowCompletion);
  connect(e, &QsciScintilla::userListActivated, this, &TMainForm::CompletionChosen);
  e->SendScintilla(QsciScintilla::SCI_AUTOCSETIGNORECASE, 1L);
}

// The word the completion replaces: from the last "<" of the current token up to the caret.
static int CompletionStart(SourceEditor* e) {
  const int caret = e->ByteToCharPos(int(e->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)));
  const int line = e->CaretLine() - 1;
  const int lineStart =
      e->ByteToCharPos(int(e->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, long(line))));
  const QString before = e->text(line).left(caret - lineStart);
  int start = CompletionWordStart(before, before.size());
  const int lt = before.lastIndexOf('<');
  if (lt >= start) start = lt;
  return lineStart + start;
}

void TMainForm::ShowCompletion() {
  if (ActivePage() != kSourcePage) return;
  const int caret = SynMemo1->ByteToCharPos(int(SynMemo1->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)));
  const int start = CompletionStart(SynMemo1);
  const QString typed = SynMemo1->text().mid(start, caret - start);
  QStringList items = FilterCompletionItems(typed);
  if (items.isEmpty()) {
    SynMemo1->cancelList();
    return;
  }
  items.removeDuplicates(); // the list shows each text once; both "<head>" rows insert the same
  SynMemo1->SendScintilla(QsciScintilla::SCI_AUTOCSETORDER, long(QsciScintilla::SC_ORDER_CUSTOM));
  SynMemo1->showUserList(kCompletionListId, items);
}

void TMainForm::CompletionChosen(int id, const QString& text) {
  if (id != kCompletionListId) return;
  const int caret = SynMemo1->ByteToCharPos(int(SynMemo1->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)));
  const int start = CompletionStart(SynMemo1);
  SynMemo1->beginUndoAction();
  SynMemo1->SetSelection(start, caret - start);
  SynMemo1->replaceSelectedText(CompletionInsertFor(text));
  SynMemo1->endUndoAction();
}

// ---------------------------------------------------------------------------------------------
// Bookmarks

void TMainForm::SetBookmarkAtCaret(int n) {
  if (SynMemo1->lines() < 1) return;
  int line = 0, column = 0;
  SynMemo1->getCursorPosition(&line, &column);
  SynMemo1->markerDeleteAll(n);
  SynMemo1->markerAdd(line, n);
  bookmarks_.setAtCaret(n, BookmarkPosition{line, column}, SynMemo1->lines());
  for (const char* suffix : {"1", "2"})
    Action("Lesezeichen" + QString::number(n) + suffix)->setChecked(true);
}

void TMainForm::ClearBookmark(int n) {
  SynMemo1->markerDeleteAll(n);
  bookmarks_.clear(n);
  for (const char* suffix : {"1", "2"})
    if (QAction* a = Action("Lesezeichen" + QString::number(n) + suffix)) a->setChecked(false);
}

void TMainForm::ClearBookmarks() {
  for (int n = 0; n < kBookmarkCount; ++n)
    ClearBookmark(n);
}

void TMainForm::AlleLesezeichenlschen1Click() {
  ClearBookmarks();
}

void TMainForm::GoToBookmark(int n) {
  const int line = int(SynMemo1->markerFindNext(0, 1u << n));
  if (line < 0) return;
  const int column = bookmarks_.position(n) ? bookmarks_.position(n)->column : 0;
  SynMemo1->setCursorPosition(line, qMin(column, SynMemo1->lineLength(line)));
  SynMemo1->ensureLineVisible(line);
  SynMemo1->setFocus();
}

void TMainForm::SynMemo1GutterClick(int, int line) {
  std::array<std::optional<int>, kBookmarkCount> lines;
  std::array<bool, kBookmarkCount> inUse{};
  for (int n = 0; n < kBookmarkCount; ++n) {
    const int at = int(SynMemo1->markerFindNext(0, 1u << n));
    if (at >= 0) lines[n] = at;
    inUse[n] = Action("Lesezeichen" + QString::number(n) + "1")->isChecked();
  }
  const GutterClickAction action = DecideGutterClick(line, lines, inUse);
  if (action.kind == GutterClickAction::Kind::Clear)
    ClearBookmark(action.number);
  else if (action.kind == GutterClickAction::Kind::SetAtCaret)
    SetBookmarkAtCaret(action.number);
}

// ---------------------------------------------------------------------------------------------
// Word wrap and edit routing

void TMainForm::ToolButton3Click() {
  if (ActivePage() != kSourcePage) return;
  const bool wasOn = SynMemo1->wrapMode() != QsciScintilla::WrapNone;
  SynMemo1->setWrapMode(wasOn ? QsciScintilla::WrapNone : QsciScintilla::WrapWord);
  StatusPanels[2]->setText(wasOn ? "WW=off" : "WW=on");
  Action("ToolButton3")->setChecked(!wasOn);
}

void TMainForm::EditUndo() {
  if (ActivePage() == kSourcePage) {
    SynMemo1->undo();
  } else if (DesignModeOn()) {
    WebBrowser1->ExecCommand("Undo");
  } else {
    EditUrl->undo();
  }
}

void TMainForm::EditCut() {
  if (ActivePage() == kSourcePage)
    WithClipboardRetry([this] { SynMemo1->cut(); });
  else if (EditUrl->hasFocus())
    WithClipboardRetry([this] { EditUrl->cut(); });
  else
    WebBrowser1->TriggerPageAction(BrowserEngine::PageAction::Cut);
}

void TMainForm::EditCopy() {
  if (ActivePage() == kSourcePage)
    WithClipboardRetry([this] { SynMemo1->copy(); });
  else if (DesignModeOn())
    WebBrowser1->TriggerPageAction(BrowserEngine::PageAction::Copy);
  else
    WithClipboardRetry([this] { EditUrl->copy(); });
}

void TMainForm::EditPaste() {
  if (ActivePage() == kSourcePage)
    WithClipboardRetry([this] { SynMemo1->paste(); });
  else if (DesignModeOn())
    WebBrowser1->TriggerPageAction(BrowserEngine::PageAction::Paste);
  else
    WithClipboardRetry([this] { EditUrl->paste(); });
}

void TMainForm::Selectall1Click() {
  if (ActivePage() == kSourcePage) {
    SynMemo1->selectAll();
    return;
  }
  // The engine's own actions select the whole page and copy it.
  WebBrowser1->WaitForReadyState(BrowserEngine::Complete, 10000);
  WebBrowser1->TriggerPageAction(BrowserEngine::PageAction::SelectAll);
  WebBrowser1->TriggerPageAction(BrowserEngine::PageAction::Copy);
}

// ---------------------------------------------------------------------------------------------
// Find, replace, go to line

void TMainForm::SelectionFound(const Selection& sel, bool focus) {
  if (focus) SynMemo1->setFocus();
  SynMemo1->SetSelection(sel.start, sel.length);
  SynMemo1->ensureCursorVisible();
  UpdateCaretStatus();
}

static Selection CurrentSelection(SourceEditor* e) {
  return Selection{e->SelStart(), e->SelLength()};
}

void TMainForm::ShowBrowserFind() {
  BrowserFind->SetLanguage(LanguageFlag);
  BrowserFind->Open();
}

void TMainForm::Find1Click() {
  if (ActivePage() == kBrowserPage) {
    ShowBrowserFind();
    return;
  }
  SynMemo1->SetSelection(1, 0);
  FindDialog1->SetLanguage(LanguageFlag);
  FindDialog1->show();
  FindDialog1->raise();
  FindDialog1->activateWindow();
}

void TMainForm::FindFromDialog() {
  if (ActivePage() == kBrowserPage) {
    Search = FindState{};
    ShowBrowserFind();
    return;
  }
  const FindOutcome out =
      tessaro::FindFromDialog(SynMemo1->text(), FindDialog1->FindText(), FindDialog1->MatchCase(),
                              FindDialog1->WholeWord(), CurrentSelection(SynMemo1), Search);
  if (out.showNotFound)
    Ui().message(Msg(kNotFoundMessageRow), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  if (out.select) SelectionFound(*out.select, out.focusEditor);
}

void TMainForm::Findnext1Click() {
  const FindOutcome out = FindNextInSource(SynMemo1->text(), Search);
  if (out.showNotFound)
    Ui().message(Msg(kNotFoundMessageRow), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  if (out.select) SelectionFound(*out.select, out.focusEditor);
}

bool TMainForm::RequireSourcePage(MsgIcon icon) {
  if (ActivePage() == kSourcePage) return true;
  Ui().message(Msg(28), "Tessaro", icon, MsgButtons::Ok);
  return false;
}

void TMainForm::Replace1Click() {
  if (!RequireSourcePage(MsgIcon::Information)) return;
  Action("Browser1")->setEnabled(false);
  SynMemo1->SetSelection(1, 0);
  ReplaceDialog1->FindEdit->clear();
  ReplaceDialog1->ReplaceEdit->clear();
  ReplaceDialog1->SetLanguage(LanguageFlag);
  ReplaceDialog1->show();
  ReplaceDialog1->raise();
  ReplaceDialog1->activateWindow();
  SynMemo1->setModified(true);
}

void TMainForm::FindForReplace() {
  const FindOutcome out =
      tessaro::FindForReplace(SynMemo1->text(), ReplaceDialog1->FindText(), ReplaceDialog1->MatchCase(),
                              CurrentSelection(SynMemo1), Search);
  if (out.showNotFound)
    Ui().message(Msg(kNotFoundMessageRow), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  if (out.select) SelectionFound(*out.select, false);
}

void TMainForm::ReplaceDialog1Replace(bool all) {
  if (all) {
    const ReplaceAllResult result =
        ReplaceAllInSource(SynMemo1->text(), ReplaceDialog1->FindText(), ReplaceDialog1->ReplaceText(),
                           ReplaceDialog1->MatchCase());
    if (result.count > 0) ReplaceWholeText(result.text);
  } else if (SynMemo1->hasSelectedText()) {
    SynMemo1->replaceSelectedText(ReplaceDialog1->ReplaceText());
  }
}

void TMainForm::GoToLine1Click() {
  if (!RequireSourcePage(MsgIcon::Warning)) return;
  Action("Browser1")->setEnabled(false);
  const std::optional<QString> answer = Ui().inputText("GoTo", Msg(kGoToLinePromptRow), QString());
  const std::optional<int> line = GoToLineTarget(answer.value_or(QString()), SynMemo1->lines());
  if (!line) {
    Ui().message(Msg(kInvalidInputMessageRow), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  SynMemo1->setCursorPosition(*line - 1, 0);
  SynMemo1->ensureLineVisible(*line - 1);
  SynMemo1->setFocus();
  UpdateCaretStatus();
}

void TMainForm::MultiReplace1Click() {
  if (ActivePage() == kBrowserPage && !SwitchToPage(kSourcePage)) return;
  if (!FormFiles) FormFiles = new TFormFiles(Ui(), *this, this);
  const QString folder = StartFolderOfDocument(FFileName);
  if (!folder.isEmpty()) FormFiles->CurDir = folder;
  FormFiles->Sprache = LanguageFlag;
  FormFiles->show();
  FormFiles->raise();
  FormFiles->activateWindow();
}

void TMainForm::ShowFileInEditor(const QString& path) {
  SwitchToPage(kSourcePage);
  FileSave();
  PerformFileOpen(path);
}

void TMainForm::ReloadDocumentIfChanged(const QStringList& changedPaths) {
  bool mine = false;
  for (const QString& p : changedPaths)
    mine = mine || (!FFileName.isEmpty() && QFileInfo(p) == QFileInfo(FFileName));
  if (!mine) return;
  QString error;
  const std::optional<EditorBytes> file = ReadFileForEditor(FFileName, &error);
  if (!file) {
    Ui().message("Systemfehler: " + error, "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  SynMemo1->LoadFile(*file);
  SynMemo1->setModified(false);
  watcher_->Watch(FFileName); // this program's own change: no notice about it
}

// ---------------------------------------------------------------------------------------------
// Text tools

QString TMainForm::EditorEol() const {
  return LineBreakText(SynMemo1->LineBreak() == LineBreakStyle::LineSeparator ? LineBreakStyle::Lf
                                                                              : SynMemo1->LineBreak());
}

void TMainForm::ReplaceWholeText(const QString& text) {
  // One undo step, and the caret stays where it was as far as the new text allows.
  const int caret = SynMemo1->SelStart();
  const QByteArray utf8 = text.toUtf8();
  SynMemo1->beginUndoAction();
  SynMemo1->SendScintilla(QsciScintilla::SCI_TARGETWHOLEDOCUMENT);
  SynMemo1->SendScintilla(QsciScintilla::SCI_REPLACETARGET, long(utf8.size()), utf8.constData());
  SynMemo1->endUndoAction();
  SynMemo1->SetSelection(qMin(caret, int(text.size())), 0);
  SynMemo1->setModified(true);
}

void TMainForm::ApplySelectionEdit(const SelectionEdit& edit) {
  if (edit.messageRow != 0)
    Ui().message(Msg(edit.messageRow), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  if (!edit.changed) return;
  SynMemo1->beginUndoAction();
  SynMemo1->SetSelection(edit.replaced.start, edit.replaced.length);
  SynMemo1->replaceSelectedText(edit.replacement);
  SynMemo1->endUndoAction();
  SynMemo1->SetSelection(edit.after.start, edit.after.length);
}

void TMainForm::NoLineFeed1Click() {
  if (!RequireSourcePage(MsgIcon::Warning)) return;
  const NoLineFeedResult result = NoLineFeed(SynMemo1->text(), scripts_, EditorEol());
  ScriptsProtected = scripts_.scriptsProtected;
  if (result.showScriptCount)
    Ui().message(QString::number(result.scriptCount) +
                     (LanguageFlag == 0 ? " Scripte gesichert." : " scripts saved."),
                 "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  if (result.text != SynMemo1->text()) ReplaceWholeText(result.text);
}

void TMainForm::InsertLineFeeds1Click() {
  if (!RequireSourcePage(MsgIcon::Warning)) return;
  const QString text = InsertLineFeeds(SynMemo1->text(), EditorEol());
  if (text != SynMemo1->text()) ReplaceWholeText(text);
}

void TMainForm::RemoveHyphenation1Click() {
  if (!RequireSourcePage(MsgIcon::Warning)) return;
  const HyphenationResult result = RemoveHyphenation(SynMemo1->text());
  if (result.hyphenCount > 0) ReplaceWholeText(result.text);
  Ui().message(QString::number(result.hyphenCount) + Msg(kHyphenCountMessageRow), "Tessaro",
               MsgIcon::Information, MsgButtons::Ok);
}

void TMainForm::ChangeDesignSelectionCase(bool toLower) {
  if (!WebBrowser1->HasDocument()) return;
  // The selection's plain text, its ASCII letters changed, pasted back as HTML over the selection.
  const QString script = QStringLiteral(R"((function () {
      var sel = document.getSelection();
      if (!sel || sel.rangeCount === 0) return 'none';
      var range = sel.getRangeAt(0);
      if (window.__tessaro.selectedControl()) return 'control';
      var text = sel.toString();
      var changed = text.replace(/[%1]/g, function (c) { return c.%2(); });
      var fragment = range.createContextualFragment(changed);
      range.deleteContents();
      range.insertNode(fragment);
      return 'ok';
    })())")
                             .arg(toLower ? "A-Z" : "a-z", toLower ? "toLowerCase" : "toUpperCase");
  const std::optional<QString> result = WebBrowser1->Eval(script);
  if (!result || result->contains("error")) Ui().message(Msg(4), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
}

void TMainForm::UppertoLower1Click() {
  if (ActivePage() == kBrowserPage) {
    ChangeDesignSelectionCase(true);
    return;
  }
  ApplySelectionEdit(UppertoLower(SynMemo1->text(), CurrentSelection(SynMemo1)));
}

void TMainForm::LowertoUpper1Click() {
  if (ActivePage() == kBrowserPage) {
    ChangeDesignSelectionCase(false);
    return;
  }
  ApplySelectionEdit(LowertoUpper(SynMemo1->text(), CurrentSelection(SynMemo1)));
}

void TMainForm::MakeStringVariable1Click() {
  if (!RequireSourcePage(MsgIcon::Warning)) return;
  ApplySelectionEdit(MakeStringVariable(SynMemo1->text(), CurrentSelection(SynMemo1), EditorEol()));
}

void TMainForm::Replace3Click() {
  if (!RequireSourcePage(MsgIcon::Warning)) return;
  int replaced = 0;
  const QString text = ReplaceUmlauts(SynMemo1->text(), &replaced);
  if (replaced > 0) ReplaceWholeText(text);
}

void TMainForm::MakeEntitie1Click() {
  if (!RequireSourcePage(MsgIcon::Warning)) return;
  ApplySelectionEdit(MakeEntities(SynMemo1->text(), CurrentSelection(SynMemo1)));
}

void TMainForm::Kommentar1Click() {
  if (ActivePage() != kSourcePage) return;
  ApplySelectionEdit(Comment(SynMemo1->text(), CurrentSelection(SynMemo1)));
}

// ---------------------------------------------------------------------------------------------
// Script protection

bool TMainForm::ProtectScripts() {
  const ProtectResult result = tessaro::ProtectScripts(SynMemo1->text(), scripts_);
  ScriptsProtected = scripts_.scriptsProtected;
  if (!result.bodyFound) return false;
  if (result.text != SynMemo1->text()) ReplaceWholeText(result.text);
  SynMemo1->setModified(true);
  Ui().message(QString::number(result.count) +
                   (LanguageFlag == 0 ? " Scripte gesichert." : " scripts saved."),
               "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  return true;
}

void TMainForm::RestoreScripts() {
  const RestoreResult result = tessaro::RestoreScripts(SynMemo1->text(), scripts_, EditorEol());
  ScriptsProtected = scripts_.scriptsProtected;
  if (result.text != SynMemo1->text()) ReplaceWholeText(result.text);
  scriptsRestored_ = result.scriptsRestored;
}

void TMainForm::Scriptesichern1Click() {
  if (!RequireSourcePage(MsgIcon::Warning)) return;
  if (!ScriptsProtected)
    ProtectScripts();
  else
    Ui().message(LanguageFlag == 0 ? "Scripte wurden bereits gesichert!" : "Scripts already saved!",
                 "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
}

void TMainForm::Scriptewiederherstellen1Click() {
  scriptsRestored_ = false;
  if (!RequireSourcePage(MsgIcon::Warning)) return;
  RestoreScripts();
  if (scriptsRestored_)
    Ui().message(LanguageFlag == 0 ? "Scripte wiederhergestellt." : "Scripts restored.", "Tessaro",
                 MsgIcon::Information, MsgButtons::Ok);
}

// ---------------------------------------------------------------------------------------------
// HTML check

void TMainForm::Paragraph1Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const HtmlCheckResult result = RunHtmlCheck(SynMemo1->text());
  if (result.text != SynMemo1->text()) ReplaceWholeText(result.text);
  QApplication::restoreOverrideCursor();
  const int flag = LanguageFlag;
  const QString report = FormatHtmlCheckReport(
      result.report, [flag](int row) { return LanguageTable::instance().text(row, flag); }, flag);
  Ui().message(report, "Tessaro", MsgIcon::Information, MsgButtons::Ok);
  SynMemo1->setModified(true);
}

} // namespace tessaro

// The hand-over between the source view and the browser page: design mode on and off, the page's
// markup back into the source, and the design-view selection found again in the source text.
#include "core/design/DesignSync.h"
#include "core/markup/MarkupScan.h"
#include "engine/DesignDocument.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTabWidget>
#include <QUrl>

namespace tessaro {

namespace {
constexpr int kSourcePage = 0;
constexpr int kBrowserPage = 1;
// Bound of the wait for the page to come again from its file before design mode goes on.
constexpr int kDesignLoadWaitMs = 8000;

} // namespace

void TMainForm::ShowBorders(bool on) {
  BordersShown = Design().ShowBorders(on) && on;
  // The button is down while the borders are hidden.
  Action("ToolButtonBorders")->setChecked(!BordersShown);
}

void TMainForm::ToolButtonBordersClick() {
  Action("ToolButtonBorders")->setChecked(!BordersShown);
  if (ActivePage() != kBrowserPage) {
    Ui().message(Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (!WebBrowser1->HasDocument() || !DesignModeOn()) return;
  ShowBorders(!BordersShown);
}

void TMainForm::ToolButtonShowHtmlClick() {
  QAction* button = Action("ToolButtonShowHtml");
  if (ActivePage() != kBrowserPage) {
    Ui().message(Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    button->setChecked(false);
    return;
  }
  if (!WebBrowser1->HasDocument()) {
    button->setChecked(false);
    return;
  }
  if (WebBrowser1->DesignMode().value_or(QString()) != QLatin1String("On")) {
    Ui().message(Msg(51), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    button->setChecked(false);
    return;
  }
  Design().ShowTagGlyphs(button->isChecked());
}

void TMainForm::MessagesClick() {
  WebBrowser1->SetSilent(!WebBrowser1->Silent());
  Action("Messages")->setChecked(!WebBrowser1->Silent());
}

bool TMainForm::DesignModeOn() const {
  return designOn_;
}

void TMainForm::ShowDesignState() {
  Action("BrowserEditmode1")->setChecked(designOn_);
  Action("ToolButtonEdit")->setChecked(designOn_);
}

bool TMainForm::ShowsDocument() const {
  if (!WebBrowser1->HasDocument() || IsUntitled()) return false;
  const QString path = LocalPathOfLocation();
  return !path.isEmpty() && QFileInfo(path) == QFileInfo(FFileName);
}

QString TMainForm::StillLoadingText() const {
  return LanguageFlag == 0
             ? QStringLiteral("Die Seite wird noch geladen. Bitte versuchen Sie es gleich noch einmal.")
             : QStringLiteral("The page is still loading. Please try again in a moment.");
}

bool TMainForm::ReloadWithoutPageScripts() {
  // What the page's scripts made of the document is not the document: design mode edits the file
  // as it is written, so the page comes again from its file without running them.
  WebBrowser1->SetPageScriptsEnabled(false);
  WebBrowser1->Refresh();
  if (WebBrowser1->WaitForReadyState(BrowserEngine::Complete, kDesignLoadWaitMs) &&
      WebBrowser1->HasDocument())
    return true;
  WebBrowser1->SetPageScriptsEnabled(true);
  return false;
}

void TMainForm::LeaveDesignStateForNewPage() {
  if (!designOn_) return;
  WebBrowser1->SetPageScriptsEnabled(true);
  designSavedHtml_.clear();
  designOn_ = false;
  BordersShown = false;
  Action("ToolButtonShowHtml")->setChecked(false);
  ShowDesignState();
  PageControl1->setTabText(kBrowserPage, "Browser");
}

bool TMainForm::AskSaveDesignEdits() {
  if (!designOn_ || !ShowsDocument()) return true;
  const std::optional<QString> html = WebBrowser1->OuterHtml();
  if (!html || *html == designSavedHtml_) return true;
  switch (Ui().message(Msg(21) + QFileInfo(FFileName).fileName(), "Tessaro", MsgIcon::Question,
                       MsgButtons::YesNoCancel)) {
  case Answer::Yes:
    FileSave();
    return !SynMemo1->isModified();
  case Answer::No:
    return true;
  default:
    return false;
  }
}

QString TMainForm::LocalPathOfLocation() const {
  if (IsRemoteLocation()) return {};
  // The path of the file the page was loaded from, without its fragment; this file system tells
  // letter case apart, so the case stays.
  QUrl url(WebBrowser1->LocationURL());
  url.setFragment(QString());
  return url.toLocalFile();
}

void TMainForm::ToggleDesignMode() {
  SetDesignModeOn(!designOn_);
}

void TMainForm::SetDesignModeOn(bool on) {
  if (on == designOn_) return; // already so: nothing to switch, nothing to reload
  if (!on) {
    ShowBorders(false);
    Design().ShowTagGlyphs(false);
    Action("ToolButtonShowHtml")->setChecked(false);
    designOn_ = false;
    ShowDesignState();
    PageControl1->setTabText(kBrowserPage, "Browser");
    WebBrowser1->SetDesignMode(false);
    WebBrowser1->SetPageScriptsEnabled(true);
    return;
  }
  if (IsRemoteLocation()) {
    Ui().message(Msg(37), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (!ReloadWithoutPageScripts()) {
    Ui().message(StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  designSavedHtml_ = WebBrowser1->OuterHtml().value_or(QString());
  if (!WebBrowser1->SetDesignMode(true)) {
    // The page did not take it (gone or not answering): the state stays as the page has it.
    WebBrowser1->SetPageScriptsEnabled(true);
    Ui().message(StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  SynMemo1->setModified(true);
  designOn_ = true;
  ShowDesignState();
  PageControl1->setTabText(kBrowserPage, "Designer");
  Design().SetPositioning(true); // absolutely positioned elements move with the mouse
  ShowBorders(true);
}

void TMainForm::BrowserEditmode1Click() {
  // The menu item and the button only show the state: a click does not change it by itself.
  ShowDesignState();
  if (ActivePage() == kSourcePage) {
    Ui().message(Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (!DesignModeAvailable) return;
  if (!WebBrowser1->HasDocument()) {
    // A page on its way in (or one that stopped answering) is no document to edit yet.
    Ui().message(StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // Only the document's own page goes into the document's file; another page is saved by Save.
  // Going off, the edits are saved while the design view still holds them.
  const bool wasOn = DesignModeOn();
  if (wasOn && !IsRemoteLocation() && ShowsDocument() && DocumentMayBeAutoSaved()) FileSave();
  ToggleDesignMode();
  if (DesignModeOn() == wasOn) return;
  if (!wasOn && !IsRemoteLocation() && ShowsDocument() && DocumentMayBeAutoSaved()) FileSave();
  DesignModeUsed = DesignModeOn();
  // Browse mode runs the page's scripts again.
  if (wasOn && WebBrowser1->HasDocument()) WebBrowser1->Refresh();
}

void TMainForm::DesignToSource() {
  if (!WebBrowser1->HasDocument() || !HasPageExtension(WebBrowser1->LocationName()) || IsRemoteLocation())
    return;
  // Another page than the document (reached by a script, a redirect, the history) never replaces it.
  if (!ShowsDocument()) return;
  const std::optional<bool> found = Design().MarkGenerator(QStringLiteral("Tessaro"));
  const std::optional<QString> html = WebBrowser1->OuterHtml();
  if (!found || !html || html->trimmed().isEmpty()) {
    Ui().message(Msg(20), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
  } else {
    const QString markup = *found ? *html : InsertGeneratorBlock(*html);
    SynMemo1->SetTextKeepingLineBreak(DesignSourceText(DocTypeLine, markup));
  }
  SynMemo1->setModified(true);
  const std::optional<QString> url = WebBrowser1->DocumentUrl();
  if (url && QUrl(*url).toLocalFile().compare(FFileName, Qt::CaseSensitive) != 0)
    SetDocumentFileName(UntitledName);
}

QString TMainForm::CaptureDesignSelection() {
  DesignSel = DesignSelection{};
  if (!WebBrowser1->HasDocument() || IsFramesetSource()) return {};
  DesignDocument& page = Design();
  const std::optional<int> count = page.AllCount();
  const std::optional<SelectionKind> kind = page.SelectionType();
  if (!count || !kind) return {};
  DesignSel.elementCount = *count;
  if (*kind == SelectionKind::Control) {
    // A selected image, table or form field: found again by its markup, near its parent.
    const ElementHandle control = page.ControlCommonParent();
    DesignSel.controlHtml = page.OuterHtml(control).value_or(QString());
    DesignSel.sourceIndex = qMax(0, page.SourceIndex(page.ParentElement(control)).value_or(0));
    return {};
  }
  const TextRangeHandle range = page.CreateTextRange();
  if (!range) return {};
  DesignSel.text = page.RangeText(range).value_or(QString());
  DesignSel.html = page.RangeHtmlText(range).value_or(QString());
  const ElementHandle parent = page.RangeParentElement(range);
  page.ReleaseRange(range);
  if (parent) {
    DesignSel.parentHtml = page.OuterHtml(parent).value_or(QString());
    DesignSel.sourceIndex = qMax(0, page.SourceIndex(parent).value_or(0));
  }
  return DesignSel.text;
}

void TMainForm::LocateSelectionInSource() {
  const std::optional<SourceSelection> place = tessaro::LocateSelectionInSource(SynMemo1->text(), DesignSel);
  if (!place) return;
  SynMemo1->setFocus();
  ScrollSourceToChar(place->scrollChar);
  SynMemo1->SetSelection(place->start, place->length);
}

void TMainForm::ToolButtonSourceClick() {
  if (ActivePage() == kSourcePage) {
    Ui().message(Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (WebBrowser1->HasDocument()) ShowBrowserSource();
}

void TMainForm::ShowBrowserSource() {
  if (ActivePage() != kBrowserPage) return;
  PendingTextWindow = false;
  if (!WebBrowser1->HasDocument()) {
    Ui().message(Msg(20), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  const std::optional<QString> html = WebBrowser1->OuterHtml();
  if (!html) {
    Ui().message(Msg(35), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  const bool document = ShowsDocument();
  if (!html->trimmed().isEmpty()) SynMemo1->SetTextKeepingLineBreak(*html);
  // Markup of another page is no longer the document's: a later save asks for a name.
  if (IsRemoteLocation() || !document) SetDocumentFileName(UntitledName);
  SwitchToPage(kSourcePage);
  Action("Browser1")->setEnabled(false);
}

bool TMainForm::SaveDocumentNow() {
  if (IsUntitled() || SynMemo1->LooksBinary() || SynMemo1->Undecodable()) return false;
  QString error;
  if (!WriteSourceTo(FFileName, false, &error)) {
    ShowSaveError(FFileName);
    return false;
  }
  SynMemo1->setModified(false);
  return true;
}

void TMainForm::ReloadDesignView() {
  if (ActivePage() != kBrowserPage || !WebBrowser1->HasDocument()) return;
  Action("ToolButtonShowHtml")->setChecked(false);
  if (!designOn_) {
    WebBrowser1->Refresh();
    WebBrowser1->WaitForReadyState(BrowserEngine::Complete, kDesignLoadWaitMs);
    return;
  }
  // Design mode comes on again over the file as it now is (with its borders), so the user goes on
  // editing where the page was changed.
  SetDesignModeOn(false);
  SetDesignModeOn(true);
}

} // namespace tessaro

// The hand-over between the source view and the browser page: design mode on and off, the page's
// markup back into the source, and the design-view selection found again in the source text.
#include "core/design/DesignSync.h"
#include "core/markup/MarkupScan.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabWidget>
#include <QUrl>

namespace tessaro {

namespace {
constexpr int kSourcePage = 0;
constexpr int kBrowserPage = 1;

// The selection of the page as the hand-over needs it. A single selected image, table or form
// field counts as a control selection, as a click on it selects it.
const char* const kCaptureSelection = R"((function () {
  var all = document.getElementsByTagName('*');
  var res = { count: all.length, text: '', html: '', parent: '', control: '', index: 0 };
  var sel = document.getSelection();
  if (!sel || sel.rangeCount === 0) return res;
  var r = sel.getRangeAt(0);
  var node = window.__tessaro.selectedControl();
  var indexOf = function (el) { return Array.prototype.indexOf.call(all, el); };
  var parentOf = function (n) { return n && n.nodeType !== 1 ? n.parentElement : n; };
  if (node) {
    res.control = node.outerHTML;
    res.index = indexOf(parentOf(r.commonAncestorContainer));
    return res;
  }
  res.text = sel.toString();
  var box = document.createElement('div');
  box.appendChild(r.cloneContents());
  res.html = box.innerHTML;
  var p = parentOf(r.commonAncestorContainer);
  if (p) { res.parent = p.outerHTML; res.index = indexOf(p); }
  return res;
})())";

// Every META element named exactly "GENERATOR" gets the content "Tessaro"; true when there was one.
const char* const kMarkGenerator = R"((function () {
  var found = false;
  var metas = document.getElementsByTagName('meta');
  for (var i = 0; i < metas.length; ++i)
    if (metas[i].getAttribute('name') === 'GENERATOR') { metas[i].setAttribute('content', 'Tessaro'); found = true; }
  return found;
})())";
// Design aids draw only outlines, on screen: editing copies computed colours and borders into the
// page, outlines and pseudo-elements it leaves alone.
const char* const kBordersCss = R"(@media screen {
  table, td, th, form, div { outline: 1px dotted gray; outline-offset: -1px; }
  img { outline: 1px solid gray; outline-offset: -1px; }
})";

const char* const kTagGlyphsCss = R"(@media screen {
  p::before, div::before, span::before, form::before, a::after, p::after, div::after, span::after,
  form::after {
    font: bold 9px sans-serif; color: #fff; background: #6b7fb0; border-radius: 2px;
    padding: 0 2px; margin: 0 1px; vertical-align: middle; -webkit-user-modify: read-only;
  }
  p::before { content: "P"; }       p::after { content: "/P"; }
  div::before { content: "DIV"; }   div::after { content: "/DIV"; }
  span::before { content: "SPAN"; } span::after { content: "/SPAN"; }
  form::before { content: "FORM"; } form::after { content: "/FORM"; }
  a::after { content: "\2693"; }
})";
} // namespace

void TMainForm::ShowBorders(bool on) {
  BordersShown =
      on && WebBrowser1->SetDesignAid("borders", on ? QString::fromLatin1(kBordersCss) : QString());
  if (!on) WebBrowser1->SetDesignAid("borders", QString());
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
  WebBrowser1->SetDesignAid("glyphs", button->isChecked() ? QString::fromLatin1(kTagGlyphsCss) : QString());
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

QString TMainForm::LocalPathOfLocation() const {
  if (IsRemoteLocation()) return {};
  // The path of the file the page was loaded from, without its fragment; this file system tells
  // letter case apart, so the case stays.
  QUrl url(WebBrowser1->LocationURL());
  url.setFragment(QString());
  return url.toLocalFile();
}

void TMainForm::ToggleDesignMode() {
  if (designOn_) {
    ShowBorders(false);
    WebBrowser1->SetDesignAid("glyphs", QString());
    Action("ToolButtonShowHtml")->setChecked(false);
    designOn_ = false;
    ShowDesignState();
    PageControl1->setTabText(kBrowserPage, "Browser");
    WebBrowser1->SetDesignMode(false);
    return;
  }
  if (IsRemoteLocation()) {
    Ui().message(Msg(37), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  SynMemo1->setModified(true);
  designOn_ = true;
  ShowDesignState();
  PageControl1->setTabText(kBrowserPage, "Designer");
  WebBrowser1->SetDesignMode(true);
  ShowBorders(true);
}

void TMainForm::BrowserEditmode1Click() {
  // The menu item and the button only show the state: a click does not change it by itself.
  ShowDesignState();
  if (ActivePage() == kSourcePage) {
    Ui().message(Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (WebBrowser1->HasDocument() && DesignModeAvailable) {
    ToggleDesignMode();
    if (!IsRemoteLocation() && DocumentMayBeAutoSaved()) FileSave();
  }
  DesignModeUsed = DesignModeOn();
}

void TMainForm::DesignToSource() {
  if (!WebBrowser1->HasDocument() || !HasPageExtension(WebBrowser1->LocationName()) || IsRemoteLocation())
    return;
  const std::optional<QString> found = WebBrowser1->Eval(QString::fromLatin1(kMarkGenerator));
  const std::optional<QString> html = WebBrowser1->OuterHtml();
  if (!found || !html || html->trimmed().isEmpty()) {
    Ui().message(Msg(20), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
  } else {
    const QString markup = *found == QLatin1String("true") ? *html : InsertGeneratorBlock(*html);
    SynMemo1->SetSourceText(DesignSourceText(DocTypeLine, markup));
  }
  SynMemo1->setModified(true);
  const std::optional<QString> url = WebBrowser1->DocumentUrl();
  if (url && QUrl(*url).toLocalFile().compare(FFileName, Qt::CaseSensitive) != 0)
    SetDocumentFileName(UntitledName);
}

QString TMainForm::CaptureDesignSelection() {
  DesignSel = DesignSelection{};
  if (!WebBrowser1->HasDocument() || IsFramesetSource()) return {};
  const std::optional<QString> json = WebBrowser1->Eval(QString::fromLatin1(kCaptureSelection));
  if (!json) return {};
  const QJsonObject o = QJsonDocument::fromJson(json->toUtf8()).object();
  DesignSel.elementCount = o.value("count").toInt();
  DesignSel.sourceIndex = qMax(0, o.value("index").toInt());
  DesignSel.controlHtml = o.value("control").toString();
  DesignSel.text = o.value("text").toString();
  DesignSel.html = o.value("html").toString();
  DesignSel.parentHtml = o.value("parent").toString();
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
  if (!html->trimmed().isEmpty()) SynMemo1->SetSourceText(*html);
  if (IsRemoteLocation()) SetDocumentFileName(UntitledName);
  SwitchToPage(kSourcePage);
  Action("Browser1")->setEnabled(false);
}

} // namespace tessaro

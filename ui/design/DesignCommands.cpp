#include "ui/design/DesignCommands.h"
#include "ui/document/Document.h"

#include "core/design/SourceMap.h"
#include "core/markup/MarkupScan.h"
#include "engine/BrowserEngine.h"
#include "engine/DesignDocument.h"
#include "ui/editor/SourceEditor.h"

#include <QAction>
#include <QFileInfo>
#include <QUrl>

namespace tessaro {

namespace {
// Bound of the wait for the page to come again from its file before design mode goes on.
constexpr int kDesignLoadWaitMs = 8000;
} // namespace

DesignCommands::DesignCommands(DesignHost& host, QObject* parent) : QObject(parent), host_(host) {
  RegisterCommands();
}

DesignCommands::~DesignCommands() = default;

void DesignCommands::RegisterCommands() {
  using D = DesignCommands;
  static const struct {
    const char* name;
    void (DesignCommands::*handler)();
  } commands[] = {
      {"BrowserEditmode1", &D::BrowserEditmode1Click},
      {"ToolButtonEdit", &D::BrowserEditmode1Click},
      {"Messages", &D::MessagesClick},
      {"GetHTMLSource1", &D::ToolButtonSourceClick},
      {"ToolButtonSource", &D::ToolButtonSourceClick},
      {"Showsourcecode1", &D::Showsourcecode1Click},
      {"ToolButtonShowHtml", &D::ToolButtonShowHtmlClick},
      {"ToolButtonBorders", &D::ToolButtonBordersClick},
  };
  for (const auto& c : commands)
    host_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
}

void DesignCommands::ShowBorders(bool on) {
  BordersShown = host_.Design().ShowBorders(on) && on;
  // The button is down while the borders are hidden.
  host_.Action("ToolButtonBorders")->setChecked(!BordersShown);
}

void DesignCommands::ToolButtonBordersClick() {
  host_.Action("ToolButtonBorders")->setChecked(!BordersShown);
  if (host_.CurrentPage() != Page::Browser) {
    host_.Ui().message(host_.Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (!host_.Browser().HasDocument() || !DesignModeOn()) return;
  ShowBorders(!BordersShown);
}

void DesignCommands::ToolButtonShowHtmlClick() {
  QAction* button = host_.Action("ToolButtonShowHtml");
  if (host_.CurrentPage() != Page::Browser) {
    host_.Ui().message(host_.Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    button->setChecked(false);
    return;
  }
  if (!host_.Browser().HasDocument()) {
    button->setChecked(false);
    return;
  }
  if (host_.Browser().DesignMode().value_or(QString()) != QLatin1String("On")) {
    host_.Ui().message(host_.Msg(51), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    button->setChecked(false);
    return;
  }
  host_.Design().ShowTagGlyphs(button->isChecked());
}

void DesignCommands::MessagesClick() {
  BrowserEngine& browser = host_.Browser();
  browser.SetSilent(!browser.Silent());
  host_.Action("Messages")->setChecked(!browser.Silent());
}

void DesignCommands::ShowDesignState() {
  host_.Action("BrowserEditmode1")->setChecked(designOn_);
  host_.Action("ToolButtonEdit")->setChecked(designOn_);
}

QString DesignCommands::StillLoadingText() const {
  return host_.Language() == 0
             ? QStringLiteral("Die Seite wird noch geladen. Bitte versuchen Sie es gleich noch einmal.")
             : QStringLiteral("The page is still loading. Please try again in a moment.");
}

bool DesignCommands::ReloadWithoutPageScripts() {
  // What the page's scripts made of the document is not the document: design mode edits the file
  // as it is written, so the page comes again from its file without running them.
  BrowserEngine& browser = host_.Browser();
  // A page stuck in a script of its own would never finish the reload, and the window would wait
  // for it. It is asked first, within the time any call gets: one that does not answer has its
  // renderer taken away by the engine, and the reload brings the page anew on a fresh one.
  browser.HandOverLimitMs();
  browser.SetPageScriptsEnabled(false);
  browser.Refresh();
  if (browser.ReadyState() == BrowserEngine::Uninitialized) {
    browser.SetPageScriptsEnabled(true);
    return false; // nothing to reload
  }
  if (browser.WaitForReadyState(BrowserEngine::Complete, kDesignLoadWaitMs) && browser.HasDocument())
    return true;
  browser.SetPageScriptsEnabled(true);
  return false;
}

void DesignCommands::LeaveDesignStateForNewPage() {
  if (!designOn_) return;
  host_.Browser().SetPageScriptsEnabled(true);
  designSavedHtml_.clear();
  sourceMap_.reset(); // the new page numbers its nodes anew
  pendingMap_ = MapFuture();
  shapePending_ = false;
  designOn_ = false;
  BordersShown = false;
  host_.Action("ToolButtonShowHtml")->setChecked(false);
  ShowDesignState();
  host_.SetBrowserTabText("Browser");
}

bool DesignCommands::AskSaveDesignEdits() {
  if (!designOn_ || !host_.Browser().HasDocument()) return true;
  if (!HasUnsavedDesignEdits()) return true;
  // Another page than the document (one a script went to) is saved only where the user names a
  // file; its edits are asked about all the same.
  const bool document = host_.ShowsDocument();
  const QString name = document ? QFileInfo(host_.DocumentFileName()).fileName()
                                : QFileInfo(QUrl(host_.Browser().LocationURL()).toLocalFile()).fileName();
  switch (host_.Ui().message(host_.Msg(21) + (name.isEmpty() ? host_.Browser().LocationURL() : name),
                             "Tessaro", MsgIcon::Question, MsgButtons::YesNoCancel)) {
  case Answer::Yes:
    host_.FileSave();
    return document ? !host_.Editor().isModified() : !HasUnsavedDesignEdits();
  case Answer::No:
    return true;
  default:
    return false;
  }
}

bool DesignCommands::HasUnsavedDesignEdits() {
  if (!designOn_) return false;
  if (Map()) {
    const std::optional<QJsonObject> patch = host_.Design().SourceMapPatch();
    if (patch) return patch->value(QLatin1String("changed")).toBool();
  }
  const std::optional<QString> html = host_.Browser().OuterHtml();
  return html && *html != designSavedHtml_;
}

std::optional<QString> DesignCommands::CurrentDesignText() {
  if (!designOn_ || !host_.ShowsDocument()) return std::nullopt;
  if (SourceMap* map = Map()) {
    const std::optional<QJsonObject> patch = host_.Design().SourceMapPatch();
    if (patch) {
      const SourceMap::Result result = map->Apply(*patch, host_.Editor().EolText());
      if (result.ok) return result.text;
    }
  }
  const std::optional<QString> html = host_.Browser().OuterHtml();
  if (!html || html->trimmed().isEmpty()) return std::nullopt;
  return DesignSourceText(host_.DocumentDocType(), *html);
}

bool DesignCommands::SwitchDesignModeOffForNavigation() {
  // Leaving the page drops what the design view holds: unsaved edits are the user's to keep.
  if (!DesignModeOn()) return true;
  if (!AskSaveDesignEdits()) return false;
  SetDesignModeOn(false);
  return true;
}

void DesignCommands::ToggleDesignMode() {
  SetDesignModeOn(!designOn_);
}

void DesignCommands::SetDesignModeOn(bool on) {
  if (on == designOn_) return; // already so: nothing to switch, nothing to reload
  BrowserEngine& browser = host_.Browser();
  if (!on) {
    ShowBorders(false);
    host_.Design().ShowTagGlyphs(false);
    host_.Action("ToolButtonShowHtml")->setChecked(false);
    designOn_ = false;
    ShowDesignState();
    host_.SetBrowserTabText("Browser");
    if (sourceMap_ || pendingMap_.valid()) host_.Design().SourceMapEnd();
    sourceMap_.reset();
    pendingMap_ = MapFuture();
    shapePending_ = false;
    browser.SetDesignMode(false);
    browser.SetPageScriptsEnabled(true);
    return;
  }
  if (host_.IsRemoteLocation()) {
    host_.Ui().message(host_.Msg(37), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (!ReloadWithoutPageScripts()) {
    host_.Ui().message(StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // The time the page gets to number its nodes, asked while it is idle: right after design mode
  // comes on it is busy restyling.
  const int numberingLimitMs = browser.HandOverLimitMs();
  if (!browser.SetDesignMode(true)) {
    // The page did not take it (gone or not answering): the state stays as the page has it.
    browser.SetPageScriptsEnabled(true);
    host_.Ui().message(StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  designOn_ = true;
  ShowDesignState();
  host_.SetBrowserTabText("Designer");
  // Borders on, absolutely positioned elements moving with the mouse: sent without waiting while
  // the page restyles for design mode (it takes them before any input).
  host_.Design().ShowBordersAndPositioningLater();
  BordersShown = true;
  host_.Action("ToolButtonBorders")->setChecked(false);
  TieToSource(numberingLimitMs);
  // Tied to its source (or about to be, once the page's numbering is taken), the page tells
  // exactly whether it was edited; otherwise the whole markup comes back, and the document counts
  // as changed from now on.
  if (!sourceMap_ && !pendingMap_.valid()) {
    designSavedHtml_ = browser.OuterHtml().value_or(QString());
    host_.Doc().SetModified(true);
  }
}


namespace {
// Larger sources are not read with positions: the design view writes their whole markup.
constexpr qsizetype kLargestTiedSource = 8 * 1024 * 1024;
} // namespace

DesignCommands::MapFuture DesignCommands::ReadSource(const QString& text) {
  return std::async(std::launch::async, [text] { return std::make_shared<SourceMap>(text); }).share();
}

void DesignCommands::PrepareSourceTie(const QString& source) {
  if (host_.RewriteSourceOnSwitch() || source.size() > kLargestTiedSource) return;
  if (preparedMap_.valid() && preparedText_ == source) return;
  preparedText_ = source;
  preparedMap_ = ReadSource(source);
}

SourceMap* DesignCommands::Map() {
  if (pendingMap_.valid()) {
    // The page's numbering, sent without waiting when design mode came on, is taken now.
    if (shapePending_) {
      shapePending_ = false;
      const std::optional<QString> shape = host_.Design().SourceMapShape();
      if (!shape) {
        pendingMap_ = MapFuture();
        UntieFromSource(host_.Design().LastError());
        return nullptr;
      }
      pendingShape_ = *shape;
    }
    const std::shared_ptr<SourceMap> map = pendingMap_.get();
    pendingMap_ = MapFuture();
    const QString shape = std::exchange(pendingShape_, QString());
    if (map && map->Signature() == shape) {
      sourceMap_ = map;
    } else {
      host_.Design().SourceMapEnd();
      UntieFromSource(QStringLiteral("trees differ"));
    }
  }
  return sourceMap_.get();
}

void DesignCommands::TieToSource(int numberingLimitMs) {
  sourceMap_.reset();
  pendingMap_ = MapFuture();
  shapePending_ = false;
  mappedSelection_.reset();
  if (host_.RewriteSourceOnSwitch() || !host_.ShowsDocument()) return;
  SourceEditor& editor = host_.Editor();
  const QString text = editor.FullText();
  if (text.size() > kLargestTiedSource) {
    UntieFromSource(QStringLiteral("source too large"));
    return;
  }
  MapFuture map = preparedMap_.valid() && preparedText_ == text ? preparedMap_ : ReadSource(text);
  preparedMap_ = MapFuture();
  preparedText_.clear();
  // The page numbers its nodes while the source is still being read.
  DesignDocument& page = host_.Design();
  page.SourceMapBeginLater(numberingLimitMs);
  pendingMap_ = map;
  pendingShape_.clear();
  shapePending_ = true;
  // What was selected in the source is selected on the page before the user can type there: a
  // page in design mode without a selection drops the keys, and the renderer may take keys before
  // scripts still waiting for their turn. So the numbering is waited for here.
  if (!Map()) return;
  const int start = editor.SelStart(), length = editor.SelLength();
  const SourceMap::Point from = sourceMap_->PointAt(start);
  const SourceMap::Point to = length > 0 ? sourceMap_->PointAt(start + length) : from;
  if (from.node >= 0 && to.node >= 0) page.SourceMapSelect(from.node, from.offset, to.node, to.offset);
}

void DesignCommands::UntieFromSource(const QString& why) {
  sourceMap_.reset();
  pendingMap_ = MapFuture();
  shapePending_ = false;
  if (!why.isEmpty()) qDebug("design view not tied to its source: %s", qPrintable(why));
  if (untiedTold_) return;
  untiedTold_ = true;
  host_.ShowStatus(host_.Language() == 0
                       ? QStringLiteral("Die Seite ließ sich ihrem Quelltext nicht genau zuordnen: beim Wechsel "
                                        "wird der ganze Quelltext aus der Seite neu geschrieben.")
                       : QStringLiteral("The page could not be matched to its source exactly: the whole source "
                                        "is written anew from the page at the switch."));
}

void DesignCommands::BrowserEditmode1Click() {
  // The menu item and the button only show the state: a click does not change it by itself.
  ShowDesignState();
  if (host_.CurrentPage() == Page::Source) {
    host_.Ui().message(host_.Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (!host_.DesignAvailable()) return;
  BrowserEngine& browser = host_.Browser();
  if (!browser.HasDocument()) {
    // A page on its way in (or one that stopped answering) is no document to edit yet.
    host_.Ui().message(StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // Only the document's own page goes into the document's file; another page is saved by Save.
  // Going off, the edits are saved while the design view still holds them.
  const bool wasOn = DesignModeOn();
  // The page's edits count as well as the source's: the page reloads from its file when design
  // mode goes off, and what the file lacks would be gone.
  const SourceEditor& editor = host_.Editor();
  if (wasOn && !host_.IsRemoteLocation() && host_.ShowsDocument() && !editor.LooksBinary() &&
      !editor.Undecodable() && (editor.isModified() || HasUnsavedDesignEdits()))
    host_.FileSave();
  ToggleDesignMode();
  if (DesignModeOn() == wasOn) return;
  if (!wasOn && !host_.IsRemoteLocation() && host_.ShowsDocument() && host_.DocumentMayBeAutoSaved())
    host_.FileSave();
  DesignModeUsed = DesignModeOn();
  // Browse mode runs the page's scripts again.
  if (wasOn && browser.HasDocument()) browser.Refresh();
}

void DesignCommands::DesignToSource() {
  HandOverToSource(true);
}

void DesignCommands::LeaveDesignIntoSource() {
  HandOverToSource(false);
}

void DesignCommands::HandOverToSource(bool stayTied) {
  BrowserEngine& browser = host_.Browser();
  mappedSelection_.reset();
  if (!browser.HasDocument() || !HasPageExtension(browser.LocationName()) || host_.IsRemoteLocation()) return;
  // Another page than the document (reached by a script, a redirect, the history) never replaces it.
  if (!host_.ShowsDocument()) return;
  if (!HandOverEdits(stayTied) && !HandOverWholeMarkup()) {
    host_.Ui().message(host_.Msg(20), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    host_.Doc().SetModified(true);
  }
  const std::optional<QString> url = browser.DocumentUrl();
  if (url && QUrl(*url).toLocalFile().compare(host_.DocumentFileName(), Qt::CaseSensitive) != 0)
    host_.MakeDocumentUntitled();
}

bool DesignCommands::DesignIntoSourceForSave() {
  mappedSelection_.reset();
  return HandOverEdits(true) || HandOverWholeMarkup();
}

bool DesignCommands::HandOverEdits(bool stayTied) {
  SourceMap* map = Map();
  if (!map) return false;
  DesignDocument& page = host_.Design();
  SourceEditor& editor = host_.Editor();
  page.SourceMapGenerator(QStringLiteral("Tessaro"));
  const std::optional<QJsonObject> patch = page.SourceMapPatch();
  if (!patch) {
    UntieFromSource(page.LastError());
    return false;
  }
  const SourceMap::Result result = map->Apply(*patch, editor.EolText());
  if (!result.ok) {
    page.SourceMapEnd();
    UntieFromSource(result.reason);
    return false;
  }
  if (result.changed) {
    // Only the part that differs is replaced: one step of the editor's undo history.
    const QString now = editor.FullText();
    const QString& next = result.text;
    qsizetype head = 0;
    const qsizetype shortest = std::min(now.size(), next.size());
    while (head < shortest && now[head] == next[head]) ++head;
    qsizetype tail = 0;
    while (tail < shortest - head && now[now.size() - 1 - tail] == next[next.size() - 1 - tail]) ++tail;
    const int caret = editor.SelStart();
    editor.ReplaceRange(int(head), int(now.size() - head - tail), next.mid(head, next.size() - head - tail), caret, 0);
    // The page and its new source are tied again (the new source is read in the background and
    // matched when next needed); a page that no longer matches is not.
    sourceMap_.reset();
    if (!stayTied) {
      page.SourceMapEnd();
      if (result.selStart >= 0) mappedSelection_ = std::make_pair(result.selStart, result.selEnd - result.selStart);
      return true;
    }
    const std::optional<QString> shape = page.SourceMapBegin();
    if (shape) {
      pendingMap_ = ReadSource(next);
      pendingShape_ = *shape;
      shapePending_ = false;
    } else {
      UntieFromSource(page.LastError());
    }
  }
  if (result.selStart >= 0) mappedSelection_ = std::make_pair(result.selStart, result.selEnd - result.selStart);
  return true;
}

bool DesignCommands::HandOverWholeMarkup() {
  BrowserEngine& browser = host_.Browser();
  const std::optional<bool> found = host_.Design().MarkGenerator(QStringLiteral("Tessaro"));
  const std::optional<QString> html = browser.OuterHtml();
  if (!found || !html || html->trimmed().isEmpty()) return false;
  const QString markup = *found ? *html : InsertGeneratorBlock(*html);
  host_.Editor().SetTextKeepingLineBreak(DesignSourceText(host_.DocumentDocType(), markup));
  host_.Doc().SetModified(true);
  lastHandedHtml_ = *html;
  return true;
}

QString DesignCommands::CaptureDesignSelection() {
  DesignSel = DesignSelection{};
  mappedSelection_.reset();
  if (!host_.Browser().HasDocument() || IsFramesetText(host_.Editor().text())) return {};
  DesignDocument& page = host_.Design();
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

void DesignCommands::LocateSelectionInSource() {
  SourceEditor& editor = host_.Editor();
  if (mappedSelection_) {
    // Tied to the source, the selection is known exactly; a caret is a caret.
    const auto [start, length] = *mappedSelection_;
    mappedSelection_.reset();
    if (start + length <= editor.CharCount()) {
      editor.setFocus();
      host_.ScrollSourceToChar(start + 1);
      editor.SetSelection(start, length);
      return;
    }
  }
  const std::optional<SourceSelection> place = tessaro::LocateSelectionInSource(editor.text(), DesignSel);
  if (!place) return;
  editor.setFocus();
  host_.ScrollSourceToChar(place->scrollChar);
  editor.SetSelection(place->start, place->length);
}

void DesignCommands::ToolButtonSourceClick() {
  if (host_.CurrentPage() == Page::Source) {
    host_.Ui().message(host_.Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (host_.Browser().HasDocument()) ShowBrowserSource();
}

void DesignCommands::ShowBrowserSource() {
  if (host_.CurrentPage() != Page::Browser) return;
  host_.ClearPendingTextWindow();
  BrowserEngine& browser = host_.Browser();
  if (!browser.HasDocument()) {
    host_.Ui().message(host_.Msg(20), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  const std::optional<QString> html = browser.OuterHtml();
  if (!html) {
    host_.Ui().message(host_.Msg(35), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  const bool document = host_.ShowsDocument();
  if (!html->trimmed().isEmpty()) host_.Editor().SetTextKeepingLineBreak(*html);
  // Markup of another page is no longer the document's: a later save asks for a name.
  if (host_.IsRemoteLocation() || !document) host_.MakeDocumentUntitled();
  host_.SwitchToPage(Page::Source);
  host_.Action("Browser1")->setEnabled(false);
}

std::optional<DesignRange> DesignCommands::DesignSelectionRange() {
  if (!host_.Browser().HasDocument()) return std::nullopt;
  DesignDocument& page = host_.Design();
  const std::optional<SelectionKind> kind = page.SelectionType();
  if (!kind) return std::nullopt;
  using DesignRange = DesignRange;
  DesignRange range;
  range.kind = *kind == SelectionKind::Control ? DesignRange::Control
               : *kind == SelectionKind::Text  ? DesignRange::Text
                                               : DesignRange::None;
  if (range.kind == DesignRange::Text) {
    range.text = page.SelectedText().value_or(QString());
    range.html = page.SelectedHtml().value_or(QString());
  }
  return range;
}

bool DesignCommands::ReplaceDesignSelection(const QString& html) {
  // Parsed in the selection's context, kept as written, one step of the page's undo history.
  return host_.Browser().HasDocument() && host_.Design().ReplaceSelectionHtml(html);
}

void DesignCommands::InsertDesignFragment(const QString& fragment) {
  if (!host_.Browser().HasDocument()) return;
  // At the start of the selection, as written, as one step of the page's undo history; a selected
  // image, table or form field takes nothing.
  DesignDocument& page = host_.Design();
  if (page.PasteHtmlAtSelectionStart(fragment) || page.LastError().contains("control")) return;
  if (page.LastStatus() == BridgeReply::Status::PageGone) return;
  host_.Tell(host_.Language() == 0
                 ? "Fehler Auswahl! Bitte markieren Sie keinen Bereich, der mehrere Tabellenzeilen umfasst."
                 : "Selection error! Do not select a range across several table rows.",
             MsgIcon::Error);
}

} // namespace tessaro

#include "ui/design/DesignCommands.h"
#include "ui/document/Document.h"

#include "core/design/SourceMap.h"
#include "core/markup/MarkupScan.h"
#include "engine/BrowserEngine.h"
#include "engine/DesignDocument.h"
#include "ui/design/PageLocation.h"
#include "ui/editor/SourceEditor.h"

#include <QAction>
#include <QFileInfo>
#include <QUrl>

namespace tessaro {

namespace {
// Bound of the wait for the page to come again from its file before design mode goes on.
constexpr int kDesignLoadWaitMs = 8000;

constexpr int kReloadWaitMs = 8000; // as long as design mode waits for its own reload
} // namespace

DesignCommands::DesignCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
                               TextWindow& textWindow, const SettingsValues& settings,
                               std::function<void()> fileSave, QObject* parent)
    : QObject(parent), msg_(messages), commands_(commands), views_(views), doc_(document), textWindow_(textWindow),
      settings_(settings), fileSave_(std::move(fileSave)) {
  RegisterCommands();
}

bool DesignCommands::ShowsDocument() {
  return tessaro::ShowsDocument(views_.Browser(), doc_);
}

bool DesignCommands::IsRemoteLocation() {
  return tessaro::IsRemoteLocation(views_.Browser());
}

void DesignCommands::ReloadDesignView() {
  BrowserEngine& browser = views_.Browser();
  if (views_.CurrentPage() != Page::Browser || !browser.HasDocument()) return;
  commands_.Action("ToolButtonShowHtml")->setChecked(false);
  if (!DesignModeOn()) {
    browser.Refresh();
    browser.WaitForReadyState(BrowserEngine::Complete, kReloadWaitMs);
    return;
  }
  // Design mode comes on again over the file as it now is (with its borders), so the user goes on
  // editing where the page was changed.
  SetDesignModeOn(false);
  SetDesignModeOn(true);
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
    commands_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
}

void DesignCommands::ShowBorders(bool on) {
  BordersShown = views_.Design().ShowBorders(on) && on;
  // The button is down while the borders are hidden.
  commands_.Action("ToolButtonBorders")->setChecked(!BordersShown);
}

void DesignCommands::ToolButtonBordersClick() {
  commands_.Action("ToolButtonBorders")->setChecked(!BordersShown);
  if (views_.CurrentPage() != Page::Browser) {
    msg_.Ui().message(msg_.Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (!views_.Browser().HasDocument() || !DesignModeOn()) return;
  ShowBorders(!BordersShown);
}

void DesignCommands::ToolButtonShowHtmlClick() {
  QAction* button = commands_.Action("ToolButtonShowHtml");
  if (views_.CurrentPage() != Page::Browser) {
    msg_.Ui().message(msg_.Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    button->setChecked(false);
    return;
  }
  if (!views_.Browser().HasDocument()) {
    button->setChecked(false);
    return;
  }
  if (views_.Browser().DesignMode().value_or(QString()) != QLatin1String("On")) {
    msg_.Ui().message(msg_.Msg(51), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    button->setChecked(false);
    return;
  }
  views_.Design().ShowTagGlyphs(button->isChecked());
}

void DesignCommands::MessagesClick() {
  BrowserEngine& browser = views_.Browser();
  browser.SetSilent(!browser.Silent());
  commands_.Action("Messages")->setChecked(!browser.Silent());
}

void DesignCommands::ShowDesignState() {
  commands_.Action("BrowserEditmode1")->setChecked(designOn_);
  commands_.Action("ToolButtonEdit")->setChecked(designOn_);
}

QString DesignCommands::StillLoadingText() const {
  return msg_.Language() == 0
             ? QStringLiteral("Die Seite wird noch geladen. Bitte versuchen Sie es gleich noch einmal.")
             : QStringLiteral("The page is still loading. Please try again in a moment.");
}

bool DesignCommands::ReloadWithoutPageScripts() {
  // What the page's scripts made of the document is not the document: design mode edits the file
  // as it is written, so the page comes again from its file without running them.
  BrowserEngine& browser = views_.Browser();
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
  views_.Browser().SetPageScriptsEnabled(true);
  designSavedHtml_.clear();
  sourceMap_.reset(); // the new page numbers its nodes anew
  pendingMap_ = MapFuture();
  shapePending_ = false;
  designOn_ = false;
  BordersShown = false;
  commands_.Action("ToolButtonShowHtml")->setChecked(false);
  ShowDesignState();
  views_.SetBrowserTabText("Browser");
}

bool DesignCommands::AskSaveDesignEdits() {
  if (!designOn_ || !views_.Browser().HasDocument()) return true;
  if (!HasUnsavedDesignEdits()) return true;
  // Another page than the document (one a script went to) is saved only where the user names a
  // file; its edits are asked about all the same.
  const bool document = ShowsDocument();
  const QString name = document ? QFileInfo(doc_.FileName()).fileName()
                                : QFileInfo(QUrl(views_.Browser().LocationURL()).toLocalFile()).fileName();
  switch (msg_.Ui().message(msg_.Msg(21) + (name.isEmpty() ? views_.Browser().LocationURL() : name),
                             "Tessaro", MsgIcon::Question, MsgButtons::YesNoCancel)) {
  case Answer::Yes:
    fileSave_();
    return document ? !views_.Editor().isModified() : !HasUnsavedDesignEdits();
  case Answer::No:
    return true;
  default:
    return false;
  }
}

bool DesignCommands::HasUnsavedDesignEdits() {
  if (!designOn_) return false;
  if (Map()) {
    const std::optional<QJsonObject> patch = views_.Design().SourceMapPatch();
    if (patch) return patch->value(QLatin1String("changed")).toBool();
  }
  const std::optional<QString> html = views_.Browser().OuterHtml();
  return html && *html != designSavedHtml_;
}

std::optional<QString> DesignCommands::CurrentDesignText() {
  if (!designOn_ || !ShowsDocument()) return std::nullopt;
  if (SourceMap* map = Map()) {
    const std::optional<QJsonObject> patch = views_.Design().SourceMapPatch();
    if (patch) {
      const SourceMap::Result result = map->Apply(*patch, views_.Editor().EolText());
      if (result.ok) return result.text;
    }
  }
  const std::optional<QString> html = views_.Browser().OuterHtml();
  if (!html || html->trimmed().isEmpty()) return std::nullopt;
  return DesignSourceText(doc_.DocTypeLine(), *html);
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
  BrowserEngine& browser = views_.Browser();
  if (!on) {
    ShowBorders(false);
    views_.Design().ShowTagGlyphs(false);
    commands_.Action("ToolButtonShowHtml")->setChecked(false);
    designOn_ = false;
    ShowDesignState();
    views_.SetBrowserTabText("Browser");
    if (sourceMap_ || pendingMap_.valid()) views_.Design().SourceMapEnd();
    sourceMap_.reset();
    pendingMap_ = MapFuture();
    shapePending_ = false;
    browser.SetDesignMode(false);
    browser.SetPageScriptsEnabled(true);
    return;
  }
  if (IsRemoteLocation()) {
    msg_.Ui().message(msg_.Msg(37), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (!ReloadWithoutPageScripts()) {
    msg_.Ui().message(StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // The time the page gets to number its nodes, asked while it is idle: right after design mode
  // comes on it is busy restyling.
  const int numberingLimitMs = browser.HandOverLimitMs();
  if (!browser.SetDesignMode(true)) {
    // The page did not take it (gone or not answering): the state stays as the page has it.
    browser.SetPageScriptsEnabled(true);
    msg_.Ui().message(StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  designOn_ = true;
  ShowDesignState();
  views_.SetBrowserTabText("Designer");
  // Borders on, absolutely positioned elements moving with the mouse: sent without waiting while
  // the page restyles for design mode (it takes them before any input).
  views_.Design().ShowBordersAndPositioningLater();
  BordersShown = true;
  commands_.Action("ToolButtonBorders")->setChecked(false);
  TieToSource(numberingLimitMs);
  // Tied to its source (or about to be, once the page's numbering is taken), the page tells
  // exactly whether it was edited; otherwise the whole markup comes back, and the document counts
  // as changed from now on.
  if (!sourceMap_ && !pendingMap_.valid()) {
    designSavedHtml_ = browser.OuterHtml().value_or(QString());
    doc_.SetModified(true);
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
  if (tessaro::RewriteSourceOnSwitch(settings_) || source.size() > kLargestTiedSource) return;
  if (preparedMap_.valid() && preparedText_ == source) return;
  preparedText_ = source;
  preparedMap_ = ReadSource(source);
}

SourceMap* DesignCommands::Map() {
  if (pendingMap_.valid()) {
    // The page's numbering, sent without waiting when design mode came on, is taken now.
    if (shapePending_) {
      shapePending_ = false;
      const std::optional<QString> shape = views_.Design().SourceMapShape();
      if (!shape) {
        pendingMap_ = MapFuture();
        UntieFromSource(views_.Design().LastError());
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
      views_.Design().SourceMapEnd();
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
  if (tessaro::RewriteSourceOnSwitch(settings_) || !ShowsDocument()) return;
  SourceEditor& editor = views_.Editor();
  const QString text = editor.FullText();
  if (text.size() > kLargestTiedSource) {
    UntieFromSource(QStringLiteral("source too large"));
    return;
  }
  MapFuture map = preparedMap_.valid() && preparedText_ == text ? preparedMap_ : ReadSource(text);
  preparedMap_ = MapFuture();
  preparedText_.clear();
  // The page numbers its nodes while the source is still being read.
  DesignDocument& page = views_.Design();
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
  views_.ShowStatus(msg_.Language() == 0
                       ? QStringLiteral("Die Seite ließ sich ihrem Quelltext nicht genau zuordnen: beim Wechsel "
                                        "wird der ganze Quelltext aus der Seite neu geschrieben.")
                       : QStringLiteral("The page could not be matched to its source exactly: the whole source "
                                        "is written anew from the page at the switch."));
}

void DesignCommands::BrowserEditmode1Click() {
  // The menu item and the button only show the state: a click does not change it by itself.
  ShowDesignState();
  if (views_.CurrentPage() == Page::Source) {
    msg_.Ui().message(msg_.Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (!DesignModeAvailable) return;
  BrowserEngine& browser = views_.Browser();
  if (!browser.HasDocument()) {
    // A page on its way in (or one that stopped answering) is no document to edit yet.
    msg_.Ui().message(StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // Only the document's own page goes into the document's file; another page is saved by Save.
  // Going off, the edits are saved while the design view still holds them.
  const bool wasOn = DesignModeOn();
  // The page's edits count as well as the source's: the page reloads from its file when design
  // mode goes off, and what the file lacks would be gone.
  const SourceEditor& editor = views_.Editor();
  if (wasOn && !IsRemoteLocation() && ShowsDocument() && !editor.LooksBinary() &&
      !editor.Undecodable() && (editor.isModified() || HasUnsavedDesignEdits()))
    fileSave_();
  ToggleDesignMode();
  if (DesignModeOn() == wasOn) return;
  if (!wasOn && !IsRemoteLocation() && ShowsDocument() && doc_.MayBeAutoSaved())
    fileSave_();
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
  BrowserEngine& browser = views_.Browser();
  mappedSelection_.reset();
  if (!browser.HasDocument() || !HasPageExtension(browser.LocationName()) || IsRemoteLocation()) return;
  // Another page than the document (reached by a script, a redirect, the history) never replaces it.
  if (!ShowsDocument()) return;
  if (!HandOverEdits(stayTied) && !HandOverWholeMarkup()) {
    msg_.Ui().message(msg_.Msg(20), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    doc_.SetModified(true);
  }
  const std::optional<QString> url = browser.DocumentUrl();
  if (url && QUrl(*url).toLocalFile().compare(doc_.FileName(), Qt::CaseSensitive) != 0)
    doc_.SetFileName(doc_.UntitledName());
}

bool DesignCommands::DesignIntoSourceForSave() {
  mappedSelection_.reset();
  return HandOverEdits(true) || HandOverWholeMarkup();
}

bool DesignCommands::HandOverEdits(bool stayTied) {
  SourceMap* map = Map();
  if (!map) return false;
  DesignDocument& page = views_.Design();
  SourceEditor& editor = views_.Editor();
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
  BrowserEngine& browser = views_.Browser();
  const std::optional<bool> found = views_.Design().MarkGenerator(QStringLiteral("Tessaro"));
  const std::optional<QString> html = browser.OuterHtml();
  if (!found || !html || html->trimmed().isEmpty()) return false;
  const QString markup = *found ? *html : InsertGeneratorBlock(*html);
  views_.Editor().SetTextKeepingLineBreak(DesignSourceText(doc_.DocTypeLine(), markup));
  doc_.SetModified(true);
  lastHandedHtml_ = *html;
  return true;
}

QString DesignCommands::CaptureDesignSelection() {
  DesignSel = DesignSelection{};
  mappedSelection_.reset();
  if (!views_.Browser().HasDocument() || IsFramesetText(views_.Editor().text())) return {};
  DesignDocument& page = views_.Design();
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
  SourceEditor& editor = views_.Editor();
  if (mappedSelection_) {
    // Tied to the source, the selection is known exactly; a caret is a caret.
    const auto [start, length] = *mappedSelection_;
    mappedSelection_.reset();
    if (start + length <= editor.CharCount()) {
      editor.setFocus();
      views_.ScrollSourceToChar(start + 1);
      editor.SetSelection(start, length);
      return;
    }
  }
  const std::optional<SourceSelection> place = tessaro::LocateSelectionInSource(editor.text(), DesignSel);
  if (!place) return;
  editor.setFocus();
  views_.ScrollSourceToChar(place->scrollChar);
  editor.SetSelection(place->start, place->length);
}

void DesignCommands::ToolButtonSourceClick() {
  if (views_.CurrentPage() == Page::Source) {
    msg_.Ui().message(msg_.Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (views_.Browser().HasDocument()) ShowBrowserSource();
}

void DesignCommands::ShowBrowserSource() {
  if (views_.CurrentPage() != Page::Browser) return;
  textWindow_.ClearPendingTextWindow();
  BrowserEngine& browser = views_.Browser();
  if (!browser.HasDocument()) {
    msg_.Ui().message(msg_.Msg(20), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  const std::optional<QString> html = browser.OuterHtml();
  if (!html) {
    msg_.Ui().message(msg_.Msg(35), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  const bool document = ShowsDocument();
  if (!html->trimmed().isEmpty()) views_.Editor().SetTextKeepingLineBreak(*html);
  // Markup of another page is no longer the document's: a later save asks for a name.
  if (IsRemoteLocation() || !document) doc_.SetFileName(doc_.UntitledName());
  views_.SwitchToPage(Page::Source);
  commands_.Action("Browser1")->setEnabled(false);
}

std::optional<DesignRange> DesignCommands::DesignSelectionRange() {
  if (!views_.Browser().HasDocument()) return std::nullopt;
  DesignDocument& page = views_.Design();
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
  return views_.Browser().HasDocument() && views_.Design().ReplaceSelectionHtml(html);
}

void DesignCommands::InsertDesignFragment(const QString& fragment) {
  if (!views_.Browser().HasDocument()) return;
  // At the start of the selection, as written, as one step of the page's undo history; a selected
  // image, table or form field takes nothing.
  DesignDocument& page = views_.Design();
  if (page.PasteHtmlAtSelectionStart(fragment) || page.LastError().contains("control")) return;
  if (page.LastStatus() == BridgeReply::Status::PageGone) return;
  msg_.Tell(msg_.Language() == 0
                 ? "Fehler Auswahl! Bitte markieren Sie keinen Bereich, der mehrere Tabellenzeilen umfasst."
                 : "Selection error! Do not select a range across several table rows.",
             MsgIcon::Error);
}

} // namespace tessaro

/*
 * Wraps the document bridge as a typed editing API: each method sends one named bridge method with
 * JSON arguments through the engine and turns the reply into a string, number, flag, handle, list
 * or property struct. Element and range handles travel as plain numbers and come back the same
 * way. The replies of the waiting calls are kept in last_, so when a method reports no value,
 * false or an empty handle the reason is still at hand. Whole-page work gets its time limit from
 * HandOverLimitMs, and a source-map pass may be started with Send and collected later by
 * SourceMapShape.
 */
#include "engine/DesignDocument.h"

#include <QJsonArray>

namespace tessaro {

namespace {

// Handles travel as JSON numbers; they stay below 2^53, so a double holds them exactly.
QJsonValue Id(qint64 id) {
  return QJsonValue(double(id));
}
// These overloads let the wrappers put handles straight into a JSON argument list, as in {Id(e),
// name}.
QJsonValue Id(ElementHandle e) {
  return Id(e.id);
}
QJsonValue Id(TextRangeHandle r) {
  return Id(r.id);
}

// Reverses Id: a number is truncated back to qint64, and anything else, such as a null reply or a
// missing key, becomes 0.
qint64 IdOf(const QJsonValue& v) {
  return v.isDouble() ? qint64(v.toDouble()) : 0;
}

QString Text(const QJsonObject& o, const char* key) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isDouble()) return QString::number(v.toDouble());
  return v.toString();
}

} // namespace

// Every waiting wrapper funnels through here, so last_ keeps the status and error of the latest
// call after the wrapper has reduced it to nullopt, false or an empty handle.
BridgeReply DesignDocument::call(const QString& method, const QJsonArray& args) {
  last_ = engine_.Call(method, args);
  return last_;
}

// Gives no value both when the call fails and when an Ok reply is not a string, such as null.
std::optional<QString> DesignDocument::string(const QString& method, const QJsonArray& args) {
  const BridgeReply r = call(method, args);
  if (!r.ok() || !r.value.isString()) return std::nullopt;
  return r.value.toString();
}

// Gives no value when the call fails or the reply is not a number; a number is converted with
// toInt.
std::optional<int> DesignDocument::integer(const QString& method, const QJsonArray& args) {
  const BridgeReply r = call(method, args);
  if (!r.ok() || !r.value.isDouble()) return std::nullopt;
  return r.value.toInt();
}

// Collapses a reply to one flag: a failed call, an Ok reply of false and an Ok reply that is not a
// boolean all give false, and only last_ tells them apart.
bool DesignDocument::yes(const QString& method, const QJsonArray& args) {
  const BridgeReply r = call(method, args);
  return r.ok() && r.value.toBool();
}

// Any Ok reply becomes a handle; a null or non-numeric value becomes id 0 through IdOf.
ElementHandle DesignDocument::element(const QString& method, const QJsonArray& args) {
  const BridgeReply r = call(method, args);
  return r.ok() ? ElementHandle{IdOf(r.value)} : ElementHandle{};
}

// An empty list can mean a failed call, an empty answer or an Ok value that is not an array; last_
// says which.
QList<ElementHandle> DesignDocument::elements(const QString& method, const QJsonArray& args) {
  QList<ElementHandle> list;
  const BridgeReply r = call(method, args);
  if (r.ok())
    for (const QJsonValue& v : r.value.toArray())
      list.append(ElementHandle{IdOf(v)});
  return list;
}

// Selection.

std::optional<SelectionKind> DesignDocument::SelectionType() {
  // Gives no value only when the call fails; any string other than "Control" or "Text" is reported
  // as None.
  const auto type = string(QStringLiteral("selectionType"));
  if (!type) return std::nullopt;
  if (*type == QLatin1String("Control")) return SelectionKind::Control;
  if (*type == QLatin1String("Text")) return SelectionKind::Text;
  return SelectionKind::None;
}

// Gives back the bridge's spelling for a kind; None and any value outside the enumeration fall
// through to "None".
QString DesignDocument::SelectionTypeName(SelectionKind kind) {
  switch (kind) {
  case SelectionKind::Text:
    return QStringLiteral("Text");
  case SelectionKind::Control:
    return QStringLiteral("Control");
  case SelectionKind::None:
    break;
  }
  return QStringLiteral("None");
}

QList<ElementHandle> DesignDocument::ControlRange() {
  return elements(QStringLiteral("controlRange"));
}
ElementHandle DesignDocument::ControlCommonParent() {
  return element(QStringLiteral("controlCommonParent"));
}
// The element's id is the only argument; a false result covers both a refusal by the bridge and a
// failed call.
bool DesignDocument::SelectAsControl(ElementHandle e) {
  return yes(QStringLiteral("selectAsControl"), {Id(e)});
}
std::optional<QString> DesignDocument::SelectedText() {
  return string(QStringLiteral("selectedText"));
}
std::optional<QString> DesignDocument::SelectedHtml() {
  return string(QStringLiteral("selectionHtml"));
}
bool DesignDocument::SelectText(const QString& text, int occurrence, bool ignoreCase) {
  return yes(QStringLiteral("selectText"), {text, occurrence, ignoreCase});
}
bool DesignDocument::SelectElement(ElementHandle e) {
  return yes(QStringLiteral("selectNode"), {Id(e)});
}
bool DesignDocument::SelectElementContents(ElementHandle e) {
  return yes(QStringLiteral("selectNodeContents"), {Id(e)});
}

// Text ranges.

TextRangeHandle DesignDocument::CreateTextRange() {
  // Range ids come back as numbers just as element ids do, so the element reply parser is reused
  // and its id is rewrapped as a range handle.
  return TextRangeHandle{element(QStringLiteral("createTextRange")).id};
}
TextRangeHandle DesignDocument::BodyTextRange() {
  return TextRangeHandle{element(QStringLiteral("bodyTextRange")).id};
}
std::optional<QString> DesignDocument::RangeText(TextRangeHandle r) {
  return string(QStringLiteral("rangeText"), {Id(r)});
}
std::optional<QString> DesignDocument::RangeTextJoiningCells(TextRangeHandle r) {
  return string(QStringLiteral("rangeTextJoiningCells"), {Id(r)});
}
std::optional<QString> DesignDocument::RangeHtmlText(TextRangeHandle r) {
  return string(QStringLiteral("rangeHtmlText"), {Id(r)});
}
ElementHandle DesignDocument::RangeParentElement(TextRangeHandle r) {
  return element(QStringLiteral("rangeParentElement"), {Id(r)});
}
bool DesignDocument::RangeCollapse(TextRangeHandle r, bool toStart) {
  return yes(QStringLiteral("rangeCollapse"), {Id(r), toStart});
}
bool DesignDocument::RangeMoveToElementText(TextRangeHandle r, ElementHandle e) {
  return yes(QStringLiteral("rangeMoveToElementText"), {Id(r), Id(e)});
}
bool DesignDocument::RangeSelect(TextRangeHandle r) {
  return yes(QStringLiteral("rangeSelect"), {Id(r)});
}
bool DesignDocument::RangePasteHtml(TextRangeHandle r, const QString& html) {
  return yes(QStringLiteral("rangePasteHtml"), {Id(r), html});
}
bool DesignDocument::RangeSetText(TextRangeHandle r, const QString& text) {
  return yes(QStringLiteral("rangeSetText"), {Id(r), text});
}
// An empty handle sends nothing; otherwise the reply goes into last_ but is not reported to the
// caller.
void DesignDocument::ReleaseRange(TextRangeHandle r) {
  if (r) call(QStringLiteral("rangeRelease"), {Id(r)});
}
bool DesignDocument::ReplaceSelectionHtml(const QString& html) {
  return yes(QStringLiteral("replaceSelectionHtml"), {html});
}
bool DesignDocument::PasteHtmlAtSelectionStart(const QString& html) {
  return yes(QStringLiteral("pasteHtmlAtSelectionStart"), {html});
}
bool DesignDocument::ChangeSelectionCase(bool toLower) {
  return yes(QStringLiteral("changeSelectionCase"), {toLower});
}

// Document order.

std::optional<int> DesignDocument::SourceIndex(ElementHandle e) {
  return integer(QStringLiteral("sourceIndex"), {Id(e)});
}
std::optional<int> DesignDocument::AllCount() {
  return integer(QStringLiteral("allCount"));
}
ElementHandle DesignDocument::AllItem(int index) {
  return element(QStringLiteral("allItem"), {index});
}
ElementHandle DesignDocument::ElementById(const QString& id) {
  return element(QStringLiteral("elementById"), {id});
}
QList<ElementHandle> DesignDocument::ElementsByTagName(const QString& tagName) {
  return elements(QStringLiteral("elementsByTagName"), {tagName});
}
ElementHandle DesignDocument::Body() {
  return element(QStringLiteral("body"));
}
bool DesignDocument::IsConnected(ElementHandle e) {
  return yes(QStringLiteral("isConnected"), {Id(e)});
}

// Expects four numbers, taken in QRectF's order as left, top, width and height. Any other length
// gives no value, as does a failure, whose null value reads as an empty array.
std::optional<QRectF> DesignDocument::ClientRect(ElementHandle e) {
  const BridgeReply r = call(QStringLiteral("clientRect"), {Id(e)});
  const QJsonArray a = r.value.toArray();
  if (!r.ok() || a.size() != 4) return std::nullopt;
  return QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
}

// Elements.

std::optional<QString> DesignDocument::TagName(ElementHandle e) {
  return string(QStringLiteral("tagName"), {Id(e)});
}
ElementHandle DesignDocument::ParentElement(ElementHandle e) {
  return element(QStringLiteral("parentElement"), {Id(e)});
}
std::optional<QString> DesignDocument::GetAttribute(ElementHandle e, const QString& name) {
  return string(QStringLiteral("getAttribute"), {Id(e), name});
}
bool DesignDocument::SetAttribute(ElementHandle e, const QString& name, const QString& value) {
  return yes(QStringLiteral("setAttribute"), {Id(e), name, value});
}
bool DesignDocument::RemoveAttribute(ElementHandle e, const QString& name) {
  return yes(QStringLiteral("removeAttribute"), {Id(e), name});
}
std::optional<QString> DesignDocument::StyleCssText(ElementHandle e) {
  return string(QStringLiteral("styleCssText"), {Id(e)});
}
bool DesignDocument::SetStyleCssText(ElementHandle e, const QString& css) {
  return yes(QStringLiteral("setStyleCssText"), {Id(e), css});
}
std::optional<QString> DesignDocument::InnerHtml(ElementHandle e) {
  return string(QStringLiteral("innerHtml"), {Id(e)});
}
std::optional<QString> DesignDocument::InnerText(ElementHandle e) {
  return string(QStringLiteral("innerText"), {Id(e)});
}
std::optional<QString> DesignDocument::OuterHtml(ElementHandle e) {
  // An empty handle is answered here without a bridge call, so last_ still holds the reply of the
  // call before it.
  if (!e) return std::nullopt;
  return string(QStringLiteral("outerHtml"), {Id(e)});
}
std::optional<QString> DesignDocument::OuterText(ElementHandle e) {
  return string(QStringLiteral("outerText"), {Id(e)});
}
bool DesignDocument::SetInnerHtml(ElementHandle e, const QString& html) {
  return yes(QStringLiteral("setInnerHtml"), {Id(e), html});
}
bool DesignDocument::SetInnerText(ElementHandle e, const QString& text) {
  return yes(QStringLiteral("setInnerText"), {Id(e), text});
}
bool DesignDocument::SetOuterHtml(ElementHandle e, const QString& html) {
  return yes(QStringLiteral("setOuterHtml"), {Id(e), html});
}
bool DesignDocument::SetOuterText(ElementHandle e, const QString& text) {
  return yes(QStringLiteral("setOuterText"), {Id(e), text});
}
bool DesignDocument::RemoveElement(ElementHandle e) {
  return yes(QStringLiteral("removeElement"), {Id(e)});
}
bool DesignDocument::InsertAdjacentText(ElementHandle e, const QString& where, const QString& text) {
  return yes(QStringLiteral("insertAdjacentText"), {Id(e), where, text});
}
bool DesignDocument::InsertAdjacentHtml(ElementHandle e, const QString& where, const QString& html) {
  return yes(QStringLiteral("insertAdjacentHtml"), {Id(e), where, html});
}

// Tables.

QList<ElementHandle> DesignDocument::Rows(ElementHandle table) {
  return elements(QStringLiteral("tableRows"), {Id(table)});
}
QList<ElementHandle> DesignDocument::Cells(ElementHandle row) {
  return elements(QStringLiteral("rowCells"), {Id(row)});
}
// Returns a handle for the row the bridge created at index; the index is sent as given.
ElementHandle DesignDocument::InsertRow(ElementHandle table, int index) {
  return element(QStringLiteral("insertRow"), {Id(table), index});
}
ElementHandle DesignDocument::InsertCell(ElementHandle row, int index) {
  return element(QStringLiteral("insertCell"), {Id(row), index});
}
bool DesignDocument::DeleteRow(ElementHandle table, int index) {
  return yes(QStringLiteral("deleteRow"), {Id(table), index});
}
bool DesignDocument::DeleteCell(ElementHandle row, int index) {
  return yes(QStringLiteral("deleteCell"), {Id(row), index});
}
std::optional<int> DesignDocument::RowIndex(ElementHandle row) {
  return integer(QStringLiteral("rowIndex"), {Id(row)});
}
std::optional<int> DesignDocument::CellIndex(ElementHandle cell) {
  return integer(QStringLiteral("cellIndex"), {Id(cell)});
}
std::optional<int> DesignDocument::ColSpan(ElementHandle cell) {
  return integer(QStringLiteral("colSpan"), {Id(cell)});
}
std::optional<int> DesignDocument::RowSpan(ElementHandle cell) {
  return integer(QStringLiteral("rowSpan"), {Id(cell)});
}
bool DesignDocument::SetColSpan(ElementHandle cell, int span) {
  return yes(QStringLiteral("setColSpan"), {Id(cell), span});
}
bool DesignDocument::SetRowSpan(ElementHandle cell, int span) {
  return yes(QStringLiteral("setRowSpan"), {Id(cell), span});
}

// Typed properties.

std::optional<QJsonObject> DesignDocument::properties(ElementHandle e, const char* tag) {
  // Fetches all of the element's properties in one call. The bridge's tagName is then compared
  // with tag, a '|'-separated list of accepted names, exactly and with case; a null tag skips the
  // check.
  const BridgeReply r = call(QStringLiteral("elementProperties"), {Id(e)});
  if (!r.ok() || !r.value.isObject()) return std::nullopt;
  const QJsonObject o = r.value.toObject();
  const QString name = o.value(QLatin1String("tagName")).toString();
  // A mismatch is recorded as a ScriptError so it differs from a failed call. A DIV passed to
  // Frame sets last_.error to "type: not a FRAME|IFRAME|FRAMESET", while an IFRAME matches the
  // second entry.
  if (tag && !QString::fromLatin1(tag).split(QLatin1Char('|')).contains(name)) {
    last_.status = BridgeReply::Status::ScriptError;
    last_.error = QStringLiteral("type: not a ") + QLatin1String(tag);
    return std::nullopt;
  }
  return o;
}

std::optional<ImageProperties> DesignDocument::Image(ElementHandle e) {
  const auto o = properties(e, "IMG");
  if (!o) return std::nullopt;
  // Braced initialisation fills the fields in their declaration order, so these keys must stay in
  // the order of the struct's members. A width of 200 sent as a number arrives as "200".
  return ImageProperties{Text(*o, "src"),    Text(*o, "alt"),    Text(*o, "width"),  Text(*o, "height"),
                         Text(*o, "align"),  Text(*o, "vspace"), Text(*o, "hspace"), Text(*o, "border"),
                         Text(*o, "useMap"), Text(*o, "style")};
}

std::optional<InputProperties> DesignDocument::Input(ElementHandle e) {
  const auto o = properties(e, "INPUT");
  if (!o) return std::nullopt;
  // checked is the only field read as a boolean; a missing key gives false.
  return InputProperties{Text(*o, "name"),
                         Text(*o, "type"),
                         Text(*o, "size"),
                         Text(*o, "maxLength"),
                         Text(*o, "width"),
                         Text(*o, "value"),
                         o->value(QLatin1String("checked")).toBool()};
}

std::optional<ButtonProperties> DesignDocument::Button(ElementHandle e) {
  const auto o = properties(e, "BUTTON");
  if (!o) return std::nullopt;
  return ButtonProperties{Text(*o, "name"), Text(*o, "type"), Text(*o, "status"), Text(*o, "value")};
}

std::optional<TextAreaProperties> DesignDocument::TextArea(ElementHandle e) {
  const auto o = properties(e, "TEXTAREA");
  if (!o) return std::nullopt;
  return TextAreaProperties{Text(*o, "name"), Text(*o, "type"), Text(*o, "cols"),
                            Text(*o, "rows"), Text(*o, "wrap"), Text(*o, "value")};
}

std::optional<SelectProperties> DesignDocument::Select(ElementHandle e) {
  const auto o = properties(e, "SELECT");
  if (!o) return std::nullopt;
  // options start empty and are filled below from the options array; an entry that is not a string
  // becomes an empty string.
  SelectProperties p{Text(*o, "name"), Text(*o, "type"), Text(*o, "size"), Text(*o, "value"), {}};
  for (const QJsonValue& v : o->value(QLatin1String("options")).toArray())
    p.options.append(v.toString());
  return p;
}

std::optional<FontProperties> DesignDocument::Font(ElementHandle e) {
  const auto o = properties(e, "FONT");
  if (!o) return std::nullopt;
  return FontProperties{Text(*o, "face"), Text(*o, "size"), Text(*o, "color")};
}

std::optional<AnchorProperties> DesignDocument::Anchor(ElementHandle e) {
  const auto o = properties(e, "A");
  if (!o) return std::nullopt;
  return AnchorProperties{Text(*o, "href"), Text(*o, "name"), Text(*o, "target"), Text(*o, "protocol")};
}

std::optional<FormProperties> DesignDocument::Form(ElementHandle e) {
  const auto o = properties(e, "FORM");
  if (!o) return std::nullopt;
  return FormProperties{Text(*o, "name"), Text(*o, "action"), Text(*o, "method"), Text(*o, "encoding")};
}

std::optional<FrameProperties> DesignDocument::Frame(ElementHandle e) {
  // Three tags share one struct, and tagName is kept in it so that a caller can tell which of them
  // the element is.
  const auto o = properties(e, "FRAME|IFRAME|FRAMESET");
  if (!o) return std::nullopt;
  FrameProperties p;
  p.tagName = Text(*o, "tagName");
  p.name = Text(*o, "name");
  p.src = Text(*o, "src");
  p.scrolling = Text(*o, "scrolling");
  p.noResize = Text(*o, "noResize");
  p.frameBorder = Text(*o, "frameBorder");
  p.frameSpacing = Text(*o, "frameSpacing");
  p.marginWidth = Text(*o, "marginWidth");
  p.marginHeight = Text(*o, "marginHeight");
  p.border = Text(*o, "border");
  p.borderColor = Text(*o, "borderColor");
  p.cols = Text(*o, "cols");
  p.rows = Text(*o, "rows");
  p.width = Text(*o, "width");
  p.height = Text(*o, "height");
  p.align = Text(*o, "align");
  return p;
}

std::optional<TableProperties> DesignDocument::Table(ElementHandle e) {
  const auto o = properties(e, "TABLE");
  if (!o) return std::nullopt;
  return TableProperties{Text(*o, "width"),       Text(*o, "height"),      Text(*o, "border"),
                         Text(*o, "cellPadding"), Text(*o, "cellSpacing"), Text(*o, "align"),
                         Text(*o, "bgColor")};
}

// The whole object goes as a single argument; which keys are applied is left to the bridge.
bool DesignDocument::SetProperties(ElementHandle e, const QJsonObject& values) {
  return yes(QStringLiteral("setElementProperties"), {Id(e), values});
}

// Document.

ElementHandle DesignDocument::ActiveElement() {
  return element(QStringLiteral("activeElement"));
}
std::optional<QString> DesignDocument::Title() {
  return string(QStringLiteral("title"));
}
bool DesignDocument::SetTitle(const QString& title) {
  return yes(QStringLiteral("setTitle"), {title});
}

// The text fields go through Text, while the counts are read with toInt, so a missing count reads
// as 0.
std::optional<DocumentProperties> DesignDocument::Properties() {
  const BridgeReply r = call(QStringLiteral("documentProperties"));
  if (!r.ok() || !r.value.isObject()) return std::nullopt;
  const QJsonObject o = r.value.toObject();
  DocumentProperties p;
  p.title = Text(o, "title");
  p.bgColor = Text(o, "bgColor");
  p.text = Text(o, "text");
  p.link = Text(o, "link");
  p.vLink = Text(o, "vLink");
  p.aLink = Text(o, "aLink");
  p.background = Text(o, "background");
  p.leftMargin = Text(o, "leftMargin");
  p.topMargin = Text(o, "topMargin");
  p.rightMargin = Text(o, "rightMargin");
  p.bottomMargin = Text(o, "bottomMargin");
  p.links = o.value(QLatin1String("links")).toInt();
  p.images = o.value(QLatin1String("images")).toInt();
  p.scripts = o.value(QLatin1String("scripts")).toInt();
  p.forms = o.value(QLatin1String("forms")).toInt();
  p.frames = o.value(QLatin1String("frames")).toInt();
  p.styleSheets = o.value(QLatin1String("styleSheets")).toInt();
  return p;
}

bool DesignDocument::SetProperties(const QJsonObject& values) {
  return yes(QStringLiteral("setDocumentProperties"), {values});
}

// A failure gives an empty list, just as a page without meta elements does; each entry carries a
// handle to its element.
QList<MetaElement> DesignDocument::MetaElements() {
  QList<MetaElement> list;
  const BridgeReply r = call(QStringLiteral("metaElements"));
  if (!r.ok()) return list;
  for (const QJsonValue& v : r.value.toArray()) {
    const QJsonObject o = v.toObject();
    list.append(MetaElement{ElementHandle{IdOf(o.value(QLatin1String("handle")))}, Text(o, "name"),
                            Text(o, "httpEquiv"), Text(o, "content"), Text(o, "charset")});
  }
  return list;
}

std::optional<bool> DesignDocument::MarkGenerator(const QString& content) {
  // Three outcomes: no value on failure or on a non-boolean reply, otherwise the bridge's answer.
  const BridgeReply r = call(QStringLiteral("markGenerator"), {content});
  if (!r.ok() || !r.value.isBool()) return std::nullopt;
  return r.value.toBool();
}

// Numbering the page's nodes and comparing what changed take time in proportion to the page: these
// calls get the time of a hand-over of the whole page, so that a large page is not taken for a
// hung one.
BridgeReply DesignDocument::callForWholePage(const QString& method) {
  // Asks the page for a measure of its size first; 0 or less means the page is gone or hung, and
  // no call is sent.
  const int limit = engine_.HandOverLimitMs();
  if (limit <= 0) {
    // A default reply has the status PageGone, so only the error text needs adding.
    last_ = BridgeReply{};
    last_.error = QStringLiteral("the page does not answer");
    return last_;
  }
  // The whole-page call waits up to the size-based limit instead of kPageAnswerMs.
  last_ = engine_.Call(method, {}, limit);
  return last_;
}

std::optional<QString> DesignDocument::SourceMapBegin() {
  // Drops any pending asynchronous begin first. Its answer is never collected and so is discarded,
  // and a later SourceMapShape cannot pick up a stale result.
  pendingBegin_ = nullptr;
  const BridgeReply r = callForWholePage(QStringLiteral("sourceMapBegin"));
  if (!r.ok() || !r.value.isString()) return std::nullopt;
  return r.value.toString();
}

// When limitMs is 0 or less nothing is sent and pendingBegin_ becomes null, so the following
// SourceMapShape reports that the page does not answer.
void DesignDocument::SourceMapBeginLater(int limitMs) {
  pendingBegin_ = limitMs > 0 ? engine_.Send(QStringLiteral("sourceMapBegin"), {}, limitMs) : nullptr;
}

std::optional<QString> DesignDocument::SourceMapShape() {
  // exchange takes the pending call and clears the member in one step. Each Send is therefore
  // collected at most once, and a second SourceMapShape without a new SourceMapBeginLater fails.
  const std::shared_ptr<BrowserEngine::PendingCall> call = std::exchange(pendingBegin_, nullptr);
  if (!call) {
    last_ = BridgeReply{};
    last_.error = QStringLiteral("the page does not answer");
    return std::nullopt;
  }
  // Waits for the answer as Call does; calls sent after the begin have run after it in the page.
  last_ = engine_.Collect(call);
  if (!last_.ok() || !last_.value.isString()) return std::nullopt;
  return last_.value.toString();
}

bool DesignDocument::SourceMapEnd() {
  // Ends the pass and also forgets any uncollected begin.
  pendingBegin_ = nullptr;
  return yes(QStringLiteral("sourceMapEnd"));
}

std::optional<QJsonObject> DesignDocument::SourceMapPatch() {
  const BridgeReply r = callForWholePage(QStringLiteral("sourceMapPatch"));
  if (!r.ok() || !r.value.isObject()) return std::nullopt;
  return r.value.toObject();
}

bool DesignDocument::SourceMapSelect(int startNode, int startOffset, int endNode, int endOffset) {
  return yes(QStringLiteral("sourceMapSelect"), {startNode, startOffset, endNode, endOffset});
}

void DesignDocument::SourceMapSelectLater(int startNode, int startOffset, int endNode, int endOffset,
                                          quint32 shapeHash) {
  // Sent without waiting and never collected, so neither its answer nor a failure reaches last_.
  // The quint32 hash fits exactly in a double.
  engine_.Send(QStringLiteral("sourceMapSelect"),
               {startNode, startOffset, endNode, endOffset, QJsonValue(double(shapeHash))});
}

bool DesignDocument::SourceMapGenerator(const QString& content) {
  return yes(QStringLiteral("sourceMapGenerator"), {content});
}

QList<StyleSheetInfo> DesignDocument::StyleSheets() {
  QList<StyleSheetInfo> list;
  // An owner that is not a number gives id 0, and a missing disabled flag reads as false. A
  // missing rules count reads as -1 rather than 0, which keeps an unknown count apart from an
  // empty sheet.
  const BridgeReply r = call(QStringLiteral("styleSheets"));
  if (!r.ok()) return list;
  for (const QJsonValue& v : r.value.toArray()) {
    const QJsonObject o = v.toObject();
    list.append(StyleSheetInfo{ElementHandle{IdOf(o.value(QLatin1String("owner")))}, Text(o, "ownerTag"),
                               Text(o, "href"), Text(o, "title"), Text(o, "media"),
                               o.value(QLatin1String("disabled")).toBool(),
                               o.value(QLatin1String("rules")).toInt(-1)});
  }
  return list;
}

std::optional<QString> DesignDocument::DocumentText() {
  // Uses the same guard as callForWholePage, but here last_ gets only the default PageGone status,
  // with no error text.
  const int limit = engine_.HandOverLimitMs();
  if (limit <= 0) {
    last_ = BridgeReply{}; // page gone: it did not answer or is no more
    return std::nullopt;
  }
  last_ = engine_.Call(QStringLiteral("documentText"), {}, limit);
  if (!last_.ok() || !last_.value.isString()) return std::nullopt;
  return last_.value.toString();
}

// Undo history.

bool DesignDocument::Undo() {
  return yes(QStringLiteral("undo"));
}
bool DesignDocument::Redo() {
  return yes(QStringLiteral("redo"));
}
bool DesignDocument::CanUndo() {
  return yes(QStringLiteral("canUndo"));
}
bool DesignDocument::CanRedo() {
  return yes(QStringLiteral("canRedo"));
}
// Begin and End bracket several edits; nothing here tracks an open group, so keeping them paired
// is up to the caller.
bool DesignDocument::BeginUndoGroup() {
  return yes(QStringLiteral("beginUndoGroup"));
}
bool DesignDocument::EndUndoGroup() {
  return yes(QStringLiteral("endUndoGroup"));
}

// Commands.

ElementHandle DesignDocument::InsertField(const QString& command, const QString& id) {
  // Returns the handle of the inserted field element; command and id are passed as given.
  return element(QStringLiteral("insertField"), {command, id});
}
bool DesignDocument::CreateLink(const QString& address) {
  return yes(QStringLiteral("createLink"), {address});
}
ElementHandle DesignDocument::InsertImage(const QString& src, const QString& alt) {
  return element(QStringLiteral("insertImage"), {src, alt});
}

// The font box lists 8, 9, 10, 11, 12, 14, 16, 18, 20 and 24 point. Each goes to the engine size
// whose point size is nearest (1 = 7.5, 2 = 10, 3 = 12, 4 = 13.5, 5 = 18, 6 = 24, 7 = 36 pt); a tie
// (11 pt) goes up.
int DesignDocument::FontSizeForListIndex(int listIndex) {
  // Indices 0 to 9 follow the box's order. Index 3 is 11 pt, equally far from size 2 (10 pt) and
  // size 3 (12 pt), so the tie gives 3. Index 6 is 16 pt, 2 from 18 pt and 2.5 from 13.5 pt, so it
  // gives 5.
  static constexpr int kSizes[] = {1, 2, 2, 3, 3, 4, 5, 5, 5, 6};
  // Any index outside the list gives 0, a value that no engine size uses.
  if (listIndex < 0 || listIndex >= int(std::size(kSizes))) return 0;
  return kSizes[listIndex];
}

bool DesignDocument::FontSize(int listIndex) {
  const int size = FontSizeForListIndex(listIndex);
  // An out-of-range index fails before any bridge call is made, so last_ stays as it was.
  if (size == 0) return false;
  return ExecCommand(QStringLiteral("FontSize"), QString::number(size));
}

QString DesignDocument::ColourText(int colour) {
  // Reads the int as bytes with red lowest: 0x0080FF gives red FF, green 80 and blue 00, hence
  // "#FF8000". The top byte is ignored, so -1 gives "#FFFFFF".
  const unsigned value = unsigned(colour);
  const unsigned red = value & 0xff, green = (value >> 8) & 0xff, blue = (value >> 16) & 0xff;
  return QStringLiteral("#%1%2%3")
      .arg(red, 2, 16, QLatin1Char('0'))
      .arg(green, 2, 16, QLatin1Char('0'))
      .arg(blue, 2, 16, QLatin1Char('0'))
      .toUpper();
}

bool DesignDocument::ForeColor(int colour) {
  return ExecCommand(QStringLiteral("ForeColor"), ColourText(colour));
}

bool DesignDocument::SetPositioning(bool on) {
  const BridgeReply r = call(QStringLiteral("setPositioning"), {on});
  // Unlike yes(), success means the returned flag equals on, so turning positioning off succeeds
  // when the bridge answers false.
  return r.ok() && r.value.toBool() == on;
}

bool DesignDocument::Edit(EditCommand command, const QString& value) {
  // The engine's names, in the order of the commands.
  static const char* const kNames[] = {
      "Undo",
      "Bold",
      "Italic",
      "Underline",
      "StrikeThrough",
      "Superscript",
      "Subscript",
      "Indent",
      "Outdent",
      "JustifyLeft",
      "JustifyRight",
      "JustifyFull",
      "JustifyCenter",
      "InsertOrderedList",
      "InsertUnorderedList",
      "RemoveFormat",
      "InsertHorizontalRule",
      "FontName",
      "FontSize",
      "ForeColor",
  };
  // The table needs exactly one name for each command up to ForeColor; if its length differs, the
  // build stops.
  static_assert(std::size(kNames) == size_t(EditCommand::ForeColor) + 1);
  // The command's enumeration value indexes the table directly.
  return ExecCommand(QString::fromLatin1(kNames[size_t(command)]), value);
}

bool DesignDocument::ExecCommand(const QString& command, const QString& value) {
  // false stands where document.execCommand takes its show-user-interface flag, and value is sent
  // even to commands that need none.
  return yes(QStringLiteral("execCommand"), {command, false, value});
}

// Design aids.

bool DesignDocument::ShowBorders(bool on) {
  return yes(QStringLiteral("showBorders"), {on});
}

void DesignDocument::ShowBordersAndPositioningLater() {
  // Both calls go out without waiting and the page runs them in order, positioning first. Their
  // answers are never collected, so last_ is untouched.
  engine_.Send(QStringLiteral("setPositioning"), {true});
  engine_.Send(QStringLiteral("showBorders"), {true});
}
std::optional<bool> DesignDocument::BordersShown() {
  // Unlike ShowBorders, a failure is kept apart from a false answer by returning no value.
  const BridgeReply r = call(QStringLiteral("bordersShown"));
  if (!r.ok() || !r.value.isBool()) return std::nullopt;
  return r.value.toBool();
}

bool DesignDocument::ShowTagGlyphs(bool on) {
  return yes(QStringLiteral("showTagGlyphs"), {on});
}
std::optional<bool> DesignDocument::TagGlyphsShown() {
  const BridgeReply r = call(QStringLiteral("tagGlyphsShown"));
  if (!r.ok() || !r.value.isBool()) return std::nullopt;
  return r.value.toBool();
}

} // namespace tessaro

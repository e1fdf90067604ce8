#pragma once
// The document shown in the browser page as the design view's commands see it: the selection,
// text ranges, elements, tables, document properties, the undo history and the old engine's
// commands this engine lacks. This is the only C++ that knows the bridge's method names; every
// call is synchronous and typed. A call that fails gives no value (or false); LastStatus() and
// LastError() tell why (page gone, time-out, script error, stale handle).
#include "engine/BrowserEngine.h"

#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

namespace tessaro {

// An element of one document. A handle kept across a navigation is stale: calls with it fail with
// StaleHandle instead of reaching an element of the new page.
struct ElementHandle {
  qint64 id = 0;
  bool isNull() const { return id == 0; }
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const ElementHandle&, const ElementHandle&) = default;
};

// A text range of one document (the old engine's text range object), live: it follows the edits.
struct TextRangeHandle {
  qint64 id = 0;
  bool isNull() const { return id == 0; }
  explicit operator bool() const { return id != 0; }
};

enum class SelectionKind { None, Text, Control };

// Properties the property dialogs show, as the markup holds them.
struct ImageProperties {
  QString src, alt, width, height, align, vspace, hspace, border, useMap, style;
};
struct InputProperties {
  QString name, type, size, maxLength, width, value;
  bool checked = false;
};
struct ButtonProperties {
  QString name, type, status, value;
};
struct TextAreaProperties {
  QString name, type, cols, rows, wrap, value;
};
struct SelectProperties {
  QString name, type, size, value;
  QStringList options; // the text of every option, in order
};
struct FontProperties {
  QString face, size, color;
};
struct AnchorProperties {
  QString href, name, target;
  QString protocol; // "mailto:", "http:", …; empty without an address
};
struct FormProperties {
  QString name, action, method, encoding;
};
// FRAME, IFRAME and FRAMESET share one record; fields a tag lacks stay empty.
struct FrameProperties {
  QString tagName, name, src, scrolling, noResize, frameBorder, frameSpacing, marginWidth, marginHeight,
      border, borderColor, cols, rows, width, height, align;
};

struct TableProperties {
  QString width, height, border, cellPadding, cellSpacing, align, bgColor;
};

struct DocumentProperties {
  QString title, bgColor, text, link, vLink, aLink, background;
  QString leftMargin, topMargin, rightMargin, bottomMargin;
  // Counts of the page's own parts (the program's display sheets never counted).
  int links = 0, images = 0, scripts = 0, forms = 0, frames = 0, styleSheets = 0;
};

struct MetaElement {
  ElementHandle element;
  QString name, httpEquiv, content, charset;
};

struct StyleSheetInfo {
  ElementHandle owner;
  QString ownerTag, href, title, media;
  bool disabled = false;
  int rules = -1; // -1 when the sheet does not show its rules
};

class DesignDocument {
public:
  explicit DesignDocument(BrowserEngine& engine) : engine_(engine) {}

  BridgeReply::Status LastStatus() const { return last_.status; }
  QString LastError() const { return last_.error; }

  // Selection.
  std::optional<SelectionKind> SelectionType();
  static QString SelectionTypeName(SelectionKind kind); // "None", "Text", "Control"
  QList<ElementHandle> ControlRange();                  // item(i); empty unless "Control"
  ElementHandle ControlCommonParent();                  // the control itself for one item
  bool SelectAsControl(ElementHandle element);
  std::optional<QString> SelectedText();
  std::optional<QString> SelectedHtml();
  bool SelectText(const QString& text, int occurrence = 1, bool ignoreCase = false);
  bool SelectElement(ElementHandle element);
  bool SelectElementContents(ElementHandle element);

  // Text ranges.
  TextRangeHandle CreateTextRange(); // of the selection; null without one
  TextRangeHandle BodyTextRange();
  std::optional<QString> RangeText(TextRangeHandle range);
  // The range's text with one blank where it passes from one table cell into the next (the text
  // alone runs the cells' texts together); the whitespace between cells is left out.
  std::optional<QString> RangeTextJoiningCells(TextRangeHandle range);
  std::optional<QString> RangeHtmlText(TextRangeHandle range);
  ElementHandle RangeParentElement(TextRangeHandle range);
  bool RangeCollapse(TextRangeHandle range, bool toStart = true);
  bool RangeMoveToElementText(TextRangeHandle range, ElementHandle element);
  bool RangeSelect(TextRangeHandle range);
  bool RangePasteHtml(TextRangeHandle range, const QString& html); // the range's content replaced
  bool RangeSetText(TextRangeHandle range, const QString& text);
  void ReleaseRange(TextRangeHandle range);
  // The selection replaced by markup as written.
  bool ReplaceSelectionHtml(const QString& html);
  // Markup as written at the start of the selection, which stays; false for a control selection.
  bool PasteHtmlAtSelectionStart(const QString& html);
  // ASCII letters of the selected text changed in place; the markup inside stays.
  bool ChangeSelectionCase(bool toLower);

  // Document order.
  std::optional<int> SourceIndex(ElementHandle element);
  std::optional<int> AllCount();
  ElementHandle AllItem(int index);
  ElementHandle ElementById(const QString& id);
  QList<ElementHandle> ElementsByTagName(const QString& tagName);
  ElementHandle Body();
  bool IsConnected(ElementHandle element);                 // false also for a stale handle
  std::optional<QRectF> ClientRect(ElementHandle element); // in the view's coordinates

  // Elements.
  std::optional<QString> TagName(ElementHandle element); // upper case
  ElementHandle ParentElement(ElementHandle element);
  // No value for a missing attribute as well; "className" means class.
  std::optional<QString> GetAttribute(ElementHandle element, const QString& name);
  bool SetAttribute(ElementHandle element, const QString& name, const QString& value);
  bool RemoveAttribute(ElementHandle element, const QString& name);
  std::optional<QString> StyleCssText(ElementHandle element);
  bool SetStyleCssText(ElementHandle element, const QString& css);
  std::optional<QString> InnerHtml(ElementHandle element);
  std::optional<QString> InnerText(ElementHandle element);
  std::optional<QString> OuterHtml(ElementHandle element);
  std::optional<QString> OuterText(ElementHandle element);
  bool SetInnerHtml(ElementHandle element, const QString& html);
  bool SetInnerText(ElementHandle element, const QString& text);
  bool SetOuterHtml(ElementHandle element, const QString& html);
  bool SetOuterText(ElementHandle element, const QString& text); // "" removes the element
  bool RemoveElement(ElementHandle element);
  // where: "beforeBegin", "afterBegin", "beforeEnd", "afterEnd".
  bool InsertAdjacentText(ElementHandle element, const QString& where, const QString& text);
  bool InsertAdjacentHtml(ElementHandle element, const QString& where, const QString& html);

  // Tables.
  QList<ElementHandle> Rows(ElementHandle table);
  QList<ElementHandle> Cells(ElementHandle row);
  ElementHandle InsertRow(ElementHandle table, int index = -1); // -1 appends
  ElementHandle InsertCell(ElementHandle row, int index = -1);
  bool DeleteRow(ElementHandle table, int index);
  bool DeleteCell(ElementHandle row, int index);
  std::optional<int> RowIndex(ElementHandle row);
  std::optional<int> CellIndex(ElementHandle cell);
  std::optional<int> ColSpan(ElementHandle cell);
  std::optional<int> RowSpan(ElementHandle cell);
  bool SetColSpan(ElementHandle cell, int span);
  bool SetRowSpan(ElementHandle cell, int span);

  // Typed properties for the property dialogs (the attributes of tables, rows and cells —
  // align, vAlign, width, height, bgColor, border, cellPadding, cellSpacing — through
  // Get/SetAttribute). Writing takes property name -> value (a string, or for "options" an array
  // of texts, for "checked" a boolean) and is one step of the undo history.
  std::optional<ImageProperties> Image(ElementHandle img);
  std::optional<InputProperties> Input(ElementHandle input);
  std::optional<ButtonProperties> Button(ElementHandle button);
  std::optional<TextAreaProperties> TextArea(ElementHandle textarea);
  std::optional<SelectProperties> Select(ElementHandle select);
  std::optional<FontProperties> Font(ElementHandle font);
  std::optional<AnchorProperties> Anchor(ElementHandle a);
  std::optional<FormProperties> Form(ElementHandle form);
  std::optional<FrameProperties> Frame(ElementHandle frame); // FRAME, IFRAME, FRAMESET
  std::optional<TableProperties> Table(ElementHandle table);
  bool SetProperties(ElementHandle element, const QJsonObject& values);

  // Document.
  ElementHandle ActiveElement();
  std::optional<QString> Title();
  bool SetTitle(const QString& title);
  std::optional<DocumentProperties> Properties();
  // Keys as in DocumentProperties (title, bgColor, text, link, vLink, aLink, background and the
  // four margins); an empty value removes the attribute.
  bool SetProperties(const QJsonObject& values);
  QList<MetaElement> MetaElements();
  std::optional<bool> MarkGenerator(const QString& content); // true when a GENERATOR entry was there
  QList<StyleSheetInfo> StyleSheets();
  std::optional<QString> DocumentText(); // the page's text as the user sees it

  // Undo history of design mode: the program's edits and the user's typing in one order.
  bool Undo();
  bool Redo();
  bool CanUndo();
  bool CanRedo();
  // Several calls as one step of the history; groups nest. Prefer UndoGroup, which always ends.
  bool BeginUndoGroup();
  bool EndUndoGroup();
  class UndoGroup {
  public:
    explicit UndoGroup(DesignDocument& document) : document_(document) { document_.BeginUndoGroup(); }
    ~UndoGroup() { document_.EndUndoGroup(); }
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

  private:
    DesignDocument& document_;
  };

  // The old engine's commands, inserted as written at the selection and on the undo history.
  // command: InsertInputText, InsertInputPassword, InsertInputFileUpload, InsertInputHidden,
  // InsertInputRadio, InsertInputCheckbox, InsertInputButton, InsertTextArea, InsertIFrame,
  // InsertSelectListbox, InsertSelectDropdown; id as the old engine took it ("Text1", "MyFrame").
  ElementHandle InsertField(const QString& command, const QString& id = {});
  bool CreateLink(const QString& address);
  ElementHandle InsertImage(const QString& src, const QString& alt = {});
  // The font box's list index (0 for 8 up to 9 for 24) on the engine's 1–7 scale; false for -1.
  bool FontSize(int listIndex);
  static int FontSizeForListIndex(int listIndex); // 0 for an index outside the list
  // colour: the program's colour value 0x00BBGGRR.
  bool ForeColor(int colour);
  static QString ColourText(int colour); // "#RRGGBB"
  bool SetPositioning(bool on);          // "2D-Position": absolutely positioned elements drag with the mouse
  // The engine's editing commands on the selection (font name, size and colour take a value).
  enum class EditCommand {
    Undo,
    Bold,
    Italic,
    Underline,
    StrikeThrough,
    Superscript,
    Subscript,
    Indent,
    Outdent,
    JustifyLeft,
    JustifyRight,
    JustifyFull,
    JustifyCenter,
    InsertOrderedList,
    InsertUnorderedList,
    RemoveFormat,
    InsertHorizontalRule,
    FontName,
    FontSize,
    ForeColor,
  };
  bool Edit(EditCommand command, const QString& value = {});

  // The tie to the source (see core/design/SourceMap.h). Begin numbers the page's nodes, starts
  // watching its edits and gives the tree's shape; Patch gives what changed since, with the
  // selection; Select takes a selection given by node numbers and offsets.
  std::optional<QString> SourceMapBegin();
  // Begin without waiting for the page (a large page takes a while to number): calls made
  // meanwhile, and the user's input, come after it in the page. SourceMapShape gives its answer,
  // waiting for it where it has not come yet; nothing when the page failed or no begin was sent.
  // limitMs: the time the page has for it (HandOverLimitMs, asked while the page was idle).
  void SourceMapBeginLater(int limitMs);
  std::optional<QString> SourceMapShape();
  bool SourceMapEnd();
  std::optional<QJsonObject> SourceMapPatch();
  bool SourceMapSelect(int startNode, int startOffset, int endNode, int endOffset);
  // The same without waiting, for a page numbered by a begin whose shape has the hash
  // SourceShapeHash gives (a page of another shape keeps its selection).
  void SourceMapSelectLater(int startNode, int startOffset, int endNode, int endOffset, quint32 shapeHash);
  // The generator entry, set or added in the page for the hand-over; true when the page holds one.
  bool SourceMapGenerator(const QString& content);

  // Design aids.
  bool ShowBorders(bool on);
  // Borders and dragging switched on as design mode comes on, without waiting for the page (its
  // first restyle in design mode takes a while; what comes after runs after it).
  void ShowBordersAndPositioningLater();
  std::optional<bool> BordersShown();
  bool ShowTagGlyphs(bool on);
  std::optional<bool> TagGlyphsShown();

private:
  bool ExecCommand(const QString& command, const QString& value = {});
  BridgeReply call(const QString& method, const QJsonArray& args = {});
  BridgeReply callForWholePage(const QString& method);
  std::optional<QString> string(const QString& method, const QJsonArray& args = {});
  std::optional<int> integer(const QString& method, const QJsonArray& args = {});
  bool yes(const QString& method, const QJsonArray& args = {});
  ElementHandle element(const QString& method, const QJsonArray& args = {});
  QList<ElementHandle> elements(const QString& method, const QJsonArray& args = {});
  std::optional<QJsonObject> properties(ElementHandle element, const char* tag);

  BrowserEngine& engine_;
  BridgeReply last_;
  std::shared_ptr<BrowserEngine::PendingCall> pendingBegin_;
};

} // namespace tessaro

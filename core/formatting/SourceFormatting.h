#pragma once
// The source view's formatting commands as pure functions: each takes the editor text and its
// selection and returns the one edit to apply (see Selection.h), so the command class only shows
// dialogs and hands the edit to the editor as one undoable step.
//
// Selections are 0-based like the editor's; the helper routines that name positions of their own
// (CountTextOccurrences, StripStartTags) work on plain strings. `eol` is the line break the
// commands write and look for; the editor passes its own end-of-line string.
#include "core/texttools/Selection.h"

#include <QString>
#include <optional>

namespace tessaro {

// --- plain wrapping -------------------------------------------------------------------------

enum class WrapCommand { Bold, Italic, Underline, Strike, Superscript, Subscript, Code };

struct TagPair {
  QString start;
  QString end;
};

TagPair WrapTags(WrapCommand command);
// AlignButtonClick by the button's Tag: 0 left, 1 right, 2 justify, anything else center.
TagPair AlignTags(int tag);
// ToolButtonIndentClick.
TagPair IndentTags();

// Selection replaced by start + selection + end; with nothing selected the pair goes in at the
// caret. The caret ends behind the inserted text.
SelectionEdit WrapSelection(const QString& text, Selection sel, const QString& start, const QString& end);

// Div1Click / Span1Click in the source view: the dialog's start tag wraps the selection with the
// given end tag; a start tag that is blank writes nothing.
SelectionEdit WrapInBlock(const QString& text, Selection sel, const QString& startTag, const QString& endTag);

// --- lists and outdent ------------------------------------------------------------------------

// BulletsButtonClick: every selected line becomes one item between the list's start and end tags.
SelectionEdit MakeSourceList(const QString& text, Selection sel, bool ordered,
                             const QString& eol = QStringLiteral("\r\n"));

// ToolButton14Click: drops the first "<p style=..." / "<blockquote..." start tag of the flattened
// selection and its first matching end tag; unchanged when the selection holds neither.
SelectionEdit OutdentSource(const QString& text, Selection sel);

// --- remove formatting ------------------------------------------------------------------------

// The element around the caret, from its start tag through the end tag that closes it (nested
// elements of the same name are counted). Tags that never have an end tag (line breaks, images,
// comments, ...) are passed over on the way back. With the caret just behind an end tag the
// element that tag closes is taken. Nothing when no such element exists.
std::optional<Selection> SelectEnclosingElement(const QString& text, int caret);

// Occurrences of pattern in text, A-Z folded, overlapping ones included; the search ends once its
// next start would be the text's last character.
int CountTextOccurrences(const QString& pattern, const QString& text);

// Deletes every tag starting with prefix (A-Z folded), from its "<" through the next ">"; a prefix
// without a closing ">" after it stays with everything behind it.
QString StripStartTags(const QString& text, const QString& prefix);

struct RemoveFormattingResult {
  SelectionEdit edit;   // unchanged when no element was found or its text is blank
  int scrollToChar = 0; // the caret position to bring into view (exact line); 0: none
  Selection selected;   // the element that was selected, when one was found
  bool elementFound = false;
};

// RemoveFormat1Click: the enclosing element's text loses its inline formatting tags (b, i, u,
// strike, sub, sup, strong, em) and its font, "p style=", "p class=" and span tags.
RemoveFormattingResult RemoveSourceFormatting(const QString& text, Selection sel);

// --- colour, style block, fonts ----------------------------------------------------------------

// Color1Click: the colour text replaces the selection, or goes in at the caret.
SelectionEdit InsertColorText(const QString& text, Selection sel, const QString& colorText);

// Font2Click: the style block lands on its own lines before the first "</head>" (A-Z folded) or,
// without a head, at the caret in front of the selection, which stays. A blank style writes nothing.
SelectionEdit PlaceStyleBlock(const QString& text, Selection sel, const QString& style,
                              const QString& eol = QStringLiteral("\r\n"));

// The family a font list names, without the foundry the list adds when two foundries offer the same
// family: "C059 [UKWN]" gives "C059". Surrounding blanks go too.
QString PlainFontFamily(const QString& listed);
// A family as the value of font-family inside a double-quoted style attribute: a name that is one
// CSS identifier stays as it is ("Arial", "sans-serif"), any other (blanks, a leading digit, other
// signs) goes into single quotes. An empty name stays empty.
QString CssFontFamily(const QString& family);

// ToolButtonFont1: `<span style="font-family:F;font-size:Spx;color:C">`, F as CssFontFamily gives it.
QString FontBoxesSpanTag(const QString& family, const QString& size, const QString& colorText);

// The source view's font command (asked span or font form, then the font dialog): which of the
// three properties to write follows the sender as in the design view.
struct FontBoxProperties {
  bool name = true;
  bool size = true;
  bool color = true;
};
// Span form (F as CssFontFamily gives it): `<span style="` + " font-family: F;" + " font-size: Spx;" + "
// color: C" + `">`; font form: `<font face="F" size="S" color="C">`. The matching end tag is
// FontCommandEndTag.
QString FontCommandStartTag(bool spanForm, const QString& family, const QString& size,
                            const QString& colorText, FontBoxProperties which = {});
QString FontCommandEndTag(bool spanForm);

} // namespace tessaro

#pragma once
// The source view's one-shot text tools as pure functions. Whole-text tools take the editor text and
// return the new text; selection tools take the text and the editor's selection and return what to
// put in place of the selection, so the editor can apply it as one undoable replacement.
//
// Positions: see Selection.h; routines named after the hyphenation rules take 1-based character
// positions.
// `eol` is the line break the tools insert; the editor passes its own end-of-line string.
#include "core/texttools/ScriptProtection.h"
#include "core/texttools/Selection.h"

#include <QString>

namespace tessaro {

// --- line breaks -----------------------------------------------------------------------------

// CopyOrPutHead. put == false: returns the head ("<head" through the first "</head>", A-Z folded)
// or empty. put == true: returns `text` with that span replaced by headBlock, and empties
// headBlock; returns empty when there is no head span or headBlock is empty.
QString CopyOrPutHead(const QString& text, bool put, QString& headBlock);

// Every line break (CR LF, and lone LF or CR, which an editor may hold as well) is deleted, then
// runs of blanks shrink as six rounds of "two blanks become one" would shrink them.
QString RemoveLineBreaks(const QString& text);

// Every ">" gets eol after it.
QString BreakAfterTags(const QString& text, const QString& eol = QStringLiteral("\r\n"));

struct NoLineFeedResult {
  QString text;
  bool showScriptCount = false; // a body was found: show scriptCount + " scripts saved."
  int scriptCount = 0;
};

// NoLineFeed1Click: the head keeps its lines, scripts after the body come back unchanged, each on a
// new line, everything else is joined. Scripts protected beforehand through the menu are restored
// first (so none are lost), and when the head cannot be put back the joined text is kept rather
// than emptied. `state` ends unprotected.
NoLineFeedResult NoLineFeed(const QString& text, ScriptProtection& state,
                            const QString& eol = QStringLiteral("\r\n"));

// InsertLineFeeds1Click: BreakAfterTags outside the head.
QString InsertLineFeeds(const QString& text, const QString& eol = QStringLiteral("\r\n"));

// --- hyphenation ---------------------------------------------------------------------------

inline constexpr int kHyphenCountMessageRow = 34; // shown after the count, always

struct HyphenationResult {
  QString text;
  int hyphenCount = 0;
};

// RemoveHyphenation1Click: every "-" from the first "<body" on (or from the start) that RemoveHyphenAt
// would delete is deleted, in one pass.
HyphenationResult RemoveHyphenation(const QString& text);

// 1-based. True if from pos on a ">" comes before the next "<" (which must exist), or a "}" before
// the next "{" (which must exist).
bool IsInTagOrBraces(const QString& text, int pos);
// 1-based. The ten characters from pos - 4 contain "-to-", "-of-", "Know-how" or "the-art", or the
// 25 characters from pos - 15 contain "www.".
bool IsHyphenException(const QString& text, int pos);
// 1-based. Deletes the hyphen at pos when the rule allows it; true if deleted. RemoveHyphenation
// gives the same result as calling this on each hyphen in turn.
bool RemoveHyphenAt(QString& text, int pos);

// --- letter case, entities, comments ---------------------------------------------------------

// Only A-Z / a-z change; other letters keep their case.
SelectionEdit UppertoLower(const QString& text, Selection sel);
SelectionEdit LowertoUpper(const QString& text, Selection sel);
QString AsciiToLower(const QString& s);
QString AsciiToUpper(const QString& s);

// MakeJsStringVariable: the trimmed text's lines as "'line'+" ... "'last';", each followed by eol;
// empty when the trimmed text is empty. Backslashes and apostrophes are escaped so the result is a
// valid JavaScript string expression of the same text.
QString MakeJsStringVariable(const QString& selected, const QString& eol = QStringLiteral("\r\n"));
SelectionEdit MakeStringVariable(const QString& text, Selection sel,
                                 const QString& eol = QStringLiteral("\r\n"));

// Replace3Click: € © ® Ä Ü Ö ä ü ö ß by their named entities; count of characters replaced.
QString ReplaceUmlauts(const QString& text, int* replaced = nullptr);

inline constexpr int kSelectCharacterMessageRow = 38;
// MakeEntitie1Click: the selection becomes "&#<code>;" of its first character (a whole surrogate
// pair counts as one character); an empty selection changes nothing and asks for row 38.
SelectionEdit MakeEntities(const QString& text, Selection sel);

// Kommentar1Click: "<!-- " + selection + " -->"; works on an empty selection too.
SelectionEdit Comment(const QString& text, Selection sel);

// Replace (one replacement of the current selection) from the replace dialog; nothing without a
// selection.
SelectionEdit ReplaceSelection(const QString& text, Selection sel, const QString& replacement);

} // namespace tessaro

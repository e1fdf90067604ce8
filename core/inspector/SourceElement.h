#pragma once
// Locating a table, row, cell or form in the source text around the caret, and the start tags the
// inspector remembers of an element the browser handed out.
#include "core/texttools/Selection.h"

#include <QString>
#include <optional>

namespace tessaro {

// "Bitte plazieren Sie den Cursor innerhalb einer Tabelle, um ein Element auszuwählen."
inline constexpr int kPlaceCursorInTableMessageRow = 19;

struct SourceElementResult {
  bool found = false;              // `selection` holds the whole element, start tag through end tag
  Selection selection;             // 0-based, as the editor selects
  int messageRow = 0;              // language-table row to show instead of selecting, 0 for none
  bool cellSelected = false;       // the element is a cell ("<td")
  bool rowOrTableSelected = false; // the element is a row or a table ("<tr", "<table")
};

// SelectSourceElement: startText is "<td", "<tr", "<table" or "<form", endTag "</td>" and so on.
// Walks back from the caret (`caret` is the selection start) over start tags, counting end tags of
// the same kind passed on the way, so the start tag of the element that holds the caret is found;
// a start tag that begins within its own length before the caret is passed over. The element ends
// at the end tag that closes it, tables nested inside it at any depth being skipped whole.
// An element whose start tag is the very first character of the text is answered with row 19.
// A start tag without a closing end tag selects nothing: a partial selection would be deleted by
// the delete commands and leave an unbalanced table behind.
SourceElementResult SelectSourceElement(const QString& text, int caret, const QString& startText,
                                        const QString& endTag);

struct ElementTags {
  QString elementStartTag;
  QString parentStartTag;
};
// RememberElementTags: the first tag of the element's outer HTML and of its parent's; a parent that
// could not be read (nullopt) gives "Not available".
ElementTags RememberElementTags(const QString& elementOuterHtml,
                                const std::optional<QString>& parentOuterHtml);

} // namespace tessaro

#pragma once
// Carrying the document from the design view back into the source view: the text that replaces
// the source, and where the design-view selection lies in the source text.
#include <QString>
#include <optional>

namespace tessaro {

// What the design view had selected when it was left.
struct DesignSelection {
  QString text;         // plain text of a text selection
  QString html;         // its HTML
  QString parentHtml;   // outer HTML of its parent element
  QString controlHtml;  // outer HTML of a selected control (image, table, form field ...)
  int sourceIndex = 0;  // document-order index of the parent (or the control's common parent)
  int elementCount = 0; // number of elements of the document
};

struct SourceSelection {
  int scrollChar = 0; // 1-based character the view scrolls to
  int start = 0;      // 0-based selection start
  int length = 0;
};

// The place in the source text that corresponds to the design-view selection, found from the
// selection's approximate position in the document onward; nothing when nothing was selected.
std::optional<SourceSelection> LocateSelectionInSource(const QString& source,
                                                       const DesignSelection& selection);

// CR LF, "<META content=Tessaro name=GENERATOR>", CR LF, "</HEAD>", CR LF.
QString GeneratorBlock();
// The first "</HEAD>" (any case) replaced by the generator block.
QString InsertGeneratorBlock(const QString& html);
// The source text made from the design view's markup: the doctype line (trimmed), CR LF and the
// markup, or the markup alone without a doctype line.
QString DesignSourceText(const QString& docTypeLine, const QString& html);

} // namespace tessaro

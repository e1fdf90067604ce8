#pragma once
// The source view's table text operations: merging the selected cells into one, the column span
// that goes with it, splitting a cell and inserting a new row or cell next to the caret's.
#include "core/texttools/Selection.h"

#include <QString>

namespace tessaro {

inline constexpr int kSelectTwoCellsMessageRow = 40; // "Bitte zwei TDs markieren, um sie zusammenzufügen!"
inline constexpr int kMergeAcrossTablesMessageRow =
    41; // " Zusammenfügen über mehrere Tabellen nicht zulässig!"
inline constexpr int kMergeFailedMessageRow =
    42; // "Zusammenfügen fehlgeschlagen, überprüfen Sie ihre Auswahl."
inline constexpr int kNoCellSelectedMessageRow = 50; // "Keine TD markiert!"

// The cell the source view writes, and the row made of one such cell.
QString NewSourceCell();
QString NewSourceRow();

// "</td>" and "</tr>" occurrences, letter case ignored, non-overlapping.
int CountCellEnds(const QString& text);
int CountRowEnds(const QString& text);

struct MergeCellsResult {
  QString text;            // empty on failure
  int mergedCellCount = 1; // 1 plus the cell start tags merged away
  int errorRow = 0;        // language-table row of the error box, 0 for none
};

// MergeCellsText: the text in lower case; the first cell's start tag, then the content of every
// cell with a blank where each cell ended and without the cell and row tags in between, then the
// last "</td>" and what follows. designView: the merged content alone. A text holding a table of
// its own is refused (row 41): merging it would tear that table apart.
MergeCellsResult MergeCellsText(const QString& text, bool designView = false);

// SetSpanAttribute on the cell start tag of `text` (at its start, at the first cell of a leading
// row, or searched backwards from the 1-based startPos): a tag without the attribute gets
// " colspan=N " (rowspan= when !column) before its ">" when cellCount is above 1; a tag with it gets
// its own value (quoted or not) raised by cellCount - 1, at least 1.
QString SetSpanAttribute(int startPos, const QString& text, bool column, int cellCount);

struct SourceTableEdit {
  SelectionEdit edit;
  int errorRow = 0;          // error box to show; edit.changed is false then
  bool saveDocument = false; // the file is written at once after this edit
  int mergedCellCount = 0;
};

// ToolButtonMergeClick in the source view: the selection's cells become one cell with the merged
// column span, and the document is saved.
SourceTableEdit MergeSourceCells(const QString& text, Selection sel);

// ToolButtonSplitClick in the source view: the selected cell's column span shrinks by one (the new
// cell the command inserts next takes that column); the caret ends before a trailing "</tr>".
// Row 50 for a blank selection.
SourceTableEdit SplitSourceCell(const QString& text, Selection sel);

// MoveCaretToTableBoundary: with the caret inside a cell (row), the caret behind its end tag or at
// its start tag; otherwise the selection unchanged.
Selection MoveCaretToTableBoundary(const QString& text, Selection sel, bool behind, bool isCell);

// InsertSourceRowOrCell after the position dialog: the new cell (row) behind or before the caret's
// cell (row); one character at the insertion point is selected afterwards.
SelectionEdit InsertSourceRowOrCell(const QString& text, Selection sel, bool isCell, bool behind);

} // namespace tessaro

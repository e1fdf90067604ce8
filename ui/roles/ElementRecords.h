#pragma once
// What the element commands last found, kept for the whole run: the copy the select and delete
// commands take (a cut, for the table, row and cell insertions to offer again) and the start tags
// the information dialog shows.
#include <QString>

namespace tessaro {

struct ElementRecords {
  QString CopiedElementHtml; // outer HTML (whitespace collapsed) of the element last located
  QString CopiedTableHtml;   // the same, only when that element was a TABLE, TR or TD
  QString PreviousTableHtml; // CopiedTableHtml as the locate before the last one left it
  QString ElementStartTag;
  QString ParentStartTag;
  bool CellSelected = false;       // the last select command selected a cell
  bool RowOrTableSelected = false; // the last source-view select command selected a row or table
};

} // namespace tessaro

/*
 * Text operations on table markup in the source view, working on plain strings and returning edits
 * instead of changing a document. MergeSourceCells collapses whitespace in the selection, joins
 * the cells with MergeCellsText, then widens the first cell's colspan through SetSpanAttribute.
 * SplitSourceCell calls SetSpanAttribute with a count of 0 to lower the span by one.
 * InsertSourceRowOrCell first moves the caret with MoveCaretToTableBoundary and then places a
 * fixed cell or row there. Failures are reported as language-table rows in errorRow, not as text.
 */
#include "core/tables/SourceTables.h"

#include "core/formatting/TextScan.h"
#include "core/markup/MarkupScan.h"

#include <algorithm>
#include <limits>

namespace tessaro {

namespace {

using scan::Replace;
using scan::Selected;

bool IsDigit(QChar c) {
  return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Index just behind the "=" of `attr` (lower case) inside text[from, to); -1 if the tag lacks it.
// Blanks around the "=" are allowed, so a spaced attribute is raised instead of doubled.
qsizetype AttributeValueStart(QStringView text, qsizetype from, qsizetype to, QStringView attr) {
  // Searches stop at `to`, so a match cannot run past the tag's ">"; each occurrence is tried
  // until one is followed by "=".
  for (qsizetype at = scan::IndexOfNoCase(text.first(to), attr, from); at >= 0;
       at = scan::IndexOfNoCase(text.first(to), attr, at + 1)) {
    qsizetype i = at + attr.size();
    // Only plain spaces are skipped around the "=", not tabs or line breaks.
    while (i < to && text[i] == u' ')
      ++i;
    if (i < to && text[i] == u'=') {
      ++i;
      while (i < to && text[i] == u' ')
        ++i;
      return i;
    }
  }
  return -1;
}

} // namespace

QString NewSourceCell() {
  return QStringLiteral(R"(<td align="left" valign="top">&nbsp;</td>)");
}

QString NewSourceRow() {
  return QStringLiteral("<tr>") + NewSourceCell() + QStringLiteral("</tr>");
}

int CountCellEnds(const QString& text) {
  return scan::CountNoCase(text, u"</td>");
}

int CountRowEnds(const QString& text) {
  return scan::CountNoCase(text, u"</tr>");
}

MergeCellsResult MergeCellsText(const QString& text, bool designView) {
  MergeCellsResult r;
  const QStringView t(text);
  const qsizetype td = scan::IndexOfNoCase(t, u"<td");
  const qsizetype headEnd = td < 0 ? -1 : t.indexOf(u'>', td);
  if (headEnd < 0) {
    r.errorRow = kSelectTwoCellsMessageRow;
    return r;
  }
  // A text with no "</td>" at all gives an empty text and no error row.
  const qsizetype last = scan::LastIndexOfNoCase(t, u"</td>", t.size());
  if (last < 0) return r;
  // An end tag that lies before the first start tag's ">", as in "</td><td", is a failed merge.
  if (last <= headEnd) {
    r.errorRow = kMergeFailedMessageRow;
    return r;
  }
  const QStringView inner = t.sliced(headEnd + 1, last - headEnd - 1);
  if (scan::IndexOfNoCase(inner, u"<table") >= 0 || scan::IndexOfNoCase(inner, u"</table") >= 0) {
    r.errorRow = kMergeAcrossTablesMessageRow;
    return r;
  }

  // One pass over the inner part: each "</td>" becomes a blank, cell start tags (counted) and the
  // plain row tags go.
  QString merged;
  merged.reserve(inner.size());
  qsizetype from = 0;
  // A "<" that starts none of the four tags is kept and the scan moves on by one character.
  for (qsizetype at = inner.indexOf(u'<'); at >= 0; at = inner.indexOf(u'<', at)) {
    qsizetype skip = 0;
    QStringView put;
    if (scan::MatchesAt(inner, at, u"</td>")) {
      skip = 5;
      put = u" ";
    } else if (scan::MatchesAt(inner, at, u"<td")) {
      const qsizetype gt = inner.indexOf(u'>', at);
      if (gt < 0) {
        r.errorRow = kMergeFailedMessageRow;
        return r;
      }
      skip = gt + 1 - at;
      ++r.mergedCellCount;
    } else if (scan::MatchesAt(inner, at, u"<tr>")) {
      skip = 4;
    } else if (scan::MatchesAt(inner, at, u"</tr>")) {
      skip = 5;
    } else {
      ++at;
      continue;
    }
    merged.append(inner.sliced(from, at - from));
    merged.append(put);
    at += skip;
    from = at;
  }
  merged.append(inner.sliced(from));
  // A merge that leaves only blanks is refused, and the count is reset to 1 so no span is changed.
  if (scan::IsBlank(merged)) {
    r.mergedCellCount = 1;
    r.errorRow = kMergeFailedMessageRow;
    return r;
  }
  // "<td>a</td><td>b</td>": headEnd 3, last 15, inner "a</td><td>b" becomes "a b" with count 2,
  // giving "<td>a b</td>".
  r.text = designView ? merged : scan::Concat({t.first(headEnd + 1), merged, t.sliced(last)});
  return r;
}

QString SetSpanAttribute(int startPos, const QString& text, bool column, int cellCount) {
  const QStringView t(text);
  const QStringView attr = column ? u"colspan" : u"rowspan";
  const QStringView trimmed = scan::Trimmed(t);
  qsizetype tagStart = -1;
  if (scan::StartsWithNoCase(trimmed, u"<td"))
    tagStart = 0;
  else if (scan::StartsWithNoCase(trimmed, u"<tr"))
    tagStart = scan::IndexOfNoCase(t, u"<td");
  else
    tagStart = scan::LastIndexOfNoCase(t, u"<td", startPos - 1);
  if (tagStart < 0) return text;
  const qsizetype gt = t.indexOf(u'>', tagStart);
  if (gt < 0) return text;

  const qsizetype value = AttributeValueStart(t, tagStart, gt, attr);
  if (value < 0) {
    // With no attribute and a count of 0 or 1, the text is returned unchanged, so splitting a cell
    // without a span changes nothing.
    if (cellCount <= 1) return text;
    QString r = text;
    // "<td>" with count 3 becomes "<td colspan=3 >".
    r.insert(gt, QStringLiteral(" %1=%2 ").arg(attr).arg(cellCount));
    return r;
  }
  // The attribute's own value: digits right behind the "=", inside quotes or not.
  qsizetype digits = value;
  if (digits < gt && (t[digits] == u'"' || t[digits] == u'\'')) ++digits;
  qsizetype digitsEnd = digits;
  while (digitsEnd < gt && IsDigit(t[digitsEnd]))
    ++digitsEnd;
  // A span is a 32-bit number: a longer one reads as the largest, and the sum stops there too
  // instead of wrapping round to a small or negative span.
  constexpr qint64 kMaxSpan = std::numeric_limits<int>::max();
  qint64 current = 0;
  for (qsizetype i = digits; i < digitsEnd; ++i)
    current = std::min(kMaxSpan, current * 10 + (t[i].unicode() - u'0'));
  // colspan="2" with count 3 gives 4; with count 0 it gives 1. An attribute with no digits takes
  // the count itself, and the clamp keeps the result at least 1.
  const qint64 raised = digitsEnd > digits ? current + cellCount - 1 : cellCount;
  const int span = int(std::clamp<qint64>(raised, 1, kMaxSpan));
  QString r = text;
  // Only the digits are replaced; quotes stay, and with no digits the number is inserted just
  // behind the opening quote.
  r.replace(digits, digitsEnd - digits, QString::number(span));
  return r;
}

SourceTableEdit MergeSourceCells(const QString& text, Selection sel) {
  SourceTableEdit r;
  const QString collapsed = CollapseWhitespace(Selected(text, sel));
  // The check runs on the collapsed text, so leading blanks and line breaks before the first "<td"
  // are allowed.
  if (scan::IsBlank(collapsed) || !scan::StartsWithNoCase(scan::Trimmed(collapsed), u"<td")) {
    r.errorRow = kSelectTwoCellsMessageRow;
    return r;
  }
  const MergeCellsResult merged = MergeCellsText(collapsed);
  r.errorRow = merged.errorRow;
  r.mergedCellCount = merged.mergedCellCount;
  if (merged.text.isEmpty()) return r;
  QString cell = merged.text;
  // With startPos 1 and a text that starts with "<td", the span goes on the first cell's start
  // tag.
  if (merged.mergedCellCount > 1) cell = SetSpanAttribute(1, cell, true, merged.mergedCellCount);
  r.edit = Replace(text, sel, cell);
  r.saveDocument = true;
  return r;
}

SourceTableEdit SplitSourceCell(const QString& text, Selection sel) {
  SourceTableEdit r;
  const QStringView s = Selected(text, sel);
  if (scan::IsBlank(s)) {
    r.errorRow = kNoCellSelectedMessageRow;
    return r;
  }
  // The cell gives up one column, which the cell inserted behind it takes over.
  const QString cell = scan::Trimmed(SetSpanAttribute(1, s.toString(), true, 0)).toString();
  r.edit = Replace(text, sel, cell);
  // Pulling the caret back by five characters leaves it before the trailing "</tr>", where the
  // next cell is inserted.
  if (cell.size() >= 5 && scan::MatchesAt(cell, cell.size() - 5, u"</tr>")) r.edit.after.start -= 5;
  return r;
}

Selection MoveCaretToTableBoundary(const QString& text, Selection sel, bool behind, bool isCell) {
  sel = ClampSelection(text, sel);
  const QStringView start = isCell ? u"<td" : u"<tr";
  const QStringView end = isCell ? u"</td>" : u"</tr>";
  const qsizetype d = scan::IndexOfNoCase(text, end, sel.start);
  if (d < 0) return sel;
  const qsizetype f = scan::IndexOfNoCase(text, start, sel.start);
  // A start tag before the next end tag means the caret is not inside a cell (row), so nothing
  // moves.
  if (f >= 0 && f < d) return sel;
  if (behind) return {int(d + end.size()), 0};
  const qsizetype open = scan::LastIndexOfNoCase(text, start, d - 1);
  if (open < 0) return sel;
  return {int(open), 0};
}

SelectionEdit InsertSourceRowOrCell(const QString& text, Selection sel, bool isCell, bool behind) {
  sel = MoveCaretToTableBoundary(text, sel, behind, isCell);
  qsizetype at = 0;
  QString piece;
  if (isCell) {
    const QStringView s = Selected(text, sel);
    const QStringView trimmed = scan::Trimmed(s);
    // With the caret left unmoved on a selection that opens with "<tr>", the new cell is placed
    // just after that tag, at the start of the row.
    if (scan::StartsWithNoCase(trimmed, u"<tr>"))
      at = sel.start + (trimmed.data() - s.data()) + 4; // the new cell opens the selected row
    else
      at = sel.start + sel.length;
    piece = NewSourceCell();
  } else {
    at = behind ? sel.start + sel.length : sel.start;
    piece = NewSourceRow();
  }
  SelectionEdit e;
  e.changed = true;
  e.replaced = {int(at), 0};
  e.replacement = piece;
  e.after = {int(at), 1};
  return e;
}

} // namespace tessaro

/*
 * Tests for finding the source element around the caret and for reading the start tags of an
 * element and its parent. Each case is written as one string with markers, and Mark turns it into
 * plain text plus caret and selection positions. The expected selection is compared with what
 * SelectSourceElement returns for one tag kind, given as a start-tag prefix and an end tag. Other
 * tests cover the cell and row-or-table flags, the message row for an element at the first
 * character, and a seeded random tag-soup run.
 */
#include "core/inspector/SourceElement.h"

#include <gtest/gtest.h>

#include <random>

using namespace tessaro;

namespace {

// "|" marks the caret, "[" and "]" the selection expected; the markers are taken out.
struct Marked {
  QString text;
  // A value of -1 means the marker was absent. The table test reads open < 0 as "nothing should be
  // found".
  int caret = -1;
  int open = -1;
  int close = -1;
};

// Each position is the length of the text built so far, so it indexes the text without markers.
// For example, "[<td>a|b</td>]" gives open 0, caret 5, close 11, and text "<td>ab</td>".
Marked Mark(const QString& marked) {
  Marked m;
  for (QChar c : marked) {
    const int at = int(m.text.size());
    if (c == u'|')
      m.caret = at;
    else if (c == u'[')
      m.open = at;
    else if (c == u']')
      m.close = at;
    else
      m.text.append(c);
  }
  return m;
}

// The start is a prefix with no ">", so it also matches tags with attributes or other letter case,
// such as "<TD class=k>".
struct Kind {
  const char* start;
  const char* end;
};
const Kind cell{"<td", "</td>"};
const Kind row{"<tr", "</tr>"};
const Kind table{"<table", "</table>"};
const Kind form{"<form", "</form>"};

} // namespace

TEST(SelectSourceElement, SelectsTheWholeElementAroundTheCaret) {
  struct Case {
    const char* name;
    Kind kind;
    QString in; // no "[" ... "]": nothing is selected
  } cases[] = {
      {"plain cell", cell, "x<table><tr>[<td>a|b</td>]</tr></table>"},
      {"caret right before the start tag", cell, "x<table><tr><td>a</td>|[<td>b</td>]</tr></table>"},
      {"letter case ignored", cell, "x<TABLE><TR>[<TD class=k>a|</TD>]</TR></TABLE>"},
      {"cell of a nested table", cell,
       "x<table><tr><td>o1<table><tr>[<td>i|n</td>]</tr></table>o2</td></tr></table>"},
      {"outer cell after its nested table", cell,
       "x<table><tr>[<td>o1<table><tr><td>in</td></tr></table>o|2</td>]</tr></table>"},
      {"outer cell before its nested table", cell,
       "x<table><tr>[<td>o|1<table><tr><td>in</td></tr></table>o2</td>]</tr></table>"},
      {"outer table after its nested table", table,
       "x[<table><tr><td>o1<table><tr><td>in</td></tr></table>o|2</td></tr></table>]"},
      {"two nested tables in one cell", table,
       "x[<table><tr><td><table><tr><td>1</td></tr></table><table><tr><td>2</td></tr></table>|</td></tr></"
       "table>]"},
      {"table nested two deep", cell,
       "x<table><tr>[<td><table><tr><td><table><tr><td>1</td></tr></table></td></tr></table>|</td>]</tr></"
       "table>"},
      {"row", row, "x<table>[<tr><td>a</td><td>b|</td></tr>]<tr><td>c</td></tr></table>"},
      {"form around a table", form, "x[<form>a|<table><tr><td>b</td></tr></table></form>]"},
      {"caret inside a start tag: earlier row found", row,
       "x<table>[<tr><td>a</td><t|d>b</td></tr>]</table>"},
      {"caret inside a start tag: no earlier cell", cell, "x<table><tr><td>a</td><t|d>b</td></tr></table>"},
      {"caret outside every cell", cell, "x<table><tr><td>a</td>|<th>b</th></tr></table>"},
      {"start tag without end tag", cell, "x<table><tr><td>a|</tr></table>"},
      {"start tag without end tag at the text end", table, "x<table><tr><td>a|"},
  };
  // Every case text begins with "x", so no element starts at index 0 and no message row is
  // expected.
  for (const auto& c : cases) {
    const Marked m = Mark(c.in);
    const SourceElementResult r = SelectSourceElement(m.text, m.caret, c.kind.start, c.kind.end);
    EXPECT_EQ(r.messageRow, 0) << c.name;
    if (m.open < 0) {
      EXPECT_FALSE(r.found) << c.name;
      EXPECT_FALSE(r.cellSelected || r.rowOrTableSelected) << c.name;
      continue;
    }
    ASSERT_TRUE(r.found) << c.name;
    // The selection is {start, length}. In the first case, "x<table><tr>" puts open at 12 and
    // close at 23, so the expected selection is {12, 11}.
    EXPECT_EQ(r.selection, (Selection{m.open, m.close - m.open})) << c.name;
  }
}

// A "<td" search sets only cellSelected, while "<tr" and "<table" set rowOrTableSelected. A found
// "<form" sets neither flag.
TEST(SelectSourceElement, FlagsTellACellFromARowOrTable) {
  const Marked m = Mark("x<table><tr><td>a|</td></tr></table><form>f</form>");
  SourceElementResult r = SelectSourceElement(m.text, m.caret, "<td", "</td>");
  EXPECT_TRUE(r.cellSelected);
  EXPECT_FALSE(r.rowOrTableSelected);
  r = SelectSourceElement(m.text, m.caret, "<tr", "</tr>");
  EXPECT_TRUE(r.rowOrTableSelected);
  EXPECT_FALSE(r.cellSelected);
  r = SelectSourceElement(m.text, m.caret, "<table", "</table>");
  EXPECT_TRUE(r.rowOrTableSelected);
  const Marked f = Mark("x<form>a|</form>");
  r = SelectSourceElement(f.text, f.caret, "<form", "</form>");
  EXPECT_TRUE(r.found);
  EXPECT_FALSE(r.cellSelected || r.rowOrTableSelected);
}

// An element that starts at the first character is not reported as found. The result carries
// kPlaceCursorInTableMessageRow instead.
TEST(SelectSourceElement, ElementAtTheFirstCharacterAsksForTheCaretInATable) {
  const Marked m = Mark("<table><tr><td>a|</td></tr></table>");
  const SourceElementResult r = SelectSourceElement(m.text, m.caret, "<table", "</table>");
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.messageRow, kPlaceCursorInTableMessageRow);
  EXPECT_FALSE(r.rowOrTableSelected);
}

// A parent given as nullopt yields "Not available", but an empty parent string yields an empty
// tag. Text with no tag gives an empty element tag.
TEST(RememberElementTags, TakesTheFirstTagOfElementAndParent) {
  ElementTags t = RememberElementTags("<td class=a>x</td>", QString("<tr><td class=a>x</td></tr>"));
  EXPECT_EQ(t.elementStartTag, "<td class=a>");
  EXPECT_EQ(t.parentStartTag, "<tr>");
  t = RememberElementTags("<b>x</b>", std::nullopt);
  EXPECT_EQ(t.elementStartTag, "<b>");
  EXPECT_EQ(t.parentStartTag, "Not available");
  t = RememberElementTags("text", QString());
  EXPECT_EQ(t.elementStartTag, "");
  EXPECT_EQ(t.parentStartTag, "");
}

// Tag soup: whatever is selected is a whole element of the kind asked for, inside the text.
TEST(SelectSourceElement, SelectsOnlyWholeElementsOnTagSoup) {
  // The pieces include cut-off tags such as "</table", "<t" and a lone "<", to mix in tags that
  // never close.
  static const char* const pieces[] = {"<td>",    "</td>",    "<TD class=a>", "<tr>",   "</TR>",
                                       "<table>", "</table>", "</table",      "<t",     "<",
                                       "x",       " ",        "<form>",       "</form>"};
  static const Kind kinds[] = {cell, row, table, form};
  // The fixed seed makes every run build the same texts, and a failure prints the offending text.
  std::mt19937 rng(17);
  for (int round = 0; round < 3000; ++round) {
    QString text;
    const int n = int(rng() % 25);
    for (int i = 0; i < n; ++i)
      text += QString::fromUtf8(pieces[rng() % std::size(pieces)]);
    // The caret ranges from 0 through text.size(), so the position at the end of the text is also
    // tried.
    const int caret = int(rng() % (text.size() + 1));
    const Kind kind = kinds[rng() % std::size(kinds)];
    const SourceElementResult r = SelectSourceElement(text, caret, kind.start, kind.end);
    if (!r.found) continue;
    // A start above 0 is required because an element at index 0 is never reported as found, as the
    // test above shows.
    ASSERT_GT(r.selection.start, 0) << text.toStdString();
    ASSERT_LE(r.selection.start + r.selection.length, text.size()) << text.toStdString();
    // The text is lowercased because matching ignores letter case, and every Kind string is
    // lowercase.
    const QString selected = text.mid(r.selection.start, r.selection.length).toLower();
    EXPECT_TRUE(selected.startsWith(QString(kind.start))) << text.toStdString();
    EXPECT_TRUE(selected.endsWith(QString(kind.end))) << text.toStdString();
  }
}

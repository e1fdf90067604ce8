/*
 * Tests the table routines that work on the source text: merging and splitting cells, writing span
 * attributes, moving the caret to a cell or row edge, and inserting a new cell or row. Mark turns
 * a string carrying caret and selection markers into the text and the Selection that these
 * routines take. Most routines hand back an edit whose appliedTo gives the new text and whose
 * after field gives the new selection. A refusal comes back as a message row, and the last test
 * checks those rows against LanguageTable. A random tag-soup test checks that every edit's ranges
 * fit the text it was made for.
 */
#include "core/tables/SourceTables.h"

#include "core/inspector/SourceElement.h"
#include "core/language/LanguageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace tessaro;

namespace {

// "|" marks the caret, "[" and "]" a selection; the markers are taken out.
struct Marked {
  // The input with every marker removed.
  QString text;
  // Left as Selection's default when the input has no marker.
  Selection sel;
};

// Positions count only the characters kept so far, so a marker does not shift what follows it:
// "a[bc]d" gives text "abcd" and, with '[' at 1 and ']' at 3, the selection {1, 2}.
Marked Mark(const QString& marked) {
  Marked m;
  // Start of an open selection; it stays -1 until a '[' is seen.
  int open = -1;
  for (QChar c : marked) {
    const int at = int(m.text.size());
    // A caret is an empty selection at its place: "ab|c" gives {2, 0}.
    if (c == u'|')
      m.sel = {at, 0};
    else if (c == u'[')
      open = at;
    else if (c == u']')
      m.sel = {open, at - open};
    else
      m.text.append(c);
  }
  return m;
}

} // namespace

// Only complete end tags count, in any letter case: the "</td" at the end has no '>', so three
// candidates give 2.
TEST(CountCellAndRowEnds, CountEndTagsIgnoringCase) {
  EXPECT_EQ(CountCellEnds("<td>a</TD><td>b</td></td"), 2);
  EXPECT_EQ(CountRowEnds("</tr></TR></tr"), 2);
  EXPECT_EQ(CountCellEnds(""), 0);
}

// A case expects an error row of 0 for success and, only then, a cell count. The result is framed
// by the first cell's start tag and the last cell's end tag, with the contents joined by a blank.
// The second case shows two blanks between A and B, and the row break between cells in the third
// is dropped. "no cell end" yields empty text with no message row and a count of 1.
TEST(MergeCellsText, JoinsTheCellsContentBehindTheFirstStartTag) {
  struct Case {
    const char* name;
    QString in;
    QString out;
    int count;
    int errorRow;
  } cases[] = {
      {"three cells", "<td>a</td><td>b</td><td>c</td>", "<td>a b c</td>", 3, 0},
      {"letter case of markup and content kept", "<TD class=X>A</TD> <td>B</td>", "<TD class=X>A  B</td>", 2,
       0},
      {"cells of two rows", "<td>a</td></tr><tr><td>b</td>", "<td>a b</td>", 2, 0},
      {"content markup stays", "<td><b>a</b></td><td>b</td>", "<td><b>a</b> b</td>", 2, 0},
      {"no cell start", "a</td>", "", 1, kSelectTwoCellsMessageRow},
      {"cell start without its end", "<td class=x", "", 1, kSelectTwoCellsMessageRow},
      {"no cell end", "<td>a<td>b", "", 1, 0},
      {"only empty cells", "<td></td><td> </td>", "", 1, kMergeFailedMessageRow},
      {"a nested table", "<td>a<table><tr><td>x</td></tr></table></td><td>b</td>", "", 1,
       kMergeAcrossTablesMessageRow},
      {"a cell start tag without its end bracket", "<td>a</td><td b</td>", "", 2, kMergeFailedMessageRow},
  };
  for (const auto& c : cases) {
    const MergeCellsResult r = MergeCellsText(c.in);
    EXPECT_EQ(r.text, c.out) << c.name;
    EXPECT_EQ(r.errorRow, c.errorRow) << c.name;
    // On refusal the count is not compared.
    if (c.errorRow == 0) EXPECT_EQ(r.mergedCellCount, c.count) << c.name;
  }
  // With the second argument true, only the joined content comes back, without the cell tags.
  EXPECT_EQ(MergeCellsText("<td>a</td><td>b</td>", true).text, "a b");
}

// An existing span becomes old + count - 1: 2 with 2 cells gives 3, and '12' with 3 gives 14. A
// plain cell gets "colspan=count " before its '>', or nothing when count is 1. A count of 0 is a
// split that lowers the span by one but never below 1. Results are capped at 2147483647:
// 2147483646 + 3 - 1 would exceed it, and a number too long for 32 bits counts as the cap.
TEST(SetSpanAttribute, WritesOrRaisesTheSpanOfTheCellStartTag) {
  struct Case {
    const char* name;
    QString in;
    // True selects colspan, false rowspan.
    bool column;
    int count;
    QString out;
  } cases[] = {
      {"plain cell", "<td>x</td>", true, 3, "<td colspan=3 >x</td>"},
      {"plain cell, one cell", "<td>x</td>", true, 1, "<td>x</td>"},
      {"existing span raised", "<td colspan=2>x</td>", true, 2, "<td colspan=3>x</td>"},
      {"quoted value with digits in the content", "<td colspan=\"2\">10</td><td>20</td>", true, 2,
       "<td colspan=\"3\">10</td><td>20</td>"},
      {"unquoted value with digits in the content", "<td colspan=2>10</td><td>20</td>", true, 2,
       "<td colspan=3>10</td><td>20</td>"},
      {"single quotes, two digits", "<TD COLSPAN='12' class=a>", true, 3, "<TD COLSPAN='14' class=a>"},
      {"blanks around the equals sign", "<td colspan = 2>", true, 2, "<td colspan = 3>"},
      {"value missing", "<td colspan=>", true, 2, "<td colspan=2>"},
      {"row span beside a column span", "<td colspan=5 rowspan=2>", false, 2, "<td colspan=5 rowspan=3>"},
      {"leading row", "<tr><td>a</td>", true, 2, "<tr><td colspan=2 >a</td>"},
      {"no cell at all", "<p>x</p>", true, 2, "<p>x</p>"},
      {"split: span shrinks by one", "<td colspan=3>a</td>", true, 0, "<td colspan=2>a</td>"},
      {"split: never below one", "<td colspan=1>a</td>", true, 0, "<td colspan=1>a</td>"},
      {"split: plain cell unchanged", "<td>a</td>", true, 0, "<td>a</td>"},
      {"span at the 32-bit limit stays there", "<td colspan=\"2147483647\">a</td>", true, 2,
       "<td colspan=\"2147483647\">a</td>"},
      {"span near the limit reaches it", "<td colspan=2147483646>a</td>", true, 3,
       "<td colspan=2147483647>a</td>"},
      {"a number beyond 32 bits counts as the largest", "<td colspan=99999999999>a</td>", true, 2,
       "<td colspan=2147483647>a</td>"},
  };
  // Each case passes position 1; the two checks after the loop show that the position changes
  // which tag is found.
  for (const auto& c : cases)
    EXPECT_EQ(SetSpanAttribute(1, c.in, c.column, c.count), c.out) << c.name;
  EXPECT_EQ(SetSpanAttribute(8, "ab<td>cd<p>", true, 2), "ab<td colspan=2 >cd<p>") << "searched backwards";
  EXPECT_EQ(SetSpanAttribute(2, "ab<td>cd<p>", true, 2), "ab<td>cd<p>") << "nothing before the start";
}

// The three selected cells, with the CR LF between them, become one cell holding "a b c", and
// colspan=3 is written as SetSpanAttribute writes it for a plain cell. saveDocument is set on
// success.
TEST(MergeSourceCells, MergesTheSelectedCellsAndAsksForTheSave) {
  const Marked m = Mark("<table><tr>[<td>a</td>\r\n<td>b</td><td>c</td>]</tr></table>");
  const SourceTableEdit r = MergeSourceCells(m.text, m.sel);
  EXPECT_EQ(r.errorRow, 0);
  EXPECT_TRUE(r.saveDocument);
  EXPECT_EQ(r.mergedCellCount, 3);
  EXPECT_EQ(r.edit.appliedTo(m.text), "<table><tr><td colspan=3 >a b c</td></tr></table>");

  // Blanks in front of the first cell (the line's indentation) are taken along; tabs are anyway.
  const Marked indented = Mark("<tr>\r\n[  <td>a</td><td>b</td>]</tr>");
  // The two blanks in front of the first cell end up as one.
  EXPECT_EQ(MergeSourceCells(indented.text, indented.sel).edit.appliedTo(indented.text),
            "<tr>\r\n <td colspan=2 >a b</td></tr>"); // the blanks collapsed, as all of the selection

  // Merging into a cell that already spans 2 gives 2 + 2 - 1 = 3.
  const Marked first = Mark("[<td colspan=2>a</td><td>b</td>]");
  EXPECT_EQ(MergeSourceCells(first.text, first.sel).edit.appliedTo(first.text), "<td colspan=3>a b</td>")
      << "a selection at the very first character is merged too";
}

// A header cell in the selection, a selection of only whitespace, and cells without content are
// each refused with their own message row, and no edit or save is asked for.
TEST(MergeSourceCells, RefusedSelectionsLeaveTheTextAlone) {
  struct Case {
    QString in;
    int errorRow;
  } cases[] = {
      {"<table><tr>[<th>a</th><td>b</td>]</tr></table>", kSelectTwoCellsMessageRow},
      {"<table><tr>[ \r\n ]</tr></table>", kSelectTwoCellsMessageRow},
      {"<table><tr>[<td></td><td></td>]</tr></table>", kMergeFailedMessageRow},
  };
  for (const auto& c : cases) {
    const Marked m = Mark(c.in);
    const SourceTableEdit r = MergeSourceCells(m.text, m.sel);
    EXPECT_EQ(r.errorRow, c.errorRow) << c.in.toStdString();
    EXPECT_FALSE(r.edit.changed) << c.in.toStdString();
    EXPECT_FALSE(r.saveDocument) << c.in.toStdString();
  }
}

TEST(SplitSourceCell, ShrinksTheSpanAndPutsTheCaretBeforeATrailingRowEnd) {
  Marked m = Mark("<tr>[ <td colspan=3>a</td> ]<td>b</td></tr>");
  SourceTableEdit r = SplitSourceCell(m.text, m.sel);
  // The blanks inside the selection are dropped along with the span shrinking from 3 to 2.
  EXPECT_EQ(r.edit.appliedTo(m.text), "<tr><td colspan=2>a</td><td>b</td></tr>");
  // 4 for "<tr>" plus 20 for "<td colspan=2>a</td>": the caret lands right behind the split cell.
  EXPECT_EQ(r.edit.after, (Selection{4 + 20, 0}));

  m = Mark("<table>[<tr><td>a</td></tr>]</table>");
  r = SplitSourceCell(m.text, m.sel);
  EXPECT_EQ(r.edit.appliedTo(m.text), m.text);
  // With a whole row selected, nothing changes, and the caret goes to 7 for "<table>" plus 19 for
  // the row, less 5 for its "</tr>", so it sits in front of the row's end tag.
  EXPECT_EQ(r.edit.after, (Selection{7 + 19 - 5, 0}));

  m = Mark("<td>[  ]</td>");
  r = SplitSourceCell(m.text, m.sel);
  // Blanks inside a cell are not a cell, so the split is refused.
  EXPECT_EQ(r.errorRow, kNoCellSelectedMessageRow);
  EXPECT_FALSE(r.edit.changed);
}

// The third argument chooses the direction (true moves to a later position) and the fourth chooses
// cell or row. From 9, just before the first "</td>", the cell step goes forward to 14 behind it
// or back to 4 before its "<td>". The row step goes to 29, the end of "</tr>", or back to 0. A
// non-empty selection between cells and a caret already behind the row stay where they are.
TEST(MoveCaretToTableBoundary, LeavesTheCellOrRowAroundTheCaret) {
  const QString text = "<tr><td>a</td><td>b</td></tr>";
  //                    0   4   8 10  14  18  22   27
  EXPECT_EQ(MoveCaretToTableBoundary(text, {9, 0}, true, true), (Selection{14, 0}));
  EXPECT_EQ(MoveCaretToTableBoundary(text, {9, 0}, false, true), (Selection{4, 0}));
  EXPECT_EQ(MoveCaretToTableBoundary(text, {14, 2}, true, true), (Selection{14, 2})) << "between two cells";
  EXPECT_EQ(MoveCaretToTableBoundary(text, {19, 0}, true, false), (Selection{29, 0}));
  EXPECT_EQ(MoveCaretToTableBoundary(text, {19, 0}, false, false), (Selection{0, 0}));
  EXPECT_EQ(MoveCaretToTableBoundary(text, {29, 0}, true, false), (Selection{29, 0})) << "after the row";
}

TEST(InsertSourceRowOrCell, WritesTheNewCellOrRowNextToTheCaretsOne) {
  const QString cell = NewSourceCell();
  const QString row = NewSourceRow();
  // The exact markup of a new cell; NewSourceRow is used below only by value.
  EXPECT_EQ(cell, R"(<td align="left" valign="top">&nbsp;</td>)");
  struct Case {
    const char* name;
    QString in;
    bool isCell, behind;
    QString out;
    // Where the new markup starts in the result, for instance 14, the length of "<tr><td>a</td>".
    int at;
  } cases[] = {
      {"cell behind", "<tr><td>a|</td><td>b</td></tr>", true, true,
       "<tr><td>a</td>" + cell + "<td>b</td></tr>", 14},
      {"cell before", "<tr><td>a</td><td>b|</td></tr>", true, false,
       "<tr><td>a</td>" + cell + "<td>b</td></tr>", 14},
      {"cell into a selected row", "[<tr><td>a</td></tr>]", true, true, "<tr>" + cell + "<td>a</td></tr>", 4},
      {"cell behind a selection between cells", "<tr><td>a</td>[x]<td>b</td></tr>", true, true,
       "<tr><td>a</td>x" + cell + "<td>b</td></tr>", 15},
      {"row behind", "<table><tr><td>a|</td></tr><tr><td>b</td></tr></table>", false, true,
       "<table><tr><td>a</td></tr>" + row + "<tr><td>b</td></tr></table>", 26},
      {"row before", "<table><tr><td>a</td></tr><tr><td>b|</td></tr></table>", false, false,
       "<table><tr><td>a</td></tr>" + row + "<tr><td>b</td></tr></table>", 26},
  };
  // Inserting behind the caret's cell and in front of the next one give the same text. A selected
  // row takes the cell right after its "<tr>". A selection between cells puts the cell behind the
  // selection, at 15. Rows go at 26, which is 7 for "<table>" plus 19 for the first row.
  for (const auto& c : cases) {
    const Marked m = Mark(c.in);
    const SelectionEdit e = InsertSourceRowOrCell(m.text, m.sel, c.isCell, c.behind);
    EXPECT_EQ(e.appliedTo(m.text), c.out) << c.name;
    // The new selection covers the first character of the inserted markup.
    EXPECT_EQ(e.after, (Selection{c.at, 1})) << c.name;
  }
}

// Tag soup with unclosed tags, stray brackets and odd letter case: every routine must stay inside
// the text and hand back an edit that fits it.
TEST(SourceTextOperations, StayInsideTheTextOnTagSoup) {
  // Pieces that leave tags, quotes, comments and attribute values open when they are joined at
  // random.
  static const char* const pieces[] = {
      "<td>",  "</td>", "<TR>", "</tr>", "<table>",        "</TABLE>", "<b>",  "</b>",
      "<span", ">",     "<",    "</",    "<p style=\"",    "colspan=", "\"",   "'",
      "2",     " ",     "\r\n", "x",     "<td colspan=3>", "<br>",     "<!--", "<li> </li>"};
  // A fixed seed makes every run build the same 3000 texts, so a failure can be repeated.
  std::mt19937 rng(14);
  for (int round = 0; round < 3000; ++round) {
    QString text;
    // From 0 to 24 pieces; an empty text is included.
    const int n = int(rng() % 25);
    for (int i = 0; i < n; ++i)
      text += QString::fromUtf8(pieces[rng() % std::size(pieces)]);
    const int size = int(text.size());
    // Both ends lie in 0..size, and for an empty text both are 0.
    const int a = size ? int(rng() % (size + 1)) : 0;
    const int b = size ? int(rng() % (size + 1)) : 0;
    // The two ends are put in order, so the selection never has a negative length.
    const Selection sel{std::min(a, b), std::abs(a - b)};
    auto fits = [&](const SelectionEdit& e) {
      // An edit that changed nothing carries no ranges to check.
      if (!e.changed) return;
      ASSERT_GE(e.replaced.start, 0) << text.toStdString();
      ASSERT_LE(e.replaced.start + e.replaced.length, size) << text.toStdString();
      // The length of the text once the replacement is put in, which bounds the new selection.
      const int newSize = size - e.replaced.length + int(e.replacement.size());
      ASSERT_GE(e.after.start, 0) << text.toStdString();
      ASSERT_LE(e.after.start + e.after.length, newSize) << text.toStdString();
    };
    fits(MergeSourceCells(text, sel).edit);
    fits(SplitSourceCell(text, sel).edit);
    fits(InsertSourceRowOrCell(text, sel, rng() % 2, rng() % 2));
    // Only a selection comes back here, so it must stay within the old text.
    const Selection moved = MoveCaretToTableBoundary(text, sel, rng() % 2, rng() % 2);
    ASSERT_LE(moved.start + moved.length, size);
    // These two are run only to be exercised on the soup; their results are not compared.
    MergeCellsText(text, rng() % 2);
    // The position goes from 0 to one past the end, and the count from -1 to 3, so a negative
    // count is tried as well.
    SetSpanAttribute(int(rng() % (size + 2)), text, rng() % 2, int(rng() % 5) - 1);
  }
}

// Each message row constant must name the right entry: column 0 holds the German text and column 1
// the English one.
TEST(SourceTableMessages, RowsNameTheTableMessages) {
  const LanguageTable& table = LanguageTable::instance();
  EXPECT_EQ(table.text(kSelectTwoCellsMessageRow, 0), "Bitte zwei TDs markieren, um sie zusammenzufügen!");
  EXPECT_EQ(table.text(kMergeAcrossTablesMessageRow, 1), "Merging across several tables not supported!");
  EXPECT_EQ(table.text(kMergeFailedMessageRow, 1), "Merging failed. check your selection.");
  EXPECT_EQ(table.text(kNoCellSelectedMessageRow, 1), "No TD selected!");
  EXPECT_EQ(table.text(kPlaceCursorInTableMessageRow, 1),
            "Set the cursor into a table structure to select a table element.");
}

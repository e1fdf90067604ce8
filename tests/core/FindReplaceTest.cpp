/*
 * Pins down the find, find-next, replace-for-dialog, replace-all and go-to-line helpers, which
 * work on QString text. FindFromDialog and FindForReplace store the search text, the whole-word
 * flag and a next start position in a FindState, and FindNextInSource continues from that state.
 * Each outcome gives an optional Selection of start and length, plus flags for focusing the editor
 * and showing the not-found message.
 */
#include "core/find/FindReplace.h"

#include <gtest/gtest.h>

using namespace tessaro;

TEST(FindFromDialog, WholeWordSkipsTheWordInsideAnother) {
  FindState state;
  // "cat" inside "concat" is passed over; the word at 7 is selected, and 9 is stored as the next
  // position.
  const FindOutcome o = FindFromDialog("concat cat", "cat", false, true, {}, state);
  EXPECT_EQ(o.select, (Selection{7, 3}));
  EXPECT_TRUE(o.focusEditor);
  EXPECT_FALSE(o.showNotFound);
  EXPECT_EQ(state.findNextPos, 9);
  EXPECT_EQ(state.lastFindText, "cat");
  EXPECT_TRUE(state.findWholeWord);
}

TEST(FindFromDialog, SearchesOnFromTheEndOfTheSelection) {
  FindState state;
  // The selection {0, 2} makes the search begin after it, so the match at 3 is found.
  EXPECT_EQ(FindFromDialog("ab ab ab", "ab", true, false, {0, 2}, state).select, (Selection{3, 2}));
  // A caret without selection searches from the top.
  EXPECT_EQ(FindFromDialog("ab ab ab", "ab", true, false, {5, 0}, state).select, (Selection{0, 2}));
  // {3, 2} gives 6, one past start plus length.
  EXPECT_EQ(FindStartAfterSelection({3, 2}), 6);
}

TEST(FindFromDialog, MissShowsRow18AndMovesTheSelectionStartToOne) {
  FindState state;
  state.findNextPos = 4;
  // With the third argument true, "table" does not match "Table". The outcome is an empty
  // selection at 1, and the stored position stays at 4.
  const FindOutcome o = FindFromDialog("Table", "table", true, false, {}, state);
  EXPECT_TRUE(o.showNotFound);
  EXPECT_EQ(o.select, (Selection{1, 0}));
  EXPECT_EQ(state.findNextPos, 4);
  EXPECT_EQ(kNotFoundMessageRow, 18);
  // The same search without matching case finds the word.
  EXPECT_TRUE(FindFromDialog("Table", "table", false, false, {}, state).select.has_value());
}

TEST(FindNextInSource, ContinuesTwoCharactersOnAndStartsOverAtTheEnd) {
  FindState state;
  FindOutcome o = FindFromDialog("ababab", "ab", true, false, {}, state);
  EXPECT_EQ(o.select, (Selection{0, 2}));
  struct Step {
    int selectStart;
    int nextPos;
  } steps[] = {{2, 6}, {0, 4}, {4, 8}, {0, 4}};
  // After position 3 the next start would be 7, beyond the text: the match at 5 is skipped and
  // the search starts over at the top; from there the steps repeat with different offsets.
  for (const auto& s : steps) {
    o = FindNextInSource("ababab", state);
    ASSERT_TRUE(o.select.has_value());
    EXPECT_EQ(o.select->start, s.selectStart);
    EXPECT_EQ(state.findNextPos, s.nextPos);
  }
}

TEST(FindNextInSource, DoesNothingWithoutSearchTextOrText) {
  FindState state;
  // Search text made only of blanks counts as none: no selection and no message. An empty text
  // also shows no message.
  state.lastFindText = "  ";
  EXPECT_FALSE(FindNextInSource("a  b", state).select.has_value());
  EXPECT_FALSE(FindNextInSource("a  b", state).showNotFound);
  state.lastFindText = "a";
  EXPECT_FALSE(FindNextInSource("", state).showNotFound);
}

TEST(FindNextInSource, MissResetsToTheTopAndReportsRow18) {
  FindState state;
  state.lastFindText = "zz";
  state.findNextPos = 4; // starts at 5, where "zz" no longer fits
  const FindOutcome o = FindNextInSource("abczz", state);
  EXPECT_TRUE(o.showNotFound);
  EXPECT_FALSE(o.select.has_value());
  // A miss puts the next position back at 1, so the following call finds "zz" at 3.
  EXPECT_EQ(state.findNextPos, 1);
  EXPECT_EQ(FindNextInSource("abczz", state).select, (Selection{3, 2}));
}

TEST(FindForReplace, IgnoresWholeWordAndKeepsTheFocus) {
  FindState state;
  state.findWholeWord = true;
  // Whole word is not applied and the stored flag is cleared, so "CAT" without matching case is
  // found inside "concat" at 3. The focus is not moved to the editor.
  const FindOutcome o = FindForReplace("concat cat", "CAT", false, {}, state);
  EXPECT_EQ(o.select, (Selection{3, 3}));
  EXPECT_FALSE(o.focusEditor);
  EXPECT_FALSE(state.findWholeWord);
  // Matching case, "CAT" is not in the text.
  EXPECT_TRUE(FindForReplace("concat cat", "CAT", true, {}, state).showNotFound);
}

TEST(ReplaceAllInSource, FoldsAllLettersUnlessMatchCase) {
  struct Case {
    QString text, find, replace;
    bool matchCase;
    QString expected;
    int count;
  } cases[] = {
      {"Ärger ärger", "ä", "ae", false, "aerger aerger", 2},
      {"Ärger ärger", "ä", "ae", true, "Ärger aerger", 1},
      {"ÉTÉ été", "été", "x", false, "x x", 2},
      {"aaaa", "aa", "a", true, "aa", 2},
      {"abc", "", "x", false, "abc", 0},
      {"abc", "d", "x", false, "abc", 0},
      {"a.b", "a.b", "", true, "", 1},
  };
  // Folding covers non-ASCII letters. Matches do not overlap and are taken left to right, so
  // "aaaa" gives "aa" after 2 replacements. An empty search changes nothing and counts 0.
  for (const auto& c : cases) {
    const ReplaceAllResult r = ReplaceAllInSource(c.text, c.find, c.replace, c.matchCase);
    EXPECT_EQ(r.text, c.expected) << c.text.toStdString() << " / " << c.find.toStdString();
    EXPECT_EQ(r.count, c.count) << c.text.toStdString();
  }
}

TEST(GoToLineTarget, ClampsIntoTheTextAndRejectsNonNumbers) {
  struct Case {
    QString answer;
    int lines;
    std::optional<int> line;
  } cases[] = {
      {"9999", 20, 20}, {"5", 20, 5}, {" 7 ", 20, 7},  {"0", 20, 1}, {"-3", 20, 1},
      {"x", 20, {}},    {"", 20, {}}, {"3.5", 20, {}}, {"1", 0, 1},  {"99999999999", 20, {}},
  };
  // Blanks around the number are allowed, and results are clamped to 1 through the line count;
  // with 0 lines, 1 is returned. Decimals, empty text and numbers too large for an int give no
  // line.
  for (const auto& c : cases)
    EXPECT_EQ(GoToLineTarget(c.answer, c.lines), c.line) << c.answer.toStdString();
}

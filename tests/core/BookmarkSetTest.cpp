/*
 * Checks the set of ten numbered bookmarks: setting one at the caret, clearing all, and the action
 * a gutter click returns, including DecideGutterClick, which picks that action from each number's
 * line and an in-use record.
 */
#include "core/editor/BookmarkSet.h"

#include <gtest/gtest.h>

using namespace tessaro;
using Kind = GutterClickAction::Kind;

TEST(BookmarkSet, GutterClickClearsTheFirstBookmarkOnTheLine) {
  BookmarkSet marks;
  marks.setAtCaret(7, {4, 1}, 10);
  marks.setAtCaret(3, {4, 6}, 10);
  EXPECT_EQ(marks.gutterClick(4, {1, 1}, 10), (GutterClickAction{Kind::Clear, 3}));
  EXPECT_FALSE(marks.isSet(3));
  EXPECT_TRUE(marks.isSet(7));
}

TEST(BookmarkSet, GutterClickOnAFreeLineSetsTheLowestFreeNumberAtTheCaret) {
  BookmarkSet marks;
  marks.setAtCaret(0, {1, 1}, 10);
  marks.setAtCaret(2, {2, 1}, 10);
  EXPECT_EQ(marks.gutterClick(5, {8, 3}, 10), (GutterClickAction{Kind::SetAtCaret, 1}));
  EXPECT_EQ(marks.position(1), (BookmarkPosition{8, 3})) << "at the caret, not the clicked line";
}

TEST(BookmarkSet, GutterClickWithAllTenInUseChangesNothing) {
  BookmarkSet marks;
  for (int n = 0; n < 10; ++n)
    marks.setAtCaret(n, {n + 1, 1}, 20);
  // With all ten in use the click returns a default-constructed action, and every position stays
  // where it was.
  EXPECT_EQ(marks.gutterClick(15, {15, 1}, 20), GutterClickAction{});
  for (int n = 0; n < 10; ++n)
    EXPECT_EQ(marks.position(n), (BookmarkPosition{n + 1, 1}));
}

TEST(BookmarkSet, InUseRecordDecidesTheFreeNumberNotThePositions) {
  // Bookmark 0 is checked in the menu although the editor lost its marker (the text was replaced).
  std::array<std::optional<int>, kBookmarkCount> lines{};
  std::array<bool, kBookmarkCount> inUse{};
  inUse[0] = true;
  // No number has a line, but 0 is marked in use, so it still counts as taken and 1 is picked.
  EXPECT_EQ(DecideGutterClick(3, lines, inUse), (GutterClickAction{Kind::SetAtCaret, 1}));
}

TEST(BookmarkSet, SettingInAnEmptyEditorOrOutOfRangeDoesNothing) {
  BookmarkSet marks;
  // A zero third argument stands for the empty editor; 10 and -1 lie outside the numbers 0 to 9,
  // so none of these three calls sets anything.
  marks.setAtCaret(2, {1, 1}, 0);
  marks.setAtCaret(10, {1, 1}, 5);
  marks.setAtCaret(-1, {1, 1}, 5);
  for (int n = 0; n < 10; ++n)
    EXPECT_FALSE(marks.isSet(n));
  marks.setAtCaret(4, {2, 2}, 5);
  marks.setAtCaret(4, {3, 1}, 5);
  EXPECT_EQ(marks.position(4), (BookmarkPosition{3, 1})) << "setting again moves it";
  marks.clearAll();
  EXPECT_FALSE(marks.isSet(4));
}

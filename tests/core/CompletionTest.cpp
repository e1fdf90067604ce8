/*
 * Checks the tag-completion list: 48 fixed entries, each pairing a shown item with the text to
 * insert, the case-ignoring filter on what was typed, the lookup from a chosen item to its insert
 * text, and where the typed word starts on a line.
 */
#include "core/completion/TagCompletion.h"

#include <gtest/gtest.h>

using namespace tessaro;

TEST(TagCompletion, ListsHaveTheFixedOrderAndContent) {
  const auto& e = TagCompletionEntries();
  ASSERT_EQ(e.size(), 48);
  ASSERT_EQ(TagCompletionItems().size(), TagCompletionInserts().size());
  struct Row {
    int number; // 1-based, as the list is numbered
    const char* shown;
    const char* insert;
  } rows[] = {
      {2, "<adress>", "<address></address>"},
      {8, "<br>", "<br />"},
      {17, "<head>", "<head></head>"},
      {21, "<img >", "<img src=\"mypic.jpg\" width=\"320\" height=\"400\" border=\"0\" alt=\"comment /\">"},
      {32, "<script>", "<script type=\"text/javascript\">$ret ...$ret</script>"},
      {40, "<table>",
       "<table border=\"1\" bgcolor=\"#FFFF00\" cellspacing=\"0\" cellpadding=\"0\" width=\"90%\" "
       "height=\"200\"></table>"},
      {44, "<head>", "<head></head>"},
      {47, "<ul>", "<ul type=\"circle/disc/square\">$ret<li></li>$ret</ul>"},
      {48, "<!doctype>", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"},
  };
  // Row numbers count from 1, so row 2 is e[1]; its shown item keeps the spelling "<adress>" while
  // the insert is "<address></address>".
  for (const auto& r : rows) {
    EXPECT_EQ(e[r.number - 1].shown, QString::fromUtf8(r.shown)) << r.number;
    EXPECT_EQ(e[r.number - 1].insert, QString::fromUtf8(r.insert)) << r.number;
  }
  for (int i : {0, 2, 11}) { // the three entries with a placeholder address
    EXPECT_TRUE(e[i].insert.contains("href=\"https://") || e[i].insert.contains("action=\"https://"))
        << e[i].insert.toStdString();
  }
  for (const auto& entry : e)
    EXPECT_TRUE(entry.shown.startsWith('<') && entry.insert.startsWith('<')) << entry.shown.toStdString();
}

TEST(TagCompletion, FilterKeepsItemsStartingWithTheTypedTextIgnoringCase) {
  struct Case {
    const char* typed;
    QStringList items;
  } cases[] = {
      {"<ta", {"<table>"}},
      {"<T", {"<table>", "<tr>", "<td>", "<textarea>", "<title>"}},
      {"<HE", {"<head>", "<head>"}},
      {"<a h", {"<a href"}},
      {"<!DOC", {"<!doctype>"}},
      {"<x", {}},
      {"table", {}},
  };
  // "<HE" yields "<head>" twice because the list holds that item at rows 17 and 44 and the filter
  // keeps duplicates; "table" matches nothing since every item begins with '<'.
  for (const auto& c : cases)
    EXPECT_EQ(FilterCompletionItems(c.typed), c.items) << c.typed;
  // A lone "<" and an empty string both keep all 48 items, duplicates included.
  EXPECT_EQ(FilterCompletionItems("<").size(), 48);
  EXPECT_EQ(FilterCompletionItems("").size(), 48);
  // Matching entries come back as 0-based indexes: 16 and 43 are the rows numbered 17 and 44
  // above.
  EXPECT_EQ(MatchingCompletionEntries("<hea"), (QList<int>{16, 43}));
}

TEST(TagCompletion, ChosenItemMapsToItsInsertText) {
  EXPECT_EQ(CompletionInsertFor("<adress>"), "<address></address>");
  // Both "<head>" rows insert the same text, so the lookup gives one answer whichever of the two
  // is chosen.
  EXPECT_EQ(CompletionInsertFor("<head>"), "<head></head>");
  // An item not in the list gives a null QString rather than an empty insert.
  EXPECT_EQ(CompletionInsertFor("<nothing>"), QString());
}

TEST(TagCompletion, TypedWordStartsAfterTheLastEndOfTokenCharacter) {
  struct Case {
    const char* line;
    int caret;
    int start;
  } cases[] = {
      {"<ta", 3, 0}, {"  <ta", 5, 2}, {"f(<b", 4, 2}, {"a.<p", 4, 2},
      {"x<p", 3, 0}, {"<ta", 0, 0},   {"<ta", 9, 0},
  };
  // In "f(<b" and "a.<p" the '(' and '.' end a token, so the word starts at index 2; in "x<p" the
  // letter does not, giving 0; a caret at 0 or past the line's end gives 0 for "<ta".
  for (const auto& c : cases)
    EXPECT_EQ(CompletionWordStart(c.line, c.caret), c.start) << c.line << " @" << c.caret;
}

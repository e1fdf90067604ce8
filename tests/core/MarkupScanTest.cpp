/*
 * Checks the text-scanning helpers run over HTML source. FindTextPos and FindNoCase return 1-based
 * positions and keep 0 apart from -1. CollapseWhitespace drops line breaks and shortens runs of
 * blanks, and the tag helpers extract or strip tags at either end. Small predicates check for a
 * frameset, a page extension, a remote address and a scroll target. Most tests are gtest parameter
 * tables whose case structs have a PrintTo, so a failure is reported under the case's name.
 */
#include "core/markup/MarkupScan.h"

#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// Mirrors the FindTextPos arguments: startPos and expected are 1-based, and limit is the last
// start position that is accepted.
struct FindCase {
  const char* name;
  QString text;
  QString pattern;
  int startPos;
  int limit;
  bool wholeWord;
  bool caseSensitive;
  int expected;
};

// gtest finds this overload through argument-dependent lookup and prints only the case name for a
// failing parameter.
void PrintTo(const FindCase& c, std::ostream* os) {
  *os << c.name;
}

class FindTextPosTable : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTextPosTable, GivesDocumentedPosition) {
  const FindCase& c = GetParam();
  // A match starting at or before the limit gives its position, no match gives 0, and a limit of 0
  // or less, or an accepted whole word past the limit, gives -1.
  EXPECT_EQ(FindTextPos(c.text, c.pattern, c.startPos, c.limit, c.wholeWord, c.caseSensitive), c.expected)
      << c.name;
}

// Built from UTF-8 bytes so that the umlaut pair shows that case folding covers ASCII only.
const QString kUmlautUpper = QString::fromUtf8("\xC3\x84"); // Ä
const QString kUmlautLower = QString::fromUtf8("\xC3\xA4"); // ä
// é has code 233, below 256, and counts as a letter for the whole-word test.
const QString kEAcute = QString::fromUtf8("caf\xC3\xA9");   // café (é = 233, a letter)
// Ж lies above 255 and does not count as a letter, so it does not block a whole word.
const QString kCyrillic = QString::fromUtf8("\xD0\x96");    // Ж (above 255: not a letter)

// Traces: in "cat concat cat" from 2 the hit at 8 follows 'n' and is rejected, so 12 is returned.
// In "xcat cat" the rejected hit at 2 is passed at 5; with limit 5 that reaches the limit and
// gives 0, while with limit 6 the search finds 6. In "xcat  cat" with limit 6 the accepted hit at
// 7 lies past the limit and gives -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextPosTable,
    ::testing::Values(
        FindCase{"ignoring case finds Table", "Table", "table", 1, 5, false, false, 1},
        FindCase{"case sensitive misses Table", "Table", "table", 1, 5, false, true, 0},
        FindCase{"limit zero is -1", "abc", "b", 1, 0, false, false, -1},
        FindCase{"negative limit is -1 even without match", "abc", "x", 1, -3, true, true, -1},
        FindCase{"match beyond limit is -1", "ab cd", "cd", 1, 3, false, true, -1},
        FindCase{"match exactly at limit is accepted", "ab cd", "cd", 1, 4, false, true, 4},
        FindCase{"limit bounds the start, not the end", "abcdef", "cdef", 1, 3, false, true, 3},
        FindCase{"no match at all is 0 whatever the limit", "abc", "x", 1, 1, false, true, 0},
        FindCase{"whole word skips the hit inside concat", "cat concat cat", "cat", 2, 14, true, true, 12},
        FindCase{"whole word at start and end of text", "cat", "cat", 1, 3, true, true, 1},
        FindCase{"whole word rejects letter after", "cats cat", "cat", 1, 8, true, true, 6},
        FindCase{"digits and underscore are not letters", "1cat_", "cat", 1, 5, true, true, 2},
        FindCase{"latin-1 letters are letters",
                 QString::fromUtf8("\xC3\xA9"
                                   "cat"),
                 "cat", 1, 4, true, true, 0},
        FindCase{"characters above 255 are not letters", kCyrillic + "cat" + kCyrillic, "cat", 1, 5, true,
                 true, 2},
        FindCase{"whole word accepted beyond limit is -1", "xcat  cat", "cat", 1, 6, true, true, -1},
        FindCase{"rejected candidate reaching the limit gives 0", "xcat cat", "cat", 1, 5, true, true, 0},
        FindCase{"rejected candidate below the limit searches on", "xcat cat", "cat", 1, 6, true, true, 6},
        FindCase{"start position 0 finds nothing", "abc", "a", 0, 3, false, true, 0},
        FindCase{"negative start position finds nothing", "abc", "a", -5, 3, false, true, 0},
        FindCase{"start position skips earlier hits", "abab", "ab", 2, 4, false, true, 3},
        FindCase{"start beyond the end finds nothing", "abc", "c", 4, 10, false, true, 0},
        FindCase{"pattern not fitting after start", "abc", "bcd", 2, 10, false, true, 0},
        FindCase{"empty pattern finds nothing", "abc", "", 1, 3, false, false, 0},
        FindCase{"empty text finds nothing", "", "a", 1, 3, false, false, 0},
        FindCase{"folding covers ASCII only (A-umlaut vs a-umlaut)", kUmlautUpper, kUmlautLower, 1, 1, false,
                 false, 0},
        FindCase{"non-ASCII compares as is", "x" + kUmlautLower, kUmlautLower, 1, 2, false, false, 2},
        FindCase{"upper-case pattern found in lower text", "<body>", "<BODY>", 1, 6, false, false, 1},
        FindCase{"whole word with letter before the folded part", kEAcute + "s", "s", 5, 5, true, false, 0},
        FindCase{"frameset in any case", "<html><FrameSet rows=2>", "<frameset", 1, 23, false, false, 7}));

struct NoCaseCase {
  const char* name;
  QString pattern;
  QString text;
  int startPos;
  int expected;
};

void PrintTo(const NoCaseCase& c, std::ostream* os) {
  *os << c.name;
}

class FindNoCaseTable : public ::testing::TestWithParam<NoCaseCase> {};

// The pattern comes first. Empty or blank text or pattern, a pattern longer than the text, or a
// start equal to the text length give -1; a start below 1 counts as 1, and no match gives 0.
TEST_P(FindNoCaseTable, GivesDocumentedPosition) {
  const NoCaseCase& c = GetParam();
  EXPECT_EQ(FindNoCase(c.pattern, c.text, c.startPos), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindNoCaseTable,
    ::testing::Values(NoCaseCase{"start equal to text length is -1", "X", "abc", 3, -1},
                      NoCaseCase{"upper pattern in lower text", "B", "abc", 1, 2},
                      NoCaseCase{"not found is 0", "x", "abc", 1, 0},
                      NoCaseCase{"start 0 becomes 1", "a", "abc", 0, 1},
                      NoCaseCase{"negative start becomes 1", "A", "abc", -4, 1},
                      NoCaseCase{"search starts at start position", "a", "abca", 2, 4},
                      NoCaseCase{"empty text is -1", "a", "", 1, -1},
                      NoCaseCase{"blank text is -1", "a", " \t\r\n ", 1, -1},
                      NoCaseCase{"blank pattern is -1", " \t", "a b c", 1, -1},
                      NoCaseCase{"pattern longer than text is -1", "abcd", "abc", 1, -1},
                      NoCaseCase{"ASCII-only folding", kUmlautUpper, "x" + kUmlautLower + "y", 1, 0},
                      NoCaseCase{"doctype any case", "<!DOCTYPE", "  <!doctype html>", 1, 3}));

// Only the first 150 pattern characters are searched for, so the 150 a's match at 2, while 149 a's
// followed by b find nothing.
TEST(FindNoCase, SearchesOnlyTheFirst150CharactersOfThePattern) {
  const QString head(150, u'a');
  const QString text = "x" + head + "DIFFERENT";
  // The tail after 150 characters does not occur in the text; it is not searched for.
  EXPECT_EQ(FindNoCase(head + "zzz", text, 1), 2);
  EXPECT_EQ(FindNoCase(head.left(149) + "b", text, 1), 0);
}

TEST(FindTextPos, WholeWordRetriesScaleOverLongTexts) {
  // Many rejected candidates before the accepted one: the retry must go on from the last
  // candidate and still give the right position.
  QString text;
  // Every "xcat " hit is rejected because of the x before it; the final "cat" starts at size-2
  // (100001 of 100003) and is found case-insensitively.
  for (int i = 0; i < 20000; ++i)
    text += "xcat ";
  text += "cat";
  EXPECT_EQ(FindTextPos(text, "CAT", 1, int(text.size()), true, false), int(text.size()) - 2);
}

struct CollapseCase {
  const char* name;
  QString input;
  QString expected;
};

void PrintTo(const CollapseCase& c, std::ostream* os) {
  *os << c.name;
}

class CollapseWhitespaceTable : public ::testing::TestWithParam<CollapseCase> {};

// One pass of replacing "  " with " " turns a run of n blanks into ceil(n/2), so six passes give
// ceil(n/64): 64 gives 1, 65 gives 2 and 129 gives 3.
TEST_P(CollapseWhitespaceTable, MatchesSixHalvingPasses) {
  EXPECT_EQ(CollapseWhitespace(GetParam().input), GetParam().expected) << GetParam().name;
}

QString Blanks(int n) {
  return QString(n, u' ');
}

// Breaks and tabs are removed before the blanks are shortened, so "a \r\n b" joins into "a b"; a
// non-breaking space is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollapseWhitespaceTable,
    ::testing::Values(CollapseCase{"line break removed, not blanked", "a\r\nb", "ab"},
                      CollapseCase{"tabs and lone CR/LF removed", "a\tb\rc\nd", "abcd"},
                      CollapseCase{"two blanks become one", "a  b", "a b"},
                      CollapseCase{"64 blanks become one", "a" + Blanks(64) + "b", "a b"},
                      CollapseCase{"65 blanks become two", "a" + Blanks(65) + "b", "a  b"},
                      CollapseCase{"129 blanks become three", Blanks(129), Blanks(3)},
                      CollapseCase{"blanks joined across a removed break", "a \r\n b", "a b"},
                      CollapseCase{"runs at both ends", Blanks(3) + "x" + Blanks(2), " x "},
                      CollapseCase{"non-breaking space is not a blank",
                                   QString::fromUtf8("a\xC2\xA0\xC2\xA0"
                                                     "b"),
                                   QString::fromUtf8("a\xC2\xA0\xC2\xA0"
                                                     "b")},
                      CollapseCase{"empty stays empty", "", ""}));

// A run of 0 blanks leaves "xy" unchanged.
TEST(CollapseWhitespace, EqualsRepeatedPairReplacement) {
  // Check the run length formula against the literal six passes for every run up to 300.
  for (int n = 0; n <= 300; ++n) {
    QString literal = "x" + Blanks(n) + "y";
    for (int pass = 0; pass < 6; ++pass)
      literal.replace("  ", " ");
    EXPECT_EQ(CollapseWhitespace("x" + Blanks(n) + "y"), literal) << n;
  }
}

struct TagCase {
  const char* name;
  QString input;
  QString expected;
};

void PrintTo(const TagCase& c, std::ostream* os) {
  *os << c.name;
}

class ExtractFirstTagTable : public ::testing::TestWithParam<TagCase> {};
TEST_P(ExtractFirstTagTable, Extracts) {
  EXPECT_EQ(ExtractFirstTag(GetParam().input), GetParam().expected);
}
// The result runs from the first '<' (from position 1 when there is none) through the first '>'; a
// '>' before the '<' gives an empty result.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractFirstTagTable,
                         ::testing::Values(TagCase{"first tag", "x<b>y<i>", "<b>"},
                                           TagCase{"no > is empty", "<b", ""},
                                           TagCase{"no < starts at 1", "ab>c", "ab>"},
                                           TagCase{"> before < is empty", "a>b<c>", ""},
                                           TagCase{"empty", "", ""}));

class ExtractDoctypeTable : public ::testing::TestWithParam<TagCase> {};
TEST_P(ExtractDoctypeTable, Extracts) {
  EXPECT_EQ(ExtractDoctype(GetParam().input), GetParam().expected);
}
// "<!doctype" is found in any case and taken through the next '>'; when no '>' follows it, the
// result is empty.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractDoctypeTable,
                         ::testing::Values(TagCase{"declaration",
                                                   "\r\n<!DOCTYPE html PUBLIC \"x\">\r\n<html>",
                                                   "<!DOCTYPE html PUBLIC \"x\">"},
                                           TagCase{"lower case", "<!doctype html><p>", "<!doctype html>"},
                                           TagCase{"no > after it is empty", "<html><!DOCTYPE html", ""},
                                           TagCase{"> only before it is empty", "<p><!DOCTYPE", ""},
                                           TagCase{"none", "<html></html>", ""}, TagCase{"empty", "", ""}));

class StripLeadingTagsTable : public ::testing::TestWithParam<TagCase> {};
TEST_P(StripLeadingTagsTable, Strips) {
  EXPECT_EQ(StripLeadingTags(GetParam().input), GetParam().expected);
}
// Tags are removed from the start while blanks between them stay, so " <b> <i>Text" gives "
// Text"; an unclosed tag stops the stripping.
INSTANTIATE_TEST_SUITE_P(Cases, StripLeadingTagsTable,
                         ::testing::Values(TagCase{"documented example", "<b><i>Text</i></b>",
                                                   "Text</i></b>"},
                                           TagCase{"blanks between tags stay", " <b> <i>Text", "  Text"},
                                           TagCase{"text first is unchanged", "Text<b>", "Text<b>"},
                                           TagCase{"unclosed tag stops", "<b><i", "<i"},
                                           TagCase{"only tags leaves empty", "<b><i>", ""},
                                           TagCase{"blank only", "  ", "  "}, TagCase{"empty", "", ""}));

class StripTrailingTagsTable : public ::testing::TestWithParam<TagCase> {};
TEST_P(StripTrailingTagsTable, Strips) {
  EXPECT_EQ(StripTrailingTags(GetParam().input), GetParam().expected);
}
// Trailing blanks and line breaks go together with the closing tags, and a '>' without a '<' stops
// the stripping.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripTrailingTagsTable,
    ::testing::Values(TagCase{"documented example", "Text</i></b>", "Text"},
                      TagCase{"trailing blanks go with the tag", "Text</b>  \r\n", "Text"},
                      TagCase{"leading blanks shift the cut", "  <b>Text</b>", "  <b>Text"},
                      TagCase{"text last is unchanged", "<b>Text", "<b>Text"},
                      TagCase{"> without < stops", "a>", "a>"},
                      TagCase{"only tags leaves empty", "<b><i>", ""}, TagCase{"empty", "", ""}));

TEST(IsFramesetText, FindsFramesetInAnyCase) {
  EXPECT_TRUE(IsFramesetText("<html><FRAMESET cols=\"1,2\">"));
  EXPECT_FALSE(IsFramesetText("<html><frame src=a>"));
  EXPECT_FALSE(IsFramesetText(""));
}

// The text after the last dot is lowered and compared; a '/', '\\' or ':' after that dot leaves no
// extension, while a ':' before it does not matter.
TEST(HasPageExtension, ComparesTheExtensionInLowerCase) {
  const struct {
    const char* name;
    bool expected;
  } cases[] = {{"index.HTML", true},    {"a.htm", true},      {"notes.Txt", true}, {"feed.xml", true},
               {"page.php", false},     {"page", false},      {"page.", false},    {"site.html/page", false},
               {"C:\\x.htm\\y", false}, {"C:page.xml", true}, {"a.b:c", false},    {"", false},
               {"page.html5", false}};
  for (const auto& c : cases)
    EXPECT_EQ(HasPageExtension(c.name), c.expected) << c.name;
}

// Only a "file:" prefix in any case is local, so empty text and "fil" count as remote.
TEST(IsRemoteUrl, OnlyFileAddressesAreLocal) {
  EXPECT_FALSE(IsRemoteUrl("file:///home/a/page.htm"));
  EXPECT_FALSE(IsRemoteUrl("FILE:///x"));
  EXPECT_TRUE(IsRemoteUrl("https://example.org/"));
  EXPECT_TRUE(IsRemoteUrl("about:blank"));
  EXPECT_TRUE(IsRemoteUrl(""));
  EXPECT_TRUE(IsRemoteUrl("fil"));
}

// The target is ten lines further on unless exact is set, and never beyond the last line: 95+10 is
// clamped to 100.
TEST(ScrollTargetLine, AddsTenLinesUnlessExactAndClamps) {
  EXPECT_EQ(ScrollTargetLine(5, 100, false), 15);
  EXPECT_EQ(ScrollTargetLine(5, 100, true), 5);
  EXPECT_EQ(ScrollTargetLine(95, 100, false), 100);
  EXPECT_EQ(ScrollTargetLine(100, 100, true), 100);
}

} // namespace

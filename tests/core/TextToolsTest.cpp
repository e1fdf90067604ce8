/*
 * Checks the text-editing helpers. Line breaks are removed or inserted, the head span is cut out
 * and put back, and NoLineFeed joins body lines while keeping scripts on their own lines. Body
 * scripts are swapped for numbered markers and restored, and hyphens are removed with exceptions.
 * Letter case changes, string-variable building, entities and comments work on a selection.
 * ScriptProtection is shared state: ProtectScripts fills savedScripts and sets scriptsProtected,
 * and RestoreScripts or NoLineFeed empties both again. Selection edits return a SelectionEdit that
 * the tests apply with appliedTo, with a changed flag and the selection to show afterwards.
 */
#include "core/texttools/TextTools.h"
#include "core/texttools/ScriptProtection.h"

#include <gtest/gtest.h>

#include <random>

using namespace tessaro;

namespace {

// The functions break lines with CRLF unless a break string is passed, so expected texts are built
// with it.
const QString crlf = QStringLiteral("\r\n");

// Joins the lines with CRLF and adds no trailing break, so Lines({"a", "b"}) is "a\r\nb".
QString Lines(std::initializer_list<const char*> lines) {
  QStringList l;
  for (const char* s : lines)
    l.append(QString::fromUtf8(s));
  return l.join(crlf);
}

} // namespace

// --- line breaks -----------------------------------------------------------------------------

TEST(RemoveLineBreaks, DeletesBreaksAndShrinksBlankRuns) {
  // The 64 and 65 blank cases mark where shrinking stops: 64 blanks end as one, 65 as two. "a \r\n
  // b" shows the blanks left around a removed break are shrunk as well.
  struct Case {
    QString in, out;
  } cases[] = {
      {"a\r\nb", "ab"},
      {"a\nb\rc", "abc"}, // an editor holding LF or CR lines must be joined as well
      {"a \r\n b", "a b"},
      {"a" + QString(64, ' ') + "b", "a b"},
      {"a" + QString(65, ' ') + "b", "a  b"},
      {"  lead", " lead"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RemoveLineBreaks(c.in), c.out) << c.in.toStdString();
}

// The break follows every '>', including the last one. The second argument replaces the CRLF
// default.
TEST(BreakAfterTags, EveryClosingBracketGetsALineBreak) {
  EXPECT_EQ(BreakAfterTags("<p>a</p>"), "<p>\r\na</p>\r\n");
  EXPECT_EQ(BreakAfterTags("<br>", "\n"), "<br>\n");
}

TEST(CopyOrPutHead, TakesAndPutsBackTheHeadSpan) {
  QString head;
  const QString page = "x<HEAD>\r\n<title>t</title>\r\n</Head>rest";
  // With false the span from "<HEAD>" to the end of "</Head>" is returned in its own letter case,
  // so the tags are found in any case.
  head = CopyOrPutHead(page, false, head);
  EXPECT_EQ(head, "<HEAD>\r\n<title>t</title>\r\n</Head>");

  // With true the saved head replaces the page's head span, and the head string passed in is
  // emptied, as the next check shows.
  EXPECT_EQ(CopyOrPutHead("x<head>joined</head>rest", true, head),
            "x<HEAD>\r\n<title>t</title>\r\n</Head>rest");
  EXPECT_TRUE(head.isEmpty());
  // The head is empty now, so putting back gives an empty result rather than the page.
  EXPECT_TRUE(CopyOrPutHead("x<head>joined</head>", true, head).isEmpty()) << "nothing left to put back";

  QString unused;
  // A head with no closing tag, or a closing tag with no opening one, yields an empty copy.
  EXPECT_TRUE(CopyOrPutHead("<head><title>no end", false, unused).isEmpty());
  EXPECT_TRUE(CopyOrPutHead("<p>no head</p></head>", false, unused).isEmpty());
}

TEST(NoLineFeed, KeepsHeadLinesJoinsBodyAndPutsScriptsBackOnTheirOwnLines) {
  const QString script = Lines({"<script>", "// a comment", "x = 1;", "</script>"});
  const QString headPart =
      Lines({"<html><head>", "<title>T</title>", "<script>h();", "</script>", "</head>"});
  const QString page = headPart + crlf + Lines({"<body>", "<p>one", "two</p>"}) + crlf + script + crlf +
                       Lines({"<p>three</p>", "</body></html>"});
  ScriptProtection state;
  const NoLineFeedResult r = NoLineFeed(page, state);
  // The head lines keep their CRLFs, but the break after "</head>" is dropped. The head script
  // stays inline and is not counted. The body script comes back after a CRLF with its inner lines
  // intact, and the break after it is joined away.
  EXPECT_EQ(r.text, headPart + "<body><p>onetwo</p>" + crlf + script + "<p>three</p></body></html>");
  EXPECT_TRUE(r.showScriptCount);
  EXPECT_EQ(r.scriptCount, 1);
  // NoLineFeed leaves the state unprotected and empty, so no markers outlive the call.
  EXPECT_FALSE(state.scriptsProtected);
  EXPECT_TRUE(state.savedScripts.isEmpty());
}

TEST(NoLineFeed, WithoutBodyJoinsEverythingAndShowsNoScriptCount) {
  ScriptProtection state;
  const NoLineFeedResult r = NoLineFeed(Lines({"<p>a</p>", "<script>", "x();", "</script>"}), state);
  // With no body, even the script lines are joined, and no script count is shown.
  EXPECT_EQ(r.text, "<p>a</p><script>x();</script>");
  EXPECT_FALSE(r.showScriptCount);
}

// Mend: "</SCRIPT>" written in capitals used to be missed, so the script was joined into one line
// and its "//" comment swallowed the code after it.
TEST(NoLineFeed, UpperCaseScriptIsProtectedWhole) {
  const QString script = Lines({"<SCRIPT>", "// note", "go();", "</SCRIPT>"});
  ScriptProtection state;
  const NoLineFeedResult r =
      NoLineFeed(Lines({"<BODY>", "<p>a</p>"}) + crlf + script + crlf + "</BODY>", state);
  EXPECT_EQ(r.text, "<BODY><p>a</p>" + crlf + script + "</BODY>");
  EXPECT_EQ(r.scriptCount, 1);
}

// Mend: the loop stopped by the text length measured before any replacement; markers from
// "<!--DocScript10-->" on are longer than "<script></script>", so the 30th script was left in place
// and joined.
TEST(ProtectScripts, ManyShortScriptsAreAllProtected) {
  QString page = "<body>";
  for (int i = 0; i < 30; ++i)
    page += "<script></script>";
  ScriptProtection state;
  const ProtectResult r = ProtectScripts(page, state);
  EXPECT_EQ(r.count, 30);
  EXPECT_FALSE(r.text.contains("<script>"));
  // The text ending in marker 29 proves that the last script, too, was replaced.
  EXPECT_TRUE(r.text.endsWith(ScriptMarker(29)));
}

// Mend: when the head cannot be put back (its first "</head>" sat in a script that is now hidden),
// the editor used to be emptied.
TEST(NoLineFeed, HeadThatCannotBePutBackLeavesTheJoinedText) {
  const QString script = "<script>var s = '</head>';</script>";
  const QString page = Lines({"<head><title>T</title>", "<body>", "<p>a</p>"}) + crlf + script;
  ScriptProtection state;
  const NoLineFeedResult r = NoLineFeed(page, state);
  // Here the joined text comes back with the head lines joined as well, instead of the head being
  // restored.
  EXPECT_EQ(r.text, "<head><title>T</title><body><p>a</p>" + crlf + script);
}

// Mend: with scripts already saved through the menu, protecting afresh cleared the saved list and
// left orphaned markers: the scripts were lost.
TEST(NoLineFeed, ScriptsSavedBeforeAreRestoredNotLost) {
  const QString script = Lines({"<script>", "a();", "</script>"});
  const QString page = Lines({"<body>", "<p>x</p>"}) + crlf + script;
  ScriptProtection state;
  // Marks the page the way the menu would, leaving savedScripts filled before NoLineFeed runs.
  const ProtectResult saved = ProtectScripts(page, state);
  ASSERT_TRUE(state.scriptsProtected);

  const NoLineFeedResult r = NoLineFeed(saved.text, state);
  EXPECT_FALSE(r.text.contains("DocScript"));
  EXPECT_TRUE(r.text.contains(crlf + script)) << r.text.toStdString();
  EXPECT_EQ(r.scriptCount, 1);
  EXPECT_FALSE(state.scriptsProtected);
}

TEST(InsertLineFeeds, BreaksAfterTagsOutsideTheHead) {
  const QString head = "<head><title>T</title></head>";
  EXPECT_EQ(InsertLineFeeds("<html>" + head + "<body><p>a</p></body>"),
            "<html>\r\n" + head + "\r\n<body>\r\n<p>\r\na</p>\r\n</body>\r\n");
  EXPECT_EQ(InsertLineFeeds("<p>a</p>", "\n"), "<p>\na</p>\n");
}

// --- script protection -------------------------------------------------------------------------

TEST(ProtectScripts, BodyScriptsBecomeMarkersAndComeBackEachOnANewLine) {
  const QString headScript = "<script>h()</script>";
  const QString s0 = "<script>a()</script>";
  const QString s1 = "<Script src=\"x.js\"></script>";
  const QString page = "<head>" + headScript + "</head><body>" + s0 + "<p>t</p>" + s1 + "</body>";
  ScriptProtection state;
  const ProtectResult p = ProtectScripts(page, state);
  EXPECT_TRUE(p.bodyFound);
  EXPECT_EQ(p.count, 2);
  // Only scripts after "<body>" become markers "<!--DocScriptN-->", numbered in order. The
  // "<Script" case shows that tags match in any letter case.
  EXPECT_EQ(p.text, "<head>" + headScript + "</head><body><!--DocScript0--><p>t</p><!--DocScript1--></body>");
  EXPECT_TRUE(state.scriptsProtected);
  // savedScripts holds each whole script at its marker's index.
  EXPECT_EQ(state.savedScripts, QStringList({s0, s1}));

  const RestoreResult r = RestoreScripts(p.text, state);
  EXPECT_TRUE(r.scriptsRestored);
  // Each script returns after a CRLF, and restoring clears both fields of the state.
  EXPECT_EQ(r.text, "<head>" + headScript + "</head><body>\r\n" + s0 + "<p>t</p>\r\n" + s1 + "</body>");
  EXPECT_FALSE(state.scriptsProtected);
  EXPECT_TRUE(state.savedScripts.isEmpty());
}

TEST(ProtectScripts, UnclosedScriptIsCountedButLeftInPlace) {
  const QString page = "<body><script>a()</script><p>x</p><script>open(";
  ScriptProtection state;
  const ProtectResult p = ProtectScripts(page, state);
  EXPECT_EQ(p.count, 2);
  // The unclosed script still takes index 1 and is counted, but stays in the text, and an empty
  // string is saved for it.
  EXPECT_EQ(p.text, "<body><!--DocScript0--><p>x</p><script>open(");
  EXPECT_EQ(state.savedScripts.value(1), QString());
  // No marker 1 exists, so only script 0 is put back.
  EXPECT_EQ(RestoreScripts(p.text, state).text, "<body>\r\n<script>a()</script><p>x</p><script>open(");
}

TEST(ProtectScripts, NothingHappensWithoutBodyOrText) {
  // Both an empty text and a text without "<body" leave the text unchanged and the state
  // unprotected.
  for (const QString& text : {QString(), QString("<p><script>a()</script>")}) {
    ScriptProtection state;
    const ProtectResult p = ProtectScripts(text, state);
    EXPECT_FALSE(p.bodyFound);
    EXPECT_EQ(p.text, text);
    EXPECT_FALSE(state.scriptsProtected);
  }
}

TEST(RestoreScripts, MatchesMarkersInAnyCaseAndOnlyWholeOnes) {
  ScriptProtection state;
  state.scriptsProtected = true;
  state.savedScripts = {"<script>0</script>", "<script>1</script>"};
  const RestoreResult r =
      RestoreScripts("<!--docscript1-->|<!--DocScript01-->|<!--DocScript2-->|<!--DocScript0-->", state, "\n");
  // "docscript1" matches in lower case. "DocScript01" is not a whole match, and "DocScript2" has
  // no saved script, so both stay. The "\n" argument is used as the break.
  EXPECT_EQ(r.text, "\n<script>1</script>|<!--DocScript01-->|<!--DocScript2-->|\n<script>0</script>");
}

TEST(RestoreScripts, WithNothingSavedReportsNothing) {
  ScriptProtection state;
  state.scriptsProtected = true;
  const RestoreResult r = RestoreScripts("<!--DocScript0-->", state);
  EXPECT_FALSE(r.scriptsRestored);
  EXPECT_EQ(r.text, "<!--DocScript0-->");
  // Even with nothing restored, scriptsProtected is reset.
  EXPECT_FALSE(state.scriptsProtected);
}

TEST(RestoreScripts, PutsScriptTextBackVerbatim) {
  ScriptProtection state;
  state.savedScripts = {"<script>s='<!--DocScript1-->'</script>", "<script>b</script>"};
  // The restored text is not searched again, so the marker inside the saved script survives. An
  // empty break adds nothing before it.
  EXPECT_EQ(RestoreScripts("<!--DocScript0-->", state, "").text, "<script>s='<!--DocScript1-->'</script>");
}

// --- hyphenation -------------------------------------------------------------------------------

TEST(RemoveHyphenation, KeepsExceptionsTagsAndCapitals) {
  struct Case {
    QString body, expected;
    int count;
  } cases[] = {
      {"Zwischen-ergebnis", "Zwischenergebnis", 1},
      {"Know-how", "Know-how", 0},
      {"state-of-the-art", "state-of-the-art", 0},
      {"up-to-date", "up-to-date", 0},
      {"e-Mail", "e-Mail", 0},
      {"<div class=\"a-b\">x</div>", "<div class=\"a-b\">x</div>", 0},
      {"see www.my-site.de", "see www.my-site.de", 0},
      {"a-1 b- c-", "a-1 b- c-", 0},
      {"<style>p{font:sans-serif}</style><p>{x}", "<style>p{font:sans-serif}</style><p>{x}", 0},
      {"Ab-teilung und Ver-trag", "Abteilung und Vertrag", 2},
  };
  for (const auto& c : cases) {
    // Only text after "<body>" is processed, so "pre-fix" in the head always survives.
    const HyphenationResult r = RemoveHyphenation("<head>pre-fix</head><body>" + c.body);
    EXPECT_EQ(r.text, "<head>pre-fix</head><body>" + c.expected) << c.body.toStdString();
    EXPECT_EQ(r.hyphenCount, c.count) << c.body.toStdString();
  }
  // Without "<body" the whole text is processed.
  EXPECT_EQ(RemoveHyphenation("no body, all-over").text, "no body, allover");
}

TEST(RemoveHyphenation, PredicatesFollowTheirRules) {
  // Positions are 1-based, so 2 is the hyphen. A '>' after it followed later by '<' counts as
  // inside a tag. A '<' before the '>' does not, and a '}' before a '{' counts as inside braces.
  EXPECT_TRUE(IsInTagOrBraces("a-b\">x<", 2));
  EXPECT_FALSE(IsInTagOrBraces("a-b>x", 2)) << "no \"<\" after it";
  EXPECT_FALSE(IsInTagOrBraces("a-b<x>", 2));
  EXPECT_TRUE(IsInTagOrBraces("a-b}{", 2));
  // The exception match is case-sensitive: "Know-how" is kept, "know-how" is not.
  EXPECT_TRUE(IsHyphenException("Know-how", 5));
  EXPECT_FALSE(IsHyphenException("know-how", 5));
  EXPECT_TRUE(IsHyphenException("www.abcdefghijk-xyz", 16));
  EXPECT_FALSE(IsHyphenException("www.abcdefghijkl-xyz", 17));
}

// The one-pass removal must equal deleting hyphen by hyphen on the changing text, including the
// exception windows that look back over hyphens deleted just before.
TEST(RemoveHyphenation, EqualsRemovingOneHyphenAtATime) {
  // "-" appears three times so that hyphens turn up often. "é" adds a non-ASCII letter, and
  // "<body>" moves the starting point.
  const QStringList pieces = {"-",  "-",  "-",    "a",   "b",   "Z",   " ", "<",    ">",      "{", "}",
                              "to", "of", "Know", "how", "the", "art", "w", "www.", "<body>", "é"};
  // A fixed seed makes each failing text come back on every run.
  std::mt19937 rng(4);
  for (int round = 0; round < 3000; ++round) {
    QString text;
    const int n = 1 + int(rng() % 40);
    for (int i = 0; i < n; ++i)
      text += pieces[rng() % pieces.size()];

    QString expected = text;
    int count = 0;
    // The start is the 1-based position of "<body" found in any case, or 1 when it is absent,
    // since indexOf gives -1 and the sum is then 0.
    int start = std::max<int>(int(expected.toLower().indexOf("<body")) + 1, 1);
    // p is the hyphen's 1-based position. The loop ends when indexOf returns -1, which makes p
    // zero.
    for (int p = int(expected.indexOf('-', start - 1)) + 1; p > 0; p = int(expected.indexOf('-', p)) + 1)
      if (RemoveHyphenAt(expected, p)) ++count;

    const HyphenationResult r = RemoveHyphenation(text);
    ASSERT_EQ(r.text, expected) << text.toStdString();
    ASSERT_EQ(r.hyphenCount, count) << text.toStdString();
  }
}

// --- letter case, string variable, entities, comment -------------------------------------------

TEST(CaseChange, OnlyAsciiLettersOfTheSelectionChange) {
  const QString text = "x ÄRGER ärger y";
  // A Selection is start and length, so {2, 5} covers "ÄRGER". Only R, G, E, R change, and Ä
  // stays.
  const SelectionEdit lower = UppertoLower(text, {2, 5});
  EXPECT_EQ(lower.appliedTo(text), "x Ärger ärger y");
  // Afterwards the cursor sits at the end of the old selection: 2 + 5 = 7.
  EXPECT_EQ(lower.after, (Selection{7, 0}));
  EXPECT_EQ(LowertoUpper(text, {8, 5}).appliedTo(text), "x ÄRGER äRGER y");
  EXPECT_FALSE(UppertoLower(text, {3, 0}).changed);
  // ß has no ASCII capital and stays as it is.
  EXPECT_EQ(AsciiToUpper("straße"), "STRAßE");
}

TEST(MakeStringVariable, EachLineBecomesAQuotedPart) {
  struct Case {
    QString selected, expected;
  } cases[] = {
      {"a\r\nb", "'a'+\r\n'b';\r\n"}, {"  \r\none\r\n\r\ntwo\r\n ", "'one'+\r\n''+\r\n'two';\r\n"},
      {"single", "'single';\r\n"},    {"it's a\\b", "'it\\'s a\\\\b';\r\n"},
      {"a\nb", "'a'+\r\n'b';\r\n"},   {" \r\n\t", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeJsStringVariable(c.selected), c.expected) << c.selected.toStdString();

  const QString text = "<p>a\r\nb</p>";
  const SelectionEdit e = MakeStringVariable(text, {3, 4});
  // {3, 4} covers "a\r\nb", which is replaced in place. The closing tag follows the final CRLF.
  EXPECT_EQ(e.appliedTo(text), "<p>'a'+\r\n'b';\r\n</p>");
  EXPECT_FALSE(MakeStringVariable(text, {0, 0}).changed);
}

TEST(ReplaceUmlauts, ReplacesTheTenCharactersByName) {
  int count = 0;
  // The optional counter receives the number of characters replaced, here 2.
  EXPECT_EQ(ReplaceUmlauts("Grüße", &count), "Gr&uuml;&szlig;e");
  EXPECT_EQ(count, 2);
  // é is not among the ten and stays unchanged.
  EXPECT_EQ(ReplaceUmlauts("€©®ÄÜÖäüöß é"), "&euro;&copy;&reg;&Auml;&Uuml;&Ouml;&auml;&uuml;&ouml;&szlig; é");
}

TEST(MakeEntities, FirstSelectedCharacterBecomesANumericReference) {
  struct Case {
    QString text;
    Selection sel;
    QString expected;
  } cases[] = {
      {"caf\u00e9!", {3, 1}, "caf&#233;!"},
      {"abc", {0, 3}, "&#97;"},
      {QString::fromUtf8("x\xF0\x9F\x98\x80"), {1, 2}, "x&#128512;"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeEntities(c.text, c.sel).appliedTo(c.text), c.expected);

  const SelectionEdit none = MakeEntities("abc", {1, 0});
  EXPECT_FALSE(none.changed);
  EXPECT_EQ(none.messageRow, 38);
}

TEST(Comment, WrapsTheSelectionOrInsertsAnEmptyComment) {
  // The selection is wrapped as "<!-- " + selection + " -->".
  EXPECT_EQ(Comment("a<b>c", {1, 3}).appliedTo("a<b>c"), "a<!-- <b> -->c");
  const SelectionEdit empty = Comment("ab", {1, 0});
  EXPECT_EQ(empty.appliedTo("ab"), "a<!--  -->b");
  // An empty selection inserts the 9-character "<!--  -->", and the cursor ends after it: 1 + 9 =
  // 10.
  EXPECT_EQ(empty.after, (Selection{10, 0}));
}

TEST(Selection, OutOfRangeSelectionsAreClamped) {
  EXPECT_EQ(UppertoLower("ABC", {1, 99}).appliedTo("ABC"), "Abc");
  // A negative start becomes 0 and keeps the length. A start past the end becomes 3 with length 0,
  // and a length of 99 is cut at the text's end.
  EXPECT_EQ(ClampSelection("ABC", {-2, 2}), (Selection{0, 2}));
  EXPECT_EQ(ClampSelection("ABC", {9, 1}), (Selection{3, 0}));
}

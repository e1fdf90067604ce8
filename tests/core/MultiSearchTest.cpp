/*
 * Tests the multi-search core at its layers: SearchInText finds one match in a text, ProcessText
 * counts matches and optionally replaces them, a few path helpers pick files and folders, and
 * ProcessFile reads, decodes, processes and writes back a whole file. The file-level expectations
 * are mostly derived from ProcessText on the decoded text, so both layers are held to one meaning
 * of a match. Progress callbacks are checked to report in order, to stop a run without any result
 * or write, and to allow a nested search without disturbing the waiting one. File tests share a
 * fixture that writes inputs into a fresh temporary folder.
 */
#include "core/multisearch/MultiSearch.h"

#include "core/document/TextFile.h"
#include "support/ProgressReports.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tessaro;
using tessaro::test::ReadBytes;
using tessaro::test::WriteBytes;

namespace {

// One row of the SearchInText table: start and expected are 1-based positions, and expected is -1
// when nothing is found, e.g. "b" in "abc" from 1 gives 2.
struct SearchCase {
  const char* name;
  QString text;
  QString pattern;
  qsizetype start;
  bool wholeWord;
  bool caseSensitive;
  qsizetype expected;
};

// Found by gtest through argument lookup, so a failing case is printed by its name instead of as a
// dump of the struct's bytes.
void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << c.name;
}

// Holds no state of its own; each parameter row becomes one test.
class SearchInTextTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchInTextTest, FindsTheExpectedPosition) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(SearchInText(c.text, c.pattern, c.start, c.wholeWord, c.caseSensitive), c.expected);
}

// The last lambda turns each row's name into the test name, so names must be unique and made only
// of letters, digits and underscores. Example: "concat cat" with whole word finds no match at 4,
// because 'n' before it is a word character, so the result is the second "cat" at 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchInTextTest,
    ::testing::Values(SearchCase{"PlainMatch", "abc", "b", 1, false, false, 2},
                      SearchCase{"StartZeroCountsAsOne", "abc", "a", 0, false, false, 1},
                      SearchCase{"NegativeStartCountsAsOne", "abc", "a", -5, false, false, 1},
                      SearchCase{"StartAfterMatchMissesIt", "abc", "a", 2, false, false, -1},
                      SearchCase{"MatchAtLastCharacter", "abc", "c", 3, false, false, 3},
                      SearchCase{"StartBeyondText", "abc", "c", 4, false, false, -1},
                      SearchCase{"NotFound", "abc", "x", 1, false, false, -1},
                      SearchCase{"EmptyPatternFindsNothing", "abc", "", 1, false, false, -1},
                      SearchCase{"CaseFoldedByDefault", "xHREFx", "href", 1, false, false, 2},
                      SearchCase{"CaseSensitiveRespectsCase", "xHREFx href", "href", 1, false, true, 8},
                      SearchCase{"OnlyAsciiLettersFold", QString::fromUtf8("\xC3\x84pfel"),
                                 QString::fromUtf8("\xC3\xA4pfel"), 1, false, false, -1},
                      SearchCase{"WholeWordAtTextStart", "href=\"a.htm\"", "href", 1, true, false, 1},
                      SearchCase{"WholeWordAtTextEnd", "a cat", "cat", 1, true, false, 3},
                      SearchCase{"WholeWordSkipsPartOfWord", "concat cat", "cat", 1, true, false, 8},
                      SearchCase{"DigitIsWordCharacter", "cat1 cat", "cat", 1, true, false, 6},
                      SearchCase{"UnderscoreIsWordCharacter", "_cat_ (cat)", "cat", 1, true, false, 8},
                      SearchCase{"BracketIsWordCharacter", "[cat] cat", "cat", 1, true, false, 7},
                      SearchCase{"NonAsciiLetterIsNoWordCharacter",
                                 QString::fromUtf8("\xC3\xA9"
                                                   "cat\xC3\xA9"),
                                 "cat", 1, true, false, 2},
                      // The failed candidate at 2 takes the character after it (position 4) with it.
                      SearchCase{"CharacterAfterFailedCandidateIsSkipped", "xa-a-", "a-", 1, true, false, -1},
                      SearchCase{"SearchGoesOnAfterFailedCandidate", "xa-.a-", "a-", 1, true, false, 5},
                      // '@' and '[' differ from '`' and '{' in the bit that makes a capital small.
                      SearchCase{"OnlyLettersFoldNotTheirNeighbours", "@a [x `a", "`a", 1, false, false, 7},
                      SearchCase{"OnlyLettersFoldNotTheirNeighboursInTheRest", "x@ x`", "x`", 1, false, false,
                                 4},
                      SearchCase{"MatchFarIntoALongText", QString(40, u'x') + "yAbCy" + QString(40, u'x'),
                                 "abc", 1, false, false, 42}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the ProcessText table: matches is the expected count and result the text afterwards,
// which equals the input for a search that does not replace.
struct ProcessCase {
  const char* name;
  QString text;
  MultiSearchOptions options;
  int matches;
  QString result;
};

// Leaves every other option at its default, which the tests below show is a case-folding search
// that never writes.
MultiSearchOptions SearchAll(const QString& term) {
  MultiSearchOptions o;
  o.searchText = term;
  o.all = true;
  return o;
}

// Clearing searchOnly is what makes the replacement apply; with all false only the first match is
// replaced.
MultiSearchOptions Replace(const QString& term, const QString& by, bool all, bool caseSensitive = false,
                           bool wholeWord = false) {
  MultiSearchOptions o;
  o.searchText = term;
  o.replacement = by;
  o.all = all;
  o.caseSensitive = caseSensitive;
  o.wholeWord = wholeWord;
  o.searchOnly = false;
  return o;
}

void PrintTo(const ProcessCase& c, std::ostream* os) {
  *os << c.name;
}

class ProcessTextTest : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessTextTest, CountsAndReplaces) {
  const ProcessCase& c = GetParam();
  const TextProcessResult r = ProcessText(c.text, c.options);
  EXPECT_EQ(r.matches, c.matches);
  EXPECT_EQ(r.text, c.result);
}

// A match is not looked for again until one character after the previous match ends: "abab" gives
// one match for "ab", and "aaaaa" gives matches at 1, 3 and 5 for "a", three in all. Replaced text
// is never searched again, so "ab" becoming "abab" still counts 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessTextTest,
    ::testing::Values(
        ProcessCase{"SearchThreeSeparateMatches", "ab ab ab", SearchAll("ab"), 3, "ab ab ab"},
        ProcessCase{"SearchSkipsMatchRightAfterPrevious", "abab", SearchAll("ab"), 1, "abab"},
        ProcessCase{"SearchEverySecondSingleCharacter", "aaaaa", SearchAll("a"), 3, "aaaaa"},
        ProcessCase{"TextIsExactlyTheTerm", "ab", SearchAll("ab"), 1, "ab"},
        ProcessCase{"OneCharacterTextIsExactlyTheTerm", "a", SearchAll("a"), 1, "a"},
        ProcessCase{"MatchAtTheLastCharacter", "ab ab a", Replace("a", "x", true), 3, "xb xb x"},
        ProcessCase{"SearchOnlyWithoutAllCountsFirst", "ab ab ab",
                    [] {
                      // Same as SearchAll but with all cleared, so the count stops after the first
                      // match.
                      auto o = SearchAll("ab");
                      o.all = false;
                      return o;
                    }(),
                    1, "ab ab ab"},
        ProcessCase{"SearchCaseInsensitive", "Ab AB ab", SearchAll("ab"), 3, "Ab AB ab"},
        ProcessCase{"ReplaceAllSameLength", "ab ab ab", Replace("ab", "xy", true), 3, "xy xy xy"},
        ProcessCase{"ReplaceAllLonger", "ab ab ab", Replace("ab", "wxyz", true), 3, "wxyz wxyz wxyz"},
        ProcessCase{"ReplaceAllShorter", "ab ab ab", Replace("ab", "x", true), 3, "x x x"},
        ProcessCase{"ReplaceAllByNothing", "ab ab ab", Replace("ab", "", true), 3, "  "},
        ProcessCase{"ReplaceFirstOnly", "ab ab ab", Replace("ab", "X", false), 1, "X ab ab"},
        ProcessCase{"ReplaceAllSkipsAdjacentMatch", "abab", Replace("ab", "Q", true), 1, "Qab"},
        ProcessCase{"ReplacementContainingTermIsNotSearched", "ab ab", Replace("ab", "abab", true), 2,
                    "abab abab"},
        ProcessCase{"ReplaceIgnoringCase", "Ab AB ab", Replace("ab", "x", true), 3, "x x x"},
        ProcessCase{"ReplaceCaseSensitive", "Ab AB ab", Replace("ab", "x", true, true), 1, "Ab AB x"},
        ProcessCase{"ReplaceWholeWord", "cat concat cat", Replace("cat", "dog", true, false, true), 2,
                    "dog concat dog"},
        ProcessCase{"ReplaceKeepsLineBreaks", "x\r\nab\r\nab\n", Replace("ab", "cd", true), 2,
                    "x\r\ncd\r\ncd\n"},
        ProcessCase{"NoMatchKeepsText", "xyz", Replace("ab", "cd", true), 0, "xyz"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the whole name after the last '/' is compared, ignoring case; the earliest path in the list
// wins, except that an exact-case match wins over a name differing only in case.
TEST(MultiSearchPaths, FullPathOfEntryComparesTheWholeFileName) {
  const QStringList paths{"/site/data.htm", "/site/a/a.htm", "/site/b/a.htm", "/site/Index.HTM"};
  EXPECT_EQ(FullPathOfEntry(paths, "a.htm"), "/site/a/a.htm"); // not data.htm, and the first of two
  EXPECT_EQ(FullPathOfEntry(paths, "data.htm"), "/site/data.htm");
  EXPECT_EQ(FullPathOfEntry(paths, "index.htm"), "/site/Index.HTM"); // case ignored
  EXPECT_EQ(FullPathOfEntry(paths, "ata.htm"), QString());
  EXPECT_EQ(FullPathOfEntry(paths, "site"), QString());
  // Same name in another case in one folder: the exact name wins.
  EXPECT_EQ(FullPathOfEntry({"/x/A.htm", "/x/a.htm"}, "a.htm"), "/x/a.htm");
  // The part after the last '/', or the whole string when there is none.
  EXPECT_EQ(FileNamePart("/x/y/z.htm"), "z.htm");
  EXPECT_EQ(FileNamePart("z.htm"), "z.htm");
}

// The folder keeps its trailing '/'; an empty path and the name Untitled in any case give an empty
// string.
TEST(MultiSearchPaths, StartFolderOfDocument) {
  EXPECT_EQ(StartFolderOfDocument("/site/docs/page.htm"), "/site/docs/");
  EXPECT_EQ(StartFolderOfDocument("/page.htm"), "/");
  EXPECT_EQ(StartFolderOfDocument(""), QString());
  EXPECT_EQ(StartFolderOfDocument("Untitled"), QString());
  EXPECT_EQ(StartFolderOfDocument("UNTITLED"), QString());
}

// QTemporaryDir removes its folder with the fixture, so each test starts empty. make reports a
// failed write through EXPECT and still returns the path.
class ProcessFileTest : public ::testing::Test {
protected:
  QString path(const QString& name) const { return dir_.filePath(name); }
  QString make(const QString& name, const QByteArray& bytes) const {
    const QString p = path(name);
    EXPECT_TRUE(WriteBytes(p, bytes));
    return p;
  }
  QTemporaryDir dir_;
};

// Prepends the little-endian byte order mark so the file is read as UTF-16.
QByteArray Utf16LE(const QString& text) {
  QStringEncoder enc(QStringEncoder::Utf16LE);
  return QByteArray("\xFF\xFE") + QByteArray(enc.encode(text));
}

// "ab" is replaced case-insensitively, so "AB" counts too and each file has two matches; the
// expected bytes show é written in the file's own encoding (C3 A9 in UTF-8, E9 in the single-byte
// file, 00E9 in UTF-16) and every CR, LF and CRLF left where it was, mixed ones included.
TEST_F(ProcessFileTest, ReplaceKeepsEncodingAndLineBreaks) {
  struct Case {
    const char* name;
    QByteArray before;
    QByteArray after;
  };
  const QList<Case> cases{
      {"utf8-bom-crlf.htm",
       "\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F"
       "e ab</p>\r\n<p>AB</p>\r\n",
       "\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F"
       "e x\xC3\xA9</p>\r\n<p>x\xC3\xA9</p>\r\n"},
      {"utf8-lf.htm", "<p>\xC3\xA4 ab</p>\n<p>ab</p>\n", "<p>\xC3\xA4 x\xC3\xA9</p>\n<p>x\xC3\xA9</p>\n"},
      {"ansi-cr.htm", "<p>\xE4 ab</p>\r<p>ab</p>\r", "<p>\xE4 x\xE9</p>\r<p>x\xE9</p>\r"},
      {"mixed.htm", "ab\r\nab\nx\r", "x\xE9\r\nx\xE9\nx\r"},
      {"utf16le.htm", Utf16LE("<p>\u20AC ab</p>\r\n<p>ab</p>"),
       Utf16LE("<p>\u20AC x\u00E9</p>\r\n<p>x\u00E9</p>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString p = make(c.name, c.before);
    const FileProcessResult r = ProcessFile(p, Replace("ab", QString::fromUtf8("x\xC3\xA9"), true));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.matches, 2);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(ReadBytes(p), c.after);
  }
}

// The bytes of a file are searched without decoding it where that gives the same count as the
// decoded text: UTF-8 and single-byte code pages that keep ASCII, for an ASCII search text. A
// character of several bytes right after a match, a non-ASCII neighbour of a whole word, a capital
// and a byte the code page leaves undefined must count as they do in the text.
TEST_F(ProcessFileTest, CountsAsInTheDecodedText) {
  // The utf-16 bytes contain NUL bytes, so their length of 16 is given, or the literal would end
  // at the first NUL.
  const QList<std::pair<const char*, QByteArray>> files = {
      {"utf-8 without mark", "<meta charset=utf-8>ab\xC3\xA9"
                             "ab Ab\xC3\xA9"
                             "ab\xF0\x9F\x98\x80"
                             "ab aab"},
      {"utf-8 with mark", "\xEF\xBB\xBF"
                          "ab\xC3\xA9"
                          "ab \xC3\xA9"
                          "AB\xC3\xA9 abab"},
      {"utf-8 with mark, invalid", "\xEF\xBB\xBF"
                                   "ab \xFF\xFE ab\xC3"
                                   "ab"},
      {"windows-1252", "<meta charset=windows-1252>ab\xE9"
                       "ab \x81"
                       "ab AB\xE9 abab"},
      {"koi8-r", "<meta charset=koi8-r>ab\xC1"
                 "ab \xE1"
                 "ab aB"},
      {"ascii", "x@a `a [x {x " + QByteArray(37, 'y') + "aBab" + QByteArray(29, 'z') + "AB ab-ab"},
      {"utf-16", QByteArray("\xFF\xFE"
                            "a\0b\0\xE9\0a\0b\0 \0A\0B\0",
                            16)},
  };
  // Seven terms: "`a" and "[x" sit next to letters in ASCII, and the last one is not ASCII at all.
  const QStringList terms = {"ab",
                             "AB",
                             "b",
                             "b a",
                             "`a",
                             "[x",
                             QString::fromUtf8("\xC3\xA9"
                                               "a")};
  // Counts the combinations actually run: 7 files, 7 terms, 6 variants, 294 in all.
  int checked = 0;
  for (const auto& [name, bytes] : files) {
    const QString p = make("page.htm", bytes);
    const QString text = DecodeText(bytes).text;
    for (const QString& term : terms) {
      // Variant 0 counts all, 1 only the first, 2 is case-sensitive, 3 whole-word, 4 both, and 5
      // replaces with "x".
      for (int variant = 0; variant < 6; ++variant) {
        MultiSearchOptions o = SearchAll(term);
        o.all = variant != 1;
        o.caseSensitive = variant == 2 || variant == 4;
        o.wholeWord = variant == 3 || variant == 4;
        o.searchOnly = variant != 5;
        o.replacement = QStringLiteral("x");
        // The count ProcessText gives on the decoded text is the reference for the file run.
        const int expected = ProcessText(text, o).matches;
        const FileProcessResult r = ProcessFile(p, o);
        EXPECT_EQ(r.matches, expected) << name << " / " << term.toStdString() << " / variant " << variant;
        // A file may only be written when replacing, with at least one match and no failure such
        // as an undecodable or unencodable file.
        EXPECT_EQ(r.written, !o.searchOnly && expected > 0 && r.failure == FileFailure::None) << name;
        // Restoring the original bytes keeps each variant starting from the same file, and the
        // check below then also confirms that unwritten files stayed unchanged.
        if (r.written) ASSERT_TRUE(WriteBytes(p, bytes)); // the next variant reads the file as it was
        EXPECT_EQ(ReadBytes(p), bytes);
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 7 * 7 * 6);
}

// The progress callback may let events through, and with them another search: the search that
// waits keeps its own bytes, for counting and for replacing.
TEST_F(ProcessFileTest, SearchStartedFromTheProgressCallbackLeavesTheWaitingOneIntact) {
  // 600000 bytes holding 200000 separate matches, long enough for several progress reports.
  const QByteArray big = QByteArray("ab ").repeated(200000);
  // As long as the waiting file: read into the same memory, it would replace what is still to come.
  const QString other = make("other.htm", QByteArray("zz ").repeated(200000));
  // The file is made again for each mode, so the replace run starts from the original bytes.
  for (bool searchOnly : {true, false}) {
    SCOPED_TRACE(searchOnly ? "search" : "replace");
    const QString p = make("big.htm", big);
    MultiSearchOptions o = searchOnly ? SearchAll("ab") : Replace("ab", "cd", true);
    int nested = 0;
    // Each progress report runs a whole search of the other file and returns true so the outer run
    // continues.
    const FileProcessResult r = ProcessFile(p, o, [&](qint64, qint64) {
      nested += ProcessFile(other, SearchAll("zz")).matches;
      return true;
    });
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.matches, 200000);
    // The nested searches count at least two full runs, so the callback was called at least twice
    // during the outer file.
    EXPECT_GE(nested, 2 * 200000);
    // Every "ab " becoming "cd " shows the outer run replaced in its own bytes, not in the other
    // file's "zz " text.
    EXPECT_EQ(ReadBytes(p), searchOnly ? big : QByteArray("cd ").repeated(200000));
  }
}

// Besides the bytes, the modification time and the folder listing show the file was not rewritten
// and no temporary file was left behind.
TEST_F(ProcessFileTest, SearchOnlyNeverWrites) {
  const QByteArray bytes = "\xEF\xBB\xBF"
                           "ab ab ab\r\n";
  const QString p = make("a.htm", bytes);
  const QDateTime before = QFileInfo(p).lastModified();
  const FileProcessResult r = ProcessFile(p, SearchAll("ab"));
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.matches, 3);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(ReadBytes(p), bytes);
  EXPECT_EQ(QFileInfo(p).lastModified(), before);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"a.htm"});
}

// A missing path and a folder with a file-like name both fail as Read; the missing file also
// carries a message.
TEST_F(ProcessFileTest, UnreadableFileIsReported) {
  const FileProcessResult missing = ProcessFile(path("missing.htm"), SearchAll("ab"));
  EXPECT_EQ(missing.failure, FileFailure::Read);
  EXPECT_FALSE(missing.error.isEmpty());

  QDir(dir_.path()).mkdir("folder.htm");
  EXPECT_EQ(ProcessFile(path("folder.htm"), SearchAll("ab")).failure, FileFailure::Read);
}

TEST_F(ProcessFileTest, FailedWriteLeavesFileAsItWas) {
  // No temporary file can be made beside a file whose name is already as long as names may be,
  // which fails the write even for a privileged user.
  const QString name = QString(250, u'n') + ".htm";
  const QByteArray bytes = "ab ab\r\n";
  const QString p = make(name, bytes);
  ASSERT_EQ(ReadBytes(p), bytes);
  const FileProcessResult r = ProcessFile(p, Replace("ab", "x", true));
  EXPECT_EQ(r.failure, FileFailure::Write);
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_FALSE(r.written);
  EXPECT_EQ(ReadBytes(p), bytes);
}

// A character the file's code page lacks never becomes '?': markup gets a reference, plain text
// is refused.
TEST_F(ProcessFileTest, ReplacementTheAnsiCodePageCannotHold) {
  // The Omega replacement has no byte in the file's single-byte code page: in .htm it becomes a
  // hexadecimal character reference, in .css a CSS escape ending in a space, and the .txt file is
  // refused as Unencodable and left unchanged.
  struct Case {
    const char* name;
    FileFailure failure;
    QByteArray after;
  };
  const Case cases[] = {
      {"ansi.htm", FileFailure::None, "<p>\xE4 &#x3A9;</p>"},
      {"ansi.css", FileFailure::None, "<p>\xE4 \\3A9 </p>"},
      {"ansi.txt", FileFailure::Unencodable, "<p>\xE4 ab</p>"},
  };
  for (const Case& c : cases) {
    const QString p = make(c.name, "<p>\xE4 ab</p>");
    const FileProcessResult r = ProcessFile(p, Replace("ab", QString::fromUtf8("\xCE\xA9"), true)); // Omega
    EXPECT_EQ(r.failure, c.failure) << c.name;
    EXPECT_EQ(ReadBytes(p), c.after) << c.name;
  }
}

// Files that must not be read or written are skipped, and the run goes on with the next one.
TEST_F(ProcessFileTest, PipesAndUndecodableFilesAreSkipped) {
  const QString fifo = path("pipe.htm");
  // Creates a named pipe; opening it for reading could wait for a writer, so ProcessFile has to
  // refuse it as NotRegular, which counts as skipped.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const FileProcessResult pipe = ProcessFile(fifo, Replace("ab", "x", true)); // returns, no reader wait
  EXPECT_EQ(pipe.failure, FileFailure::NotRegular);
  EXPECT_TRUE(pipe.skipped());

  // A UTF-8 mark followed by the invalid bytes FF FE, and a UTF-16 mark with 7 bytes, leaving one
  // byte without its pair.
  const QList<QByteArray> undecodable = {QByteArray("\xEF\xBB\xBF"
                                                    "ab \xFF\xFE ab"),
                                         QByteArray("\xFF\xFE"
                                                    "a\0b\0 ",
                                                    7)};
  // Replacing is refused and the bytes stay, while a plain search of the same file still succeeds.
  for (const QByteArray& bytes : undecodable) {
    const QString p = make("bad.htm", bytes);
    const FileProcessResult r = ProcessFile(p, Replace("ab", "x", true));
    EXPECT_EQ(r.failure, FileFailure::Undecodable);
    EXPECT_TRUE(r.skipped());
    EXPECT_FALSE(r.written);
    EXPECT_EQ(ReadBytes(p), bytes);
    // Searching alone is harmless and still counts.
    EXPECT_TRUE(ProcessFile(p, SearchAll("ab")).ok());
  }
}

} // namespace

namespace {

using test::Reports;

// A text of about a megabyte with matches all through it, some of them directly after another.
QString LongText() {
  // Lines are added until the text reaches 1 MiB; each line has separate matches in both cases and
  // "abab", where the second "ab" is skipped.
  QString text;
  for (int i = 0; text.size() < 1024 * 1024; ++i)
    text += QStringLiteral("<p>Line %1 with ab and AB, abab, a word ab.</p>\r\n").arg(i);
  return text;
}

} // namespace

// Watched, the search gives what it gives without a watcher; it reports now and then on the way
// through a long text, in order, and at its end.
TEST(MultiSearchProgress, WatchedRunGivesTheSameResultAndReportsOnTheWay) {
  const QString text = LongText();
  for (const MultiSearchOptions& options :
       {SearchAll("ab"), Replace("ab", "xyz", true), Replace("ab", "", false)}) {
    // As the checks below read it, each seen entry pairs the position reached with the total
    // length.
    Reports reports;
    const std::optional<TextProcessResult> watched = ProcessText(text, options, reports.callback());
    const TextProcessResult plain = ProcessText(text, options);
    ASSERT_TRUE(watched.has_value());
    EXPECT_EQ(watched->matches, plain.matches);
    EXPECT_EQ(watched->text, plain.text);
    // The progress order is only checked for runs over all matches.
    if (!options.all) continue;
    // At least three reports, each with the text's length as total, positions strictly rising, and
    // the last one at the very end.
    ASSERT_GE(reports.seen.size(), 3);
    for (qsizetype i = 0; i < reports.seen.size(); ++i) {
      EXPECT_EQ(reports.seen[i].second, text.size());
      if (i > 0) EXPECT_GT(reports.seen[i].first, reports.seen[i - 1].first);
    }
    EXPECT_EQ(reports.seen.last().first, text.size());
  }
}

TEST(MultiSearchProgress, StoppedRunGivesNoResult) {
  const QString text = LongText();
  // The callback answers false on the first or second report; the run then gives no result and
  // reports nothing more.
  for (const qint64 stopAt : {1, 2}) {
    Reports reports;
    reports.stopAt = stopAt;
    EXPECT_FALSE(ProcessText(text, Replace("ab", "x", true), reports.callback()).has_value());
    EXPECT_EQ(reports.seen.size(), stopAt);
  }
}

// A file whose run is stopped is not written, however far the run came; one that is watched to
// the end is written as without a watcher.
TEST_F(ProcessFileTest, StoppedRunLeavesTheFileAsItWas) {
  // The long text as UTF-8 with a byte order mark.
  const QByteArray bytes = "\xEF\xBB\xBF" + LongText().toUtf8();
  Reports all;
  // A full run of the text learns how many reports it makes, so the second stop below falls on the
  // last report, when all replacing is already done.
  ASSERT_TRUE(ProcessText(LongText(), Replace("ab", "x", true), all.callback()).has_value());
  // The first report and the last, at the end of the text, when everything is replaced.
  for (const qint64 stopAt : {qint64(1), qint64(all.seen.size())}) {
    const QString p = make("long.htm", bytes);
    Reports reports;
    reports.stopAt = stopAt;
    const FileProcessResult r = ProcessFile(p, Replace("ab", "x", true), reports.callback());
    // Cancelled is neither a success nor a skip, and the file keeps its bytes even when stopped at
    // the last report.
    EXPECT_EQ(r.failure, FileFailure::Cancelled);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(r.skipped());
    EXPECT_EQ(ReadBytes(p), bytes);
  }
  // Two copies of the same file, one run with a watcher to the end and one without, must end with
  // the same new bytes.
  const QString watched = make("watched.htm", bytes);
  const QString plain = make("plain.htm", bytes);
  Reports reports;
  const FileProcessResult w = ProcessFile(watched, Replace("ab", "x", true), reports.callback());
  const FileProcessResult p = ProcessFile(plain, Replace("ab", "x", true));
  EXPECT_TRUE(w.ok());
  EXPECT_TRUE(w.written);
  EXPECT_EQ(w.matches, p.matches);
  EXPECT_EQ(ReadBytes(watched), ReadBytes(plain));
  EXPECT_NE(ReadBytes(watched), bytes);
}

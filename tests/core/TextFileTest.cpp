/*
 * Tests the text file layer. DecodeText finds the encoding and line-break style of raw bytes;
 * EncodeText and JoinLines turn text back into bytes in a given style. ReadTextFile and
 * WriteTextFile do the same on disk, WriteFileAtomic replaces a file or leaves it as it was, and
 * CopyFileNoOverwrite makes backups without replacing anything. The rule under most tests is the
 * round trip: decoding and then encoding with what was detected must give back the same bytes.
 * Failures on disk must come with an error text and leave no stray file in the folder.
 */
#include "core/document/TextFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace tessaro;
using tessaro::test::ReadBytes;
using tessaro::test::WriteBytes;

namespace {

// Names used in parameter and failure messages.
const char* EncodingName(TextEncoding e) {
  switch (e) {
  case TextEncoding::Ansi:
    return "Ansi";
  case TextEncoding::Utf8:
    return "Utf8";
  case TextEncoding::Utf8NoBom:
    return "Utf8NoBom";
  case TextEncoding::Utf16LE:
    return "Utf16LE";
  case TextEncoding::Utf16BE:
    return "Utf16BE";
  }
  return "?";
}

const char* StyleName(LineBreakStyle s) {
  switch (s) {
  case LineBreakStyle::CrLf:
    return "CrLf";
  case LineBreakStyle::Lf:
    return "Lf";
  case LineBreakStyle::Cr:
    return "Cr";
  case LineBreakStyle::LineSeparator:
    return "LineSeparator";
  }
  return "?";
}

// Literals in this file are UTF-8, so text with umlauts goes through this.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Files in the folder other than the expected ones: leftovers of a temporary copy.
QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// ---- Round trip: every encoding x every line-break style, with and without a final break ----

struct RoundTripCase {
  TextEncoding encoding;
  LineBreakStyle style;
  bool finalBreak;
};

// gtest uses this to name each parameter case in its output.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << EncodingName(c.encoding) << "/" << StyleName(c.style) << (c.finalBreak ? "/final" : "");
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
  // Characters every encoding under test can carry, including the ANSI code page windows-1252.
  QString SampleText() const {
    const QString lines = U("<p>Grüße, Ä ö € x</p>\n\n<b>zweite Zeile</b>\nletzte ß");
    return JoinLines(lines + (GetParam().finalBreak ? "\n" : ""), GetParam().style);
  }
};

// Encoding, style and text must all be detected as they were written, and encoding the decoded
// text again must reproduce the bytes exactly.
TEST_P(RoundTrip, DecodeThenEncodeGivesTheSameBytes) {
  const RoundTripCase& c = GetParam();
  const QString text = SampleText();
  const QByteArray bytes = EncodeText(text, c.encoding);

  const DecodedText decoded = DecodeText(bytes);
  EXPECT_EQ(decoded.encoding, c.encoding);
  EXPECT_EQ(decoded.lineBreak, c.style);
  EXPECT_EQ(decoded.text, text);
  EXPECT_EQ(EncodeText(JoinLines(decoded.text, decoded.lineBreak), decoded.encoding), bytes);
}

TEST_P(RoundTrip, ReadAndWriteBackOnDiskKeepsTheBytes) {
  const RoundTripCase& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath("page.htm");
  const QByteArray bytes = EncodeText(SampleText(), c.encoding);
  ASSERT_TRUE(WriteBytes(path, bytes));

  QString error;
  const auto read = ReadTextFile(path, &error);
  ASSERT_TRUE(read) << error.toStdString();
  // The file is written back with exactly what ReadTextFile detected.
  ASSERT_TRUE(WriteTextFile(path, read->text, read->encoding, read->lineBreak, &error))
      << error.toStdString();
  EXPECT_EQ(ReadBytes(path), bytes);
}

// 5 encodings by 4 styles by 2 endings, less the 2 ANSI line-separator cases, gives 38 cases.
std::vector<RoundTripCase> AllRoundTripCases() {
  std::vector<RoundTripCase> cases;
  for (auto e : {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf8NoBom, TextEncoding::Utf16LE,
                 TextEncoding::Utf16BE})
    for (auto s :
         {LineBreakStyle::CrLf, LineBreakStyle::Lf, LineBreakStyle::Cr, LineBreakStyle::LineSeparator})
      for (bool finalBreak : {false, true}) {
        // No ANSI code page has U+2028, so an ANSI file cannot carry that style.
        if (e == TextEncoding::Ansi && s == LineBreakStyle::LineSeparator) continue;
        cases.push_back({e, s, finalBreak});
      }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllEncodingsAndStyles, RoundTrip, ::testing::ValuesIn(AllRoundTripCases()));

// ---- Encoding detection ----

struct DetectCase {
  const char* name;
  QByteArray bytes;
  TextEncoding encoding;
  QString text;
};

void PrintTo(const DetectCase& c, std::ostream* os) {
  *os << c.name;
}

class Detection : public ::testing::TestWithParam<DetectCase> {};

// Each case checks the detected encoding and the decoded text.
TEST_P(Detection, FindsEncodingAndText) {
  const DecodedText d = DecodeText(GetParam().bytes);
  EXPECT_EQ(d.encoding, GetParam().encoding) << EncodingName(d.encoding);
  EXPECT_EQ(d.text, GetParam().text);
}

// A mark at the start decides the encoding. Bytes that are valid UTF-8 without a mark give
// Utf8NoBom, and anything invalid in UTF-8 is read as ANSI in the code page. Plain ASCII and an
// empty file stay ANSI, and only the first mark is removed, so a second one stays in the text as
// U+FEFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, Detection,
    ::testing::Values(
        DetectCase{"UTF-8 mark",
                   "\xEF\xBB\xBF"
                   "Gr\xC3\xBC\xC3\x9F"
                   "e",
                   TextEncoding::Utf8, U("Grüße")},
        DetectCase{"UTF-16 LE mark",
                   QByteArray("\xFF\xFE"
                              "a\0\xFC\0",
                              6),
                   TextEncoding::Utf16LE, U("aü")},
        DetectCase{"UTF-16 BE mark", QByteArray("\xFE\xFF\0a\0\xFC", 6), TextEncoding::Utf16BE, U("aü")},
        DetectCase{"valid UTF-8 without mark",
                   "<p>Gr\xC3\xBC\xC3\x9F"
                   "e</p>",
                   TextEncoding::Utf8NoBom, U("<p>Grüße</p>")},
        DetectCase{"Latin-1 bytes are not UTF-8",
                   "Gr\xFC\xDF"
                   "e",
                   TextEncoding::Ansi, U("Grüße")},
        DetectCase{"pure ASCII stays ANSI", "<html>plain</html>", TextEncoding::Ansi, "<html>plain</html>"},
        DetectCase{"empty file is ANSI", "", TextEncoding::Ansi, ""},
        DetectCase{"overlong sequence is not UTF-8", "a\xC0\xAF", TextEncoding::Ansi, U("aÀ¯")},
        DetectCase{"encoded surrogate is not UTF-8", "\xED\xA0\x80", TextEncoding::Ansi, U("í\xC2\xA0€")},
        DetectCase{"cut-off sequence is not UTF-8", "ok \xC3", TextEncoding::Ansi, U("ok Ã")},
        DetectCase{"second mark belongs to the text",
                   "\xEF\xBB\xBF\xEF\xBB\xBF"
                   "a",
                   TextEncoding::Utf8, QString(QChar(0xFEFF)) + "a"}));

// ---- ANSI code pages ----

TEST(Ansi, GruesseInWesternCodePage) {
  // The test expects windows-1252 as the system's code page, and the encoding without a named page
  // uses it, one byte per character.
  EXPECT_EQ(SystemAnsiCodePage(), QByteArray("windows-1252"));
  EXPECT_EQ(EncodeAnsi(U("Grüße")).toHex(' '), QByteArray("47 72 fc df 65"));
  EXPECT_EQ(EncodeText(U("Grüße"), TextEncoding::Ansi).toHex(' '), QByteArray("47 72 fc df 65"));
}

TEST(Ansi, UnrepresentableCharactersBecomeQuestionMarks) {
  // A character outside the BMP is one character and gets one mark.
  EXPECT_EQ(EncodeAnsi(U("a€Ж😀z"), "windows-1252"), QByteArray("a\x80??z"));
  EXPECT_EQ(EncodeAnsi(U("a€Ж😀z"), "windows-1251"), QByteArray("a\x88\xC6?z"));
  EXPECT_EQ(EncodeAnsi(U("ก"), "windows-874"), QByteArray("\xA1"));
}

TEST(Ansi, EveryByteSurvivesReadAndWriteInEveryCodePage) {
  // Bytes a code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D in windows-1252)
  // must come back unchanged, or saving a file would silently change it.
  QByteArray all;
  // All 256 byte values must decode without U+FFFD and encode back to the same bytes in every code
  // page.
  for (int b = 0; b < 256; ++b)
    all.append(char(b));
  for (const char* page : {"windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
                           "windows-1255", "windows-1256", "windows-1257", "windows-1258", "windows-874"}) {
    const QString text = DecodeAnsi(all, page);
    EXPECT_FALSE(text.contains(QChar(0xFFFD))) << page;
    EXPECT_EQ(EncodeAnsi(text, page), all) << page;
  }
}

// The same on disk: a file holding the undefined bytes is read as ANSI and written back unchanged.
TEST(Ansi, UndefinedWesternBytesSurviveAFileRoundTrip) {
  QTemporaryDir dir;
  const QString path = dir.filePath("odd.txt");
  const QByteArray bytes("a\x81 b\x8D c\x8F d\x90 e\x9D\r\n");
  ASSERT_TRUE(WriteBytes(path, bytes));
  const auto read = ReadTextFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->encoding, TextEncoding::Ansi);
  ASSERT_TRUE(WriteTextFile(path, read->text, read->encoding, read->lineBreak));
  EXPECT_EQ(ReadBytes(path), bytes);
}

// Languages without a code page of their own, such as Japanese and AnyLanguage, fall back to
// windows-1252, and every name returned must be one QStringDecoder knows.
TEST(Ansi, CodePageFollowsTheLanguageLikeTheDesktop) {
  const struct {
    QLocale::Language language;
    const char* codePage;
  } cases[] = {{QLocale::English, "windows-1252"},    {QLocale::German, "windows-1252"},
               {QLocale::French, "windows-1252"},     {QLocale::NorwegianBokmal, "windows-1252"},
               {QLocale::Icelandic, "windows-1252"},  {QLocale::Polish, "windows-1250"},
               {QLocale::Czech, "windows-1250"},      {QLocale::Hungarian, "windows-1250"},
               {QLocale::Croatian, "windows-1250"},   {QLocale::Russian, "windows-1251"},
               {QLocale::Ukrainian, "windows-1251"},  {QLocale::Serbian, "windows-1251"},
               {QLocale::Kazakh, "windows-1251"},     {QLocale::Greek, "windows-1253"},
               {QLocale::Turkish, "windows-1254"},    {QLocale::Azerbaijani, "windows-1254"},
               {QLocale::Hebrew, "windows-1255"},     {QLocale::Arabic, "windows-1256"},
               {QLocale::Persian, "windows-1256"},    {QLocale::Urdu, "windows-1256"},
               {QLocale::Estonian, "windows-1257"},   {QLocale::Lithuanian, "windows-1257"},
               {QLocale::Vietnamese, "windows-1258"}, {QLocale::Thai, "windows-874"},
               {QLocale::Japanese, "windows-1252"},   {QLocale::AnyLanguage, "windows-1252"}};
  for (const auto& c : cases) {
    const QByteArray page = AnsiCodePageForLanguage(c.language);
    EXPECT_EQ(page, QByteArray(c.codePage)) << QLocale::languageToString(c.language).toStdString();
    EXPECT_TRUE(QStringDecoder(page.constData()).isValid()) << page.constData();
  }
}

// ---- Line breaks ----

TEST(LineBreaks, DetectionFollowsTheFirstMatchingRule) {
  // A U+2028 wins over a CR LF in the same text, a lone CR together with a lone LF gives CrLf, and
  // text without any break gives CrLf.
  const struct {
    QString text;
    LineBreakStyle style;
  } cases[] = {{"a\r\nb", LineBreakStyle::CrLf},
               {"a\nb\n", LineBreakStyle::Lf},
               {"a\rb", LineBreakStyle::Cr},
               {"a" + QString(QChar(0x2028)) + "b\r\n", LineBreakStyle::LineSeparator},
               {"a\rb\nc", LineBreakStyle::CrLf},
               {"one line", LineBreakStyle::CrLf},
               {"", LineBreakStyle::CrLf}};
  for (const auto& c : cases)
    EXPECT_EQ(DetectLineBreak(c.text), c.style) << c.text.toStdString();
}

TEST(LineBreaks, JoinLinesTurnsEveryKindOfBreakIntoTheStyle) {
  const QString ls(QChar(0x2028));
  // "\r\r\n" counts as a CR followed by a CR LF, which is two breaks and so one empty line in
  // every style.
  const QString mixed = "a\r\nb\rc\nd" + ls + "e\r\r\nf\n";
  EXPECT_EQ(JoinLines(mixed, LineBreakStyle::CrLf), "a\r\nb\r\nc\r\nd\r\ne\r\n\r\nf\r\n");
  EXPECT_EQ(JoinLines(mixed, LineBreakStyle::Lf), "a\nb\nc\nd\ne\n\nf\n");
  EXPECT_EQ(JoinLines(mixed, LineBreakStyle::Cr), "a\rb\rc\rd\re\r\rf\r");
  EXPECT_EQ(JoinLines(mixed, LineBreakStyle::LineSeparator),
            "a" + ls + "b" + ls + "c" + ls + "d" + ls + "e" + ls + ls + "f" + ls);
  // A CR at the very end is one break.
  EXPECT_EQ(JoinLines("ends with CR\r", LineBreakStyle::Lf), "ends with CR\n");
  EXPECT_EQ(JoinLines("", LineBreakStyle::CrLf), "");
}

// ---- Reading and writing files ----

TEST(ReadTextFile, ReportsMissingFilesAndFolders) {
  QTemporaryDir dir;
  QString error;
  // A missing file and a folder both fail, each with an error text.
  EXPECT_FALSE(ReadTextFile(dir.filePath("missing.htm"), &error));
  EXPECT_FALSE(error.isEmpty());
  error.clear();
  EXPECT_FALSE(ReadTextFile(dir.path(), &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(ReadTextFile, ShowsUmlautsOfUtf8WithoutMark) {
  QTemporaryDir dir;
  const QString path = dir.filePath("page.htm");
  ASSERT_TRUE(WriteBytes(path, "<p>T\xC3\xBC"
                               "r</p>\n"));
  const auto read = ReadTextFile(path);
  ASSERT_TRUE(read);
  // Valid UTF-8 without a mark is read as Utf8NoBom, and LF as the style.
  EXPECT_EQ(read->encoding, TextEncoding::Utf8NoBom);
  EXPECT_EQ(read->lineBreak, LineBreakStyle::Lf);
  EXPECT_EQ(read->text, U("<p>Tür</p>\n"));
  // Written back without a mark.
  ASSERT_TRUE(WriteTextFile(path, read->text + U("ä"), read->encoding, read->lineBreak));
  // The written bytes have no mark, and the added ä is written in UTF-8.
  EXPECT_EQ(ReadBytes(path), QByteArray("<p>T\xC3\xBC"
                                        "r</p>\n\xC3\xA4"));
}

class AtomicWrite : public ::testing::Test {
protected:
  QTemporaryDir dir;
  const QByteArray oldBytes = "old contents\r\n";
  QString target() const { return dir.filePath("page.htm"); }
  // Each test starts with page.htm holding oldBytes.
  void SetUp() override { ASSERT_TRUE(WriteBytes(target(), oldBytes)); }
  // The old file is untouched and no temporary file is left beside it.
  void ExpectUntouched() {
    // Both the old contents and the folder listing must be unchanged.
    EXPECT_EQ(ReadBytes(target()), oldBytes);
    EXPECT_EQ(FilesIn(dir.path()), QStringList{"page.htm"});
  }
};

TEST_F(AtomicWrite, ReplacesTheFileWithoutLeftovers) {
  ASSERT_TRUE(WriteFileAtomic(target(), "new"));
  EXPECT_EQ(ReadBytes(target()), QByteArray("new"));
  EXPECT_EQ(FilesIn(dir.path()), QStringList{"page.htm"});
}

TEST_F(AtomicWrite, MissingFolderFailsWithText) {
  QString error;
  // The missing folders are not created along the way.
  EXPECT_FALSE(WriteFileAtomic(dir.filePath("no/such/page.htm"), "new", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath("no")));
  ExpectUntouched();
}

TEST_F(AtomicWrite, TargetThatIsAFolderFails) {
  const QString folder = dir.filePath("sub");
  ASSERT_TRUE(QDir().mkdir(folder));
  QString error;
  // A target that is a folder fails, and the folder is kept.
  EXPECT_FALSE(WriteTextFile(folder, "new", TextEncoding::Utf8, LineBreakStyle::CrLf, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(folder).isDir());
  ExpectUntouched();
}

#ifdef Q_OS_LINUX
// Makes the folder refuse new files. Permission bits do not stop root, so the immutable
// attribute is used where the file system has it.
bool MakeFolderReadOnly(const QString& path, bool readOnly) {
  // Permission bits go first; the immutable flag below is what stops root.
  QFile::setPermissions(path, readOnly ? QFile::ReadOwner | QFile::ExeOwner
                                       : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  // For a user other than root the permission bits are enough, so a failed flag change still
  // counts as success there. For root it must succeed, or the test is skipped.
  return ok || geteuid() != 0;
}

TEST_F(AtomicWrite, ReadOnlyFolderKeepsTheOldFile) {
  if (!MakeFolderReadOnly(dir.path(), true)) {
    // The folder is made writable again before skipping, so it can be removed.
    MakeFolderReadOnly(dir.path(), false);
    GTEST_SKIP() << "cannot make a folder read-only for this user on this file system";
  }
  QString error;
  const bool written = WriteFileAtomic(target(), "new contents", &error);
  // Restored before the expectations so the temporary folder can be cleaned up whatever they find.
  MakeFolderReadOnly(dir.path(), false);
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.isEmpty());
  ExpectUntouched();
}

TEST_F(AtomicWrite, FailedWriteOfContentsKeepsTheOldFile) {
  // A file size limit makes the write fail half-way, as a full disk would.
  rlimit old{};
  // A file size limit of 4096 bytes makes a 64 KiB write fail part way. SIGXFSZ is ignored so the
  // write returns an error instead of the process being ended by the signal.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  QString error;
  const bool written = WriteFileAtomic(target(), QByteArray(64 * 1024, 'x'), &error);
  // Limit and handler are restored before checking, so later tests run without them.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.isEmpty());
  ExpectUntouched();
}
#endif

// ---- Backups ----

TEST(BackupPath, ReplacesOrAppendsTheExtension) {
  // Only the last extension is replaced by .BAK, and it is appended when there is none. A dot in a
  // folder name is no extension, and an existing .bak comes back as .BAK.
  const struct {
    const char* path;
    const char* backup;
  } cases[] = {{"a/page.htm", "a/page.BAK"},    {"a/page", "a/page.BAK"},  {"a.b/page", "a.b/page.BAK"},
               {"/x/y.tar.gz", "/x/y.tar.BAK"}, {"page.HTML", "page.BAK"}, {"a/page.bak", "a/page.BAK"}};
  for (const auto& c : cases)
    EXPECT_EQ(BackupPath(c.path), QString(c.backup)) << c.path;
}

class CopyNoOverwrite : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString from() const { return dir.filePath("page.htm"); }
  QString to() const { return dir.filePath("page.BAK"); }
  // Each test starts with page.htm as the source, and page.BAK as the target is not yet there.
  void SetUp() override { ASSERT_TRUE(WriteBytes(from(), "original\r\n")); }
};

TEST_F(CopyNoOverwrite, CopiesWithoutLeftovers) {
  QString error;
  ASSERT_TRUE(CopyFileNoOverwrite(from(), to(), &error)) << error.toStdString();
  EXPECT_EQ(ReadBytes(to()), QByteArray("original\r\n"));
  // The backup matches the source and no temporary file is left.
  EXPECT_EQ(FilesIn(dir.path()), (QStringList{"page.BAK", "page.htm"}));
}

TEST_F(CopyNoOverwrite, NeverReplacesAnExistingFile) {
  // A backup already there must keep its contents.
  ASSERT_TRUE(WriteBytes(to(), "first backup"));
  QString error;
  EXPECT_FALSE(CopyFileNoOverwrite(from(), to(), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadBytes(to()), QByteArray("first backup"));
  EXPECT_EQ(FilesIn(dir.path()), (QStringList{"page.BAK", "page.htm"}));
}

TEST_F(CopyNoOverwrite, NeverReplacesADanglingLink) {
  // The link points to a file that does not exist; the copy must neither replace the link nor
  // create the file it points to.
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), to()));
  EXPECT_FALSE(CopyFileNoOverwrite(from(), to()));
  EXPECT_TRUE(QFileInfo(to()).isSymLink());
  EXPECT_FALSE(QFile::exists(dir.filePath("nowhere")));
}

#ifdef Q_OS_LINUX
TEST_F(CopyNoOverwrite, AFullDiskGivesTheSystemsReasonAndLeavesNothing) {
  // 8 KiB is twice the 4096-byte limit set below, so the copy fails part way.
  ASSERT_TRUE(WriteBytes(from(), QByteArray(8 * 1024, 'x')));
  // A file size limit makes the copy fail half-way, as a full disk would.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  QString error;
  const bool copied = CopyFileNoOverwrite(from(), to(), &error);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(copied);
  // The error is the system's text for EFBIG, the code a write beyond the file size limit fails
  // with, and the partial copy is removed.
  EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
  EXPECT_EQ(FilesIn(dir.path()), QStringList{"page.htm"});
}
#endif

TEST_F(CopyNoOverwrite, MissingSourceOrFolderFailsWithoutTrace) {
  QString error;
  // A missing source leaves no trace in the folder, and a missing target folder fails with an
  // error text.
  EXPECT_FALSE(CopyFileNoOverwrite(dir.filePath("missing.htm"), to(), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(FilesIn(dir.path()), QStringList{"page.htm"});
  error.clear();
  EXPECT_FALSE(CopyFileNoOverwrite(from(), dir.filePath("no/page.BAK"), &error));
  EXPECT_FALSE(error.isEmpty());
}

} // namespace

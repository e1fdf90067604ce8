/*
 * Tests the settings file. ComposeSettingsText lays SettingsValues out as CRLF-ended lines in
 * fixed places, and ComposeSettingsFile enciphers that text with a key set at build time.
 * ParseSettingsText and ParseSettingsFile read it back over a set of current values, keeping a
 * value whenever its line is empty or unusable. SettingsWithoutFile gives the values used when no
 * file exists, and UpdateSettingsText/UpdateSettingsFile rewrite only the language and window
 * lines at shutdown. ReadSettingsFile and WriteSettingsFile add the disk and report a
 * SettingsFileState, while the environment's screen size bounds the window.
 */
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsCipher.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <functional>

#include <QFileInfo>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaro;

namespace {

// Describes an English system with a 1920 by 1080 screen, which most reads use.
const SettingsEnvironment English{QStringLiteral("English"), QSize(1920, 1080)};

// Builds bytes from their numeric values. Values above 127 become negative chars but keep their
// bit pattern.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray bytes;
  for (int v : values)
    bytes += static_cast<char>(v);
  return bytes;
}

// A plain settings text with the given lines set and every other line up to the last one empty.
QString PlainText(const QMap<int, QString>& lines) {
  QStringList all;
  // Fills every index from 0 to the highest key, with missing keys as empty lines. An empty map
  // gives an empty text, not a lone CRLF.
  const int last = lines.isEmpty() ? -1 : lines.lastKey();
  for (int i = 0; i <= last; ++i)
    all += lines.value(i);
  return all.isEmpty() ? QString() : all.join("\r\n") + "\r\n";
}

// Values that differ from every default, to see which ones reading keeps.
SettingsValues Current() {
  SettingsValues v;
  v.FontSize = 11;
  v.KeywordColor = 1;
  v.IdentifierColor = 2;
  v.ValueColor = 3;
  v.CommentColor = 4;
  v.EntityColor = 5;
  v.WindowHeight = 607;
  v.WindowWidth = 984;
  v.FtpUser = "old user";
  v.FtpServer = "old.example";
  v.ExternalBrowser = "/usr/bin/old-browser";
  v.FtpClient = "old-client";
  return v;
}

SettingsValues Sample() {
  // Values for a round trip. The password holds ';' and a non-ASCII letter to show a value is not
  // split into fields, and UnusedLines fill the three lines after the colours.
  SettingsValues v;
  v.FontName = "DejaVu Sans Mono";
  v.FontSize = 12;
  v.LineNumbers = false;
  v.FtpUser = "anna";
  v.FtpPassword = "s3cr;t Passwört";
  v.FtpServer = "ftp://ftp.example.org";
  v.FtpLoginMode = "UserLogin";
  v.DefaultCharset = "Windows-1251";
  v.ExternalBrowser = "/usr/bin/firefox";
  v.KeywordColor = 128;
  v.IdentifierColor = 8388608;
  v.ValueColor = 32768;
  v.CommentColor = 8421504;
  v.EntityColor = 255;
  v.UnusedLines = {"twelve", "", "fourteen"};
  v.LanguageFlag = 1;
  v.WindowHeight = 700;
  v.WindowWidth = 1000;
  v.FtpClient = "/usr/bin/filezilla";
  v.CheckUpdatesAtStart = false;
  return v;
}

} // namespace

TEST(SettingsCipher, KeyComesFromTheBuild) {
  // Compares against the build macro itself, so the test does not depend on the key's value.
  EXPECT_EQ(SettingsKey(), QByteArray(TESSARO_SETTINGS_KEY));
}

// Enciphering adds to byte i the key byte at position i modulo the key length, modulo 256. The
// fifth byte 'e' (101) uses 'q' again: 101 + 113 = 214.
TEST(SettingsCipher, ShiftsEachByteByTheKeyInTurn) {
  // 'q' 'o' 'm' 'u' = 113 111 109 117, then again from 'q'.
  EXPECT_EQ(EncipherSettings("abcde", "qomu"), Bytes({210, 209, 208, 217, 214}));
  // Sums above 255 wrap; 143 + 113 = 256 gives the byte 0.
  EXPECT_EQ(EncipherSettings(Bytes({0x8F, 0xFF, 0x00}), "qomu"), Bytes({0x00, 0x6E, 0x6D}));
  // Deciphering subtracts the same key bytes modulo 256, so 0x00 - 113 wraps back to 0x8F.
  EXPECT_EQ(DecipherSettings(Bytes({0x00, 0x6E, 0x6D}), "qomu"), Bytes({0x8F, 0xFF, 0x00}));
}

TEST(SettingsCipher, RoundTripOverEveryByteAndKeyPosition) {
  // Four passes run over all 256 byte values, including the single-byte key "k". The cipher must
  // contain a zero byte, and the same key must restore every byte.
  QByteArray all;
  for (int repeat = 0; repeat < 4; ++repeat)
    for (int b = 0; b < 256; ++b)
      all += static_cast<char>(b);
  for (const QByteArray& key : {QByteArray("qomu"), QByteArray("k"), SettingsKey()}) {
    const QByteArray cipher = EncipherSettings(all, key);
    EXPECT_TRUE(cipher.contains('\0'));
    EXPECT_EQ(DecipherSettings(cipher, key), all);
  }
  // A different key does not give the plain text back.
  EXPECT_NE(DecipherSettings(EncipherSettings("FtpUser", "qomu"), "other"), "FtpUser");
}

TEST(SettingsCipher, TellsCipherFromPlainText) {
  // A plain text in the stored layout, with blank lines written as single spaces.
  const QByteArray plain = "Courier New\r\n10\r\ntrue\r\nanna\r\n\r\nftp.example.org\r\nUserLogin\r\n"
                           "ISO-8859-1\r\n\r\n128\r\n8388608\r\n32768;8421504;255\r\n \r\n \r\n \r\n0\r\n"
                           "600;900\r\nexplorer.exe\r\ntrue\r\n";
  struct Case {
    const char* name;
    QByteArray bytes;
    bool enciphered;
  };
  // Empty input counts as plain, and so do settings lines with umlauts. Enciphered blank lines and
  // a few bare control bytes are still recognised as cipher.
  const Case cases[] = {
      {"empty", "", false},
      {"plain settings", plain, false},
      {"plain with umlauts", "Müller\r\nPasswört\r\n", false},
      {"enciphered settings", EncipherSettings(plain, SettingsKey()), true},
      {"enciphered blank lines", EncipherSettings(" \r\n \r\n \r\n", SettingsKey()), true},
      {"only control bytes", Bytes({1, 2, 3, 200}), true},
      // The marker is neutral: it neither makes text plain nor cipher.
      {"marker around cipher bytes", "QZX" + Bytes({200, 201, 202, 203}) + "qzx", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LooksEnciphered(c.bytes), c.enciphered) << c.name;
}

TEST(SettingsFile, GetSettingsField) {
  struct Case {
    const char* line;
    int index;
    const char* field;
  };
  const Case cases[] = {
      {"12;3", 0, "12"},         {"12;3", 1, "3"}, {"12;3", 2, ""},
      {" 600 ; 900 ", 1, "900"}, {"x", 0, "x"},    {"32768;;255", 1, ""},
      {"32768;;255", 2, "255"},  {"", 0, ""},      {"12;3", -1, ""},
  };
  // Fields are split at ';' and trimmed. A negative index, or one past the last field, gives an
  // empty field, and so does an empty field between two semicolons.
  for (const Case& c : cases)
    EXPECT_EQ(GetSettingsField(c.line, c.index), c.field) << c.line << " #" << c.index;
}

TEST(SettingsFile, ComposeAndParseRoundTrip) {
  const SettingsValues sample = Sample();
  // The composed text has exactly SettingsLineCount lines.
  EXPECT_EQ(SplitSettingsLines(ComposeSettingsText(sample)).size(), SettingsLineCount);
  // Reading over default values with an English system returns the sample, both from the text and
  // from the enciphered file.
  EXPECT_EQ(ParseSettingsText(ComposeSettingsText(sample), SettingsValues(), English), sample);
  EXPECT_EQ(ParseSettingsFile(ComposeSettingsFile(sample), SettingsValues(), English), sample);
  EXPECT_TRUE(LooksEnciphered(ComposeSettingsFile(sample)));
}

TEST(SettingsFile, ComposedLinesInTheirPlaces) {
  const QStringList lines = SplitSettingsLines(ComposeSettingsText(Sample()));
  // Booleans are written as false or true and the login mode as it is. The colours are joined by
  // ';', the window is written height first, and the update check is the last line.
  EXPECT_EQ(lines[2], "false");
  EXPECT_EQ(lines[6], "UserLogin");
  EXPECT_EQ(lines[11], "32768;8421504;255");
  EXPECT_EQ(lines[15], "1");
  EXPECT_EQ(lines[16], "700;1000");
  EXPECT_EQ(lines[18], "false");
  EXPECT_TRUE(ComposeSettingsText(Sample()).endsWith("false\r\n"));
}

TEST(SettingsFile, LineBreakInAValueCannotShiftLaterLines) {
  SettingsValues v = Sample();
  v.FtpPassword = "two\r\nlines";
  const SettingsValues read = ParseSettingsText(ComposeSettingsText(v), SettingsValues(), English);
  // Line breaks are dropped from a value when it is composed. The server on a later line and the
  // update check on the last line therefore still read back in place.
  EXPECT_EQ(read.FtpPassword, "twolines");
  EXPECT_EQ(read.FtpServer, v.FtpServer);
  EXPECT_EQ(read.CheckUpdatesAtStart, false);
}

TEST(SettingsFile, WithoutFileTheDefaultsApply) {
  const SettingsValues current = Current();
  // Without a file, the FTP fields, login mode and charset fall back to defaults. Window, font
  // size, browser and client keep the current values, and the language comes from the environment,
  // where English gives 1.
  const SettingsValues v = SettingsWithoutFile(current, English);
  EXPECT_EQ(v.FtpUser, "");
  EXPECT_EQ(v.FtpServer, "");
  EXPECT_EQ(v.FtpLoginMode, "Anonymous");
  EXPECT_EQ(v.DefaultCharset, "ISO-8859-1");
  EXPECT_EQ(v.ExternalBrowser, current.ExternalBrowser);
  EXPECT_EQ(v.FtpClient, current.FtpClient);
  EXPECT_EQ(v.FontSize, current.FontSize);
  EXPECT_EQ(v.WindowHeight, current.WindowHeight);
  EXPECT_TRUE(v.CheckUpdatesAtStart);
  EXPECT_EQ(v.LanguageFlag, 1);
}

TEST(SettingsFile, LanguageFollowsTheSystemWhenLine15IsEmpty) {
  struct Case {
    const char* systemLanguage;
    const char* line15;
    int flag;
  };
  const Case cases[] = {
      {"Deutsch", "", 0},  {"deutsch (Schweiz)", "", 0}, {"English", "", 1},  {"français", "", 1},
      {"English", "0", 0}, {"Deutsch", "1", 1},          {"Deutsch", "x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.systemLanguage) + " / " + c.line15);
    const SettingsEnvironment environment{c.systemLanguage, QSize(1920, 1080)};
    EXPECT_EQ(ParseSettingsText(PlainText({{15, c.line15}}), SettingsValues(), environment).LanguageFlag,
              c.flag);
    // SettingsWithoutFile picks the language from the system in the same way.
    if (!*c.line15) EXPECT_EQ(SettingsWithoutFile(SettingsValues(), environment).LanguageFlag, c.flag);
  }
}

TEST(SettingsFile, LineRules) {
  using Check = std::function<void(const SettingsValues&)>;
  const SettingsValues current = Current();
  struct Case {
    const char* name;
    QMap<int, QString> lines;
    Check check;
  };
  const Case cases[] = {
      {"ten lines: later lines count as empty",
       {{0, "Courier New"}, {6, "UserLogin"}, {9, "255"}},
       [&](const SettingsValues& v) {
         EXPECT_EQ(v.FtpLoginMode, "UserLogin");
         EXPECT_EQ(v.DefaultCharset, "ISO-8859-1");
         EXPECT_EQ(v.FtpClient, "explorer.exe");
         EXPECT_TRUE(v.CheckUpdatesAtStart);
         EXPECT_TRUE(v.LineNumbers);
         EXPECT_EQ(v.ExternalBrowser, "");
         EXPECT_EQ(v.FtpUser, "");
         EXPECT_EQ(v.KeywordColor, 255);
         EXPECT_EQ(v.ValueColor, current.ValueColor);
         EXPECT_EQ(v.WindowHeight, current.WindowHeight);
       }},
      {"window larger than the screen",
       {{16, "5000;5000"}},
       [](const SettingsValues& v) {
         // Each side is reduced to the screen less 50: 1080 - 50 = 1030 and 1920 - 50 = 1870.
         EXPECT_EQ(v.WindowHeight, 1030);
         EXPECT_EQ(v.WindowWidth, 1870);
       }},
      {"window exactly screen-sized is reduced too",
       {{16, "1080;1920"}},
       [](const SettingsValues& v) {
         // A size equal to the screen is reduced to the same values.
         EXPECT_EQ(v.WindowHeight, 1030);
         EXPECT_EQ(v.WindowWidth, 1870);
       }},
      {"window height not a number leaves both",
       {{16, "high;700"}},
       [&](const SettingsValues& v) {
         // Height comes first in the line. When it is not a number, the width is not applied
         // either.
         EXPECT_EQ(v.WindowHeight, current.WindowHeight);
         EXPECT_EQ(v.WindowWidth, current.WindowWidth);
       }},
      {"window width not a number leaves the width",
       {{16, "500;wide"}},
       [&](const SettingsValues& v) {
         // A valid height is taken even when the width is not a number.
         EXPECT_EQ(v.WindowHeight, 500);
         EXPECT_EQ(v.WindowWidth, current.WindowWidth);
       }},
      {"three colours",
       {{11, "32768;8421504;255"}},
       [](const SettingsValues& v) {
         EXPECT_EQ(v.ValueColor, 32768);
         EXPECT_EQ(v.CommentColor, 8421504);
         EXPECT_EQ(v.EntityColor, 255);
       }},
      {"empty colour field ends the group",
       {{11, "32768;;255"}},
       [&](const SettingsValues& v) {
         // Colours are read in the order keyword, identifier, value, comment, entity. The first
         // empty field stops reading, so the later colours keep their current values.
         EXPECT_EQ(v.ValueColor, 32768);
         EXPECT_EQ(v.CommentColor, current.CommentColor);
         EXPECT_EQ(v.EntityColor, current.EntityColor);
       }},
      {"keyword colour not a number ends the group",
       {{9, "red"}, {10, "77"}, {11, "1;2;3"}},
       [&](const SettingsValues& v) {
         // A keyword line that is not a number stops the whole group, so even the valid identifier
         // and colour lines are ignored.
         EXPECT_EQ(v.KeywordColor, current.KeywordColor);
         EXPECT_EQ(v.IdentifierColor, current.IdentifierColor);
         EXPECT_EQ(v.ValueColor, current.ValueColor);
       }},
      {"empty keyword line is skipped, not the end of the group",
       {{9, " "}, {10, "77"}, {11, "7;8;9"}},
       [&](const SettingsValues& v) {
         EXPECT_EQ(v.KeywordColor, current.KeywordColor);
         // A blank keyword line is skipped and reading goes on with the identifier line.
         EXPECT_EQ(v.IdentifierColor, 77);
         EXPECT_EQ(v.EntityColor, 9);
       }},
      {"line numbers hidden only by exactly false",
       {{2, "False"}},
       [](const SettingsValues& v) { EXPECT_TRUE(v.LineNumbers); }},
      {"line numbers off", {{2, "false"}}, [](const SettingsValues& v) { EXPECT_FALSE(v.LineNumbers); }},
      {"update check off only by exactly false",
       {{18, "FALSE"}},
       [](const SettingsValues& v) { EXPECT_TRUE(v.CheckUpdatesAtStart); }},
      {"update check off",
       {{18, "false"}},
       [](const SettingsValues& v) { EXPECT_FALSE(v.CheckUpdatesAtStart); }},
      {"update check true",
       {{18, "true"}},
       [](const SettingsValues& v) { EXPECT_TRUE(v.CheckUpdatesAtStart); }},
      {"font size not a number is ignored",
       {{1, "big"}},
       [&](const SettingsValues& v) { EXPECT_EQ(v.FontSize, current.FontSize); }},
      {"font size zero is ignored",
       {{1, "0"}},
       [&](const SettingsValues& v) { EXPECT_EQ(v.FontSize, current.FontSize); }},
      {"font size", {{1, " 14 "}}, [](const SettingsValues& v) { EXPECT_EQ(v.FontSize, 14); }},
      {"blank padding lines are no values",
       {{3, " "}, {5, " "}, {6, " "}, {7, " "}, {8, " "}, {17, " "}},
       [](const SettingsValues& v) {
         // A line of one space counts as empty: user, server and browser become empty, and charset
         // and client take their defaults. Only the login mode keeps the space.
         EXPECT_EQ(v.FtpUser, "");
         EXPECT_EQ(v.FtpServer, "");
         EXPECT_EQ(v.FtpLoginMode, " ") << "the line as read: a mode other than Anonymous";
         EXPECT_EQ(v.DefaultCharset, "ISO-8859-1");
         EXPECT_EQ(v.ExternalBrowser, "");
         EXPECT_EQ(v.FtpClient, "explorer.exe");
       }},
      {"ftp values as read, client trimmed",
       {{3, " anna"}, {4, "pa ss "}, {5, "ftp://h"}, {17, "  /usr/bin/filezilla  "}},
       [](const SettingsValues& v) {
         // User, password and server keep their spaces; only the client is trimmed.
         EXPECT_EQ(v.FtpUser, " anna");
         EXPECT_EQ(v.FtpPassword, "pa ss ");
         EXPECT_EQ(v.FtpServer, "ftp://h");
         EXPECT_EQ(v.FtpClient, "/usr/bin/filezilla");
       }},
      {"empty login mode stays empty, so user and password are kept",
       {{3, "anna"}, {4, "pw"}, {6, ""}, {7, "UTF-8"}},
       [](const SettingsValues& v) {
         // The login mode is taken exactly as read, even when it is empty.
         EXPECT_EQ(v.FtpLoginMode, "");
         EXPECT_EQ(v.FtpUser, "anna");
       }},
      {"login mode is not trimmed",
       {{6, " UserLogin "}},
       [](const SettingsValues& v) { EXPECT_EQ(v.FtpLoginMode, " UserLogin "); }},
      {"a no-break space is part of a value, not a blank",
       {{7, QString::fromUtf8("\u00A0UTF-8")},
        {17, QString::fromUtf8("ftp\u00A0")},
        {16, QString::fromUtf8("500;\u00A0")}},
       [&](const SettingsValues& v) {
         // A no-break space is not trimmed: it stays in the charset and in the client. A width of
         // one no-break space is not a number, so the width is kept.
         EXPECT_EQ(v.DefaultCharset, QString::fromUtf8("\u00A0UTF-8"));
         EXPECT_EQ(v.FtpClient, QString::fromUtf8("ftp\u00A0"));
         EXPECT_EQ(v.WindowWidth, current.WindowWidth);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case reads over Current, so a value that was kept shows up as one of its values.
    c.check(ParseSettingsText(PlainText(c.lines), current, English));
  }
  // Lines ended by LF alone, as an editor on this system may leave them.
  const SettingsValues lf = ParseSettingsText("Mono\n12\nfalse\nanna\n", current, English);
  // LF alone separates lines just as CRLF does.
  EXPECT_EQ(lf.FontSize, 12);
  EXPECT_FALSE(lf.LineNumbers);
  EXPECT_EQ(lf.FtpUser, "anna");
}

TEST(SettingsFile, ShutdownUpdatePadsAndSetsLanguageAndWindowSize) {
  // From an empty text, the update pads to 18 lines of one space. It writes the language flag on
  // index 15 and height;width on index 16, so QSize(984, 607) gives 607;984.
  const QStringList fromNothing = SplitSettingsLines(UpdateSettingsText("", 1, QSize(984, 607)));
  ASSERT_EQ(fromNothing.size(), 18);
  for (int i = 0; i < 18; ++i)
    if (i != 15 && i != 16) EXPECT_EQ(fromNothing[i], " ") << i;
  EXPECT_EQ(fromNothing[15], "1");
  EXPECT_EQ(fromNothing[16], "607;984");

  QMap<int, QString> ten;
  for (int i = 0; i < 10; ++i)
    ten.insert(i, QString("v%1").arg(i));
  const QStringList fromTen = SplitSettingsLines(UpdateSettingsText(PlainText(ten), 0, QSize(800, 600)));
  ASSERT_EQ(fromTen.size(), 18);
  // Existing lines are kept, and only the missing ones are padded.
  EXPECT_EQ(fromTen.mid(0, 10), QStringList(ten.values()));
  EXPECT_EQ(fromTen[17], " ");

  // A full file keeps every other line, line 18 included.
  const QString full = ComposeSettingsText(Sample());
  const QStringList updated = SplitSettingsLines(UpdateSettingsText(full, 0, QSize(1024, 768)));
  QStringList expected = SplitSettingsLines(full);
  expected[15] = "0";
  expected[16] = "768;1024";
  EXPECT_EQ(updated, expected);
}

class SettingsFileOnDisk : public ::testing::Test {
protected:
  QTemporaryDir dir;
  // The file is Htmledit.ini inside the fixture's temporary folder.
  QString path() const { return SettingsFilePath(dir.path()); }
};

TEST_F(SettingsFileOnDisk, MissingFileGivesDefaults) {
  EXPECT_TRUE(path().endsWith("/Htmledit.ini"));
  // A missing file gives what SettingsWithoutFile gives for the same current values.
  const SettingsValues v = ReadSettingsFile(path(), Current(), English);
  EXPECT_EQ(v, SettingsWithoutFile(Current(), English));
}

TEST_F(SettingsFileOnDisk, WrittenFileIsEncipheredOwnerOnlyAndReadsBack) {
  ASSERT_TRUE(test::WriteBytes(path(), "old"));
  // The file already exists with group and other read bits set, to show that writing removes them.
  ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
  QString error;
  ASSERT_TRUE(WriteSettingsFile(path(), Sample(), &error)) << error.toStdString();
  const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  // No group or other permission bit may remain.
  EXPECT_EQ(QFile::permissions(path()) & others, QFileDevice::Permissions());
  EXPECT_TRUE(QFile::permissions(path()) & QFile::ReadOwner);
  EXPECT_TRUE(LooksEnciphered(test::ReadBytes(path())));
  EXPECT_EQ(ReadSettingsFile(path(), SettingsValues(), English), Sample());
}

TEST_F(SettingsFileOnDisk, CipherByteZeroSurvivesTheFile) {
  SettingsValues v = Sample();
  // U+2018 is byte 0x91 in the ANSI code page; 0x91 + 'o' (111) = 256, so one of four in a row
  // enciphers to byte 0 whatever its position.
  v.FtpPassword = QString(4, QChar(0x2018));
  ASSERT_TRUE(ComposeSettingsFile(v).contains('\0'));
  ASSERT_TRUE(WriteSettingsFile(path(), v));
  // The bytes on disk equal the composed file, zero bytes included, and read back to the same
  // values.
  EXPECT_EQ(test::ReadBytes(path()), ComposeSettingsFile(v));
  EXPECT_EQ(ReadSettingsFile(path(), SettingsValues(), English), v);
}

TEST_F(SettingsFileOnDisk, PlainFileIsReadAndStoredEncipheredByTheNextShutdown) {
  const QByteArray plain = "Mono\r\n13\r\nfalse\r\nanna\r\npw\r\nftp.example.org\r\nUserLogin\r\n";
  ASSERT_TRUE(test::WriteBytes(path(), plain));
  const SettingsValues read = ReadSettingsFile(path(), SettingsValues(), English);
  EXPECT_EQ(read.FontSize, 13);
  EXPECT_FALSE(read.LineNumbers);
  EXPECT_EQ(read.FtpPassword, "pw");
  EXPECT_EQ(read.FtpLoginMode, "UserLogin");

  // The update rewrites the plain file enciphered, pads it to 18 lines and keeps the first seven
  // lines as read.
  ASSERT_TRUE(UpdateSettingsFile(path(), 0, QSize(900, 600)));
  const QByteArray stored = test::ReadBytes(path());
  EXPECT_TRUE(LooksEnciphered(stored));
  const QStringList lines = SplitSettingsLines(SettingsTextFromBytes(stored));
  ASSERT_EQ(lines.size(), 18);
  EXPECT_EQ(lines.mid(0, 7), SplitSettingsLines(QString::fromLatin1(plain)));
  const SettingsValues after = ReadSettingsFile(path(), SettingsValues(), English);
  EXPECT_EQ(after.FtpUser, "anna");
  // The flag and size given to the update read back, with QSize(900, 600) arriving as width 900
  // and height 600.
  EXPECT_EQ(after.LanguageFlag, 0);
  EXPECT_EQ(after.WindowHeight, 600);
  EXPECT_EQ(after.WindowWidth, 900);
}

TEST_F(SettingsFileOnDisk, ShutdownCreatesTheFileWhenMissing) {
  // A missing file is created from padding lines plus the two shutdown lines.
  ASSERT_TRUE(UpdateSettingsFile(path(), 1, QSize(984, 607)));
  const QStringList lines = SplitSettingsLines(SettingsTextFromBytes(test::ReadBytes(path())));
  EXPECT_EQ(lines.size(), 18);
  EXPECT_EQ(lines[15], "1");
  EXPECT_EQ(lines[16], "607;984");
}

TEST_F(SettingsFileOnDisk, FailedWritesAreReported) {
  const QString unreachable = dir.filePath("missing-folder/Htmledit.ini");
  QString error;
  // The parent folder does not exist, so both writes fail and fill in the error text.
  EXPECT_FALSE(WriteSettingsFile(unreachable, Sample(), &error));
  EXPECT_FALSE(error.isEmpty());
  error.clear();
  EXPECT_FALSE(UpdateSettingsFile(unreachable, 0, QSize(800, 600), &error));
  EXPECT_FALSE(error.isEmpty());
}

// A settings file the program cannot read is never replaced, and reading never waits on it.
TEST_F(SettingsFileOnDisk, UnreadableFilesAreLeftAlone) {
  const QByteArray native = QFile::encodeName(path());
  // A named pipe sits at the settings path. Opening it plainly for reading would wait for a
  // writer, so returning here shows the read does not block.
  ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
  SettingsFileState state = SettingsFileState::Read;
  EXPECT_EQ(ReadSettingsFile(path(), Current(), English, &state), SettingsWithoutFile(Current(), English));
  EXPECT_EQ(state, SettingsFileState::Unreadable);
  EXPECT_FALSE(UpdateSettingsFile(path(), 0, QSize(800, 600)));
  struct stat st {};
  ASSERT_EQ(::lstat(native.constData(), &st), 0);
  // The update was refused, so the named pipe is still there and was not replaced by a regular
  // file.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::unlink(native.constData()), 0);

  // Permission denied, as a user other than the file's owner sees it.
  ASSERT_TRUE(WriteSettingsFile(path(), Sample()));
  const QByteArray before = test::ReadBytes(path());
  // Switching users needs root; on any other run the rest of the test is skipped.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to read as another user";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The group is changed before the user because setgid needs root. Exit code 3 marks a failed
    // switch.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    SettingsFileState childState = SettingsFileState::Read;
    ReadSettingsFile(path(), Current(), English, &childState);
    // The child exits with 0 only if reading found the file unreadable and the update was refused.
    const bool updated = UpdateSettingsFile(path(), 0, QSize(800, 600));
    ::_exit(childState == SettingsFileState::Unreadable && !updated ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The owner-only file must be unchanged.
  EXPECT_EQ(test::ReadBytes(path()), before);
}

// A huge file, or one whose text is no settings, is read only as far as the bound and neither
// applied nor cut down: it is no settings file of this program (the window puts it aside).
TEST_F(SettingsFileOnDisk, HugeOrGarbageFilesAreNotUnderstoodAndLeftAlone) {
  QByteArray huge = "Mono\r\n13\r\nfalse\r\nanna\r\n";
  huge += QByteArray(150 * 1024 * 1024 / 8, 'x'); // an eighth of the reported case keeps the test quick
  QByteArray garbage(4000, Qt::Uninitialized);
  // Produces a fixed sequence of varied byte values, the same on every run.
  for (int i = 0; i < garbage.size(); ++i)
    garbage[i] = char((i * 7919 + 13) % 251);
  QByteArray manyLines;
  for (int i = 0; i < 500; ++i)
    manyLines += "<p>line " + QByteArray::number(i) + "</p>\r\n";
  // The length is given explicitly so the NUL inside the text is kept.
  const QByteArray plainWithNul = QByteArray("Mono\r\n13\0\r\nfalse\r\n", 19);
  for (const QByteArray& bytes :
       {huge, garbage, EncipherSettings(garbage, SettingsKey()), manyLines, plainWithNul}) {
    ASSERT_TRUE(test::WriteBytes(path(), bytes));
    SettingsFileState state = SettingsFileState::Missing;
    // None of these files is applied: the defaults come back and the state is NotUnderstood.
    EXPECT_EQ(ReadSettingsFile(path(), Current(), English, &state), SettingsWithoutFile(Current(), English));
    EXPECT_EQ(state, SettingsFileState::NotUnderstood) << bytes.size();
    QString error;
    // The update refuses such a file with an error and leaves it as it was.
    EXPECT_FALSE(UpdateSettingsFile(path(), 1, QSize(800, 600), &error));
    EXPECT_FALSE(error.isEmpty());
    // Using EXPECT_TRUE on the comparison keeps a failure from printing the file contents, which
    // can be huge.
    EXPECT_TRUE(test::ReadBytes(path()) == bytes);
  }
  // The files the program writes are understood, ciphered or plain.
  ASSERT_TRUE(WriteSettingsFile(path(), Sample()));
  SettingsFileState state = SettingsFileState::Missing;
  EXPECT_EQ(ReadSettingsFile(path(), SettingsValues(), English, &state), Sample());
  EXPECT_EQ(state, SettingsFileState::Read);
  // SettingsTextUnderstood accepts the program's own composed text.
  EXPECT_TRUE(SettingsTextUnderstood(ComposeSettingsText(Sample())));
}

TEST(SettingsFile, SystemLanguageNameOfAGermanLocale) {
  // The previous default locale is restored after both names are taken, so later tests see the
  // locale they started with.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const QString german = SystemLanguageName();
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const QString english = SystemLanguageName();
  QLocale::setDefault(previous);
  EXPECT_TRUE(german.contains("Deutsch", Qt::CaseInsensitive)) << german.toStdString();
  // A German system name gives flag 0 and an English one gives 1.
  EXPECT_EQ(LanguageFlagForSystem(german), 0);
  EXPECT_EQ(LanguageFlagForSystem(english), 1);
}

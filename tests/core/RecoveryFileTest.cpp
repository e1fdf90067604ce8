// Recovery files: what is written is read back exactly; a file cut short, damaged or of another
// version is told from a good one; the lock of a program that ended is free again, and the lock of
// a running one is not, also while programs it started still run.
#include "core/document/RecoveryFile.h"
#include "core/settings/SettingsFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaro;
using tessaro::test::ReadBytes;
using tessaro::test::WriteBytes;

namespace {

// Fills each field with an edge value: a path holding a line break, non-ASCII letters and '%'; a
// non-default encoding and line break; a leap-day time with milliseconds; and the digest of a text
// whose 17 bytes match baseSize.
RecoveryRecord SampleRecord() {
  RecoveryRecord r;
  r.pid = 4242;
  r.path = "/home/user/Seiten/Grüße\n100%.htm";
  r.encoding = TextEncoding::Utf16LE;
  r.lineBreak = LineBreakStyle::Cr;
  r.time = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123), Qt::UTC);
  r.hasBase = true;
  r.baseSize = 17;
  r.baseSha256 = RecoveryDigest("seventeen bytes!!");
  return r;
}

} // namespace

TEST(RecoveryFile, WhatIsWrittenIsReadBackExactly) {
  // Covers an untitled record: it has no path, the current time and the design-view flag set.
  RecoveryRecord untitled;
  untitled.pid = 1;
  untitled.time = QDateTime::currentDateTimeUtc();
  untitled.fromDesignView = true;
  RecoveryRecord ansi = SampleRecord();
  // This ANSI record carries a code page and both flags and has no base, so those fields must
  // round-trip too.
  ansi.encoding = TextEncoding::Ansi;
  ansi.codePage = "windows-1250";
  ansi.undecodable = true;
  ansi.looksBinary = true;
  ansi.hasBase = false;
  ansi.baseSize = 0;
  ansi.baseSha256.clear();
  // A 3 MiB body with one LF inside checks that a large text is stored and read back whole.
  QByteArray large(3 * 1024 * 1024, 'x');
  large[12345] = '\n';
  struct Case {
    const char* name;
    RecoveryRecord record;
    QByteArray body;
  };
  const Case cases[] = {
      {"utf-16, CR, path with a line break", SampleRecord(),
       "<p>Gr\xC3\xBC\xC3\x9F"
       "e</p>\r"},
      {"untitled from the design view, empty text", untitled, ""},
      {"ansi with a code page, flags, no base", ansi, QByteArray("a\0b\r\n\n\nc", 9)},
      {"a text that looks like a header", SampleRecord(), "length: 3\nsha256: 00\n\nTessaroRecovery 1\n"},
      {"large", SampleRecord(), large},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Composing and then parsing must return the record and the body byte for byte.
    // RecoveredEditorBytes then passes the body on as UTF-8 together with the record's encoding
    // settings, whatever encoding the record names.
    const ParsedRecovery parsed = ParseRecoveryFile(ComposeRecoveryFile(c.record, c.body));
    ASSERT_EQ(parsed.state, RecoveryFileState::Ok);
    EXPECT_EQ(parsed.record, c.record);
    EXPECT_EQ(parsed.body, c.body);
    const EditorBytes text = RecoveredEditorBytes(parsed);
    EXPECT_EQ(text.utf8, c.body);
    EXPECT_EQ(text.encoding, c.record.encoding);
    EXPECT_EQ(text.lineBreak, c.record.lineBreak);
    EXPECT_EQ(text.codePage, c.record.codePage);
    EXPECT_EQ(text.undecodable, c.record.undecodable);
    EXPECT_EQ(text.looksBinary, c.record.looksBinary);
  }
}

TEST(RecoveryFile, AFileCutShortDamagedOrOfAnotherVersionIsToldApart) {
  const QByteArray body = "<html><body>Text, der nicht verloren gehen darf</body></html>\r\n";
  const QByteArray good = ComposeRecoveryFile(SampleRecord(), body);
  // The header ends at the first empty line, and bodyStart is the first byte of the text. flipped
  // therefore changes one text byte but keeps the length.
  const qsizetype bodyStart = good.indexOf("\n\n") + 2;
  QByteArray flipped = good;
  flipped[bodyStart + 5] = 'X';
  QByteArray otherVersion = good;
  otherVersion.replace("TessaroRecovery 1", "TessaroRecovery 2");
  QByteArray badEncoding = good;
  // The header names the encoding in lower case, such as utf-16le. An unknown name makes the file
  // unreadable as a recovery file.
  badEncoding.replace("encoding: utf-16le", "encoding: ebcdic");
  QByteArray badDigest = good;
  // Putting 00 in front of the digest leaves a value that no longer reads as a digest.
  badDigest.replace("sha256: ", "sha256: 00");
  struct Case {
    const char* name;
    QByteArray bytes;
    RecoveryFileState state;
  };
  const Case cases[] = {
      {"empty", "", RecoveryFileState::NotRecovery},
      {"another file", "<html>not a recovery file</html>\n\n", RecoveryFileState::NotRecovery},
      {"binary", QByteArray(4096, '\xFF'), RecoveryFileState::NotRecovery},
      {"other version", otherVersion, RecoveryFileState::OtherVersion},
      {"cut in the header", good.left(60), RecoveryFileState::Truncated},
      {"cut at the end of the header", good.left(bodyStart), RecoveryFileState::Truncated},
      {"cut in the text", good.chopped(1), RecoveryFileState::Truncated},
      {"a byte too many", good + "x", RecoveryFileState::Damaged},
      {"a byte changed", flipped, RecoveryFileState::Damaged},
      {"unknown encoding", badEncoding, RecoveryFileState::NotRecovery},
      {"unreadable digest", badDigest, RecoveryFileState::NotRecovery},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file cut short is Truncated. A file longer than its header states, or with a changed byte,
    // is Damaged. An unreadable header gives NotRecovery.
    const ParsedRecovery parsed = ParseRecoveryFile(c.bytes);
    EXPECT_EQ(int(parsed.state), int(c.state));
    // No failing state hands out any body text.
    EXPECT_TRUE(parsed.body.isEmpty());
  }
  // The version number is still reported for a file of another version.
  EXPECT_EQ(ParseRecoveryFile(otherVersion).version, 2);
}

TEST(RecoveryFile, TheDocumentsFileIsComparedWithWhatItHeldWhenTheEditsBegan) {
  QTemporaryDir dir;
  const QString path = dir.filePath("page.htm");
  const QByteArray base = "<p>base</p>";
  RecoveryRecord r;
  r.path = path;
  r.hasBase = true;
  r.baseSize = base.size();
  r.baseSha256 = RecoveryDigest(base);

  ASSERT_TRUE(WriteBytes(path, base));
  // Unchanged requires both the file size and its SHA-256 digest to match the base.
  EXPECT_EQ(CompareWithDisk(r), DiskComparison::Unchanged);
  ASSERT_TRUE(WriteBytes(path, "<p>BASE</p>")); // same size, other bytes
  // The size is the same but the bytes differ, so it is the digest, not the size alone, that
  // reveals the change.
  EXPECT_EQ(CompareWithDisk(r), DiskComparison::Changed);
  ASSERT_TRUE(WriteBytes(path, "<p>base</p>\n"));
  EXPECT_EQ(CompareWithDisk(r), DiskComparison::Changed);
  QFile::remove(path);
  EXPECT_EQ(CompareWithDisk(r), DiskComparison::Missing);

  RecoveryRecord noBase;
  noBase.path = path;
  // A record without a base means the file did not exist when the edits began.
  EXPECT_EQ(CompareWithDisk(noBase), DiskComparison::Unchanged) << "missing then, missing now";
  ASSERT_TRUE(WriteBytes(path, base));
  EXPECT_EQ(CompareWithDisk(noBase), DiskComparison::Appeared);
  // A record with no path has no file to compare against.
  EXPECT_EQ(CompareWithDisk(RecoveryRecord{}), DiskComparison::NoFile);
}

TEST(RecoveryFile, TheFolderIsPrivateAndListsOnlyOtherProgramsRecoveryFiles) {
  QTemporaryDir data;
  const QString folder = RecoveryFolder(data.path());
  // The folder path ends in '/', so file names are appended to it directly.
  EXPECT_EQ(folder, data.path() + "/recovery/");
  ASSERT_TRUE(EnsureRecoveryFolder(folder));
  // Group and others must neither read the folder nor enter it. A second call on the existing
  // folder also succeeds.
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
  ASSERT_TRUE(EnsureRecoveryFolder(folder)) << "an existing folder is fine";

  const QString own = NewRecoveryId();
  // Ids begin with the process id and a dash, and two calls give different ids.
  EXPECT_TRUE(own.startsWith(QString::number(::getpid()) + "-"));
  EXPECT_NE(own, NewRecoveryId());
  ASSERT_TRUE(WriteBytes(folder + own + ".recovery", "mine"));
  ASSERT_TRUE(WriteBytes(folder + "older.recovery", "a"));
  ASSERT_TRUE(WriteBytes(folder + "newer.recovery", "b"));
  ASSERT_TRUE(WriteBytes(folder + "set.recovery.bad", "c"));
  ASSERT_TRUE(WriteBytes(folder + "older.lock", "1"));
  QFile older(folder + "older.recovery");
  ASSERT_TRUE(older.open(QIODevice::ReadWrite));
  // older is dated an hour back and comes first even though its name sorts after newer. The list
  // is therefore ordered by modification time, oldest first.
  older.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
  older.close();

  // The own id, the lock file and the name that merely contains .recovery are all left out, which
  // leaves two candidates.
  const QList<RecoveryCandidate> found = ListRecoveryFiles(folder, own);
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0].id, "older");
  EXPECT_EQ(found[0].recoveryPath, folder + "older.recovery");
  // The lock path is built from the id.
  EXPECT_EQ(found[0].lockPath, folder + "older.lock");
  EXPECT_EQ(found[1].id, "newer");
}

TEST(RecoveryFile, AFileThatCannotBeUsedIsRenamedAsideNeverOverAnother) {
  QTemporaryDir dir;
  const QString path = dir.filePath("x.recovery");
  ASSERT_TRUE(WriteBytes(path, "first"));
  // Because .bad already exists, the next file becomes .bad.2, so no earlier file is overwritten.
  EXPECT_EQ(SetRecoveryFileAside(path), path + ".bad");
  ASSERT_TRUE(WriteBytes(path, "second"));
  EXPECT_EQ(SetRecoveryFileAside(path), path + ".bad.2");
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(ReadBytes(path + ".bad"), "first");
  EXPECT_EQ(ReadBytes(path + ".bad.2"), "second");
  QString error;
  // For a missing file the call returns an empty path and fills in the error text.
  EXPECT_TRUE(SetRecoveryFileAside(dir.filePath("missing.recovery"), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

TEST(RecoveryFile, ALockIsHeldWhileItsProgramRunsAndFreeOnceItEnds) {
  QTemporaryDir dir;
  const QString lockPath = dir.filePath("a.lock");
  {
    RecoveryLock mine;
    ASSERT_TRUE(mine.TryTake(lockPath));
    // The lock file holds the holder's process id.
    EXPECT_EQ(ReadBytes(lockPath).trimmed(), QByteArray::number(::getpid()));
    RecoveryLock other;
    // A second lock object in the same process is refused as well.
    EXPECT_FALSE(other.TryTake(lockPath)) << "held: another taker is refused";
    // Release(false) frees the lock but leaves the file, so the other object can take it.
    mine.Release(false);
    EXPECT_TRUE(other.TryTake(lockPath));
  }

  // A program that holds the lock and is killed: the system frees it.
  int ready[2];
  // The pipe makes the parent wait until the child really holds the lock before testing it.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child takes the lock, reports '1' or '0' through the pipe, and waits in pause until it is
  // killed. _exit ends it without running the parent's exit handlers.
  if (child == 0) {
    RecoveryLock held;
    const char c = held.TryTake(lockPath) ? '1' : '0';
    (void)!::write(ready[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');
  RecoveryLock taker;
  // The lock counts as held while the child lives.
  EXPECT_FALSE(taker.TryTake(lockPath)) << "its program runs";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // waitpid ensures the child is gone before the lock is tried again.
  EXPECT_TRUE(taker.TryTake(lockPath)) << "its program was killed";
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(RecoveryFile, AProgramStartedByTheHolderDoesNotKeepItsLock) {
  QTemporaryDir dir;
  const QString lockPath = dir.filePath("b.lock");
  auto holder = std::make_unique<RecoveryLock>();
  ASSERT_TRUE(holder->TryTake(lockPath));
  // An external browser, the update helper: they outlive a crashed program.
  QProcess started;
  // sleep is started while the lock is held and is killed only at the end, so it outlives the
  // holder.
  started.start("sleep", {"30"});
  ASSERT_TRUE(started.waitForStarted());
  holder.reset(); // the holder ends
  RecoveryLock taker;
  // The lock is free even though the started process still runs, so that process did not keep it.
  EXPECT_TRUE(taker.TryTake(lockPath));
  started.kill();
  started.waitForFinished();
}

TEST(RecoveryFile, ALockFileRemovedByItsHolderIsNotTakenBehindItsBack) {
  QTemporaryDir dir;
  const QString lockPath = dir.filePath("c.lock");
  RecoveryLock first;
  ASSERT_TRUE(first.TryTake(lockPath));
  // Release(true) also removes the lock file.
  first.Release(true);
  EXPECT_FALSE(QFileInfo::exists(lockPath));
  RecoveryLock second;
  // A later TryTake creates a fresh file instead of failing.
  EXPECT_TRUE(second.TryTake(lockPath)) << "a new lock file";
  EXPECT_TRUE(QFileInfo::exists(lockPath));
}

TEST(RecoverySettings, Line13HoldsOnOffAndTheDelay) {
  struct Case {
    const char* line;
    bool enabled;
    int delay;
  };
  // An empty or foreign line gives the defaults: enabled, with a 5 second delay. Surrounding
  // spaces are ignored, the delay is kept between 1 and 600, and a delay that is no number falls
  // back to 5.
  const Case cases[] = {
      {"", true, 5},
      {"Recovery=1;5", true, 5},
      {"Recovery=0;5", false, 5},
      {" Recovery=1;30 ", true, 30},
      {"Recovery=1;0", true, 1},
      {"Recovery=1;100000", true, 600},
      {"Recovery=1;abc", true, 5},
      {"Recovery=0", false, 5},
      {"something else", true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const RecoveryOptions options = ParseRecoveryLine(c.line);
    EXPECT_EQ(options.enabled, c.enabled);
    EXPECT_EQ(options.delaySeconds, c.delay);
  }

  SettingsValues values;
  SetRewriteSourceOnSwitch(values, true);
  SetRecoveryOptions(values, {false, 12});
  // Parsing is given empty current values and an empty environment, since only the two options are
  // checked.
  const SettingsValues read = ParseSettingsText(ComposeSettingsText(values), {}, {});
  EXPECT_EQ(RecoveryOptionsOf(read), (RecoveryOptions{false, 12}));
  EXPECT_TRUE(RewriteSourceOnSwitch(read)) << "line 12 keeps its meaning";
  // The line is written as Recovery=, then 0 or 1, a semicolon and the delay.
  EXPECT_EQ(read.UnusedLines.value(1), "Recovery=0;12");

  // A line of another form stays unless the user chose something else than the defaults.
  SettingsValues foreign;
  foreign.UnusedLines = {"", "kept as it is", ""};
  // Default options leave a foreign line as it is, while any other options replace it.
  SetRecoveryOptions(foreign, RecoveryOptions{});
  EXPECT_EQ(foreign.UnusedLines.value(1), "kept as it is");
  SetRecoveryOptions(foreign, {true, 7});
  EXPECT_EQ(foreign.UnusedLines.value(1), "Recovery=1;7");
}

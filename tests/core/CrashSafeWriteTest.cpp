// A crash at any instant of a write leaves every file whole, and leaves nothing readable behind:
// a child process writes the file and dies at each step of the write, then the start-up repair
// runs over what it left.
#include "core/document/TextFile.h"
#include "core/document/WriteJournal.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace tessaro;
using tessaro::test::ReadBytes;
using tessaro::test::WriteBytes;

namespace {

QByteArray Native(const QString& path) {
  return QFile::encodeName(path);
}

struct stat StatOf(const QString& path) {
  struct stat st {};
  ::lstat(Native(path).constData(), &st);
  return st;
}

QStringList EntriesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// Lines that differ from the first byte on, so that a file of old and new pieces is never mistaken
// for either.
QByteArray Pattern(char mark, qsizetype size) {
  QByteArray bytes;
  bytes.reserve(size + 64);
  for (int line = 0; bytes.size() < size; ++line)
    bytes += mark + QByteArray::number(line) + " <p>some text of the page</p>\r\n";
  bytes.truncate(size);
  return bytes;
}

class CrashDuringWrite : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString journal() const { return dir.filePath("journal"); }
  QString target() const { return dir.filePath("site/page.htm"); }
  QString other() const { return dir.filePath("site/other-name.htm"); }

  void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkpath("site")); }

  // Runs the child that writes `bytes` to the target and dies at the step; true when it died.
  bool WriteAndDie(const QByteArray& bytes, const QString& step, qint64 doneAt = 0) {
    const QString contents = dir.filePath("contents");
    EXPECT_TRUE(WriteBytes(contents, bytes));
    QProcess child;
    child.start(QStringLiteral(WRITE_CRASH_CHILD),
                {journal(), target(), contents, step, QString::number(doneAt)});
    EXPECT_TRUE(child.waitForFinished(120000));
    QFile::remove(contents);
    return child.exitStatus() == QProcess::CrashExit;
  }
};

struct StepCase {
  const char* step;
  qint64 doneAt;
  bool endsNew;  // the file ends with the new contents (the journal was on disk, or the write done)
  bool reported; // the start-up repair reports the file
};

class CrashDuringInPlaceWrite : public CrashDuringWrite, public ::testing::WithParamInterface<StepCase> {};

// A hard-linked file is written in place. Killed at any step, old or new stays whole, and the two
// names still share one file.
TEST_P(CrashDuringInPlaceWrite, TheRepairLeavesTheFileWholeAndLinked) {
  const QByteArray old = Pattern('o', 3 * 1024 * 1024 + 517);
  for (const QByteArray& fresh : {Pattern('n', 5 * 1024 * 1024 + 33), Pattern('s', 2 * 1024 * 1024 + 9)}) {
    ASSERT_TRUE(WriteBytes(target(), old));
    QFile::remove(other());
    ASSERT_EQ(::link(Native(target()).constData(), Native(other()).constData()), 0);
    const ino_t inode = StatOf(target()).st_ino;

    ASSERT_TRUE(WriteAndDie(fresh, GetParam().step, GetParam().doneAt)) << "the child never got there";
    const QList<RepairedWrite> repaired = RepairInterruptedWrites(journal());

    const QByteArray now = ReadBytes(target());
    EXPECT_TRUE(now == (GetParam().endsNew ? fresh : old))
        << GetParam().step << ": " << now.size() << " bytes, starting " << now.left(12).constData();
    EXPECT_EQ(StatOf(target()).st_ino, inode);
    EXPECT_EQ(StatOf(target()).st_nlink, nlink_t(2));
    EXPECT_TRUE(ReadBytes(other()) == now);
    if (GetParam().reported) {
      ASSERT_EQ(repaired.size(), 1);
      EXPECT_EQ(repaired[0].outcome, RepairedWrite::Outcome::CompletedNew);
      EXPECT_EQ(repaired[0].path, target());
    } else {
      EXPECT_TRUE(repaired.isEmpty());
    }
    EXPECT_EQ(EntriesIn(journal()), QStringList()) << "nothing is left in the journal";
    EXPECT_EQ(EntriesIn(dir.filePath("site")), (QStringList{"other-name.htm", "page.htm"}));
    EXPECT_TRUE(RepairInterruptedWrites(journal()).isEmpty()) << "a second start finds nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CrashDuringInPlaceWrite,
    ::testing::Values(StepCase{"OldCopied", 0, false, false}, StepCase{"NewCopied", 0, false, false},
                      StepCase{"JournalWritten", 0, true, true}, StepCase{"InPlaceChunk", 1, true, true},
                      StepCase{"InPlaceChunk", 2 * 1024 * 1024, true, true},
                      StepCase{"InPlaceWritten", 0, true, true}, StepCase{"JournalRemoved", 0, true, false}));

// A copy of the new contents that no longer matches its checksum is not used: the old contents
// come back instead.
TEST_F(CrashDuringWrite, ADamagedCopyOfTheNewContentsGivesTheOldOnesBack) {
  const QByteArray old = Pattern('o', 2 * 1024 * 1024);
  ASSERT_TRUE(WriteBytes(target(), old));
  ASSERT_EQ(::link(Native(target()).constData(), Native(other()).constData()), 0);
  ASSERT_TRUE(WriteAndDie(Pattern('n', 3 * 1024 * 1024), "InPlaceChunk", 1));
  const QStringList copies = QDir(journal()).entryList({"*.new"}, QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  QFile copy(QDir(journal()).filePath(copies[0]));
  ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
  copy.seek(1000);
  copy.write("damage");
  copy.close();
  const QList<RepairedWrite> repaired = RepairInterruptedWrites(journal());
  ASSERT_EQ(repaired.size(), 1);
  EXPECT_EQ(repaired[0].outcome, RepairedWrite::Outcome::RestoredOld);
  EXPECT_TRUE(ReadBytes(target()) == old);
  EXPECT_EQ(EntriesIn(journal()), QStringList());
}

// The journal entry of a write still going on (another copy of the program) is left alone.
TEST_F(CrashDuringWrite, AWriteStillGoingOnIsNotRepaired) {
  ASSERT_TRUE(WriteBytes(target(), "old"));
  ASSERT_EQ(::link(Native(target()).constData(), Native(other()).constData()), 0);
  ASSERT_TRUE(WriteAndDie("new", "JournalWritten"));
  const QStringList entries = QDir(journal()).entryList({"*.journal"}, QDir::Files);
  ASSERT_EQ(entries.size(), 1);
  const int held = ::open(Native(QDir(journal()).filePath(entries[0])).constData(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_TRUE(RepairInterruptedWrites(journal()).isEmpty());
  EXPECT_EQ(EntriesIn(journal()).size(), 3);
  ::close(held);
  EXPECT_EQ(RepairInterruptedWrites(journal()).size(), 1);
  EXPECT_EQ(ReadBytes(target()), QByteArray("new"));
}

// ---- Temporary files ----

// The replacement of a file is readable by its owner only from the first byte on, whatever the
// file's own mode; the crash leaves it behind, and the next save (or the start-up clean-up)
// removes it.
TEST_F(CrashDuringWrite, TheTemporaryFileIsPrivateAndDoesNotStay) {
  for (const bool nextSave : {true, false}) {
    ASSERT_TRUE(WriteBytes(target(), "old"));
    ASSERT_EQ(::chmod(Native(target()).constData(), 0644), 0);
    const QByteArray secret = "the new private text";
    ASSERT_TRUE(WriteAndDie(secret, "TemporaryWritten"));
    const QStringList left = QDir(dir.filePath("site")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    const QString temporary = dir.filePath("site/" + (left[0] == "page.htm" ? left[1] : left[0]));
    EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith(".page.htm.")) << temporary.toStdString();
    EXPECT_EQ(StatOf(temporary).st_mode & 0777, 0600u);
    EXPECT_EQ(ReadBytes(temporary), secret);
    EXPECT_EQ(ReadBytes(target()), QByteArray("old"));
    if (nextSave) {
      ASSERT_TRUE(WriteFileAtomic(target(), "saved again"));
      EXPECT_EQ(StatOf(target()).st_mode & 0777, 0644u);
    } else {
      EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir.filePath("site")), 1);
    }
    EXPECT_EQ(EntriesIn(dir.filePath("site")), QStringList{"page.htm"});
  }
}

// Only what is the program's own and not held by a running write goes.
TEST_F(CrashDuringWrite, TheCleanUpTakesOnlyLeftoversOfItsOwn) {
  const QString site = dir.filePath("site");
  ASSERT_TRUE(WriteBytes(target(), "page"));
  const auto make = [&](const QString& name, qint64 ageSeconds) {
    const QString path = QDir(site).filePath(name);
    EXPECT_TRUE(WriteBytes(path, "x"));
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    return path;
  };
  make(".page.htm.tessaro-k2j4.tmp", 0);                     // ours, left behind
  const QString held = make(".page.htm.tessaro-abc.tmp", 0); // ours, a write going on
  make(".page.htm.3k9z.tmp", 3600);                          // an earlier version's, old
  make(".page.htm.4k9z.tmp", 0);     // an earlier version's, maybe still being written
  make(".notes.txt.3k9z.tmp", 3600); // no notes.txt here: someone else's
  make("page.htm.tessaro-1.tmp", 0); // not hidden: not ours
  make(".other.tmp", 3600);
  const int fd = ::open(Native(held).constData(), O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(site), 2);
  ::close(fd);
  EXPECT_EQ(EntriesIn(site),
            (QStringList{".notes.txt.3k9z.tmp", ".other.tmp", ".page.htm.4k9z.tmp",
                         ".page.htm.tessaro-abc.tmp", "page.htm", "page.htm.tessaro-1.tmp"}));
}

// ---- Backups carry what their file is ----

TEST_F(CrashDuringWrite, TheBackupHasTheOwnerModeAndAttributesOfItsFile) {
  ASSERT_TRUE(WriteBytes(target(), "original"));
  const QByteArray file = Native(target());
  const bool root = ::geteuid() == 0;
  if (root) ASSERT_EQ(::chown(file.constData(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(file.constData(), root ? 02640 : 0640), 0);
  const bool attributes = ::setxattr(file.constData(), "user.tessaro.test", "kept", 4, 0) == 0;
  const QString backup = BackupPath(target());
  QString error;
  ASSERT_TRUE(CopyFileNoOverwrite(target(), backup, &error)) << error.toStdString();
  const struct stat st = StatOf(backup);
  EXPECT_EQ(st.st_mode & 07777, root ? 02640u : 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  EXPECT_EQ(st.st_mtim.tv_sec, StatOf(target()).st_mtim.tv_sec);
  if (attributes) {
    char value[16] = {};
    EXPECT_EQ(::getxattr(Native(backup).constData(), "user.tessaro.test", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
  }
  EXPECT_EQ(ReadBytes(backup), QByteArray("original"));
  EXPECT_EQ(EntriesIn(dir.filePath("site")), (QStringList{"page.BAK", "page.htm"}));
}

} // namespace

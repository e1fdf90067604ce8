// Writing a file never loses its old bytes on a failed write and never changes what the file is.
#include "core/document/TextFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace tessaro;
using tessaro::test::ReadBytes;
using tessaro::test::WriteBytes;

namespace {

// Converts a path to the local 8-bit form that the POSIX calls below take.
QByteArray Native(const QString& path) {
  return QFile::encodeName(path);
}

// Lists hidden and system entries too, sorted by name, so any file the writer leaves behind shows
// up in the comparisons.
QStringList EntriesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// Uses lstat, so a symbolic link reports itself. The result is not checked; on failure the zeroed
// struct is returned.
struct stat StatOf(const QString& path) {
  struct stat st {};
  ::lstat(Native(path).constData(), &st);
  return st;
}

// Runs the write in a child process whose file-size limit is `limit` bytes; the parent keeps its
// own limit. 0: the write reported failure with a reason; 1: it reported success; 2: no reason.
int WriteUnderSizeLimit(const QString& path, const QByteArray& bytes, rlim_t limit) {
  // Forking keeps the lowered size limit and the ignored signal out of the test process.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // child, so WriteFileAtomic sees the failure.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small{};
    ::getrlimit(RLIMIT_FSIZE, &small);
    // Only the soft limit is lowered; the hard limit read by getrlimit stays as it was.
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
    QString error;
    const bool ok = WriteFileAtomic(path, bytes, &error);
    ::_exit(ok ? 1 : error.isEmpty() ? 2 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Returns -1 when the child did not exit normally, for example when a signal killed it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// payload is the byte count of the new contents.
struct SizeCase {
  qsizetype payload;
  bool hardLinked; // a file with two names is written in place instead of replaced
};

class WriteOnFullDisk : public ::testing::TestWithParam<SizeCase> {};

// Every size around the buffer of the old writer: the failure is reported, the old bytes stay, and
// no temporary file is left behind.
TEST_P(WriteOnFullDisk, FailsAndKeepsTheOldBytes) {
  // Each run starts in a fresh empty folder holding only page.htm (and other.htm when
  // hard-linked).
  QTemporaryDir dir;
  const QString path = dir.filePath("page.htm");
  const QByteArray old = "<p>old page</p>\r\n";
  ASSERT_TRUE(WriteBytes(path, old));
  if (GetParam().hardLinked)
    ASSERT_EQ(::link(Native(path).constData(), Native(dir.filePath("other.htm")).constData()), 0);
  const QByteArray payload(GetParam().payload, 'x');
  // The limit is half the payload; for 16385 bytes it is 8192, so the write must fail partway and
  // report a reason (result 0).
  EXPECT_EQ(WriteUnderSizeLimit(path, payload, rlim_t(payload.size() / 2)), 0);
  EXPECT_EQ(ReadBytes(path), old);
  // Both names of a hard-linked file must remain, and no other entry may be left behind.
  const QStringList expected =
      GetParam().hardLinked ? QStringList{"other.htm", "page.htm"} : QStringList{"page.htm"};
  EXPECT_EQ(EntriesIn(dir.path()), expected);
}

// Payloads are 100 bytes, exactly 16 KiB, one byte over it, and 64 KiB. The hard-linked cases run
// the same sizes through the in-place path.
INSTANTIATE_TEST_SUITE_P(Sizes, WriteOnFullDisk,
                         ::testing::Values(SizeCase{100, false}, SizeCase{16 * 1024, false},
                                           SizeCase{16 * 1024 + 1, false}, SizeCase{64 * 1024, false},
                                           SizeCase{100, true}, SizeCase{16 * 1024 + 1, true},
                                           SizeCase{64 * 1024, true}));

// A real full file system: a small tmpfs filled up to the last block.
TEST(WriteOnFullDisk, SmallFileOnAFilledTmpfsKeepsItsBytes) {
  QTemporaryDir dir;
  const QByteArray mountPoint = Native(dir.path());
  // Mounting needs privileges, so the test is skipped where the mount is refused.
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  const QString path = dir.filePath("page.htm");
  // The 2048 old bytes are written before the disk is filled, so they occupy real blocks.
  const QByteArray old(2048, 'o');
  ASSERT_TRUE(WriteBytes(path, old));
  {
    QFile filler(dir.filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    // Writes 4096-byte blocks until a write comes up short. Unbuffered means each write goes
    // straight to the file system, so a short write marks the full disk.
    while (filler.write(block) == block.size()) {
    }
  }
  QString error;
  // The 3000 new bytes need more room than is left, so the write must fail with a message and
  // leave the old 2048 bytes.
  EXPECT_FALSE(WriteFileAtomic(path, QByteArray(3000, 'n'), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(EntriesIn(dir.path()), (QStringList{"filler", "page.htm"}));
  ::umount2(mountPoint.constData(), MNT_DETACH);
}

// ---- What the file is stays what it was ----

class WriteKeepsIdentity : public ::testing::Test {
protected:
  // Each test gets its own folder, with page.htm holding "old" from SetUp.
  QTemporaryDir dir;
  QString path() const { return dir.filePath("page.htm"); }
  void SetUp() override { ASSERT_TRUE(WriteBytes(path(), "old")); }
};

TEST_F(WriteKeepsIdentity, ForeignOwnerAndGroupWithTheirMode) {
  // chown to another user's id needs root, so the test is skipped for other users.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  ASSERT_EQ(::chown(Native(path()).constData(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(Native(path()).constData(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomic(path(), "new"));
  const struct stat st = StatOf(path());
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  // The 07777 mask includes the setuid, setgid and sticky bits, so those must survive too.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(path()), QByteArray("new"));
}

TEST_F(WriteKeepsIdentity, SpecialModeBits) {
  // Covers setgid, setuid, sticky, no bits at all and read-only. Each must still be set after a
  // write.
  for (const mode_t mode : {mode_t(02775), mode_t(04755), mode_t(01777), mode_t(0), mode_t(0444)}) {
    ASSERT_EQ(::chmod(Native(path()).constData(), mode), 0);
    // The contents name the mode in octal; 02775 is written as "new 2775".
    ASSERT_TRUE(WriteFileAtomic(path(), "new " + QByteArray::number(mode, 8)));
    EXPECT_EQ(StatOf(path()).st_mode & 07777, mode) << std::oct << mode;
  }
  ::chmod(Native(path()).constData(), 0644);
  EXPECT_EQ(ReadBytes(path()), QByteArray("new 444"));
}

TEST_F(WriteKeepsIdentity, ExtendedAttributes) {
  const char value[] = "kept";
  if (::setxattr(Native(path()).constData(), "user.tessaro.test", value, 4, 0) != 0)
    GTEST_SKIP() << "the file system refuses user attributes";
  ASSERT_TRUE(WriteFileAtomic(path(), "new"));
  char read[16] = {};
  // 4 is the value's length without a terminating NUL; read is zeroed, so EXPECT_STREQ finds an
  // end.
  EXPECT_EQ(::getxattr(Native(path()).constData(), "user.tessaro.test", read, sizeof read), 4);
  EXPECT_STREQ(read, "kept");
}

TEST_F(WriteKeepsIdentity, SymbolicLinkStaysALink) {
  const QString link = dir.filePath("link.htm");
  // QFile::link creates a symbolic link to page.htm.
  ASSERT_TRUE(QFile::link(path(), link));
  // The write must change the target's contents and leave link.htm as a link.
  ASSERT_TRUE(WriteFileAtomic(link, "through the link"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadBytes(path()), QByteArray("through the link"));
  // A relative link, and one whose target does not exist yet.
  ASSERT_EQ(::symlink("sub/target.htm", Native(dir.filePath("rel.htm")).constData()), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  ASSERT_TRUE(WriteFileAtomic(dir.filePath("rel.htm"), "made"));
  EXPECT_TRUE(QFileInfo(dir.filePath("rel.htm")).isSymLink());
  EXPECT_EQ(ReadBytes(dir.filePath("sub/target.htm")), QByteArray("made"));
}

TEST_F(WriteKeepsIdentity, HardLinksStayOneFile) {
  const QString second = dir.filePath("second.htm");
  ASSERT_EQ(::link(Native(path()).constData(), Native(second).constData()), 0);
  // The inode is recorded so the test can show that shrinking, growing and shrinking again all
  // write into the same file.
  const ino_t inode = StatOf(path()).st_ino;
  ASSERT_TRUE(WriteFileAtomic(path(), "shorter"));
  ASSERT_TRUE(WriteFileAtomic(path(), "new contents, longer than before"));
  ASSERT_TRUE(WriteFileAtomic(path(), "short"));
  EXPECT_EQ(StatOf(path()).st_ino, inode);
  // "short" after a longer contents shows that the old tail is cut off, as seen through the second
  // name.
  EXPECT_EQ(ReadBytes(second), QByteArray("short"));
  EXPECT_EQ(EntriesIn(dir.path()), (QStringList{"page.htm", "second.htm"}));
}

TEST_F(WriteKeepsIdentity, NewFileFollowsTheCreationMask) {
  // With mask 022, a new file comes out as 0644, while the owner-only writer gives 0600. The old
  // mask is put back afterwards.
  const mode_t old = ::umask(022);
  ASSERT_TRUE(WriteFileAtomic(dir.filePath("new.htm"), "x"));
  ASSERT_TRUE(WriteFileAtomicOwnerOnly(dir.filePath("settings"), "x"));
  ::umask(old);
  EXPECT_EQ(StatOf(dir.filePath("new.htm")).st_mode & 0777, 0644u);
  EXPECT_EQ(StatOf(dir.filePath("settings")).st_mode & 0777, 0600u);
}

TEST_F(WriteKeepsIdentity, PipeIsNeverWrittenTo) {
  const QString fifo = dir.filePath("pipe");
  ASSERT_EQ(::mkfifo(Native(fifo).constData(), 0600), 0);
  QString error;
  EXPECT_FALSE(WriteFileAtomic(fifo, "x", &error)); // returns instead of waiting for a reader
  EXPECT_FALSE(error.isEmpty());
  // The pipe must still be a pipe, not replaced by a regular file.
  EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
}

// ---- Small files of the program's own ----

TEST(ReadSmallFile, OnlyRegularFilesAndOnlyTheirStart) {
  QTemporaryDir dir;
  QByteArray bytes;
  EXPECT_EQ(ReadSmallFile(dir.filePath("missing"), 100, &bytes), SmallFileState::Missing);
  const QString fifo = dir.filePath("pipe");
  ASSERT_EQ(::mkfifo(Native(fifo).constData(), 0600), 0);
  EXPECT_EQ(ReadSmallFile(fifo, 100, &bytes), SmallFileState::Unreadable); // no wait for a writer
  // /dev/zero is not a regular file, so it is refused rather than read.
  EXPECT_EQ(ReadSmallFile("/dev/zero", 100, &bytes), SmallFileState::Unreadable);
  EXPECT_EQ(ReadSmallFile(dir.path(), 100, &bytes), SmallFileState::Unreadable);
  ASSERT_TRUE(WriteBytes(dir.filePath("big"), QByteArray(1000, 'b')));
  // A file longer than the limit is still Read, but only its first 100 bytes are returned.
  EXPECT_EQ(ReadSmallFile(dir.filePath("big"), 100, &bytes), SmallFileState::Read);
  EXPECT_EQ(bytes, QByteArray(100, 'b'));
}

} // namespace

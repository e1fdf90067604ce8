// Replacing a file's contents without ever losing them and without changing what the file is: its
// owner, group, mode bits, extended attributes (ACLs are among them), symbolic links pointing at it
// and hard links sharing it.
//
// The usual way is a temporary file in the same folder, written and flushed while only its owner
// can read it, that then gets the old file's identity copied onto it and is renamed over the old
// one. Where that cannot give the same file (several hard links, an owner the program cannot hand
// the new file to, attributes that cannot be copied) the contents are written in place instead:
// first both the old and the new contents go aside into the write journal (WriteJournal.h), so
// that a write cut short by a crash is finished at the next start; a write that fails puts the old
// bytes back at once. Every write and the final flush are checked: nothing goes through a buffer
// whose late failure could go unnoticed.
#include "core/document/TextFile.h"
#include "core/document/WriteJournal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tessaro {

namespace {

// The system's error number of the last failure of this thread's write, for callers that act on
// the kind of failure (a full disk is not a refused permission).
thread_local int lastWriteErrorCode = 0;

void SetError(QString* error, int code) {
  lastWriteErrorCode = code;
  if (error) *error = qt_error_string(code);
}

QString& JournalFolderSetting() {
  static QString folder;
  return folder;
}

std::function<void(WriteStep, qint64)>& StepHook() {
  static std::function<void(WriteStep, qint64)> hook;
  return hook;
}

void Step(WriteStep step, qint64 done = 0) {
  if (StepHook()) StepHook()(step, done);
}

QByteArray DirectoryOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  if (slash == 0) return "/";
  return path.left(slash);
}

QByteArray BaseNameOf(const QByteArray& path) {
  return path.mid(path.lastIndexOf('/') + 1);
}

// The file a path finally names: symbolic links are followed (also a dangling one, whose target
// is then created), so the link itself stays a link.
QByteArray FinalTarget(QByteArray path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    QByteArray target(PATH_MAX + 1, Qt::Uninitialized);
    const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
    if (n <= 0 || n > PATH_MAX) return path;
    target.truncate(n);
    path = target.startsWith('/') ? target : DirectoryOf(path) + '/' + target;
  }
  return path;
}

bool WriteAll(int fd, const char* data, qint64 size, qint64 offset, int* code) {
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *code = errno;
      return false;
    }
    if (n == 0) {
      *code = ENOSPC;
      return false;
    }
    done += n;
  }
  return true;
}

// Reserves the room first where the file system can: a full disk is then found before a single
// byte of the old contents is touched.
bool Reserve(int fd, qint64 size, int* code) {
  if (size <= 0) return true;
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0) return true;
  if (errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL) return true; // cannot tell in advance
  *code = errno;
  return false;
}

bool Flush(int fd, int* code) {
  if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS) return true;
  *code = errno;
  return false;
}

bool ReadAllFromFd(int fd, QByteArray* bytes) {
  QByteArray out;
  char buffer[65536];
  off_t offset = 0;
  while (true) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    out.append(buffer, n);
    offset += n;
  }
  *bytes = out;
  return true;
}

bool ReadAllFrom(const QByteArray& path, QByteArray* bytes) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool ok = ReadAllFromFd(fd, bytes);
  ::close(fd);
  return ok;
}

// Every extended attribute of `from` onto the open file; false when one of them cannot be set.
bool CopyAttributes(const QByteArray& from, int to) {
  ssize_t size = ::listxattr(from.constData(), nullptr, 0);
  if (size < 0) return errno == ENOTSUP || errno == ENODATA;
  if (size == 0) return true;
  QByteArray names(size, Qt::Uninitialized);
  size = ::listxattr(from.constData(), names.data(), size_t(names.size()));
  if (size < 0) return false;
  for (const QByteArray& name : names.left(size).split('\0')) {
    if (name.isEmpty()) continue;
    const ssize_t valueSize = ::getxattr(from.constData(), name.constData(), nullptr, 0);
    if (valueSize < 0) return false;
    QByteArray value(valueSize, Qt::Uninitialized);
    const ssize_t got = ::getxattr(from.constData(), name.constData(), value.data(), size_t(value.size()));
    if (got < 0) return false;
    if (::fsetxattr(to, name.constData(), value.constData(), size_t(got), 0) != 0) return false;
  }
  return true;
}

void SyncDirectory(const QByteArray& directory) {
  const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd); // the rename survives a crash; a folder that cannot be flushed is no write error
  ::close(fd);
}

// The creation mask of the process, read without changing it (other threads may create files).
mode_t CreationMask() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (!line.startsWith("Umask:")) continue;
      bool ok = false;
      const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
      if (ok) return mode_t(mask & 0777);
    }
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

QByteArray RandomName() {
  return QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// A new file of the program's own, readable by the owner only from its first instant, and locked
// for as long as it is open so that no clean-up takes it for a leftover.
int CreatePrivateFile(const QByteArray& path, int* code) {
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    *code = errno;
    return -1;
  }
  ::flock(fd, LOCK_EX); // advisory: where the file system has no locks the file is simply not held
  return fd;
}

// ".<name>.tessaro-<random>.tmp" beside the target.
int CreateTemporaryBeside(const QByteArray& target, QByteArray* temporary, int* code) {
  const QByteArray directory = DirectoryOf(target);
  const QByteArray base = BaseNameOf(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporary = directory + "/." + base + ".tessaro-" + RandomName() + ".tmp";
    const int fd = CreatePrivateFile(*temporary, code);
    if (fd >= 0 || *code != EEXIST) return fd;
  }
  return -1;
}

// Whether another running write holds the file (it keeps its temporary files locked).
bool HeldByAWrite(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return false;
  return errno == EWOULDBLOCK;
}

// ---- The journal of in-place writes ----

QByteArray Sha256(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

struct JournalRecord {
  QByteArray target;
  quint64 device = 0;
  quint64 inode = 0;
  bool hasOld = false;
  qint64 oldSize = 0;
  QByteArray oldHash;
  qint64 newSize = 0;
  QByteArray newHash;
};

QByteArray FormatRecord(const JournalRecord& r) {
  QByteArray text = "tessaro-write-journal 1\n";
  text += "target " + r.target.toHex() + '\n';
  text += "file " + QByteArray::number(r.device) + ' ' + QByteArray::number(r.inode) + '\n';
  if (r.hasOld) text += "old " + QByteArray::number(r.oldSize) + ' ' + r.oldHash + '\n';
  text += "new " + QByteArray::number(r.newSize) + ' ' + r.newHash + '\n';
  text += "end\n";
  return text;
}

std::optional<JournalRecord> ParseRecord(const QByteArray& text) {
  const QList<QByteArray> lines = text.split('\n');
  if (lines.value(0) != "tessaro-write-journal 1" || !lines.contains("end")) return std::nullopt;
  JournalRecord r;
  bool target = false, file = false, fresh = false;
  for (const QByteArray& line : lines) {
    const QList<QByteArray> f = line.split(' ');
    bool ok1 = false, ok2 = false;
    if (f.size() == 2 && f[0] == "target") {
      r.target = QByteArray::fromHex(f[1]);
      target = !r.target.isEmpty();
    } else if (f.size() == 3 && f[0] == "file") {
      r.device = f[1].toULongLong(&ok1);
      r.inode = f[2].toULongLong(&ok2);
      file = ok1 && ok2;
    } else if (f.size() == 3 && f[0] == "old") {
      r.oldSize = f[1].toLongLong(&ok1);
      r.oldHash = f[2];
      r.hasOld = ok1;
    } else if (f.size() == 3 && f[0] == "new") {
      r.newSize = f[1].toLongLong(&ok1);
      r.newHash = f[2];
      fresh = ok1;
    }
  }
  if (!target || !file || !fresh) return std::nullopt;
  return r;
}

QByteArray JournalFolderPath() {
  return QFile::encodeName(WriteJournalFolder());
}

// Writes bytes to a new private file and flushes them; the file stays open and locked.
int WriteCopy(const QByteArray& path, QByteArrayView bytes, int* code) {
  const int fd = CreatePrivateFile(path, code);
  if (fd < 0) return -1;
  if (Reserve(fd, bytes.size(), code) && WriteAll(fd, bytes.data(), bytes.size(), 0, code) && Flush(fd, code))
    return fd;
  ::close(fd);
  ::unlink(path.constData());
  return -1;
}

// One in-place write under way: its entry and the two copies, held open and locked until it ends.
class JournalEntry {
public:
  ~JournalEntry() { End(); }

  bool Begin(const QByteArray& target, const struct stat& st, const QByteArray* old, QByteArrayView fresh,
             int* code) {
    folder_ = JournalFolderPath();
    if (!QDir().mkpath(QFile::decodeName(folder_))) {
      *code = errno ? errno : EACCES;
      return false;
    }
    ::chmod(folder_.constData(), 0700);
    const QByteArray id = folder_ + '/' + QByteArray::number(::getpid()) + '-' + RandomName();
    JournalRecord record;
    record.target = target;
    record.device = quint64(st.st_dev);
    record.inode = quint64(st.st_ino);
    if (old) {
      oldPath_ = id + ".old";
      oldFd_ = WriteCopy(oldPath_, *old, code);
      if (oldFd_ < 0) return Fail();
      record.hasOld = true;
      record.oldSize = old->size();
      record.oldHash = Sha256(*old);
      Step(WriteStep::OldCopied);
    }
    newPath_ = id + ".new";
    newFd_ = WriteCopy(newPath_, fresh, code);
    if (newFd_ < 0) return Fail();
    record.newSize = fresh.size();
    record.newHash = Sha256(fresh);
    Step(WriteStep::NewCopied);
    // The entry appears whole or not at all.
    const QByteArray temporary = id + ".journal.tmp";
    entryPath_ = id + ".journal";
    entryFd_ = WriteCopy(temporary, FormatRecord(record), code);
    if (entryFd_ < 0) return Fail();
    if (::rename(temporary.constData(), entryPath_.constData()) != 0) {
      *code = errno;
      ::unlink(temporary.constData());
      entryPath_.clear();
      return Fail();
    }
    SyncDirectory(folder_);
    Step(WriteStep::JournalWritten);
    return true;
  }

  // The write could be neither finished nor undone: entry and copies stay for the repair.
  void Keep() {
    for (int* fd : {&entryFd_, &oldFd_, &newFd_}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
    entryPath_.clear();
    oldPath_.clear();
    newPath_.clear();
  }

  // The write is on disk (or was undone): the entry goes first, then the copies.
  void End() {
    if (!entryPath_.isEmpty()) {
      ::unlink(entryPath_.constData());
      SyncDirectory(folder_);
      entryPath_.clear();
      Step(WriteStep::JournalRemoved);
    }
    Fail();
  }

private:
  bool Fail() {
    for (auto [fd, path] :
         {std::pair<int*, QByteArray*>{&entryFd_, &entryPath_}, {&oldFd_, &oldPath_}, {&newFd_, &newPath_}}) {
      if (!path->isEmpty()) ::unlink(path->constData());
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
      path->clear();
    }
    return false;
  }

  QByteArray folder_;
  QByteArray entryPath_, oldPath_, newPath_;
  int entryFd_ = -1, oldFd_ = -1, newFd_ = -1;
};

// Writes the bytes over the open file from its start, cuts it to their length and flushes it.
bool OverwriteInPlace(int fd, QByteArrayView bytes, int* code) {
  constexpr qint64 kChunk = 1 << 20;
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 n = qMin(kChunk, bytes.size() - done);
    if (!WriteAll(fd, bytes.data() + done, n, done, code)) return false;
    done += n;
    Step(WriteStep::InPlaceChunk, done);
  }
  if (::ftruncate(fd, off_t(bytes.size())) != 0) {
    *code = errno;
    return false;
  }
  return Flush(fd, code);
}

constexpr off_t kReleaseLaterFrom = 4 * 1024 * 1024;

// Closes a file on a thread of its own. Closing the last name and handle of a large file frees
// its blocks, which takes time the caller need not wait for.
void ReleaseLater(int fd) {
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);
  }
}

enum class Outcome { Done, Failed, WriteInPlace };

Outcome ReplaceByRename(const QByteArray& target, const struct stat* old, const QByteArray& bytes,
                        bool ownerOnly, QString* error) {
  const QByteArray directory = DirectoryOf(target);
  QByteArray temporary;
  int code = 0;
  const int fd = CreateTemporaryBeside(target, &temporary, &code);
  if (fd < 0) {
    // A folder that takes no new file is reported, not worked around: its owner meant it so.
    SetError(error, code);
    return Outcome::Failed;
  }
  const auto drop = [&] {
    ::close(fd);
    ::unlink(temporary.constData());
  };
  const auto fail = [&](int reason) {
    drop();
    SetError(error, reason);
    return Outcome::Failed;
  };
  // The contents are written while only the owner can read them; the file's own identity (owner,
  // attributes, access lists, mode) comes onto the temporary file after that. No room is reserved
  // first: a full disk fails the write or the flush, and the old file was never touched. (Writing
  // into reserved room also costs several times the plain write on ext4.)
  if (!WriteAll(fd, bytes.constData(), bytes.size(), 0, &code)) return fail(code);
  if (!Flush(fd, &code)) return fail(code);
  Step(WriteStep::TemporaryWritten);
  if (old) {
    // Owner first: changing it clears the set-uid and set-gid bits the mode then puts back.
    if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0) {
      drop();
      return Outcome::WriteInPlace;
    }
    if (!CopyAttributes(target, fd)) {
      drop();
      return Outcome::WriteInPlace;
    }
  }
  const mode_t mode = ownerOnly ? mode_t(0600)
                      : old     ? mode_t(old->st_mode & 07777)
                                : mode_t(0666 & ~CreationMask());
  if (::fchmod(fd, mode) != 0) return fail(errno);
  // The old file stays open across the rename: its blocks are given back when that is closed, off
  // this thread, instead of inside the rename (tens of milliseconds for a large file).
  const int previous = old && old->st_size >= kReleaseLaterFrom ? ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW) : -1;
  if (::rename(temporary.constData(), target.constData()) != 0) {
    if (previous >= 0) ::close(previous);
    return fail(errno);
  }
  if (previous >= 0) ReleaseLater(previous);
  // Closed after the rename: the lock holds until the temporary name is gone.
  if (::close(fd) != 0) {
    code = errno;
    SetError(error, code);
    return Outcome::Failed;
  }
  SyncDirectory(directory);
  return Outcome::Done;
}

bool WriteInPlace(const QByteArray& target, const QByteArray& bytes, bool ownerOnly, QString* error) {
  const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetError(error, errno);
    return false;
  }
  int code = 0;
  struct stat st {};
  QByteArray previous;
  const bool canRestore = ReadAllFrom(target, &previous);
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) code = errno;
  // Room for the whole new contents, then both copies aside: a full disk stops the write here,
  // before the file is touched.
  ok = ok && Reserve(fd, bytes.size(), &code);
  JournalEntry journal;
  ok = ok && journal.Begin(target, st, canRestore ? &previous : nullptr, bytes, &code);
  if (ok) {
    ok = OverwriteInPlace(fd, bytes, &code);
    if (ok) Step(WriteStep::InPlaceWritten);
    if (!ok && canRestore) {
      int ignored = 0;
      if (!OverwriteInPlace(fd, previous, &ignored)) {
        // Neither is whole: the journal stays, and the next start finishes the write.
        ::close(fd);
        SetError(error, code);
        journal.Keep();
        return false;
      }
    }
  }
  if (ok && ownerOnly) ::fchmod(fd, 0600);
  if (::close(fd) != 0 && ok) {
    code = errno;
    ok = false;
  }
  if (!ok) SetError(error, code);
  return ok;
}

bool WriteFileKeepingIdentity(const QString& path, const QByteArray& bytes, bool ownerOnly, QString* error) {
  const QByteArray target = FinalTarget(QFile::encodeName(path));
  struct stat st {};
  const bool exists = ::stat(target.constData(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    SetError(error, EISDIR);
    return false;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // A pipe or a device is no document: writing to it could block or reach hardware.
    SetError(error, EINVAL);
    return false;
  }
  // What an earlier run left behind when it ended during a write goes now.
  RemoveLeftoverTemporaryFiles(QFile::decodeName(DirectoryOf(target)));
  const bool root = ::geteuid() == 0;
  bool inPlace = exists && (st.st_nlink > 1 || (!root && st.st_uid != ::geteuid()));
  if (!inPlace) {
    switch (ReplaceByRename(target, exists ? &st : nullptr, bytes, ownerOnly, error)) {
    case Outcome::Done:
      return true;
    case Outcome::Failed:
      return false;
    case Outcome::WriteInPlace:
      inPlace = true;
      break;
    }
  }
  return WriteInPlace(target, bytes, ownerOnly, error);
}

} // namespace

SmallFileState ReadSmallFile(const QString& path, qint64 limit, QByteArray* bytes, QString* error) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int code = errno;
    SetError(error, code);
    return code == ENOENT ? SmallFileState::Missing : SmallFileState::Unreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    SetError(error, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return SmallFileState::Unreadable;
  }
  QByteArray out(qMin<qint64>(limit, qMax<qint64>(st.st_size, 0)), Qt::Uninitialized);
  qint64 done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, size_t(out.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError(error, errno);
      ::close(fd);
      return SmallFileState::Unreadable;
    }
    if (n == 0) break;
    done += n;
  }
  ::close(fd);
  out.truncate(done);
  *bytes = out;
  return SmallFileState::Read;
}

bool IsSpecialFile(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) &&
         !S_ISDIR(st.st_mode);
}

bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error, int* errorCode) {
  lastWriteErrorCode = 0;
  const bool ok = WriteFileKeepingIdentity(path, bytes, false, error);
  if (errorCode) *errorCode = ok ? 0 : lastWriteErrorCode;
  return ok;
}

// The temporary file is created owner-only before anything is written, so the data never exists
// readable by others.
bool WriteFileAtomicOwnerOnly(const QString& path, const QByteArray& bytes, QString* error, int* errorCode) {
  lastWriteErrorCode = 0;
  const bool ok = WriteFileKeepingIdentity(path, bytes, true, error);
  if (errorCode) *errorCode = ok ? 0 : lastWriteErrorCode;
  return ok;
}

namespace {

// Whatever is at the path, a dangling symbolic link included, must not be replaced.
bool PathTaken(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0;
}

// Gives the copy what its file is: owner and group (only root can hand a file to another user; a
// group the user belongs to always goes), extended attributes with the access lists, the mode
// with its set-gid and set-uid bits, the modification time. What the system refuses stays as the
// copy was made (owner-only), never more open than the file.
void CopyIdentity(const QByteArray& from, const struct stat& st, int fd) {
  if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)::fchown(fd, uid_t(-1), st.st_gid);
  }
  struct stat now {};
  ::fstat(fd, &now);
  const bool sameOwner = now.st_uid == st.st_uid;
  const bool sameGroup = now.st_gid == st.st_gid;
  // Access lists name other users: they only go onto a copy that has the file's owner and group.
  if (sameOwner && sameGroup) CopyAttributes(from, fd);
  // The mode bits alone are never more open than the file with its access lists; a group that is
  // not the file's gets nothing, and a set-uid copy of another user's program does not exist.
  mode_t mode = st.st_mode & 07777;
  if (!sameOwner) mode &= ~mode_t(04000);
  if (!sameGroup) mode &= ~mode_t(02070);
  ::fchmod(fd, mode);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(fd, times);
}

} // namespace

bool CopyFileNoOverwrite(const QString& from, const QString& to, QString* error) {
  const QByteArray source = QFile::encodeName(from);
  const QByteArray target = QFile::encodeName(to);
  if (PathTaken(target)) {
    SetError(error, EEXIST);
    return false;
  }
  const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    SetError(error, in < 0 ? errno : EINVAL);
    if (in >= 0) ::close(in);
    return false;
  }
  QByteArray temporary;
  int code = 0;
  const int out = CreateTemporaryBeside(target, &temporary, &code);
  if (out < 0) {
    ::close(in);
    SetError(error, code);
    return false;
  }
  const auto fail = [&](int reason) {
    ::close(in);
    ::close(out);
    ::unlink(temporary.constData());
    SetError(error, reason);
    return false;
  };
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  qint64 offset = 0;
  while (true) {
    const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) break;
    if (!WriteAll(out, buffer.constData(), n, offset, &code)) return fail(code);
    offset += n;
  }
  if (!Flush(out, &code)) return fail(code);
  CopyIdentity(source, st, out);
  // A hard link fails with EEXIST when something is at `to`: a file that appeared after the first
  // check is never replaced. Without hard links, a rename that does not replace is next best.
  if (::link(temporary.constData(), target.constData()) != 0) {
    code = errno;
    if (code != EPERM && code != ENOTSUP && code != EOPNOTSUPP && code != EXDEV && code != EMLINK &&
        code != ENOSYS)
      return fail(code);
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0)
      return fail(errno);
  } else {
    ::unlink(temporary.constData());
  }
  ::close(in);
  ::close(out);
  SyncDirectory(DirectoryOf(target));
  return true;
}

// ---- Journal and leftovers ----

void SetWriteJournalFolder(const QString& folder) {
  JournalFolderSetting() = folder;
}

QString WriteJournalFolder() {
  if (!JournalFolderSetting().isEmpty()) return JournalFolderSetting();
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/htmldata/journal");
}

void SetWriteStepHook(std::function<void(WriteStep, qint64)> hook) {
  StepHook() = std::move(hook);
}

namespace {

// Names in a folder, without "." and "..".
QList<QByteArray> NamesIn(const QByteArray& folder) {
  QList<QByteArray> names;
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names << name;
  }
  ::closedir(dir);
  return names;
}

// Removes the file unless a running write holds it; only regular files of the user.
bool RemoveIfLeftOver(const QByteArray& path, qint64 minimumAgeSeconds) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if (minimumAgeSeconds > 0 && std::time(nullptr) - st.st_mtime < minimumAgeSeconds) return false;
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return false;
  bool removed = false;
  if (!HeldByAWrite(fd)) removed = ::unlink(path.constData()) == 0;
  ::close(fd);
  return removed;
}

struct CopyCheck {
  bool usable = false;
  QByteArray bytes;
};

CopyCheck ReadCopy(const QByteArray& path, qint64 size, const QByteArray& hash) {
  CopyCheck check;
  if (!ReadAllFrom(path, &check.bytes)) return check;
  check.usable = check.bytes.size() == size && Sha256(check.bytes) == hash;
  return check;
}

RepairedWrite RepairOne(const JournalRecord& r, const QByteArray& id, bool* done) {
  RepairedWrite result;
  result.path = QFile::decodeName(r.target);
  *done = true;
  int fd = ::open(r.target.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0 && errno == EACCES)
    fd = ::open(r.target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || quint64(st.st_dev) != r.device ||
      quint64(st.st_ino) != r.inode) {
    // Gone, or another file under its name: what is there now is someone else's doing.
    result.error = qt_error_string(fd < 0 ? errno : ESTALE);
    if (fd >= 0) ::close(fd);
    return result;
  }
  QByteArray now;
  const bool readable = ReadAllFromFd(fd, &now);
  if (readable && now.size() == r.newSize && Sha256(now) == r.newHash) {
    result.outcome = RepairedWrite::Outcome::CompletedNew;
    ::close(fd);
    return result;
  }
  int code = 0;
  const CopyCheck fresh = ReadCopy(id + ".new", r.newSize, r.newHash);
  if (fresh.usable) {
    if (OverwriteInPlace(fd, fresh.bytes, &code)) {
      result.outcome = RepairedWrite::Outcome::CompletedNew;
    } else {
      result.error = qt_error_string(code);
      *done = false; // tried again at the next start
    }
    ::close(fd);
    return result;
  }
  if (r.hasOld) {
    if (readable && now.size() == r.oldSize && Sha256(now) == r.oldHash) {
      result.outcome = RepairedWrite::Outcome::RestoredOld;
    } else if (const CopyCheck old = ReadCopy(id + ".old", r.oldSize, r.oldHash); old.usable) {
      if (OverwriteInPlace(fd, old.bytes, &code)) {
        result.outcome = RepairedWrite::Outcome::RestoredOld;
      } else {
        result.error = qt_error_string(code);
        *done = false;
      }
    } else {
      result.error = qt_error_string(EIO);
    }
  } else {
    result.error = qt_error_string(EIO);
  }
  ::close(fd);
  return result;
}

} // namespace

QList<RepairedWrite> RepairInterruptedWrites(const QString& journalFolder) {
  QList<RepairedWrite> repaired;
  const QByteArray folder = QFile::encodeName(journalFolder);
  const QList<QByteArray> names = NamesIn(folder);
  QSet<QByteArray> kept;
  for (const QByteArray& name : names) {
    if (!name.endsWith(".journal")) continue;
    const QByteArray id = folder + '/' + name.chopped(8);
    const QByteArray entry = folder + '/' + name;
    const int fd = ::open(entry.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) continue;
    if (HeldByAWrite(fd)) {
      // A write of another running copy of the program.
      kept.insert(name.chopped(8));
      ::close(fd);
      continue;
    }
    QByteArray text;
    const bool read = ReadAllFromFd(fd, &text);
    const std::optional<JournalRecord> record = read ? ParseRecord(text) : std::nullopt;
    bool done = true;
    if (record) {
      repaired << RepairOne(*record, id, &done);
    }
    if (done) {
      ::unlink(entry.constData());
      SyncDirectory(folder);
      ::unlink((id + ".new").constData());
      ::unlink((id + ".old").constData());
    } else {
      kept.insert(name.chopped(8));
    }
    ::close(fd);
  }
  // Copies without an entry belong to a write that never began.
  for (const QByteArray& name : names) {
    const qsizetype dot = name.indexOf('.');
    if (dot <= 0 || kept.contains(name.left(dot)) || name.endsWith(".journal")) continue;
    if (name.endsWith(".old") || name.endsWith(".new") || name.endsWith(".journal.tmp"))
      RemoveIfLeftOver(folder + '/' + name, 0);
  }
  return repaired;
}

int RemoveLeftoverTemporaryFiles(const QString& folder) {
  static const QRegularExpression ours(QStringLiteral("^\\..+\\.tessaro-[0-9a-z]+\\.tmp$"));
  static const QRegularExpression earlier(QStringLiteral("^\\.(.+)\\.[0-9a-z]{1,7}\\.tmp$"));
  const QByteArray path = QFile::encodeName(folder);
  const QList<QByteArray> names = NamesIn(path);
  int removed = 0;
  for (const QByteArray& name : names) {
    // Every temporary name starts with a dot and ends in ".tmp": the rest of a large folder is
    // passed over without a closer look (a save runs this on the document's folder).
    if (!name.startsWith('.') || !name.endsWith(".tmp")) continue;
    const QString text = QFile::decodeName(name);
    if (ours.match(text).hasMatch()) {
      removed += RemoveIfLeftOver(path + '/' + name, 0);
      continue;
    }
    // Earlier versions did not lock theirs: only beside the file it was for, and not a fresh one.
    const QRegularExpressionMatch match = earlier.match(text);
    if (match.hasMatch() && names.contains(QFile::encodeName(match.captured(1))))
      removed += RemoveIfLeftOver(path + '/' + name, 60);
  }
  return removed;
}

} // namespace tessaro

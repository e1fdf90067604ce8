// Replacing a file's contents without ever losing them and without changing what the file is: its
// owner, group, mode bits, extended attributes (ACLs are among them), symbolic links pointing at it
// and hard links sharing it.
//
// The usual way is a temporary file in the same folder that gets the old file's identity copied
// onto it before it is renamed over the old one. Where that cannot give the same file (several
// hard links, an owner the program cannot hand the new file to, attributes that cannot be copied)
// the contents are written in place instead, with the old bytes
// kept in memory to put back if the write fails half-way. Every write and the final flush are
// checked: nothing goes through a buffer whose late failure could go unnoticed.
#include "core/document/TextFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tessaro {

namespace {

void SetError(QString* error, int code) {
  if (error) *error = qt_error_string(code);
}

QByteArray DirectoryOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  if (slash == 0) return "/";
  return path.left(slash);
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

bool ReadAllFrom(const QByteArray& path, QByteArray* bytes) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  QByteArray out;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buffer, n);
  }
  ::close(fd);
  *bytes = out;
  return true;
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

enum class Outcome { Done, Failed, WriteInPlace };

void SyncDirectory(const QByteArray& directory) {
  const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd); // the rename survives a crash; a folder that cannot be flushed is no write error
  ::close(fd);
}

Outcome ReplaceByRename(const QByteArray& target, const struct stat* old, const QByteArray& bytes,
                        bool ownerOnly, QString* error) {
  const QByteArray directory = DirectoryOf(target);
  const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
  QByteArray temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = directory + "/." + base + '.' +
                QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
    // The creation mask applies to a new file exactly as it would to any file the user creates.
    fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    // A folder that takes no new file is reported, not worked around: its owner meant it so.
    SetError(error, errno);
    return Outcome::Failed;
  }
  const auto fail = [&](int code) {
    ::close(fd);
    ::unlink(temporary.constData());
    SetError(error, code);
    return Outcome::Failed;
  };
  if (old) {
    // Owner first: changing it clears the set-uid and set-gid bits the mode then puts back.
    if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0) {
      ::close(fd);
      ::unlink(temporary.constData());
      return Outcome::WriteInPlace;
    }
    if (!CopyAttributes(target, fd)) {
      ::close(fd);
      ::unlink(temporary.constData());
      return Outcome::WriteInPlace;
    }
  }
  int code = 0;
  if (!Reserve(fd, bytes.size(), &code)) return fail(code);
  if (!WriteAll(fd, bytes.constData(), bytes.size(), 0, &code)) return fail(code);
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return fail(errno);
  const mode_t mode = ownerOnly ? mode_t(0600) : old ? mode_t(old->st_mode & 07777) : mode_t(0);
  if ((ownerOnly || old) && ::fchmod(fd, mode) != 0) return fail(errno);
  if (::close(fd) != 0) {
    code = errno;
    ::unlink(temporary.constData());
    SetError(error, code);
    return Outcome::Failed;
  }
  if (::rename(temporary.constData(), target.constData()) != 0) {
    code = errno;
    ::unlink(temporary.constData());
    SetError(error, code);
    return Outcome::Failed;
  }
  SyncDirectory(directory);
  return Outcome::Done;
}

bool WriteInPlace(const QByteArray& target, const QByteArray& bytes, bool ownerOnly, QString* error) {
  QByteArray previous;
  const bool canRestore = ReadAllFrom(target, &previous);
  const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetError(error, errno);
    return false;
  }
  int code = 0;
  bool ok = Reserve(fd, bytes.size(), &code);
  if (ok) {
    ok = WriteAll(fd, bytes.constData(), bytes.size(), 0, &code) && ::ftruncate(fd, off_t(bytes.size())) == 0;
    if (!ok && code == 0) code = errno;
    if (ok && ::fsync(fd) != 0 && errno != EINVAL) {
      code = errno;
      ok = false;
    }
    if (!ok && canRestore) {
      int ignored = 0;
      if (WriteAll(fd, previous.constData(), previous.size(), 0, &ignored))
        (void)::ftruncate(fd, off_t(previous.size()));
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

bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
  return WriteFileKeepingIdentity(path, bytes, false, error);
}

// The temporary file is created owner-only before anything is written, so the data never exists
// readable by others.
bool WriteFileAtomicOwnerOnly(const QString& path, const QByteArray& bytes, QString* error) {
  return WriteFileKeepingIdentity(path, bytes, true, error);
}

} // namespace tessaro

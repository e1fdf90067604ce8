#include "ui/document/DocumentWatcher.h"
#include "core/document/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <sys/stat.h>

namespace tessaro {

DocumentWatcher::DocumentWatcher(QObject* parent) : QObject(parent) {
  // Programs write in bursts (truncate, write, rename): one look after the burst is enough.
  settle_.setSingleShot(true);
  settle_.setInterval(150);
  connect(&settle_, &QTimer::timeout, this, &DocumentWatcher::Touched);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
}

DocumentWatcher::Status DocumentWatcher::StatusOf(const QString& path) {
  Status s;
  struct stat st {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return s;
  s.exists = true;
  s.size = st.st_size;
  s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  s.inode = st.st_ino;
  return s;
}

void DocumentWatcher::Rearm() {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  if (path_.isEmpty()) return;
  // A file replaced by a rename is a new file: the folder's watch sees it arrive.
  if (QFileInfo::exists(path_)) watcher_.addPath(path_);
  const QString folder = QFileInfo(path_).absolutePath();
  if (QFileInfo(folder).isDir()) watcher_.addPath(folder);
}

void DocumentWatcher::Watch(const QString& path) {
  if (known_ && !path.isEmpty() && path == path_ && StatusOf(path) == status_) {
    Rearm();
    return;
  }
  path_ = path;
  Accept();
}

void DocumentWatcher::Watch(const QString& path, const QByteArray& bytesOnDisk) {
  path_ = path;
  if (path_.isEmpty()) return;
  content_ = bytesOnDisk; // shared with the reader: no copy
  Arm(true);
}

void DocumentWatcher::Accept() {
  status_ = StatusOf(path_);
  known_ = false;
  content_.clear();
  if (status_.exists) {
    QFile file(path_);
    if (QFileInfo(path_).isFile() && file.open(QIODevice::ReadOnly)) {
      content_ = file.readAll();
      known_ = true;
    }
  }
  Rearm();
}

void DocumentWatcher::Remember(const QByteArray& bytes) {
  if (path_.isEmpty()) return;
  if (const_cast<QByteArray&>(bytes).data_ptr().isMutable()) {
    // Not borrowed: shared, not copied.
    content_ = bytes;
  } else if (content_.isDetached() && content_.capacity() >= bytes.size()) {
    content_.resize(bytes.size());
    if (!bytes.isEmpty()) std::memcpy(content_.data(), bytes.data(), size_t(bytes.size()));
  } else {
    // Some room to grow, so that the next save after a few more keys copies into it as well.
    content_ = UninitializedBytes(bytes.size() + bytes.size() / 16);
    content_.resize(bytes.size());
    if (!bytes.isEmpty()) std::memcpy(content_.data(), bytes.constData(), size_t(bytes.size()));
  }
  Arm(true);
}

void DocumentWatcher::Arm(bool known) {
  known_ = known;
  status_ = StatusOf(path_);
  Rearm();
}

DocumentWatcher::State DocumentWatcher::Check() {
  if (path_.isEmpty()) return State::Unchanged;
  const Status now = StatusOf(path_);
  if (!now.exists) {
    // Said once: the missing file stays the accepted state until it comes back.
    if (!status_.exists) return State::Unchanged;
    status_ = now;
    known_ = false;
    content_.clear();
    Rearm();
    return State::Deleted;
  }
  if (now == status_) return State::Unchanged;
  QFile file(path_);
  if (!QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly)) return State::Unchanged;
  if (known_ && file.size() == content_.size() && file.readAll() == content_) {
    // Touched, or written again with the same bytes: nothing to tell.
    status_ = now;
    Rearm();
    return State::Unchanged;
  }
  return State::Changed;
}

} // namespace tessaro

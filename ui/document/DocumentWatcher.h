#pragma once
// Notices when another program changes or deletes the document's file. It remembers what the file
// held when the program last read or wrote it (the bytes themselves and the file's status), so
// the program's own saves and a mere touch are no change; a change of any byte is. The bytes are
// shared with whoever read or wrote them, so remembering costs no copy and no digest, and the
// comparison is exact.
#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

namespace tessaro {

class DocumentWatcher : public QObject {
  Q_OBJECT
public:
  explicit DocumentWatcher(QObject* parent = nullptr);

  // Starts watching the file as it is on disk now (the document was just read from it or written
  // to it). An empty path stops watching. Watching the same file again while its status is the one
  // remembered keeps what was remembered instead of reading it again.
  void Watch(const QString& path);
  // The same with the bytes the program has just read from the file.
  void Watch(const QString& path, const QByteArray& bytesOnDisk);
  // The program has just written these bytes to the watched file. Bytes with memory of their own
  // are shared; borrowed ones (the source view's own memory) are copied, into the memory already
  // held for the file where that is large enough: a fresh allocation of a large file costs more
  // than the copy.
  void Remember(const QByteArray& bytes);
  // The user has seen the file's present state and keeps the document as it is.
  void Accept();
  void Forget() { Watch(QString()); }
  QString Path() const { return path_; }
  // What the file held when the program last read or wrote it (shared, no copy); nothing when that
  // is not known (no file, or it could not be read).
  std::optional<QByteArray> KnownBytes() const {
    return known_ && !path_.isEmpty() ? std::optional<QByteArray>(content_) : std::nullopt;
  }

  enum class State { Unchanged, Changed, Deleted };
  // The file on disk compared with what was remembered.
  State Check();

signals:
  // The file or its folder changed on disk; Check tells whether the document is concerned.
  void Touched();

private:
  struct Status {
    bool exists = false;
    qint64 size = -1;
    qint64 mtimeNs = 0;
    // The change time: a program can set the modification time back after writing, never this.
    qint64 ctimeNs = 0;
    quint64 inode = 0;
    bool operator==(const Status&) const = default;
  };
  static Status StatusOf(const QString& path);
  void Rearm();
  void Arm(bool known);

  QFileSystemWatcher watcher_;
  QTimer settle_;
  QString path_;
  Status status_;
  QByteArray content_;
  bool known_ = false; // content_ holds what the file held; false while the file is missing
};

} // namespace tessaro

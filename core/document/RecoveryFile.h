#pragma once
// Recovery files: the text of a document with unsaved changes, kept in the program's data folder so
// that a crash, a power cut or a logout loses no work. Every running program has an id of its own;
// its recovery file "<id>.recovery" sits beside its lock file "<id>.lock", which holds the process
// id and is locked (flock) for as long as the program runs. The system drops the lock of a program
// that ended in any way, so a recovery file whose lock can be taken was left behind.
//
// The file: the line "TessaroRecovery <version>", header lines "key: value", an empty line, then the
// text as the source view holds it (UTF-8, its own line breaks). The header names the body's length
// and SHA-256, so a file cut short or damaged is told from a good one.
#include "core/document/TextFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tessaro {

inline constexpr int kRecoveryFormatVersion = 1;
inline constexpr char kRecoveryMagic[] = "TessaroRecovery";
inline constexpr char kRecoveryFolderName[] = "recovery";
inline constexpr char kRecoverySuffix[] = ".recovery";
inline constexpr char kRecoveryLockSuffix[] = ".lock";
// A recovery file that cannot be used is renamed to this name (numbered when it exists), never
// deleted.
inline constexpr char kRecoveryAsideSuffix[] = ".bad";

// What a recovery file says about its text.
struct RecoveryRecord {
  qint64 pid = 0; // of the program that wrote it
  QString path;   // the document's file; empty for an untitled document
  TextEncoding encoding = TextEncoding::Ansi;
  QByteArray codePage; // as in DocumentState
  LineBreakStyle lineBreak = LineBreakStyle::CrLf;
  bool undecodable = false;
  bool looksBinary = false;
  bool fromDesignView = false; // the text is what the design view's hand-over gave
  QDateTime time;              // when the text was taken (UTC)
  // The document's file as it was when the program last read or wrote it; hasBase is false when
  // the document has no file or its file did not exist.
  bool hasBase = false;
  qint64 baseSize = 0;
  QByteArray baseSha256; // raw 32 bytes

  bool operator==(const RecoveryRecord&) const = default;
};

// The file's bytes for a record and a body (UTF-8 text). Computes the body's digest: a matter of
// milliseconds for large texts, so called off the user-interface thread.
QByteArray ComposeRecoveryFile(const RecoveryRecord& record, QByteArrayView body);
// The same with the body's digest (RecoveryDigest) taken already.
QByteArray ComposeRecoveryFile(const RecoveryRecord& record, QByteArrayView body, const QByteArray& digest);

enum class RecoveryFileState {
  Ok,
  NotRecovery,  // does not start with the magic line, or the header is unreadable
  OtherVersion, // a version this program does not read
  Truncated,    // shorter than the header says
  Damaged,      // longer than the header says, or the digest differs
};

struct ParsedRecovery {
  RecoveryFileState state = RecoveryFileState::NotRecovery;
  int version = 0;
  RecoveryRecord record;
  QByteArray body;
};
ParsedRecovery ParseRecoveryFile(const QByteArray& bytes);

// SHA-256 of the bytes (raw 32 bytes).
QByteArray RecoveryDigest(QByteArrayView bytes);

// The recovered text in the form the source view loads a file.
EditorBytes RecoveredEditorBytes(const ParsedRecovery& parsed);

// How the document's file stands against the base a recovery file recorded.
enum class DiskComparison {
  NoFile,     // an untitled document: nothing to compare
  Unchanged,  // the file holds what it held when the edits began
  Changed,    // its bytes differ
  Missing,    // it existed then and does not now
  Appeared,   // it did not exist then and does now
  Unreadable, // it exists but cannot be read
};
DiskComparison CompareWithDisk(const RecoveryRecord& record);

// --- the recovery folder ------------------------------------------------------------------------

// "<dataFolder>/recovery/".
QString RecoveryFolder(const QString& dataFolder);
// Creates the folder, readable by the owner only.
bool EnsureRecoveryFolder(const QString& folder, QString* error = nullptr);
// A new id for a running program: its process id and a random part, so that a process id used
// again by a later program does not name an earlier program's files.
QString NewRecoveryId();

struct RecoveryCandidate {
  QString id;
  QString recoveryPath;
  QString lockPath;
  QDateTime modified; // of the recovery file
};
// Every recovery file in the folder except the one of `ownId`, oldest first.
QList<RecoveryCandidate> ListRecoveryFiles(const QString& folder, const QString& ownId);

// Renames a recovery file that cannot be used to "<name>.bad" (or "<name>.bad.2", ...) in the same
// folder. The new path, or empty with the system's reason when it could not be renamed.
QString SetRecoveryFileAside(const QString& path, QString* error = nullptr);

// The lock of a recovery file: a file with the process id of the holder, locked with flock. The
// system releases it when the holder ends, however it ends; it is not passed on to programs the
// holder starts.
class RecoveryLock {
public:
  RecoveryLock() = default;
  ~RecoveryLock();
  RecoveryLock(const RecoveryLock&) = delete;
  RecoveryLock& operator=(const RecoveryLock&) = delete;

  // Takes the lock without waiting, creating the file when there is none, and writes this
  // program's process id into it. False when a running program holds it, or it cannot be opened.
  bool TryTake(const QString& lockPath, QString* error = nullptr);
  bool Held() const { return fd_ >= 0; }
  const QString& Path() const { return path_; }
  // Gives the lock up; with `removeFile` the lock file goes first (while still held, so no other
  // program takes a lock file that is about to vanish).
  void Release(bool removeFile);

private:
  int fd_ = -1;
  QString path_;
};

} // namespace tessaro

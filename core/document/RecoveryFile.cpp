/*
 * Writes and reads recovery files, checks a recorded base against the document's file on disk, and
 * manages the folder, the ids, the setting aside of unusable files and the per-program lock.
 * ComposeRecoveryFile and ParseRecoveryFile mirror each other: every header value is written in a
 * form the parser reads back (percent-encoded path and code page, fixed names for encoding and
 * line break, ISO time in UTC, hex digests). Parsing starts at NotRecovery and sets another state
 * only at the magic line's version, at the end of the header and at the body checks, so any header
 * field that fails leaves NotRecovery. The folder and lock functions use POSIX calls directly for
 * mode bits, lstat and flock.
 */
#include "core/document/RecoveryFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

namespace {

// The header is small; a file whose first this many bytes hold no end of header is no recovery file.
constexpr qsizetype kHeaderLimit = 64 * 1024;

// Names written into the header; EncodingFromName compares against these same strings, so renaming
// one stops files written with the earlier name from parsing.
const char* EncodingName(TextEncoding encoding) {
  switch (encoding) {
  case TextEncoding::Ansi:
    return "ansi";
  case TextEncoding::Utf8:
    return "utf-8-bom";
  case TextEncoding::Utf8NoBom:
    return "utf-8";
  case TextEncoding::Utf16LE:
    return "utf-16le";
  case TextEncoding::Utf16BE:
    return "utf-16be";
  }
  // Reached only for a value outside the enumerators.
  return "ansi";
}

// Compares the name with EncodingName of each enumerator in turn; an unknown name gives nullopt
// and fails the parse.
std::optional<TextEncoding> EncodingFromName(const QByteArray& name) {
  for (TextEncoding e : {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf8NoBom,
                         TextEncoding::Utf16LE, TextEncoding::Utf16BE})
    if (name == EncodingName(e)) return e;
  return std::nullopt;
}

const char* LineBreakName(LineBreakStyle style) {
  switch (style) {
  case LineBreakStyle::CrLf:
    return "crlf";
  case LineBreakStyle::Lf:
    return "lf";
  case LineBreakStyle::Cr:
    return "cr";
  case LineBreakStyle::LineSeparator:
    return "u2028";
  }
  return "crlf";
}

std::optional<LineBreakStyle> LineBreakFromName(const QByteArray& name) {
  for (LineBreakStyle s :
       {LineBreakStyle::CrLf, LineBreakStyle::Lf, LineBreakStyle::Cr, LineBreakStyle::LineSeparator})
    if (name == LineBreakName(s)) return s;
  return std::nullopt;
}

// A null pointer means the caller wants no message; otherwise the errno value becomes the system's
// text.
void SetError(QString* error, int code) {
  if (error) *error = qt_error_string(code);
}

// Empty or non-numeric text fails toLongLong; negative values are refused too, so "-1" gives
// nullopt while "0" is accepted.
std::optional<qint64> ParseCount(const QByteArray& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  if (!ok || value < 0) return std::nullopt;
  return value;
}

} // namespace

QByteArray RecoveryDigest(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray ComposeRecoveryFile(const RecoveryRecord& record, QByteArrayView body) {
  return ComposeRecoveryFile(record, body, RecoveryDigest(body));
}

// Layout: the magic line with the version, one "key: value" line per field, an empty line, then
// the body unchanged; the parser reads fields into a hash, so their order does not matter. The
// 1024 reserved bytes are room for the header.
QByteArray ComposeRecoveryFile(const RecoveryRecord& record, QByteArrayView body, const QByteArray& digest) {
  QByteArray out;
  out.reserve(body.size() + 1024);
  const auto line = [&out](const char* key, const QByteArray& value) {
    out += key;
    out += ": ";
    out += value;
    out += '\n';
  };
  out += kRecoveryMagic;
  out += ' ';
  out += QByteArray::number(kRecoveryFormatVersion);
  out += '\n';
  line("pid", QByteArray::number(record.pid));
  // Percent-encoded: a path may hold any character, a line break too.
  line("path", record.path.toUtf8().toPercentEncoding("/"));
  line("encoding", EncodingName(record.encoding));
  line("codepage", record.codePage.toPercentEncoding());
  line("linebreak", LineBreakName(record.lineBreak));
  line("undecodable", record.undecodable ? "1" : "0");
  line("binary", record.looksBinary ? "1" : "0");
  line("view", record.fromDesignView ? "design" : "source");
  // Converted to UTC and written with milliseconds; ISO text is ASCII, so Latin-1 holds it.
  line("time", record.time.toUTC().toString(Qt::ISODateWithMs).toLatin1());
  if (record.hasBase) {
    line("base-size", QByteArray::number(record.baseSize));
    line("base-sha256", record.baseSha256.toHex());
  } else {
    // "none" tells the parser there is no base-sha256 to read.
    line("base-size", "none");
  }
  line("length", QByteArray::number(body.size()));
  line("sha256", digest.toHex());
  // The empty line closing the header; since every header line holds ": ", this is the first
  // "\n\n" after the magic line.
  out += '\n';
  out.append(body.data(), body.size());
  return out;
}

ParsedRecovery ParseRecoveryFile(const QByteArray& bytes) {
  ParsedRecovery parsed;
  const qsizetype firstEnd = bytes.indexOf('\n');
  // The magic line must end within its first 200 bytes, or the file is not a recovery file.
  if (firstEnd < 0 || firstEnd > 200) return parsed;
  const QByteArray first = bytes.left(firstEnd);
  const QByteArray magic = QByteArray(kRecoveryMagic) + ' ';
  if (!first.startsWith(magic)) return parsed;
  bool versionOk = false;
  // "TessaroRecovery 1" gives version 1; "TessaroRecovery x" fails toInt and stays NotRecovery.
  parsed.version = first.mid(magic.size()).toInt(&versionOk);
  if (!versionOk) return parsed;
  if (parsed.version != kRecoveryFormatVersion) {
    parsed.state = RecoveryFileState::OtherVersion;
    return parsed;
  }
  const qsizetype headerEnd = bytes.indexOf("\n\n", firstEnd);
  if (headerEnd < 0 || headerEnd > kHeaderLimit) {
    // The header itself was cut short, or this is something else.
    parsed.state = headerEnd < 0 && bytes.size() < kHeaderLimit ? RecoveryFileState::Truncated
                                                                : RecoveryFileState::NotRecovery;
    return parsed;
  }
  QHash<QByteArray, QByteArray> fields;
  // Each line splits at its first ": "; a line without one, or starting with it, makes the header
  // unreadable. A repeated key keeps its last value.
  for (const QByteArray& headerLine : bytes.mid(firstEnd + 1, headerEnd - firstEnd - 1).split('\n')) {
    const qsizetype colon = headerLine.indexOf(": ");
    if (colon <= 0) return parsed;
    fields.insert(headerLine.left(colon), headerLine.mid(colon + 2));
  }
  // codepage, undecodable, binary and view are optional: missing, they read as empty, false, false
  // and the source view.
  for (const char* required :
       {"pid", "path", "encoding", "linebreak", "time", "length", "sha256", "base-size"})
    if (!fields.contains(required)) return parsed;

  RecoveryRecord& r = parsed.record;
  const std::optional<qint64> pid = ParseCount(fields.value("pid"));
  const std::optional<TextEncoding> encoding = EncodingFromName(fields.value("encoding"));
  const std::optional<LineBreakStyle> lineBreak = LineBreakFromName(fields.value("linebreak"));
  const std::optional<qint64> length = ParseCount(fields.value("length"));
  const QByteArray digest = QByteArray::fromHex(fields.value("sha256"));
  r.time = QDateTime::fromString(QString::fromLatin1(fields.value("time")), Qt::ISODateWithMs);
  // A missing or garbled digest decodes to other than 32 bytes; an unparsable time gives an
  // invalid QDateTime.
  if (!pid || !encoding || !lineBreak || !length || digest.size() != 32 || !r.time.isValid()) return parsed;
  r.pid = *pid;
  r.path = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.value("path")));
  r.encoding = *encoding;
  r.codePage = QByteArray::fromPercentEncoding(fields.value("codepage"));
  r.lineBreak = *lineBreak;
  r.undecodable = fields.value("undecodable") == "1";
  r.looksBinary = fields.value("binary") == "1";
  r.fromDesignView = fields.value("view") == "design";
  // Any value other than "none" must be a count, and base-sha256 must then decode to 32 bytes.
  if (fields.value("base-size") != "none") {
    const std::optional<qint64> baseSize = ParseCount(fields.value("base-size"));
    const QByteArray baseDigest = QByteArray::fromHex(fields.value("base-sha256"));
    if (!baseSize || baseDigest.size() != 32) return parsed;
    r.hasBase = true;
    r.baseSize = *baseSize;
    r.baseSha256 = baseDigest;
  }

  // Skips both newlines of the empty line.
  const qsizetype bodyStart = headerEnd + 2;
  const qsizetype bodySize = bytes.size() - bodyStart;
  // Fewer body bytes than length means Truncated, more means Damaged; only an exact length goes on
  // to the digest.
  if (bodySize < *length) {
    parsed.state = RecoveryFileState::Truncated;
    return parsed;
  }
  if (bodySize > *length) {
    parsed.state = RecoveryFileState::Damaged;
    return parsed;
  }
  const QByteArrayView body(bytes.constData() + bodyStart, bodySize);
  if (RecoveryDigest(body) != digest) {
    parsed.state = RecoveryFileState::Damaged;
    return parsed;
  }
  // The body is copied only after the digest matches, so every other state leaves it empty.
  parsed.body = bytes.mid(bodyStart);
  parsed.state = RecoveryFileState::Ok;
  return parsed;
}

// Copies the body and the recorded text properties; every other EditorBytes field keeps its
// default.
EditorBytes RecoveredEditorBytes(const ParsedRecovery& parsed) {
  EditorBytes text;
  text.utf8 = parsed.body;
  text.encoding = parsed.record.encoding;
  text.lineBreak = parsed.record.lineBreak;
  text.codePage = parsed.record.codePage;
  text.undecodable = parsed.record.undecodable;
  text.looksBinary = parsed.record.looksBinary;
  return text;
}

// Order: the path, existence, whether a base was recorded, then kind and size before any read, so
// a size difference answers Changed without hashing the file.
DiskComparison CompareWithDisk(const RecoveryRecord& record) {
  if (record.path.isEmpty()) return DiskComparison::NoFile;
  const QFileInfo info(record.path);
  // Absent now and absent then (no base) means nothing changed.
  if (!info.exists()) return record.hasBase ? DiskComparison::Missing : DiskComparison::Unchanged;
  if (!record.hasBase) return DiskComparison::Appeared;
  // Something that exists but is no file, such as a folder, counts as changed.
  if (!info.isFile()) return DiskComparison::Changed;
  if (info.size() != record.baseSize) return DiskComparison::Changed;
  QFile file(record.path);
  if (!file.open(QIODevice::ReadOnly)) return DiskComparison::Unreadable;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // addData reads the whole file; a read error gives Unreadable.
  if (!hash.addData(&file)) return DiskComparison::Unreadable;
  return hash.result() == record.baseSha256 ? DiskComparison::Unchanged : DiskComparison::Changed;
}

QString RecoveryFolder(const QString& dataFolder) {
  QString folder = dataFolder;
  // "/data" and "/data/" both give "/data/recovery/".
  if (!folder.endsWith('/')) folder += '/';
  return folder + QLatin1String(kRecoveryFolderName) + '/';
}

bool EnsureRecoveryFolder(const QString& folder, QString* error) {
  // cleanPath drops a trailing slash, so mkdir and lstat see the folder's own name.
  const QByteArray name = QFile::encodeName(QDir::cleanPath(folder));
  // An existing folder is accepted here; lstat then checks it, and a symbolic link is not
  // followed, so it fails S_ISDIR and gives ENOTDIR.
  if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
    SetError(error, errno);
    return false;
  }
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0) {
    SetError(error, errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetError(error, ENOTDIR);
    return false;
  }
  // What other users must not read: the texts of documents and the names of their files.
  if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid()) ::chmod(name.constData(), 0700);
  return true;
}

// The pid in decimal, then the low 48 bits of a random number as 12 zero-padded hex digits; pid
// 4321 gives "4321-" and 12 hex digits.
QString NewRecoveryId() {
  return QStringLiteral("%1-%2")
      .arg(qint64(::getpid()))
      .arg(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFull, 12, 16, QLatin1Char('0'));
}

QList<RecoveryCandidate> ListRecoveryFiles(const QString& folder, const QString& ownId) {
  QList<RecoveryCandidate> found;
  const QDir dir(folder);
  const QString suffix = QLatin1String(kRecoverySuffix);
  // Folders, hidden and system entries are listed too, so anything named "*.recovery" shows up,
  // not only regular files.
  for (const QFileInfo& info :
       dir.entryInfoList({QLatin1Char('*') + suffix},
                         QDir::Files | QDir::System | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString id = info.fileName().chopped(suffix.size());
    // A bare ".recovery" gives an empty id and is skipped, as is this program's own file.
    if (id.isEmpty() || id == ownId) continue;
    found.append({id, info.absoluteFilePath(), dir.absoluteFilePath(id + QLatin1String(kRecoveryLockSuffix)),
                  info.lastModified()});
  }
  // Oldest modification first; equal times fall back to the id, so the order does not vary between
  // calls.
  std::sort(found.begin(), found.end(), [](const RecoveryCandidate& a, const RecoveryCandidate& b) {
    return a.modified != b.modified ? a.modified < b.modified : a.id < b.id;
  });
  return found;
}

QString SetRecoveryFileAside(const QString& path, QString* error) {
  // Tries "<path>.bad", then "<path>.bad.2" up to "<path>.bad.999"; lstat counts a dangling
  // symbolic link as taken.
  const QString base = path + QLatin1String(kRecoveryAsideSuffix);
  for (int n = 1; n < 1000; ++n) {
    const QString target = n == 1 ? base : base + QLatin1Char('.') + QString::number(n);
    const QByteArray to = QFile::encodeName(target);
    struct stat st {};
    if (::lstat(to.constData(), &st) == 0) continue; // never over another file
    // A failed rename stops at once with errno instead of trying the next number.
    if (::rename(QFile::encodeName(path).constData(), to.constData()) == 0) return target;
    SetError(error, errno);
    return {};
  }
  // All 999 names were taken.
  SetError(error, EEXIST);
  return {};
}

// Closing the descriptor drops the flock lock but leaves the lock file in place.
RecoveryLock::~RecoveryLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool RecoveryLock::TryTake(const QString& lockPath, QString* error) {
  // A lock this object already holds is given up first, its file kept.
  Release(false);
  const QByteArray name = QFile::encodeName(lockPath);
  // Not passed on to child programs (an external browser, the update helper): they would keep a
  // crashed program's lock alive.
  const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    SetError(error, errno);
    return false;
  }
  // LOCK_NB: a lock held by a running program fails at once instead of waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    SetError(error, errno);
    ::close(fd);
    return false;
  }
  // The file may have been removed by the program that held it just before: a lock on a name no
  // longer in the folder protects nothing.
  struct stat opened {
  }, named{};
  // Compares device and inode of the opened file with what the name points to now, and refuses
  // anything not a regular file; EAGAIN reports it like a busy lock.
  if (::fstat(fd, &opened) != 0 || ::lstat(name.constData(), &named) != 0 || opened.st_ino != named.st_ino ||
      opened.st_dev != named.st_dev || !S_ISREG(opened.st_mode)) {
    SetError(error, EAGAIN);
    ::close(fd);
    return false;
  }
  const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
  // The pid replaces any older content only once the lock is held; a failed truncate or write
  // still keeps the lock.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
  }
  fd_ = fd;
  path_ = lockPath;
  return true;
}

void RecoveryLock::Release(bool removeFile) {
  // Nothing held: nothing to do, the file is left alone.
  if (fd_ < 0) return;
  if (removeFile) ::unlink(QFile::encodeName(path_).constData());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

} // namespace tessaro

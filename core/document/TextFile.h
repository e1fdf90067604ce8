#pragma once
// Reading and writing document files: encoding detection, line-break style, atomic writes and
// one-time backups.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <optional>

namespace tessaro {

enum class TextEncoding {
  Ansi,      // the ANSI code page, no byte-order mark
  Utf8,      // EF BB BF
  Utf8NoBom, // valid UTF-8 with non-ASCII characters found without a mark; written back without one
  Utf16LE,   // FF FE
  Utf16BE,   // FE FF
};

enum class LineBreakStyle { CrLf, Lf, Cr, LineSeparator };

struct DecodedText {
  QString text; // as in the file, line breaks untouched
  TextEncoding encoding = TextEncoding::Ansi;
  LineBreakStyle lineBreak = LineBreakStyle::CrLf;
  // For Ansi: the code page the markup declares; empty means the system's ANSI code page.
  QByteArray codePage;
  // Bytes that do not decode in the detected encoding (invalid UTF-8 after a UTF-8 mark, a UTF-16
  // file with an odd byte count or a lone surrogate): the text holds U+FFFD for them, so writing
  // it back would change the file.
  bool undecodable = false;
};

// How a character the file's encoding cannot hold is written.
enum class TextKind {
  Markup, // HTML and XML: a numeric character reference "&#x4E2D;"
  Css,    // a CSS escape "\4E2D "
  Plain,  // no way to write it: the caller asks whether to write UTF-8 instead
};
// From the file name: ".css" is Css; plain text and script files are Plain; the rest is markup.
TextKind TextKindForFile(const QString& path);

struct EncodedText {
  QByteArray bytes;
  // Characters of Plain text the encoding cannot hold; the bytes are not to be written then.
  int unrepresentable = 0;
};
// Byte-order mark of the encoding followed by the text; for Ansi in `codePage` (empty: the system's).
EncodedText EncodeForFile(const QString& text, TextEncoding encoding, const QByteArray& codePage,
                          TextKind kind);

// The source view's UTF-8 text as it goes to disk: every line break (CR LF, CR, LF, U+2028) in
// `style`, then encoded as EncodeForFile does. UTF-8, and ASCII text in a code page that keeps
// ASCII, go from bytes to bytes in one pass without a detour through UTF-16, so that a large
// document saves in about the time of the write. A leading U+FEFF is text and stays.
// With `keepLineBreaks` every line keeps the break it has (a file of mixed breaks is written back
// with each line's own break).
EncodedText EncodeUtf8ForFile(const QByteArray& utf8, LineBreakStyle style, TextEncoding encoding,
                              const QByteArray& codePage, TextKind kind, bool keepLineBreaks = false);
// Uninitialised memory for `size` bytes that are about to be filled. A large buffer is backed by
// huge pages where the system offers them: fresh memory otherwise costs a page fault every 4 KB,
// which on some machines takes longer than writing the same bytes to disk.
QByteArray UninitializedBytes(qsizetype size);
// JoinLines on UTF-8 bytes; bytes that need no change come back as the same shared array.
QByteArray JoinLinesUtf8(const QByteArray& utf8, LineBreakStyle style);
// UTF-8 to text keeping a leading U+FEFF (QString::fromUtf8 drops it as a byte-order mark);
// invalid sequences become U+FFFD.
QString DecodeUtf8KeepingBom(QByteArrayView utf8);

// The charset the markup declares near its start (<meta charset>, the http-equiv Content-Type, the
// XML declaration), as "utf-8" or the name of a single-byte code page the converter knows
// ("windows-1252" also for the labels browsers read as it, "iso-8859-1" and "us-ascii"); empty
// when there is none or it names something else.
QByteArray DeclaredCharset(QByteArrayView bytes);

// NUL bytes, or mostly control characters: a file that is no text.
bool LooksBinary(QByteArrayView utf8);

// The ANSI code page the desktop would use for a language ("windows-1252" for Western European
// languages, "windows-1250" for Central European ones, ...); windows-1252 when none fits.
QByteArray AnsiCodePageForLanguage(QLocale::Language language);
// For the default locale (QLocale()).
QByteArray SystemAnsiCodePage();

QString DecodeAnsi(const QByteArray& bytes);
QByteArray EncodeAnsi(const QString& text);
// The same for a named code page ("windows-1250", ...); an unknown name means windows-1252. Bytes
// the code page leaves undefined read as characters of their own and are written back unchanged;
// characters it cannot represent are written as '?'.
QString DecodeAnsi(const QByteArray& bytes, const QByteArray& codePage);
QByteArray EncodeAnsi(const QString& text, const QByteArray& codePage);

LineBreakStyle DetectLineBreak(const QString& text);
// Every line break (CR LF, CR, LF, U+2028) becomes the given style.
QString JoinLines(const QString& text, LineBreakStyle style);
QString LineBreakText(LineBreakStyle style);

DecodedText DecodeText(const QByteArray& bytes);
// Byte-order mark of the encoding (none for Ansi and Utf8NoBom) followed by the text.
QByteArray EncodeText(const QString& text, TextEncoding encoding);

std::optional<DecodedText> ReadTextFile(const QString& path, QString* error = nullptr);
// The whole file into `bytes`, reusing the memory it has (a search through many files keeps one
// buffer). False with the reason when it cannot be read; a folder, a pipe or a device is not read.
bool ReadFileBytesInto(const QString& path, QByteArray& bytes, QString* error = nullptr);
// Where the text of a file's bytes starts (after a byte-order mark) when DecodeText would give
// every ASCII byte as the same ASCII character and read every other byte as part of a character
// beyond ASCII: valid UTF-8, or a single-byte code page that keeps ASCII. An ASCII word can then
// be searched in the bytes themselves. -1 when the bytes have to be decoded.
qsizetype AsciiTransparentTextStart(QByteArrayView bytes);

// A file's text as the source view takes it: UTF-8 without mark, line breaks as in the file, and
// what was detected. A UTF-8 file passes through without being decoded and encoded again, so a
// large file opens in the time of one copy; other encodings go through DecodeText. Text with the
// line separator U+2028 holds LF instead (the view has no separator of its own).
struct EditorBytes {
  QByteArray utf8;
  TextEncoding encoding = TextEncoding::Ansi;
  LineBreakStyle lineBreak = LineBreakStyle::CrLf;
  QByteArray codePage;      // as in DecodedText
  bool undecodable = false; // as in DecodedText
  bool looksBinary = false; // LooksBinary of the text
  // Lines end in more than one way (CR LF and LF, say); `lineBreak` is then the style of new lines.
  bool mixedLineBreaks = false;
};
EditorBytes DecodeForEditor(QByteArray fileBytes);
// `fileBytes`, when given, receives the bytes as they are on disk (sharing the memory of the text
// where the file passes through), for whoever has to remember what the file held.
std::optional<EditorBytes> ReadFileForEditor(const QString& path, QString* error = nullptr,
                                             QByteArray* fileBytes = nullptr);
// DetectLineBreak on UTF-8 bytes.
LineBreakStyle DetectLineBreakUtf8(QByteArrayView utf8);
// Whether lines end in more than one of CR LF, LF and CR.
bool HasMixedLineBreaks(QByteArrayView utf8);
// Temporary file in the same folder, then rename: a failed write leaves the old file untouched.
// Owner, group, mode bits, extended attributes, symbolic and hard links of the file stay as they
// were; where a rename cannot keep them the file is written in place, and put back as it was if
// that fails. Every write and the final flush are checked; the error is the system's reason.
// The temporary file is readable by the owner only until the contents are written; a crash in the
// middle of an in-place write is repaired at the next start (WriteJournal.h). `errorCode`, when
// given, receives the system's error number of a failure.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                     int* errorCode = nullptr);
// The same, readable and writable by the owner only (files that hold settings or paths).
bool WriteFileAtomicOwnerOnly(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                              int* errorCode = nullptr);
bool WriteTextFile(const QString& path, const QString& text, TextEncoding encoding, LineBreakStyle lineBreak,
                   QString* error = nullptr);

// Reads a small file of the program's own (settings, recent files): only a regular file is read,
// without blocking on a pipe or a device, and at most `limit` bytes of it.
enum class SmallFileState { Read, Missing, Unreadable };
SmallFileState ReadSmallFile(const QString& path, qint64 limit, QByteArray* bytes, QString* error = nullptr);
// Whether the path names something other than a regular file (a pipe, a device, a socket).
bool IsSpecialFile(const QString& path);

// The path with its extension replaced by ".BAK" (appended when there is none).
QString BackupPath(const QString& documentPath);
// Copies from to to unless to exists; never replaces an existing file and never leaves a partial
// copy behind. True when the copy exists afterwards because this call made it.
bool CopyFileNoOverwrite(const QString& from, const QString& to, QString* error = nullptr);

} // namespace tessaro

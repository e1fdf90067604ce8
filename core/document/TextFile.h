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
};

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

// A file's text as the source view takes it: UTF-8 without mark, line breaks as in the file, and
// what was detected. A UTF-8 file passes through without being decoded and encoded again, so a
// large file opens in the time of one copy; other encodings go through DecodeText. Text with the
// line separator U+2028 holds LF instead (the view has no separator of its own).
struct EditorBytes {
  QByteArray utf8;
  TextEncoding encoding = TextEncoding::Ansi;
  LineBreakStyle lineBreak = LineBreakStyle::CrLf;
};
EditorBytes DecodeForEditor(QByteArray fileBytes);
std::optional<EditorBytes> ReadFileForEditor(const QString& path, QString* error = nullptr);
// DetectLineBreak on UTF-8 bytes.
LineBreakStyle DetectLineBreakUtf8(QByteArrayView utf8);
// Temporary file in the same folder, then rename: a failed write leaves the old file untouched.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same, readable and writable by the owner only (files that hold settings or paths).
bool WriteFileAtomicOwnerOnly(const QString& path, const QByteArray& bytes, QString* error = nullptr);
bool WriteTextFile(const QString& path, const QString& text, TextEncoding encoding, LineBreakStyle lineBreak,
                   QString* error = nullptr);

// The path with its extension replaced by ".BAK" (appended when there is none).
QString BackupPath(const QString& documentPath);
// Copies from to to unless to exists; never replaces an existing file and never leaves a partial
// copy behind. True when the copy exists afterwards because this call made it.
bool CopyFileNoOverwrite(const QString& from, const QString& to, QString* error = nullptr);

} // namespace tessaro

// TEMPORARY: a minimal stand-in for the text-file routines the multi-file search calls, until the
// real implementation is merged. Drop this file then.
#include "core/document/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tessaro {

// Uses the windows-1252 codec when the Qt build provides it, and otherwise falls back to Latin-1,
// which maps each byte to the code point of the same value.
QString DecodeAnsi(const QByteArray& bytes) {
  QStringDecoder decoder("windows-1252");
  return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
}

QByteArray EncodeAnsi(const QString& text) {
  QStringEncoder encoder("windows-1252");
  return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
}

// Returns the style of the first break in the text, and CrLf when there is none. For "a\r\nb\n",
// the "\r" is seen first and a "\n" follows it, so the result is CrLf. A lone "\r" at the very end
// gives Cr.
LineBreakStyle DetectLineBreak(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r')
      return i + 1 < text.size() && text[i + 1] == u'\n' ? LineBreakStyle::CrLf : LineBreakStyle::Cr;
    if (text[i] == u'\n') return LineBreakStyle::Lf;
    if (text[i] == QChar(0x2028)) return LineBreakStyle::LineSeparator;
  }
  return LineBreakStyle::CrLf;
}

QString LineBreakText(LineBreakStyle style) {
  switch (style) {
  case LineBreakStyle::CrLf:
    return QStringLiteral("\r\n");
  case LineBreakStyle::Lf:
    return QStringLiteral("\n");
  case LineBreakStyle::Cr:
    return QStringLiteral("\r");
  case LineBreakStyle::LineSeparator:
    return QString(QChar(0x2028));
  }
  // Reached only for a value outside the four enumerators.
  return QStringLiteral("\r\n");
}

// Every break of the four kinds, mixed or not, becomes the one of `style`, and a "\r\n" pair
// counts as one break. For example, "a\r\nb\rc\n" with Lf gives "a\nb\nc\n".
QString JoinLines(const QString& text, LineBreakStyle style) {
  const QString br = LineBreakText(style);
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += br;
    } else if (c == u'\n' || c == QChar(0x2028)) {
      out += br;
    } else {
      out += c;
    }
  }
  return out;
}

DecodedText DecodeText(const QByteArray& bytes) {
  DecodedText d;
  // The three byte-order marks are checked in turn and dropped from the decoded text: 3 bytes for
  // UTF-8, 2 for UTF-16.
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    d.encoding = TextEncoding::Utf8;
    d.text = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE")) {
    d.encoding = TextEncoding::Utf16LE;
    QStringDecoder dec(QStringDecoder::Utf16LE);
    d.text = dec.decode(bytes.mid(2));
  } else if (bytes.startsWith("\xFE\xFF")) {
    d.encoding = TextEncoding::Utf16BE;
    QStringDecoder dec(QStringDecoder::Utf16BE);
    d.text = dec.decode(bytes.mid(2));
  } else {
    // Without a byte-order mark, any byte of 0x80 or above sends the bytes to a UTF-8 attempt.
    // Only a decode with no error marks them Utf8NoBom.
    bool ascii = true;
    for (char c : bytes)
      if (uchar(c) >= 0x80) {
        ascii = false;
        break;
      }
    if (!ascii) {
      QStringDecoder dec(QStringDecoder::Utf8);
      QString text = dec.decode(bytes);
      if (!dec.hasError()) {
        d.encoding = TextEncoding::Utf8NoBom;
        d.text = text;
      }
    }
    // Fills the text whenever the encoding is still Ansi at this point. All-ASCII bytes go through
    // Latin-1, and other bytes through windows-1252.
    if (d.encoding == TextEncoding::Ansi) d.text = ascii ? QString::fromLatin1(bytes) : DecodeAnsi(bytes);
  }
  // The break style is taken from the decoded text, so it works the same for every encoding,
  // UTF-16 included.
  d.lineBreak = DetectLineBreak(d.text);
  return d;
}

// Utf8, Utf16LE and Utf16BE get the same mark that DecodeText strips, so reading back gives the
// same encoding. Ansi and Utf8NoBom get no mark.
QByteArray EncodeText(const QString& text, TextEncoding encoding) {
  switch (encoding) {
  case TextEncoding::Ansi:
    return EncodeAnsi(text);
  case TextEncoding::Utf8:
    return "\xEF\xBB\xBF" + text.toUtf8();
  case TextEncoding::Utf8NoBom:
    return text.toUtf8();
  case TextEncoding::Utf16LE: {
    QStringEncoder enc(QStringEncoder::Utf16LE);
    return "\xFF\xFE" + QByteArray(enc.encode(text));
  }
  case TextEncoding::Utf16BE: {
    QStringEncoder enc(QStringEncoder::Utf16BE);
    return "\xFE\xFF" + QByteArray(enc.encode(text));
  }
  }
  return text.toUtf8();
}

// On a failed open or read, returns nullopt and stores Qt's message in *error when error is
// non-null. An empty file decodes to an empty text with CrLf.
std::optional<DecodedText> ReadTextFile(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = f.errorString();
    return std::nullopt;
  }
  QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    if (error) *error = f.errorString();
    return std::nullopt;
  }
  return DecodeText(bytes);
}

// QSaveFile replaces `path` only on commit, so a failed open, a short write or a failed commit
// leaves the existing file as it was. The first step that fails stops the chain and supplies the
// message.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}

bool WriteTextFile(const QString& path, const QString& text, TextEncoding encoding, LineBreakStyle lineBreak,
                   QString* error) {
  // Line breaks are unified first, then the text is encoded, then written.
  return WriteFileAtomic(path, EncodeText(JoinLines(text, lineBreak), encoding), error);
}

} // namespace tessaro

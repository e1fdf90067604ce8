#include "core/document/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace tessaro {

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kReplacement = 0xFFFD;

// A single-byte code page as two lookup tables, built once from the converter's own mapping.
// Bytes the code page leaves undefined get a character of their own (the C1 control of the same
// value, or a private-use character), so that reading and writing such a file gives back its bytes.
struct SingleByteTable {
  std::array<char16_t, 256> toUnicode{};
  QHash<char16_t, uchar> fromUnicode;
  // The same as one flat table over the basic plane: the byte, or -1 where fromUnicode has none.
  std::vector<qint16> fromBmp = std::vector<qint16>(0x10000, qint16(-1));
  bool asciiIdentity = true;
  // No byte from 0x80 on reads as an ASCII character.
  bool highStaysHigh = true;
};

std::shared_ptr<const SingleByteTable> BuildTable(const QByteArray& codePage) {
  auto table = std::make_shared<SingleByteTable>();
  std::array<bool, 256> undefined{};
  for (int b = 0; b < 256; ++b) {
    QStringDecoder decoder(codePage.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return nullptr;
    const char byte = char(b);
    const QString one = decoder.decode(QByteArrayView(&byte, 1));
    if (one.size() != 1) return nullptr; // not a single-byte code page
    table->toUnicode[b] = one.at(0).unicode();
    undefined[b] = table->toUnicode[b] == kReplacement;
  }
  for (int b = 0; b < 256; ++b)
    if (!undefined[b]) table->fromUnicode.insert(table->toUnicode[b], uchar(b));
  for (int b = 0; b < 256; ++b) {
    if (!undefined[b]) continue;
    const char16_t stand_in = (b >= 0x80 && b <= 0x9F) ? char16_t(b) : char16_t(0xF700 + b);
    if (table->fromUnicode.contains(stand_in)) continue; // stays U+FFFD; cannot happen for windows-*
    table->toUnicode[b] = stand_in;
    table->fromUnicode.insert(stand_in, uchar(b));
  }
  for (auto it = table->fromUnicode.cbegin(); it != table->fromUnicode.cend(); ++it)
    table->fromBmp[it.key()] = qint16(it.value());
  for (int b = 0; b < 0x80; ++b)
    if (table->toUnicode[b] != b) table->asciiIdentity = false;
  for (int b = 0x80; b < 0x100; ++b)
    if (table->toUnicode[b] < 0x80) table->highStaysHigh = false;
  return table;
}

// Null for code pages the converter does not know or that are not single-byte.
std::shared_ptr<const SingleByteTable> TableFor(const QByteArray& codePage) {
  static std::mutex mutex;
  static std::map<QByteArray, std::shared_ptr<const SingleByteTable>> tables;
  std::lock_guard lock(mutex);
  auto it = tables.find(codePage);
  if (it == tables.end()) it = tables.emplace(codePage, BuildTable(codePage)).first;
  return it->second;
}

std::shared_ptr<const SingleByteTable> UsableTable(const QByteArray& codePage) {
  auto table = TableFor(codePage);
  return table ? table : TableFor(QByteArrayLiteral("windows-1252"));
}

// `hasLineSeparator`, when given, tells whether the text holds U+2028.
bool IsValidUtf8(QByteArrayView bytes, bool* hasNonAscii, bool* hasLineSeparator = nullptr) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  *hasNonAscii = false;
  if (hasLineSeparator) *hasLineSeparator = false;
  qsizetype i = 0;
  while (i < n) {
    // Markup is mostly ASCII: skip it 32 and then eight bytes at a time.
    while (i + 32 <= n) {
      quint64 words[4];
      std::memcpy(words, p + i, 32);
      if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) break;
      i += 32;
    }
    while (i + 8 <= n) {
      quint64 word;
      std::memcpy(&word, p + i, 8);
      if (word & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    *hasNonAscii = true;
    int extra;
    char32_t min;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
      extra = 1, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= n) return false; // sequence cut off by the end of the file
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = p[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp == kLineSeparator && hasLineSeparator) *hasLineSeparator = true;
    i += extra + 1;
  }
  return true;
}

QString DecodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes) {
  // The mark has been taken off already; a second one belongs to the text and must stay.
  QStringDecoder decoder(encoding,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

QByteArray EncodeWith(QStringConverter::Encoding encoding, const QString& text) {
  QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
  return encoder.encode(text);
}

bool HasLoneSurrogate(const QString& text) {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (!c.isSurrogate()) continue;
    if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
      ++i;
      continue;
    }
    return true;
  }
  return false;
}

QString SystemErrorText(int code) {
  return qt_error_string(code);
}

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

} // namespace

QByteArray AnsiCodePageForLanguage(QLocale::Language language) {
  switch (language) {
  case QLocale::Polish:
  case QLocale::Czech:
  case QLocale::Slovak:
  case QLocale::Hungarian:
  case QLocale::Slovenian:
  case QLocale::Croatian:
  case QLocale::Romanian:
  case QLocale::Albanian:
  case QLocale::Bosnian:
  case QLocale::Turkmen:
    return "windows-1250";
  case QLocale::Russian:
  case QLocale::Ukrainian:
  case QLocale::Belarusian:
  case QLocale::Bulgarian:
  case QLocale::Serbian:
  case QLocale::Macedonian:
  case QLocale::Kazakh:
  case QLocale::Kyrgyz:
  case QLocale::Tatar:
  case QLocale::Bashkir:
  case QLocale::Mongolian:
  case QLocale::Tajik:
  case QLocale::Sakha:
    return "windows-1251";
  case QLocale::Greek:
    return "windows-1253";
  case QLocale::Turkish:
  case QLocale::Azerbaijani:
  case QLocale::Uzbek:
    return "windows-1254";
  case QLocale::Hebrew:
  case QLocale::Yiddish:
    return "windows-1255";
  case QLocale::Arabic:
  case QLocale::Persian:
  case QLocale::Urdu:
  case QLocale::Pashto:
  case QLocale::Sindhi:
  case QLocale::Uyghur:
  case QLocale::CentralKurdish:
    return "windows-1256";
  case QLocale::Estonian:
  case QLocale::Latvian:
  case QLocale::Lithuanian:
    return "windows-1257";
  case QLocale::Vietnamese:
    return "windows-1258";
  case QLocale::Thai:
    return "windows-874";
  default:
    // English, German, French, Spanish, Italian, Dutch, Portuguese, the Nordic languages and
    // every language without a code page of its own.
    return "windows-1252";
  }
}

QByteArray SystemAnsiCodePage() {
  return AnsiCodePageForLanguage(QLocale().language());
}

QString DecodeAnsi(const QByteArray& bytes, const QByteArray& codePage) {
  const auto table = UsableTable(codePage);
  QString out(bytes.size(), Qt::Uninitialized);
  auto* dst = reinterpret_cast<char16_t*>(out.data());
  const auto* src = reinterpret_cast<const uchar*>(bytes.constData());
  for (qsizetype i = 0; i < bytes.size(); ++i)
    dst[i] = table->toUnicode[src[i]];
  return out;
}

QByteArray EncodeAnsi(const QString& text, const QByteArray& codePage) {
  const auto table = UsableTable(codePage);
  // Never more bytes than UTF-16 units: one byte per character, one '?' per surrogate pair.
  QByteArray out(text.size(), Qt::Uninitialized);
  char* dst = out.data();
  qsizetype written = 0;
  const char16_t* src = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = src[i];
    if (c < 0x80 && table->asciiIdentity) {
      dst[written++] = char(c);
      continue;
    }
    const auto it = table->fromUnicode.constFind(c);
    if (it != table->fromUnicode.constEnd()) {
      dst[written++] = char(*it);
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) ++i;
    dst[written++] = '?';
  }
  out.truncate(written);
  return out;
}

QString DecodeAnsi(const QByteArray& bytes) {
  return DecodeAnsi(bytes, SystemAnsiCodePage());
}

QByteArray EncodeAnsi(const QString& text) {
  return EncodeAnsi(text, SystemAnsiCodePage());
}

LineBreakStyle DetectLineBreak(const QString& text) {
  // Three vectorised character searches beat one hand-written loop over a large text.
  if (text.contains(QChar(kLineSeparator))) return LineBreakStyle::LineSeparator;
  const bool cr = text.contains(u'\r');
  const bool lf = text.contains(u'\n');
  if (cr && !lf) return LineBreakStyle::Cr;
  if (lf && !cr) return LineBreakStyle::Lf;
  return LineBreakStyle::CrLf;
}

QString LineBreakText(LineBreakStyle style) {
  switch (style) {
  case LineBreakStyle::Lf:
    return QStringLiteral("\n");
  case LineBreakStyle::Cr:
    return QStringLiteral("\r");
  case LineBreakStyle::LineSeparator:
    return QString(QChar(kLineSeparator));
  case LineBreakStyle::CrLf:
    break;
  }
  return QStringLiteral("\r\n");
}

QString JoinLines(const QString& text, LineBreakStyle style) {
  // Breaks already in the wanted style are not copied one by one: a text that needs no change
  // comes back as the same shared string, which matters for saving large files.
  const QString lineBreak = LineBreakText(style);
  const QStringView wanted(lineBreak);
  const char16_t* src = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype n = text.size();
  QString out;
  bool changed = false;
  qsizetype copiedUpTo = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = src[i];
    if (c != u'\r' && c != u'\n' && c != kLineSeparator) continue;
    const qsizetype length = (c == u'\r' && i + 1 < n && src[i + 1] == u'\n') ? 2 : 1;
    if (QStringView(src + i, length) != wanted) {
      if (!changed) {
        out.reserve(n + n / 16);
        changed = true;
      }
      out.append(QStringView(src + copiedUpTo, i - copiedUpTo));
      out.append(wanted);
      copiedUpTo = i + length;
    }
    i += length - 1;
  }
  if (!changed) return text;
  out.append(QStringView(src + copiedUpTo, n - copiedUpTo));
  return out;
}

namespace {

bool IsSingleByteCodePageName(const QByteArray& name) {
  // Multi-byte code pages would pass the byte-by-byte table as a jumble of stand-ins.
  for (const char* prefix : {"windows-", "iso-8859-", "koi8-", "ibm866", "macintosh", "x-mac-cyrillic"})
    if (name.startsWith(prefix)) return true;
  return false;
}

QByteArray NormalizedCharsetLabel(QByteArray label) {
  label = label.trimmed().toLower();
  if (label == "utf-8" || label == "utf8" || label == "unicode-1-1-utf-8") return "utf-8";
  // Browsers read these labels as windows-1252; reading them otherwise would show other characters.
  if (label == "iso-8859-1" || label == "iso8859-1" || label == "latin1" || label == "l1" ||
      label == "us-ascii" || label == "ascii" || label == "cp1252" || label == "iso_8859-1" ||
      label == "x-cp1252")
    return "windows-1252";
  if (label.startsWith("cp125") && label.size() == 6) label = "windows-" + label.mid(2);
  if (!IsSingleByteCodePageName(label) || !TableFor(label)) return {};
  return label;
}

// The value after `key` up to a quote, blank, ";" or ">" (quotes around it skipped).
QByteArray ValueAfter(const QByteArray& text, qsizetype at, qsizetype end) {
  while (at < end && (text[at] == ' ' || text[at] == '"' || text[at] == '\'' || text[at] == '='))
    ++at;
  qsizetype stop = at;
  while (stop < end && !QByteArrayView(" \"';>/\t\r\n").contains(text[stop]))
    ++stop;
  return text.mid(at, stop - at);
}

struct Detected {
  TextEncoding encoding = TextEncoding::Ansi;
  QByteArray codePage;
  int markLength = 0;
};

Detected DetectEncoding(QByteArrayView bytes, bool* validUtf8 = nullptr) {
  Detected d;
  if (bytes.startsWith("\xEF\xBB\xBF")) return {TextEncoding::Utf8, {}, 3};
  if (bytes.startsWith("\xFF\xFE")) return {TextEncoding::Utf16LE, {}, 2};
  if (bytes.startsWith("\xFE\xFF")) return {TextEncoding::Utf16BE, {}, 2};
  bool nonAscii = false;
  const bool valid = IsValidUtf8(bytes, &nonAscii);
  if (validUtf8) *validUtf8 = valid;
  const QByteArray declared = DeclaredCharset(bytes);
  if (declared == "utf-8" && valid) return {TextEncoding::Utf8NoBom, {}, 0};
  if (!declared.isEmpty() && declared != "utf-8") return {TextEncoding::Ansi, declared, 0};
  // Pure ASCII reads the same either way; it stays ANSI so that characters typed later are
  // written in the code page, as for any file without a mark.
  if (valid && nonAscii) return {TextEncoding::Utf8NoBom, {}, 0};
  return d;
}

QByteArray ReferenceFor(char32_t c, TextKind kind) {
  const QByteArray hex = QByteArray::number(quint32(c), 16).toUpper();
  if (kind == TextKind::Css) return "\\" + hex + ' ';
  return "&#x" + hex + ';';
}

} // namespace

QByteArray DeclaredCharset(QByteArrayView bytes) {
  // Declarations belong in the first part of a page; browsers look at the first 1024 bytes.
  const QByteArray head = bytes.first(qMin<qsizetype>(bytes.size(), 2048)).toByteArray().toLower();
  if (head.startsWith("<?xml")) {
    const qsizetype end = head.indexOf("?>");
    const qsizetype at = head.indexOf("encoding", 5);
    if (at > 0 && (end < 0 || at < end))
      return NormalizedCharsetLabel(ValueAfter(head, at + 8, end < 0 ? head.size() : end));
  }
  qsizetype from = 0;
  while ((from = head.indexOf("<meta", from)) >= 0) {
    qsizetype end = head.indexOf('>', from);
    if (end < 0) end = head.size();
    const qsizetype at = head.indexOf("charset", from);
    if (at > 0 && at < end) {
      const QByteArray label = ValueAfter(head, at + 7, end);
      if (!label.isEmpty()) return NormalizedCharsetLabel(label);
    }
    from = end;
  }
  return {};
}

bool LooksBinary(QByteArrayView utf8) {
  const qsizetype n = qMin<qsizetype>(utf8.size(), 1 << 16);
  if (utf8.contains('\0')) return true;
  qsizetype controls = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const uchar c = uchar(utf8[i]);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F) ++controls;
  }
  return n > 0 && controls * 3 > n;
}

TextKind TextKindForFile(const QString& path) {
  const QString name = path.mid(path.lastIndexOf(u'/') + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString ext = dot < 0 ? QString() : name.mid(dot + 1).toLower();
  if (ext == QLatin1String("css")) return TextKind::Css;
  for (const char* plain : {"txt", "js", "json", "csv", "ini", "log", "md", "mjs"})
    if (ext == QLatin1String(plain)) return TextKind::Plain;
  return TextKind::Markup;
}

EncodedText EncodeForFile(const QString& text, TextEncoding encoding, const QByteArray& codePage,
                          TextKind kind) {
  if (encoding != TextEncoding::Ansi) return {EncodeText(text, encoding), 0};
  const auto table = UsableTable(codePage.isEmpty() ? SystemAnsiCodePage() : codePage);
  EncodedText out;
  out.bytes.reserve(text.size());
  const char16_t* src = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = src[i];
    if (c < 0x80 && table->asciiIdentity) {
      out.bytes.append(char(c));
      continue;
    }
    const auto it = table->fromUnicode.constFind(c);
    if (it != table->fromUnicode.constEnd()) {
      out.bytes.append(char(*it));
      continue;
    }
    char32_t code = c;
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1]))
      code = QChar::surrogateToUcs4(c, src[++i]);
    if (kind == TextKind::Plain) {
      ++out.unrepresentable;
      out.bytes.append('?');
    } else {
      out.bytes.append(ReferenceFor(code, kind));
    }
  }
  return out;
}

QByteArray JoinLinesUtf8(const QByteArray& utf8, LineBreakStyle style) {
  // The UTF-8 form of LineBreakText(style).
  const QByteArrayView wanted = style == LineBreakStyle::CrLf ? QByteArrayView("\r\n")
                                : style == LineBreakStyle::Lf ? QByteArrayView("\n")
                                : style == LineBreakStyle::Cr ? QByteArrayView("\r")
                                                              : QByteArrayView("\xE2\x80\xA8");
  const char* const src = utf8.constData();
  const qsizetype n = utf8.size();
  QByteArray out;
  bool changed = false;
  qsizetype copiedUpTo = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char c = src[i];
    qsizetype length = 0;
    if (c == '\r')
      length = i + 1 < n && src[i + 1] == '\n' ? 2 : 1;
    else if (c == '\n')
      length = 1;
    else if (c == '\xE2' && i + 2 < n && src[i + 1] == '\x80' && src[i + 2] == '\xA8')
      length = 3;
    else
      continue;
    if (QByteArrayView(src + i, length) != wanted) {
      if (!changed) {
        out.reserve(n + n / 16);
        changed = true;
      }
      out.append(src + copiedUpTo, i - copiedUpTo);
      out.append(wanted);
      copiedUpTo = i + length;
    }
    i += length - 1;
  }
  if (!changed) return utf8;
  out.append(src + copiedUpTo, n - copiedUpTo);
  return out;
}

QString DecodeUtf8KeepingBom(QByteArrayView utf8) {
  return DecodeWith(QStringConverter::Utf8, utf8);
}

QByteArray UninitializedBytes(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
#ifdef Q_OS_LINUX
  constexpr quintptr kHugePage = 2 * 1024 * 1024;
  if (size >= qsizetype(2 * kHugePage)) {
    // Only whole huge pages inside the buffer; nothing is touched yet.
    const quintptr start = reinterpret_cast<quintptr>(bytes.data());
    const quintptr begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const quintptr end = (start + quintptr(size)) & ~(kHugePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
#endif
  return bytes;
}

namespace {

// Whether every line break of valid UTF-8 text is in the style already (the usual case for a text
// that came from a file and was edited in the view): a search for the few bytes that matter,
// without touching the rest.
bool BreaksAlreadyIn(QByteArrayView utf8, LineBreakStyle style, bool hasLineSeparator) {
  // U+2028 is rare enough for the long way.
  if (style == LineBreakStyle::LineSeparator || hasLineSeparator) return false;
  const char* const p = utf8.data();
  const qsizetype n = utf8.size();
  const auto none = [&](char c) { return n == 0 || std::memchr(p, c, size_t(n)) == nullptr; };
  switch (style) {
  case LineBreakStyle::Lf:
    return none('\r');
  case LineBreakStyle::Cr:
    return none('\n');
  case LineBreakStyle::CrLf:
  case LineBreakStyle::LineSeparator:
    break;
  }
  // Every CR followed by an LF, every LF after a CR.
  for (const char* at = p; (at = static_cast<const char*>(std::memchr(at, '\r', size_t(p + n - at))));) {
    if (at + 1 == p + n || at[1] != '\n') return false;
    at += 2;
    if (at >= p + n) break;
  }
  for (const char* at = p; (at = static_cast<const char*>(std::memchr(at, '\n', size_t(p + n - at))));) {
    if (at == p || at[-1] != '\r') return false;
    if (++at >= p + n) break;
  }
  return true;
}

// Eight bytes at once: whether one of them is beyond ASCII, a CR or an LF.
inline bool PlainAsciiWord(quint64 word) {
  constexpr quint64 ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
  const auto hasByte = [](quint64 w, quint64 pattern) {
    const quint64 x = w ^ pattern;
    return (x - ones) & ~x & highs;
  };
  return !(word & highs) && !hasByte(word, ones * '\r') && !hasByte(word, ones * '\n');
}

// Walks valid UTF-8 text once: runs of ASCII without line breaks go to sink.Ascii, every other
// character to sink.Char; each line break (CR LF, CR, LF, U+2028) goes as the characters of
// `style`, or as it is with `keepLineBreaks`.
template <class Sink>
void WalkUtf8(QByteArrayView utf8, LineBreakStyle style, bool keepLineBreaks, Sink& sink) {
  const auto* p = reinterpret_cast<const uchar*>(utf8.data());
  const qsizetype n = utf8.size();
  const auto lineBreak = [&] {
    switch (style) {
    case LineBreakStyle::CrLf:
      sink.Char(u'\r');
      sink.Char(u'\n');
      break;
    case LineBreakStyle::Lf:
      sink.Char(u'\n');
      break;
    case LineBreakStyle::Cr:
      sink.Char(u'\r');
      break;
    case LineBreakStyle::LineSeparator:
      sink.Char(kLineSeparator);
      break;
    }
  };
  qsizetype i = 0;
  while (i < n) {
    qsizetype run = i;
    while (run + 8 <= n) {
      quint64 word;
      std::memcpy(&word, p + run, 8);
      if (!PlainAsciiWord(word)) break;
      run += 8;
    }
    while (run < n && p[run] < 0x80 && p[run] != '\r' && p[run] != '\n')
      ++run;
    if (run > i) sink.Ascii(reinterpret_cast<const char*>(p + i), run - i);
    i = run;
    if (i >= n) break;
    const uchar c = p[i];
    if (c == '\r' || c == '\n') {
      const qsizetype length = c == '\r' && i + 1 < n && p[i + 1] == '\n' ? 2 : 1;
      if (keepLineBreaks) {
        sink.Char(c);
        if (length == 2) sink.Char(u'\n');
      } else {
        lineBreak();
      }
      i += length;
      continue;
    }
    char32_t cp;
    int extra;
    if ((c & 0xE0) == 0xC0)
      extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
      extra = 2, cp = c & 0x0F;
    else
      extra = 3, cp = c & 0x07;
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (p[i + k] & 0x3F);
    i += extra + 1;
    if (cp == kLineSeparator && !keepLineBreaks)
      lineBreak();
    else
      sink.Char(cp);
  }
}

// One output buffer, grown only where a character takes more room than the estimate gave it.
class OutBuffer {
public:
  explicit OutBuffer(qsizetype estimate) : bytes_(UninitializedBytes(qMax<qsizetype>(estimate, 16))) {
    at_ = bytes_.data();
    end_ = at_ + bytes_.size();
  }
  // Room for `count` more bytes.
  char* Room(qsizetype count) {
    if (end_ - at_ < count) {
      const qsizetype used = at_ - bytes_.data();
      bytes_.resize(qMax(used + count, bytes_.size() + bytes_.size() / 2));
      at_ = bytes_.data() + used;
      end_ = bytes_.data() + bytes_.size();
    }
    return at_;
  }
  void Advance(qsizetype count) { at_ += count; }
  void Put(QByteArrayView piece) {
    std::memcpy(Room(piece.size()), piece.data(), size_t(piece.size()));
    at_ += piece.size();
  }
  QByteArray Take() {
    bytes_.truncate(at_ - bytes_.data());
    return std::move(bytes_);
  }

private:
  QByteArray bytes_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

// Characters into a single-byte code page, as EncodeForFile writes them.
struct CodePageSink {
  OutBuffer& out;
  const SingleByteTable& table;
  TextKind kind;
  int unrepresentable = 0;
  void Ascii(const char* run, qsizetype length) {
    if (table.asciiIdentity) {
      out.Put(QByteArrayView(run, length));
      return;
    }
    for (qsizetype k = 0; k < length; ++k)
      Char(uchar(run[k]));
  }
  void Char(char32_t c) {
    if (c < 0x10000) {
      const qint16 byte = table.fromBmp[c];
      if (byte >= 0) {
        *out.Room(1) = char(byte);
        out.Advance(1);
        return;
      }
    }
    if (kind == TextKind::Plain) {
      ++unrepresentable;
      *out.Room(1) = '?';
      out.Advance(1);
    } else {
      out.Put(ReferenceFor(c, kind));
    }
  }
};

// Characters as UTF-16 code units in the given byte order.
template <bool bigEndian> struct Utf16Sink {
  OutBuffer& out;
  void Unit(char16_t u, char* at) {
    if constexpr (bigEndian)
      qToBigEndian(u, at);
    else
      qToLittleEndian(u, at);
  }
  void Ascii(const char* run, qsizetype length) {
    char* at = out.Room(2 * length);
    for (qsizetype k = 0; k < length; ++k)
      Unit(char16_t(uchar(run[k])), at + 2 * k);
    out.Advance(2 * length);
  }
  void Char(char32_t c) {
    char* at = out.Room(4);
    if (c < 0x10000) {
      Unit(char16_t(c), at);
      out.Advance(2);
      return;
    }
    Unit(QChar::highSurrogate(c), at);
    Unit(QChar::lowSurrogate(c), at + 2);
    out.Advance(4);
  }
};

} // namespace

EncodedText EncodeUtf8ForFile(const QByteArray& utf8, LineBreakStyle style, TextEncoding encoding,
                              const QByteArray& codePage, TextKind kind, bool keepLineBreaks) {
  bool nonAscii = false;
  bool hasLineSeparator = false;
  if (!IsValidUtf8(utf8, &nonAscii, &hasLineSeparator)) {
    // Bytes that are no UTF-8 go the long way, as U+FFFD.
    const QString text = DecodeUtf8KeepingBom(utf8);
    return EncodeForFile(keepLineBreaks ? text : JoinLines(text, style), encoding, codePage, kind);
  }
  const bool breaksAsTheyAre = keepLineBreaks || BreaksAlreadyIn(utf8, style, hasLineSeparator);
  const auto lines = [&](const QByteArray& bytes) { return breaksAsTheyAre ? bytes : JoinLinesUtf8(bytes, style); };
  switch (encoding) {
  case TextEncoding::Utf8:
    if (breaksAsTheyAre) {
      OutBuffer out(utf8.size() + 3);
      out.Put("\xEF\xBB\xBF");
      out.Put(utf8);
      return {out.Take(), 0};
    }
    return {QByteArrayLiteral("\xEF\xBB\xBF") + lines(utf8), 0};
  case TextEncoding::Utf8NoBom:
    return {lines(utf8), 0};
  case TextEncoding::Ansi: {
    const auto table = UsableTable(codePage.isEmpty() ? SystemAnsiCodePage() : codePage);
    // ASCII text in a code page that keeps ASCII is its own encoding.
    if (!nonAscii && table->asciiIdentity && style != LineBreakStyle::LineSeparator) return {lines(utf8), 0};
    OutBuffer out(utf8.size());
    CodePageSink sink{out, *table, kind};
    WalkUtf8(utf8, style, keepLineBreaks, sink);
    return {out.Take(), sink.unrepresentable};
  }
  case TextEncoding::Utf16LE: {
    OutBuffer out(2 * utf8.size() + 2);
    out.Put("\xFF\xFE");
    Utf16Sink<false> sink{out};
    WalkUtf8(utf8, style, keepLineBreaks, sink);
    return {out.Take(), 0};
  }
  case TextEncoding::Utf16BE: {
    OutBuffer out(2 * utf8.size() + 2);
    out.Put("\xFE\xFF");
    Utf16Sink<true> sink{out};
    WalkUtf8(utf8, style, keepLineBreaks, sink);
    return {out.Take(), 0};
  }
  }
  return {lines(utf8), 0};
}

DecodedText DecodeText(const QByteArray& bytes) {
  DecodedText result;
  const QByteArrayView view(bytes);
  bool validUtf8 = false;
  const Detected d = DetectEncoding(view, &validUtf8);
  result.encoding = d.encoding;
  result.codePage = d.codePage;
  const QByteArrayView body = view.sliced(d.markLength);
  switch (d.encoding) {
  case TextEncoding::Utf8:
    result.text = DecodeWith(QStringConverter::Utf8, body);
    result.undecodable = !IsValidUtf8(body, &validUtf8);
    break;
  case TextEncoding::Utf8NoBom:
    result.text = DecodeWith(QStringConverter::Utf8, body);
    break;
  case TextEncoding::Utf16LE:
  case TextEncoding::Utf16BE: {
    const auto enc =
        d.encoding == TextEncoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    result.text = DecodeWith(enc, body);
    // An odd byte comes back as U+FFFD, a lone surrogate has no UTF-8 form for the view: either way
    // the text would not give the bytes again.
    result.undecodable = HasLoneSurrogate(result.text) || EncodeWith(enc, result.text) != body;
    break;
  }
  case TextEncoding::Ansi:
    result.text = DecodeAnsi(bytes, d.codePage.isEmpty() ? SystemAnsiCodePage() : d.codePage);
    break;
  }
  result.lineBreak = DetectLineBreak(result.text);
  return result;
}

QByteArray EncodeText(const QString& text, TextEncoding encoding) {
  switch (encoding) {
  case TextEncoding::Ansi:
    return EncodeAnsi(text);
  case TextEncoding::Utf8:
    return QByteArrayLiteral("\xEF\xBB\xBF") + EncodeWith(QStringConverter::Utf8, text);
  case TextEncoding::Utf8NoBom:
    return EncodeWith(QStringConverter::Utf8, text);
  case TextEncoding::Utf16LE:
    return QByteArrayLiteral("\xFF\xFE") + EncodeWith(QStringConverter::Utf16LE, text);
  case TextEncoding::Utf16BE:
    return QByteArrayLiteral("\xFE\xFF") + EncodeWith(QStringConverter::Utf16BE, text);
  }
  return EncodeAnsi(text);
}

bool ReadFileBytesInto(const QString& path, QByteArray& bytes, QString* error) {
  if (QFileInfo(path).isDir()) {
    SetError(error, SystemErrorText(EISDIR));
    return false;
  }
  if (IsSpecialFile(path)) {
    // A pipe or a device would keep the program waiting for an end that may never come.
    SetError(error, SystemErrorText(EINVAL));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    SetError(error, file.errorString());
    return false;
  }
  // Read into the memory the array already has; a file that grows while it is read is read to
  // its new end.
  qsizetype filled = 0;
  bytes.resize(qMax<qsizetype>(qsizetype(file.size()), 0) + 1);
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
    const qint64 got = file.read(bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      SetError(error, file.errorString());
      return false;
    }
    if (got == 0) break;
    filled += qsizetype(got);
  }
  bytes.resize(filled);
  if (file.error() != QFileDevice::NoError) {
    SetError(error, file.errorString());
    return false;
  }
  return true;
}

// The whole file, or nothing with the reason; a folder is no file.
static std::optional<QByteArray> ReadFileBytes(const QString& path, QString* error) {
  QByteArray bytes;
  if (!ReadFileBytesInto(path, bytes, error)) return std::nullopt;
  return bytes;
}

qsizetype AsciiTransparentTextStart(QByteArrayView bytes) {
  const Detected d = DetectEncoding(bytes);
  bool nonAscii = false;
  switch (d.encoding) {
  case TextEncoding::Utf8NoBom:
    return 0;
  case TextEncoding::Utf8:
    return IsValidUtf8(bytes.sliced(d.markLength), &nonAscii) ? d.markLength : -1;
  case TextEncoding::Ansi: {
    const auto table = UsableTable(d.codePage.isEmpty() ? SystemAnsiCodePage() : d.codePage);
    return table->asciiIdentity && table->highStaysHigh ? 0 : -1;
  }
  case TextEncoding::Utf16LE:
  case TextEncoding::Utf16BE:
    break;
  }
  return -1;
}

std::optional<DecodedText> ReadTextFile(const QString& path, QString* error) {
  std::optional<QByteArray> bytes = ReadFileBytes(path, error);
  if (!bytes) return std::nullopt;
  return DecodeText(*bytes);
}

LineBreakStyle DetectLineBreakUtf8(QByteArrayView utf8) {
  bool cr = false, lf = false;
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  for (; p < end; ++p) {
    const char c = *p;
    if (c == '\r')
      cr = true;
    else if (c == '\n')
      lf = true;
    else if (c == '\xE2' && end - p >= 3 && p[1] == '\x80' && p[2] == '\xA8')
      return LineBreakStyle::LineSeparator;
  }
  if (cr && !lf) return LineBreakStyle::Cr;
  if (lf && !cr) return LineBreakStyle::Lf;
  return LineBreakStyle::CrLf;
}

bool HasMixedLineBreaks(QByteArrayView utf8) {
  bool crlf = false, lf = false, cr = false;
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  for (; p < end; ++p) {
    if (*p == '\r') {
      if (p + 1 < end && p[1] == '\n') {
        crlf = true;
        ++p;
      } else {
        cr = true;
      }
    } else if (*p == '\n') {
      lf = true;
    }
    if (int(crlf) + int(lf) + int(cr) > 1) return true;
  }
  return false;
}

EditorBytes DecodeForEditor(QByteArray fileBytes) {
  EditorBytes result;
  const Detected d = DetectEncoding(fileBytes);
  bool nonAscii = false;
  const bool passThrough =
      d.encoding == TextEncoding::Utf8NoBom ||
      (d.encoding == TextEncoding::Utf8 && IsValidUtf8(QByteArrayView(fileBytes).sliced(3), &nonAscii)) ||
      (d.encoding == TextEncoding::Ansi && IsValidUtf8(fileBytes, &nonAscii) && !nonAscii &&
       UsableTable(d.codePage.isEmpty() ? SystemAnsiCodePage() : d.codePage)->asciiIdentity);
  if (passThrough) {
    // UTF-8 and pure ASCII go into the view as they are, without a decode and encode.
    const QByteArrayView body = QByteArrayView(fileBytes).sliced(d.markLength);
    result.lineBreak = DetectLineBreakUtf8(body);
    if (result.lineBreak != LineBreakStyle::LineSeparator) {
      result.encoding = d.encoding;
      result.codePage = d.codePage;
      if (d.markLength) fileBytes.remove(0, d.markLength);
      result.utf8 = std::move(fileBytes);
      result.looksBinary = LooksBinary(result.utf8);
      result.mixedLineBreaks = HasMixedLineBreaks(result.utf8);
      return result;
    }
  }
  const DecodedText decoded = DecodeText(fileBytes);
  result.encoding = decoded.encoding;
  result.lineBreak = decoded.lineBreak;
  result.codePage = decoded.codePage;
  result.undecodable = decoded.undecodable;
  result.utf8 =
      (decoded.lineBreak == LineBreakStyle::LineSeparator ? JoinLines(decoded.text, LineBreakStyle::Lf)
                                                          : decoded.text)
          .toUtf8();
  result.looksBinary = LooksBinary(result.utf8);
  // Text with line separators is written back with one style (its breaks are LF in the view).
  result.mixedLineBreaks =
      decoded.lineBreak != LineBreakStyle::LineSeparator && HasMixedLineBreaks(result.utf8);
  return result;
}

std::optional<EditorBytes> ReadFileForEditor(const QString& path, QString* error, QByteArray* fileBytes) {
  std::optional<QByteArray> bytes = ReadFileBytes(path, error);
  if (!bytes) return std::nullopt;
  if (fileBytes) *fileBytes = *bytes;
  return DecodeForEditor(std::move(*bytes));
}

bool WriteTextFile(const QString& path, const QString& text, TextEncoding encoding, LineBreakStyle lineBreak,
                   QString* error) {
  return WriteFileAtomic(path, EncodeText(JoinLines(text, lineBreak), encoding), error);
}

QString BackupPath(const QString& documentPath) {
  const qsizetype slash = documentPath.lastIndexOf(u'/');
  const qsizetype dot = documentPath.lastIndexOf(u'.');
  const QString stem = dot > slash ? documentPath.left(dot) : documentPath;
  return stem + QStringLiteral(".BAK");
}

} // namespace tessaro

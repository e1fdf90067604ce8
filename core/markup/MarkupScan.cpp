#include "core/markup/MarkupScan.h"

#include "core/texttools/Blank.h"

#include <QStringView>

namespace tessaro {

namespace {

constexpr char16_t FoldAscii(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// Folds only A-Z: the searches must treat 'Ä' and 'ä' as different characters, which rules out
// Qt's own case-insensitive comparisons (they fold every letter).
QString FoldedCopy(QStringView s) {
  QString out(s.size(), Qt::Uninitialized);
  char16_t* dst = reinterpret_cast<char16_t*>(out.data());
  const char16_t* src = s.utf16();
  for (qsizetype i = 0; i < s.size(); ++i)
    dst[i] = FoldAscii(src[i]);
  return out;
}

bool ContainsAsciiUpper(QStringView s) {
  for (QChar c : s)
    if (c.unicode() >= u'A' && c.unicode() <= u'Z') return true;
  return false;
}

bool IsWordLetter(char16_t c) {
  return (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || (c >= 192 && c <= 255);
}

bool IsOnlyBlanksAndControls(QStringView s) {
  for (QChar c : s)
    if (!IsBlankChar(c)) return false;
  return true;
}

// Searches pattern in text ignoring ASCII case. Only the part of the text from `from` on is folded,
// once; the returned index (0-based, -1 if none) refers to the whole text.
class FoldedSearch {
public:
  FoldedSearch(QStringView text, QStringView pattern, qsizetype from, bool caseSensitive) : base_(from) {
    if (caseSensitive) {
      text_ = text.mid(from);
      pattern_ = pattern;
      return;
    }
    foldedText_ = FoldedCopy(text.mid(from));
    text_ = foldedText_;
    if (ContainsAsciiUpper(pattern)) {
      foldedPattern_ = FoldedCopy(pattern);
      pattern_ = foldedPattern_;
    } else {
      pattern_ = pattern;
    }
  }

  // 0-based index into the whole text, at or after `from` (which must be >= the base).
  qsizetype indexOf(qsizetype from) const {
    const qsizetype at = text_.indexOf(pattern_, from - base_, Qt::CaseSensitive);
    return at < 0 ? -1 : at + base_;
  }

private:
  qsizetype base_;
  QString foldedText_;
  QString foldedPattern_;
  QStringView text_;
  QStringView pattern_;
};

} // namespace

int FindTextPos(const QString& text, const QString& pattern, int startPos, int limit, bool wholeWord,
                bool caseSensitive) {
  if (limit <= 0) return -1;
  const qsizetype textLen = text.size();
  const qsizetype patLen = pattern.size();
  // No occurrence can start before position 1, and none fits after the end of the text.
  if (startPos <= 0 || patLen == 0 || startPos - 1 + patLen > textLen) return 0;

  // Word boundaries are tested on the original text; only the searched part is folded.
  const FoldedSearch search(text, pattern, startPos - 1, caseSensitive);

  qsizetype offset = startPos; // 1-based, as the positions handed out
  for (;;) {
    if (offset - 1 + patLen > textLen) return 0;
    const qsizetype at = search.indexOf(offset - 1);
    if (at < 0) return 0;
    const qsizetype p = at + 1;
    offset = p + patLen;
    if (wholeWord) {
      const bool letterBefore = p > 1 && IsWordLetter(text.at(p - 2).unicode());
      const bool letterAfter = offset <= textLen && IsWordLetter(text.at(offset - 1).unicode());
      if (letterBefore || letterAfter) {
        if (offset < limit) continue; // the next search starts after this candidate, never before
        return 0;
      }
    }
    return p > limit ? -1 : int(p);
  }
}

int FindNoCase(const QString& pattern, const QString& text, int startPos) {
  if (IsOnlyBlanksAndControls(text) || IsOnlyBlanksAndControls(pattern)) return -1;
  if (pattern.size() > text.size() || startPos >= text.size()) return -1;
  if (startPos <= 0) startPos = 1;
  const QStringView needle = QStringView(pattern).left(150);
  const FoldedSearch search(text, needle, startPos - 1, false);
  const qsizetype at = search.indexOf(startPos - 1);
  return at < 0 ? 0 : int(at + 1);
}

QString CollapseWhitespace(const QString& s) {
  return CollapseWhitespace(QStringView(s));
}

QString CollapseWhitespace(QStringView s) {
  // Six passes of "two blanks become one" leave ceil(n / 64) blanks of a run of n; removing CR, LF
  // and TAB first lets blanks on both sides of a removed line break form one run.
  QString out(s.size(), Qt::Uninitialized); // the result is never longer
  char16_t* dst = reinterpret_cast<char16_t*>(out.data());
  qsizetype written = 0;
  qsizetype blanks = 0;
  auto flushBlanks = [&] {
    for (qsizetype k = (blanks + 63) / 64; k > 0; --k)
      dst[written++] = u' ';
    blanks = 0;
  };
  const char16_t* src = reinterpret_cast<const char16_t*>(s.utf16());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t c = src[i];
    if (c == u'\r' || c == u'\n' || c == u'\t') continue;
    if (c == u' ') {
      ++blanks;
      continue;
    }
    if (blanks > 0) flushBlanks();
    dst[written++] = c;
  }
  flushBlanks();
  out.truncate(written);
  return out;
}

QString ExtractFirstTag(const QString& s) {
  const qsizetype lt = s.indexOf(u'<');
  const qsizetype a = lt < 0 ? 1 : lt + 1;
  const qsizetype b = s.indexOf(u'>') + 1;
  if (b == 0 || b < a) return {};
  return s.mid(a - 1, b - a + 1);
}

QString ExtractDoctype(const QString& s) {
  const int a = FindNoCase(QStringLiteral("<!DOCTYPE"), s, 1);
  if (a <= 0) return {};
  const int b = FindNoCase(QStringLiteral(">"), s, a);
  if (b <= 0) return {};
  return s.mid(a - 1, b - a + 1);
}

QString ExtractDoctypeUtf8(QByteArrayView utf8) {
  // ASCII letters fold alike in UTF-8 bytes and in characters, so the byte positions of the
  // declaration are found directly and only it is decoded.
  static constexpr char pattern[] = "<!doctype";
  constexpr qsizetype n = sizeof(pattern) - 1;
  const char* data = utf8.data();
  for (qsizetype i = 0; i + n <= utf8.size(); ++i) {
    if (data[i] != '<') continue;
    qsizetype k = 1;
    while (k < n) {
      char c = data[i + k];
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      if (c != pattern[k]) break;
      ++k;
    }
    if (k < n) continue;
    const qsizetype close = utf8.indexOf('>', i);
    if (close < 0) return {};
    return QString::fromUtf8(utf8.sliced(i, close - i + 1));
  }
  return {};
}

QString StripLeadingTags(QString s) {
  // Blanks in front of and between the removed tags stay; only the tags go.
  QString kept;
  qsizetype from = 0;
  for (;;) {
    qsizetype first = from;
    while (first < s.size() && IsBlankChar(s.at(first)))
      ++first;
    if (first >= s.size() || s.at(first) != u'<') break;
    const qsizetype close = s.indexOf(u'>', first);
    if (close < 0) break;
    kept.append(QStringView(s).mid(from, first - from));
    from = close + 1;
  }
  if (from == 0) return s;
  kept.append(QStringView(s).mid(from));
  return kept;
}

QString StripTrailingTags(QString s) {
  for (;;) {
    qsizetype lead = 0;
    while (lead < s.size() && IsBlankChar(s.at(lead)))
      ++lead;
    qsizetype end = s.size();
    while (end > lead && IsBlankChar(s.at(end - 1)))
      --end;
    const qsizetype n = end - lead; // length of the trimmed text
    if (n == 0 || s.at(end - 1) != u'>') break;
    // The old routine scans S (not the trimmed text) downwards from position N and cuts N
    // characters there; with leading blanks that is not where the last tag starts, kept as it was.
    qsizetype p = n - 1;
    while (p >= 0 && s.at(p) != u'<')
      --p;
    if (p < 0) break;
    s.remove(p, n);
  }
  return s;
}

bool IsFramesetText(const QString& sourceText) {
  return FindTextPos(sourceText, QStringLiteral("<frameset"), 1, int(sourceText.size()), false, false) > 0;
}

bool HasPageExtension(const QString& name) {
  // Both path separators and the drive colon end the search for the dot, so a dot in a folder
  // name never counts as the extension.
  qsizetype dot = -1;
  for (qsizetype i = name.size() - 1; i >= 0; --i) {
    const QChar c = name.at(i);
    if (c == u'.') {
      dot = i;
      break;
    }
    if (c == u'\\' || c == u'/' || c == u':') break;
  }
  if (dot < 0) return false;
  const QString ext = FoldedCopy(QStringView(name).mid(dot));
  return ext == u".htm" || ext == u".html" || ext == u".txt" || ext == u".xml";
}

bool IsRemoteUrl(const QString& locationUrl) {
  return FoldedCopy(QStringView(locationUrl).left(4)) != u"file";
}

int ScrollTargetLine(int charLine, int lineCount, bool exactLine) {
  int line = exactLine ? charLine : charLine + 10;
  if (line > lineCount) line = lineCount;
  return line;
}

} // namespace tessaro

#include "core/check/HtmlCheck.h"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

// A page of several megabytes passes through some forty passes. None of them makes a lower-cased
// copy of the text: searches fold ASCII letters while they compare. A pass that rebuilds the text
// writes into the spare one of two buffers the run keeps (a Rewriter), so the run does not take
// fresh memory for every pass; passes that only overwrite characters work in place.

namespace tessaro {

namespace {

const QString CrLf = QStringLiteral("\r\n");

inline char16_t foldAscii(char16_t c) {
  return char16_t(c - u'A') < 26u ? char16_t(c + 32) : c;
}

QString asciiLower(QStringView s) {
  QString r(s.size(), Qt::Uninitialized);
  const char16_t* from = s.utf16();
  char16_t* to = reinterpret_cast<char16_t*>(r.data());
  for (qsizetype i = 0, n = s.size(); i < n; ++i)
    to[i] = foldAscii(from[i]);
  return r;
}

// The first c at or after from (from counts from the end when negative, as QString's search
// does), or -1. Eight characters are compared at once where the processor allows it; the searches of
// the check stop at every "<" and ">" of a page, so the call itself must cost little.
inline qsizetype indexOfChar(QStringView s, char16_t c, qsizetype from = 0) {
  const qsizetype n = s.size();
  if (from < 0) from = std::max<qsizetype>(from + n, 0);
  const char16_t* h = s.utf16();
  qsizetype i = from;
#ifdef __SSE2__
  const __m128i needle = _mm_set1_epi16(short(c));
  for (; i + 8 <= n; i += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
    const unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, needle)));
    if (mask != 0) return i + (__builtin_ctz(mask) >> 1);
  }
#endif
  for (; i < n; ++i)
    if (h[i] == c) return i;
  return -1;
}

// The index asciiLower(hay).indexOf(lowerPattern, from) gives, without the copy; with exactCase
// the index hay.indexOf(pattern, from) gives. The pattern must be in lower case already. The scan
// looks for the pattern's first character that is no blank (blanks are everywhere in a page) and
// compares the rest where it finds it.
qsizetype findFolded(QStringView hay, QStringView lowerPattern, qsizetype from = 0, bool exactCase = false) {
  const qsizetype n = hay.size();
  const qsizetype m = lowerPattern.size();
  if (from < 0) from += n;
  if (from < 0 || from + m > n) return -1;
  if (m == 0) return from;
  const char16_t* h = hay.utf16();
  const char16_t* p = lowerPattern.utf16();
  qsizetype k = 0;
  while (k + 1 < m && p[k] == u' ')
    ++k;
  const char16_t anchor = p[k];
  const qsizetype last = n - m;
  auto matches = [&](qsizetype at) {
    for (qsizetype j = 0; j < m; ++j)
      if ((exactCase ? h[at + j] : foldAscii(h[at + j])) != p[j]) return false;
    return true;
  };
  if (!exactCase && char16_t(anchor - u'a') < 26u) {
    const char16_t upper = char16_t(anchor - 32);
    for (qsizetype i = from + k; i <= last + k; ++i)
      if ((h[i] == anchor || h[i] == upper) && matches(i - k)) return i - k;
    return -1;
  }
  for (qsizetype i = from + k; i <= last + k; ++i) {
    const qsizetype at = indexOfChar(hay, anchor, i);
    if (at < 0 || at > last + k) return -1;
    if (matches(at - k)) return at - k;
    i = at;
  }
  return -1;
}

// The first of two blanks in a row at or after from, or -1.
qsizetype findDoubleBlank(QStringView s, qsizetype from) {
  const char16_t* h = s.utf16();
  for (qsizetype i = from, n = s.size(); i + 1 < n; ++i)
    if (h[i] == u' ' && h[i + 1] == u' ') return i;
  return -1;
}

inline bool matchesFoldedAt(QStringView hay, qsizetype at, QStringView lowerPattern) {
  const qsizetype m = lowerPattern.size();
  if (at < 0 || at + m > hay.size()) return false;
  const char16_t* h = hay.utf16() + at;
  const char16_t* p = lowerPattern.utf16();
  for (qsizetype k = 0; k < m; ++k)
    if (foldAscii(h[k]) != p[k]) return false;
  return true;
}

// Tells for a row of patterns, each in lower case and starting with "<", whether it occurs in the
// text of a run: one sweep over the text's "<" answers for all rows still to come, and a pass
// that changed the text makes the answers stale. A pass whose pattern does not occur cannot
// change the text, so it need not search it.
class OccurrenceGuard {
public:
  explicit OccurrenceGuard(std::vector<QStringView> patterns)
      : patterns_(std::move(patterns)), found_(patterns_.size(), false) {
    // The patterns by their second character, so each "<" of the text is held only against the
    // few that can start there.
    for (size_t i = 0; i < patterns_.size(); ++i)
      if (patterns_[i].size() >= 2) bySecond_[patterns_[i][1].unicode() & 127].push_back(i);
  }
  bool mayOccur(QStringView text, size_t row) {
    if (patterns_[row].size() < 2) return true;
    if (stale_) {
      std::fill(found_.begin(), found_.end(), false);
      const char16_t* h = text.utf16();
      const qsizetype last = text.size() - 1;
      for (qsizetype at = indexOfChar(text, u'<'); at >= 0 && at < last;
           at = indexOfChar(text, u'<', at + 1)) {
        const char16_t second = foldAscii(h[at + 1]);
        if (second >= 128) continue;
        for (size_t i : bySecond_[second])
          if (i >= row && !found_[i] && matchesFoldedAt(text, at, patterns_[i])) found_[i] = true;
      }
      stale_ = false;
    }
    return found_[row];
  }
  void changed() { stale_ = true; }

private:
  std::vector<QStringView> patterns_;
  std::vector<bool> found_;
  std::vector<size_t> bySecond_[128];
  bool stale_ = true;
};

inline bool isBlankOrControl(QChar c) {
  return c.unicode() <= 32;
}
inline bool isTagSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QStringView trimmedView(QStringView v) {
  qsizetype a = 0, b = v.size();
  while (a < b && isBlankOrControl(v[a]))
    ++a;
  while (b > a && isBlankOrControl(v[b - 1]))
    --b;
  return v.mid(a, b - a);
}

// The text of a run and a spare buffer of about its size. A pass reads the text and writes its
// result into the spare buffer, which then becomes the text; the old text's memory is kept as the
// next spare buffer.
class Rewriter {
public:
  explicit Rewriter(const QString& text) : text_(text) {}
  QString& text() { return text_; }
  QString take() { return std::move(text_); }
  // pass(QStringView in, QString& out) appends its result to the empty out and says whether it
  // wrote one; when it did not, the text stays as it is.
  template <class Pass> bool rewrite(Pass&& pass) {
    spare_.resize(0);
    spare_.reserve(text_.size() + text_.size() / 16 + 64);
    if (!pass(QStringView(text_), spare_)) return false;
    text_.swap(spare_);
    return true;
  }

private:
  QString text_;
  QString spare_;
};

// Replaces every non-overlapping occurrence, left to right, of a lower-case pattern (letters
// folded) or, with exactCase, of the pattern as it is. False when there is none.
bool replaceEvery(QStringView s, QStringView pattern, QStringView replacement, QString& out,
                  bool exactCase = false) {
  auto find = [&](qsizetype from) { return findFolded(s, pattern, from, exactCase); };
  qsizetype hit = find(0);
  if (hit < 0) return false;
  qsizetype from = 0;
  while (hit >= 0) {
    out.append(s.mid(from, hit - from));
    out.append(replacement);
    from = hit + pattern.size();
    hit = find(from);
  }
  out.append(s.mid(from));
  return true;
}

// Appends s with its blank runs shortened as six passes of "two blanks become one" leave them:
// ceil(n / 64) blanks of a run of n.
void appendHalvedBlanks(QStringView s, QString& out) {
  const qsizetype n = s.size();
  qsizetype copied = 0;
  for (qsizetype i = findDoubleBlank(s, 0); i >= 0; i = findDoubleBlank(s, i)) {
    qsizetype j = i + 2;
    while (j < n && s[j] == u' ')
      ++j;
    out.append(s.mid(copied, i - copied));
    const qsizetype keep = (j - i + 63) / 64;
    const qsizetype at = out.size();
    out.resize(at + keep);
    std::fill_n(reinterpret_cast<char16_t*>(out.data()) + at, keep, u' ');
    copied = j;
    i = j;
  }
  out.append(s.mid(copied));
}

QString extractDoctype(QStringView s) {
  const qsizetype a = findFolded(s, u"<!doctype");
  if (a < 0) return {};
  const qsizetype b = indexOfChar(s, u'>', a);
  return b < 0 ? QString() : s.mid(a, b - a + 1).toString();
}

// Text with cheap insertions near a position that moves forward through it (a gap buffer). It is
// built in a buffer it is given and leaves the finished text there.
class GapText {
public:
  GapText(QStringView s, QString& buf) : buf_(buf) {
    const qsizetype gap = std::max<qsizetype>(1024, s.size() / 64);
    buf_.resize(s.size() + gap);
    data_ = reinterpret_cast<char16_t*>(buf_.data());
    std::memcpy(data_ + gap, s.utf16(), sizeof(char16_t) * size_t(s.size()));
    gapStart_ = 0;
    gapEnd_ = gap;
  }
  qsizetype size() const { return buf_.size() - (gapEnd_ - gapStart_); }
  char16_t at(qsizetype i) const { return i < gapStart_ ? data_[i] : data_[i + (gapEnd_ - gapStart_)]; }
  qsizetype find(char16_t c, qsizetype from) const {
    const qsizetype n = size();
    for (qsizetype i = std::max<qsizetype>(from, 0); i < n; ++i)
      if (at(i) == c) return i;
    return -1;
  }
  void insert(qsizetype pos, std::u16string_view text) {
    moveGap(pos);
    if (gapEnd_ - gapStart_ < qsizetype(text.size())) grow(qsizetype(text.size()));
    std::copy(text.begin(), text.end(), data_ + gapStart_);
    gapStart_ += qsizetype(text.size());
  }
  // Closes the gap: the buffer then holds the text alone.
  void finish() {
    const qsizetype tail = buf_.size() - gapEnd_;
    std::memmove(data_ + gapStart_, data_ + gapEnd_, sizeof(char16_t) * size_t(tail));
    buf_.resize(gapStart_ + tail);
  }

private:
  void moveGap(qsizetype pos) {
    if (pos < gapStart_) {
      const qsizetype count = gapStart_ - pos;
      std::memmove(data_ + gapEnd_ - count, data_ + pos, size_t(count) * sizeof(char16_t));
      gapStart_ = pos;
      gapEnd_ -= count;
    } else if (pos > gapStart_) {
      const qsizetype count = pos - gapStart_;
      std::memmove(data_ + gapStart_, data_ + gapEnd_, size_t(count) * sizeof(char16_t));
      gapStart_ += count;
      gapEnd_ += count;
    }
  }
  void grow(qsizetype need) {
    const qsizetype extra = std::max(need, buf_.size());
    QString next(buf_.size() + extra, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(next.data());
    const qsizetype tail = buf_.size() - gapEnd_;
    std::copy(data_, data_ + gapStart_, to);
    std::copy(data_ + gapEnd_, data_ + buf_.size(), to + next.size() - tail);
    gapEnd_ = next.size() - tail;
    buf_.swap(next);
    data_ = reinterpret_cast<char16_t*>(buf_.data());
  }

  QString& buf_;
  char16_t* data_ = nullptr;
  qsizetype gapStart_ = 0;
  qsizetype gapEnd_ = 0;
};

struct BlockTags {
  QString open, close, name;
};

BlockTags blockTags(HiddenKind kind) {
  switch (kind) {
  case HiddenKind::Script:
    return {QStringLiteral("<script"), QStringLiteral("</script>"), QStringLiteral("script")};
  case HiddenKind::Style:
    return {QStringLiteral("<style"), QStringLiteral("</style>"), QStringLiteral("style")};
  case HiddenKind::Pre:
    return {QStringLiteral("<pre"), QStringLiteral("</pre>"), QStringLiteral("pre")};
  case HiddenKind::Textarea:
    break;
  }
  return {QStringLiteral("<textarea"), QStringLiteral("</textarea>"), QStringLiteral("textarea")};
}

constexpr HiddenKind HideOrder[] = {HiddenKind::Script, HiddenKind::Style, HiddenKind::Pre,
                                    HiddenKind::Textarea};

// Lower-cases the tag name and the attribute names of one tag text ("<" ... ">") in place; values,
// quoted or not, and comments keep their own case.
void lowerTagNames(char16_t* t, qsizetype n) {
  if (n >= 4 && t[0] == u'<' && t[1] == u'!' && t[2] == u'-' && t[3] == u'-') return;
  qsizetype i = 1;
  while (i < n) {
    const char16_t c = t[i];
    if (isTagSpace(c) || c == u'/' || c == u'>') {
      ++i;
      continue;
    }
    if (c == u'=') {
      ++i;
      while (i < n && isTagSpace(t[i]))
        ++i;
      if (i >= n) break;
      if (t[i] == u'"' || t[i] == u'\'') {
        const char16_t* close = std::find(t + i + 1, t + n, t[i]);
        i = close == t + n ? n - 1 : (close - t) + 1;
      } else {
        while (i < n && !isTagSpace(t[i]) && t[i] != u'>')
          ++i;
      }
      continue;
    }
    while (i < n && !isTagSpace(t[i]) && t[i] != u'=' && t[i] != u'>') {
      t[i] = foldAscii(t[i]);
      ++i;
    }
  }
}

bool isSelfClosingKind(QStringView lowerTag) {
  const QStringView head = lowerTag.left(4);
  auto startsAt = [&](qsizetype i, QStringView what) { return head.mid(i).startsWith(what); };
  return startsAt(0, u"<br") || startsAt(1, u"<br") || startsAt(0, u"<hr") || startsAt(1, u"<hr") ||
         head == u"<img" || head == u"<inp";
}

} // namespace

QStringList& HiddenBlocks::of(HiddenKind kind) {
  switch (kind) {
  case HiddenKind::Script:
    return script;
  case HiddenKind::Style:
    return style;
  case HiddenKind::Pre:
    return pre;
  case HiddenKind::Textarea:
    break;
  }
  return textarea;
}

const QStringList& HiddenBlocks::of(HiddenKind kind) const {
  return const_cast<HiddenBlocks*>(this)->of(kind);
}

// ---------------------------------------------------------------------------------------------
// Hidden blocks

namespace {

bool hideBlocks(QStringView text, HiddenKind kind, QStringList& entries, QString& out) {
  entries.clear();
  const BlockTags tags = blockTags(kind);
  qsizetype copied = 0;
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = findFolded(text, tags.open, from);
    if (open < 0) break;
    const qsizetype close = findFolded(text, tags.close, open + tags.open.size());
    // An unclosed block stays in the text and gets no entry: an empty entry would make the
    // restore replace a comment of the page that happens to read like its marker.
    if (close < 0) break;
    // The block starts at its own "<": taking the character before it too would weld that
    // character (often the ">" of a neighbouring tag or marker) into the hidden block.
    const qsizetype end = close + tags.close.size();
    entries.append(text.mid(open, end - open).toString());
    out.append(text.mid(copied, open - copied));
    out.append(u"<!--");
    out.append(tags.name);
    out.append(QString::number(entries.size() - 1));
    out.append(u"-->");
    copied = end;
    from = end;
  }
  if (copied == 0) return false;
  out.append(text.mid(copied));
  return true;
}

bool restoreBlocks(QStringView text, HiddenKind kind, const QStringList& entries, QString& out) {
  if (entries.isEmpty()) return false;
  const QString prefix = QStringLiteral("<!--") + blockTags(kind).name;
  qsizetype copied = 0;
  qsizetype hit = findFolded(text, prefix, 0, true);
  while (hit >= 0) {
    qsizetype i = hit + prefix.size();
    qsizetype digitsEnd = i;
    while (digitsEnd < text.size() && text[digitsEnd].unicode() >= u'0' && text[digitsEnd].unicode() <= u'9')
      ++digitsEnd;
    const QStringView digits = text.mid(i, digitsEnd - i);
    bool ok = false;
    const int n = digits.isEmpty() || digits.size() > 9 ? -1 : digits.toInt(&ok);
    const bool canonical = ok && digits == QString::number(n);
    if (canonical && n < entries.size() && text.mid(digitsEnd, 3) == u"-->") {
      out.append(text.mid(copied, hit - copied));
      out.append(CrLf);
      out.append(entries[n]);
      copied = digitsEnd + 3;
      hit = findFolded(text, prefix, copied, true);
    } else {
      hit = findFolded(text, prefix, hit + 1, true);
    }
  }
  if (copied == 0) return false;
  out.append(text.mid(copied));
  return true;
}

OccurrenceGuard hiddenBlockGuard() {
  return OccurrenceGuard({u"<script", u"<style", u"<pre", u"<textarea"});
}

void hideBlocksOfKind(Rewriter& r, size_t kindIndex, HiddenBlocks& blocks, OccurrenceGuard& guard) {
  const HiddenKind kind = HideOrder[kindIndex];
  blocks.of(kind).clear();
  if (!guard.mayOccur(r.text(), kindIndex)) return;
  if (r.rewrite([&](QStringView in, QString& out) { return hideBlocks(in, kind, blocks.of(kind), out); }))
    guard.changed();
}

void hideAllBlocks(Rewriter& r, HiddenBlocks& blocks) {
  OccurrenceGuard guard = hiddenBlockGuard();
  for (size_t i = 0; i < std::size(HideOrder); ++i)
    hideBlocksOfKind(r, i, blocks, guard);
}

void restoreAllBlocks(Rewriter& r, const HiddenBlocks& blocks) {
  for (auto it = std::rbegin(HideOrder); it != std::rend(HideOrder); ++it)
    r.rewrite([&](QStringView in, QString& out) { return restoreBlocks(in, *it, blocks.of(*it), out); });
}

} // namespace

QString HideBlocks(const QString& text, HiddenKind kind, QStringList& entries) {
  QString out;
  return hideBlocks(text, kind, entries, out) ? out : text;
}

QString RestoreBlocks(const QString& text, HiddenKind kind, const QStringList& entries) {
  QString out;
  return restoreBlocks(text, kind, entries, out) ? out : text;
}

QString HideAllBlocks(const QString& text, HiddenBlocks& blocks) {
  Rewriter r(text);
  hideAllBlocks(r, blocks);
  return r.take();
}

QString RestoreAllBlocks(const QString& text, const HiddenBlocks& blocks) {
  Rewriter r(text);
  restoreAllBlocks(r, blocks);
  return r.take();
}

// ---------------------------------------------------------------------------------------------
// Cleanup passes

namespace {

bool quoteAttributeValues(QStringView text, QString& out) {
  const qsizetype body = findFolded(text, u"<body");
  GapText t(text, out);
  qsizetype p = body < 0 ? 0 : body;
  // What the nearest "<" or ">" before the current "=" is; "=" positions only grow and every
  // insertion lies after the current "=", so this scan never goes back.
  qsizetype angleScanned = 0;
  char16_t lastAngle = 0;
  for (;;) {
    const qsizetype eq = t.find(u'=', p);
    if (eq < 0 || eq + 1 >= t.size()) break;
    for (; angleScanned < eq; ++angleScanned) {
      const char16_t c = t.at(angleScanned);
      if (c == u'<' || c == u'>') lastAngle = c;
    }
    if (lastAngle != u'<') {
      // An "=" in text is no attribute; quoting it would swallow what follows into a string.
      p = eq + 1;
      continue;
    }
    const char16_t next = t.at(eq + 1);
    if (next == u'"') {
      const qsizetype closing = t.find(u'"', eq + 2);
      if (closing < 0) break;
      p = closing + 2;
      continue;
    }
    if (next == u'\'') {
      // Single-quoted values are already quoted; a double quote in front would make the quotes
      // part of the value.
      const qsizetype closing = t.find(u'\'', eq + 2);
      p = closing < 0 ? eq + 1 : closing + 1;
      continue;
    }
    t.insert(eq + 1, u"\"");
    qsizetype k = eq + 2;
    for (int examined = 0; examined < 300 && k < t.size(); ++examined, ++k) {
      const char16_t c = t.at(k);
      if (c == u'"') break;
      // Tabs and line breaks end a value like a blank: attributes written one per line must not
      // be swallowed into the value of the one before.
      if (c == u' ' || c == u'>' || c == u'\t' || c == u'\r' || c == u'\n') {
        t.insert(k, u"\" ");
        break;
      }
    }
    p += 2;
  }
  t.finish();
  return true;
}

bool normalizeTags(QStringView text, QString& out) {
  qsizetype pos = 0;
  for (;;) {
    const qsizetype c = indexOfChar(text, u'<', pos);
    if (c < 0) break;
    const qsizetype g = indexOfChar(text, u'>', c);
    if (g < 0) break;
    out.append(text.mid(pos, c - pos));
    const qsizetype tagStart = out.size();
    out.append(text.mid(c, g - c + 1));
    lowerTagNames(reinterpret_cast<char16_t*>(out.data()) + tagStart, g - c + 1);
    const QStringView tag = QStringView(out).mid(tagStart);
    if (isSelfClosingKind(tag) && !tag.endsWith(u"/>")) {
      out.chop(1);
      out.append(u" />");
    }
    pos = g + 1;
  }
  out.append(text.mid(pos));
  return true;
}

void applyTagReplacements(Rewriter& r) {
  struct Row {
    const char16_t* from;
    const char16_t* to;
  };
  static constexpr Row rows[] = {
      {u"<br>", u"<br />"},
      {u" >", u">"},
      {u"<o:p>", u""},
      {u"<tr>&nbsp;</tr>", u""},
      {u"<strong></strong>", u""},
      {u"<strong>\r\n</strong>", u""},
      {u"<strong>&nbsp;</strong>", u"&nbsp;"},
      {u"<strong><br></strong>", u"<br />"},
      {u"<strong><br /></strong>", u"<br />"},
      {u"<strong><strong>", u"<strong>"},
      {u"<strong> <strong>", u"<strong>"},
      {u"<b></b>", u""},
      {u"<b>&nbsp;</b>", u"&nbsp;"},
      {u"<b><br /></b>", u"<br />"},
      {u"<b><br></b>", u"<br />"},
      {u"<b>\r\n</b>", u""},
      {u"<i></i>", u""},
      {u"<i>&nbsp;</i>", u"&nbsp;"},
      {u"<i><br></i>", u"<br />"},
      {u"<i><br /></i>", u"<br />"},
      {u"<i>\r\n</i>", u""},
      {u"<u></u>", u""},
      {u"<u>&nbsp;</u>", u"&nbsp;"},
      {u"<u><br /></u>", u"<br />"},
      {u"<u><br></u>", u"<br />"},
      {u"<u>\r\n</u>", u"<br />"},
      {u"<<", u"<"},
      {u">>", u">"},
      {u"< <", u"<"},
      {u"> >", u">"},
  };
  r.rewrite([](QStringView in, QString& out) { return replaceEvery(in, u"&NBSP;", u"&nbsp;", out, true); });
  std::vector<QStringView> tagRows;
  for (const Row& row : rows)
    tagRows.push_back(row.from[0] == u'<' ? QStringView(row.from) : QStringView());
  OccurrenceGuard guard(tagRows);
  for (size_t i = 0; i < std::size(rows); ++i) {
    if (!tagRows[i].isEmpty() && !guard.mayOccur(r.text(), i)) continue;
    if (r.rewrite(
            [&](QStringView in, QString& out) { return replaceEvery(in, rows[i].from, rows[i].to, out); }))
      guard.changed();
  }
}

bool joinLineBreaksInTags(QStringView text, QString& out) {
  // Same answer as IsInsideTag after each CR LF: a missing "<" counts as position 0. The nearest
  // "<" and ">" ahead are looked up again only once the scan has passed them.
  qsizetype nextLt = -2, nextGt = -2;
  qsizetype copied = 0;
  bool any = false;
  for (qsizetype i = findFolded(text, u"\r\n", 0, true); i >= 0; i = findFolded(text, u"\r\n", i + 2, true)) {
    if (nextLt != -1 && nextLt <= i) nextLt = indexOfChar(text, u'<', i + 1);
    if (nextGt != -1 && nextGt <= i) nextGt = indexOfChar(text, u'>', i + 1);
    const bool inside = nextGt < 0 || (nextLt >= 0 && nextGt < nextLt);
    if (!inside) continue;
    out.append(text.mid(copied, i - copied));
    out.append(u' ');
    copied = i + 2;
    any = true;
  }
  if (!any) return false;
  out.append(text.mid(copied));
  return true;
}

// The lower-case insertions of the skeleton, made in place.
void addSkeleton(QString& s) {
  auto has = [&](QStringView tag) { return findFolded(s, tag) >= 0; };
  if (!has(u"<html")) {
    const QString d = extractDoctype(s);
    if (!d.isEmpty()) {
      const qsizetype at = findFolded(s, asciiLower(d));
      if (at >= 0) s.remove(at, d.size());
    }
    s.insert(0, d + CrLf + QStringLiteral("<html>"));
  }
  if (!has(u"</html>")) s.append(u"</html>");
  if (!has(u"<head>")) {
    const qsizetype at = findFolded(s, u"<html>");
    if (at >= 0) s.insert(at + 6, CrLf + QStringLiteral("<head>"));
  }
  if (!has(u"</head>")) {
    const qsizetype at = findFolded(s, u"<body");
    if (at >= 0) s.insert(at, CrLf + QStringLiteral("</head>") + CrLf);
  }
  if (!has(u"<body")) {
    const qsizetype at = findFolded(s, u"</head>");
    if (at >= 0) s.insert(at + 7, CrLf + QStringLiteral("<body>"));
  }
  if (!has(u"</body>")) {
    const qsizetype at = findFolded(s, u"</html>");
    if (at >= 0) s.insert(at, CrLf + QStringLiteral("</body>"));
  }
}

bool shortenBlanksInTags(QStringView text, QString& out) {
  qsizetype copied = 0;
  qsizetype from = 0;
  for (;;) {
    const qsizetype a = indexOfChar(text, u'<', from);
    if (a < 0) break;
    const qsizetype b = indexOfChar(text, u'>', a);
    if (b < 0) break;
    out.append(text.mid(copied, a - copied));
    const qsizetype before = out.size();
    appendHalvedBlanks(text.mid(a, b - a + 1), out);
    const qsizetype shortened = out.size() - before;
    copied = b + 1;
    // The scan goes on from where the tag's ">" stood before it shrank, so it passes over as
    // many characters after the tag as the tag lost, less one.
    from = b + ((b - a + 1) - shortened);
  }
  out.append(text.mid(copied));
  return true;
}

} // namespace

QString QuoteAttributeValues(const QString& text) {
  QString out;
  quoteAttributeValues(text, out);
  return out;
}

QString LowerTagKeepValues(const QString& rest) {
  const qsizetype lt = indexOfChar(rest, u'<');
  const qsizetype a = lt < 0 ? 0 : lt;
  const qsizetype b = indexOfChar(rest, u'>');
  if (b < 0 || b < a) return {};
  QString t = rest.mid(a, b - a + 1);
  lowerTagNames(reinterpret_cast<char16_t*>(t.data()), t.size());
  return t;
}

QString NormalizeTags(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 16);
  normalizeTags(text, out);
  return out;
}

QString ApplyTagReplacements(const QString& text) {
  Rewriter r(text);
  applyTagReplacements(r);
  return r.take();
}

bool IsInsideTag(const QString& text, int pos) {
  const qsizetype from = std::max(pos, 1) - 1;
  const qsizetype lt = indexOfChar(text, u'<', from);
  const qsizetype gt = indexOfChar(text, u'>', from);
  const qsizetype a = lt < 0 ? 0 : lt - from + 1;
  const qsizetype b = gt < 0 ? 0 : gt - from + 1;
  return !(b > 0 && a < b);
}

QString JoinLineBreaksInTags(const QString& text) {
  QString out;
  return joinLineBreaksInTags(text, out) ? out : text;
}

QString AddSkeleton(const QString& text) {
  QString s = text;
  addSkeleton(s);
  return s;
}

namespace {

// Occurrences of one opening and one closing tag, and what the balance check makes of them.
struct TagPair {
  QStringView open, close;
  std::vector<qsizetype> opens, closes;
};

// Neutralises the tag that starts at index at; positions elsewhere do not move.
void neutralizeAt(QString& s, qsizetype at, QStringView tag) {
  if (tag.contains(u"</")) {
    std::fill_n(reinterpret_cast<char16_t*>(s.data()) + at, tag.size(), u' ');
  } else if (tag.size() >= 2) {
    s[at + 1] = u'!';
  }
}

void occurrences(QStringView text, QStringView lowerPattern, std::vector<qsizetype>& found) {
  if (lowerPattern.isEmpty()) return;
  for (qsizetype at = findFolded(text, lowerPattern); at >= 0;
       at = findFolded(text, lowerPattern, at + lowerPattern.size()))
    found.push_back(at);
}

// Matches the pair's tags, neutralises what stays unmatched and appends the pair's report lines.
void balancePair(QString& s, const TagPair& pair, QList<BalanceLine>* lines) {
  const std::vector<qsizetype>& opens = pair.opens;
  const std::vector<qsizetype>& closes = pair.closes;
  if (opens.size() == closes.size()) return;
  // Each opening tag, last to first, takes the earliest free closing tag after it: a sweep from the
  // end with a stack of free closing tags whose top is always the nearest one.
  std::vector<bool> openMatched(opens.size(), false);
  std::vector<bool> closeTaken(closes.size(), false);
  std::vector<qsizetype> freeCloses;
  qsizetype ci = qsizetype(closes.size()) - 1;
  for (qsizetype oi = qsizetype(opens.size()) - 1; oi >= 0; --oi) {
    while (ci >= 0 && closes[size_t(ci)] > opens[size_t(oi)])
      freeCloses.push_back(ci--);
    if (!freeCloses.empty()) {
      closeTaken[size_t(freeCloses.back())] = true;
      freeCloses.pop_back();
      openMatched[size_t(oi)] = true;
    }
  }
  const QString openTag = pair.open.toString();
  const QString closeTag = pair.close.toString();
  QList<BalanceLine> added;
  for (size_t oi = 0; oi < opens.size(); ++oi) {
    if (openMatched[oi]) continue;
    neutralizeAt(s, opens[oi], pair.open);
    added.append({BalanceLine::Kind::MissingClosingTag, openTag, 0});
  }
  if (opens.size() > closes.size())
    added.append({BalanceLine::Kind::MissingCount, closeTag, int(opens.size() - closes.size())});
  if (opens.size() < closes.size()) {
    int redundant = 0;
    for (size_t i = 0; i < closes.size(); ++i) {
      if (closeTaken[i]) continue;
      neutralizeAt(s, closes[i], pair.close);
      ++redundant;
    }
    added.append({BalanceLine::Kind::RedundantClosing, closeTag, redundant});
  }
  if (lines) lines->append(added);
}

} // namespace

QString NeutralizeTag(const QString& text, int pos, const QString& tag) {
  if (tag.isEmpty()) return text;
  const qsizetype from = std::max(pos - 1, 1) - 1;
  const qsizetype at = findFolded(text, asciiLower(tag), from);
  if (at < 0) return text;
  QString s = text;
  neutralizeAt(s, at, tag);
  return s;
}

QString CheckTagBalance(const QString& text, const QString& openTag, const QString& closeTag,
                        QList<BalanceLine>* lines) {
  const QString lowerOpen = asciiLower(openTag);
  const QString lowerClose = asciiLower(closeTag);
  TagPair pair{openTag, closeTag, {}, {}};
  occurrences(text, lowerOpen, pair.opens);
  occurrences(text, lowerClose, pair.closes);
  QString s = text;
  balancePair(s, pair, lines);
  return s;
}

QString ShortenBlanksInTags(const QString& text) {
  QString out;
  out.reserve(text.size());
  shortenBlanksInTags(text, out);
  return out;
}

QString HalveBlanks(const QString& text) {
  QString out;
  out.reserve(text.size());
  appendHalvedBlanks(text, out);
  return out;
}

namespace {

// The passes of one run, counted so that the run can say how far it is between two of them.
class Passes {
public:
  Passes(const ProgressCallback& callback, qint64 total) : reporter_(callback, total) {}
  // Reports one more pass done; false when the run is to stop.
  bool next() { return reporter_.report(++done_); }

private:
  ProgressReporter reporter_;
  qint64 done_ = 0;
};

// Every tag of the balance check is lower case, starts with "<" and holds no other "<", so no
// two occurrences of them overlap, and neutralising one (a "!" or blanks) neither makes nor breaks
// an occurrence of another pair: one sweep over the "<" of the text finds them all, and each pair
// is then settled on its own in this order as if it had been searched after the one before.
constexpr std::pair<const char16_t*, const char16_t*> BalancePairs[] = {
    {u"<div", u"</div>"}, {u"<span", u"</span>"}, {u"<table", u"</table>"},    {u"<tr", u"</tr>"},
    {u"<td", u"</td>"},   {u"<font", u"</font>"}, {u"<strong>", u"</strong>"}, {u"<b>", u"</b>"},
};
constexpr int HiddenKindCount = int(std::size(HideOrder));
// Quoting, tags, replacements, line breaks and skeleton; one per balance pair; blanks in tags,
// blanks, "> <" and the doctype.
constexpr int CleanupPassCount = 5 + int(std::size(BalancePairs)) + 4;
constexpr const char16_t* EmptyPairTags[][2] = {{u"<font", u"</font>"},
                                                {u"<blockquote", u"</blockquote>"},
                                                {u"<span", u"</span>"},
                                                {u"<strike", u"</strike>"}};
constexpr const char16_t* NeutralizedMarkers[] = {u"<!iv", u"<!pan", u"<!able", u"<!d", u"<!r"};
// Hiding, cleanup, empty pairs and empty links, marks, restoring.
constexpr int CheckPassCount = HiddenKindCount + CleanupPassCount + int(std::size(EmptyPairTags)) + 1 +
                               int(std::size(NeutralizedMarkers)) + HiddenKindCount;

void checkBalancePairs(QString& s, QList<BalanceLine>* lines) {
  std::vector<TagPair> pairs;
  for (const auto& [open, close] : BalancePairs)
    pairs.push_back({QStringView(open), QStringView(close), {}, {}});
  const QStringView text(s);
  for (qsizetype at = indexOfChar(text, u'<'); at >= 0; at = indexOfChar(text, u'<', at + 1)) {
    for (TagPair& pair : pairs) {
      if (matchesFoldedAt(text, at, pair.open)) {
        pair.opens.push_back(at);
        break;
      }
      if (matchesFoldedAt(text, at, pair.close)) {
        pair.closes.push_back(at);
        break;
      }
    }
  }
  for (const TagPair& pair : pairs)
    balancePair(s, pair, lines);
}

std::optional<bool> cleanupHidden(Rewriter& r, const QString& doctype, HtmlCheckReport* report,
                                  Passes& passes) {
  r.rewrite(quoteAttributeValues);
  if (!passes.next()) return std::nullopt;
  r.rewrite(normalizeTags);
  if (!passes.next()) return std::nullopt;
  applyTagReplacements(r);
  if (!passes.next()) return std::nullopt;
  r.rewrite(joinLineBreaksInTags);
  if (!passes.next()) return std::nullopt;
  addSkeleton(r.text());
  if (!passes.next()) return std::nullopt;
  QList<BalanceLine> lines;
  checkBalancePairs(r.text(), &lines);
  for (size_t i = 0; i < std::size(BalancePairs); ++i)
    if (!passes.next()) return std::nullopt;
  r.rewrite(shortenBlanksInTags);
  if (!passes.next()) return std::nullopt;
  r.rewrite([](QStringView in, QString& out) {
    appendHalvedBlanks(in, out);
    return true;
  });
  if (!passes.next()) return std::nullopt;
  r.rewrite([](QStringView in, QString& out) { return replaceEvery(in, u"> <", u"><", out); });
  if (!passes.next()) return std::nullopt;
  if (!doctype.isEmpty()) {
    const qsizetype at = findFolded(r.text(), asciiLower(doctype));
    if (at >= 0) r.text().replace(at, doctype.size(), doctype);
  }
  if (!passes.next()) return std::nullopt;
  if (report) report->balanceLines.append(lines);
  return true;
}

} // namespace

QString CleanupHiddenMarkup(const QString& text, const QString& doctype, HtmlCheckReport* report) {
  Passes passes({}, CleanupPassCount);
  Rewriter r(text);
  cleanupHidden(r, doctype, report, passes);
  return r.take();
}

QString CleanupMarkup(const QString& text, HtmlCheckReport* report) {
  const QString doctype = extractDoctype(text);
  HiddenBlocks blocks;
  Rewriter r(text);
  hideAllBlocks(r, blocks);
  Passes passes({}, CleanupPassCount);
  cleanupHidden(r, doctype, report, passes);
  restoreAllBlocks(r, blocks);
  return r.take();
}

// ---------------------------------------------------------------------------------------------
// Passes of the command after the cleanup

namespace {

bool removeEmptyPairs(QStringView text, QStringView open, QStringView close, int* removedCount,
                      QString& out) {
  if (open.isEmpty() || close.isEmpty()) return false;
  qsizetype copied = 0;
  qsizetype from = 2; // the search starts at the third character
  int removed = 0;
  for (;;) {
    const qsizetype b = findFolded(text, open, std::min(from, text.size()));
    if (b < 0) break;
    const qsizetype g = indexOfChar(text, u'>', b);
    if (g < 0) break;
    const qsizetype c = findFolded(text, close, g + 1);
    if (c < 0) break;
    const QStringView x = trimmedView(text.mid(g + 1, c - g - 1));
    if (x.isEmpty() || x == u"&nbsp" || x == u"&nbsp;") {
      out.append(text.mid(copied, b - copied));
      out.append(x);
      copied = c + close.size();
      ++removed;
      // The next search starts two characters after the pair's start in the changed text.
      from = copied + std::max<qsizetype>(0, 2 - x.size());
    } else {
      from = b + 2;
    }
  }
  if (removedCount) *removedCount += removed;
  if (removed == 0) return false;
  out.append(text.mid(copied));
  return true;
}

bool removeEmptyLinks(QStringView text, int* removedCount, QString& out) {
  qsizetype copied = 0;
  qsizetype from = 0;
  int removed = 0;
  for (;;) {
    const qsizetype c = findFolded(text, u"<a href", std::min(from, text.size()));
    if (c < 0) break;
    const qsizetype g = indexOfChar(text, u'>', c);
    if (g < 0) break;
    const qsizetype e = findFolded(text, u"</a>", g);
    if (e < 0) break;
    const QStringView between = text.mid(g + 1, e - g - 1);
    const bool empty = std::all_of(between.begin(), between.end(), isBlankOrControl);
    if (empty) {
      out.append(text.mid(copied, c - copied));
      copied = e + 4;
      ++removed;
      from = copied + 3;
    } else {
      from = c + 3;
    }
  }
  if (removedCount) *removedCount += removed;
  if (removed == 0) return false;
  out.append(text.mid(copied));
  return true;
}

bool markNeutralizedTags(QStringView text, QStringView lowerMarker, QString& out) {
  const QStringView t = trimmedView(text);
  const bool trimmed = t.size() != text.size();
  auto unchanged = [&] {
    if (trimmed) out.append(t);
    return trimmed;
  };
  const qsizetype start = findFolded(t, u"<body");
  if (start < 0 || lowerMarker.size() < 2) return unchanged();
  QStringView restoration;
  if (lowerMarker == u"<!iv")
    restoration = u"<d";
  else if (lowerMarker == u"<!pan")
    restoration = u"<s";
  else
    restoration = u"<t";

  struct Edit {
    qsizetype pos;
    bool isMarker; // otherwise: the ">" after a marker gets the check mark
  };
  std::vector<Edit> edits;
  for (qsizetype m = findFolded(t, lowerMarker, start); m >= 0;
       m = findFolded(t, lowerMarker, m + lowerMarker.size())) {
    edits.push_back({m, true});
    const qsizetype g = indexOfChar(t, u'>', m + lowerMarker.size());
    if (g >= 0) edits.push_back({g, false});
  }
  if (edits.empty()) return unchanged();
  std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.pos < b.pos; });
  const QStringView checkMark = u"<!CheckThis>";
  qsizetype copied = 0;
  for (const Edit& e : edits) {
    if (e.isMarker) {
      out.append(t.mid(copied, e.pos - copied));
      out.append(restoration);
      copied = e.pos + 2;
    } else {
      // Several restored tags may share the same ">"; each adds its own mark.
      out.append(t.mid(copied, e.pos + 1 - copied));
      out.append(checkMark);
      copied = e.pos + 1;
    }
  }
  out.append(t.mid(copied));
  return true;
}

} // namespace

QString RemoveEmptyPairs(const QString& text, const QString& openTag, const QString& closeTag,
                         int* removedCount) {
  QString out;
  return removeEmptyPairs(text, asciiLower(openTag), asciiLower(closeTag), removedCount, out) ? out : text;
}

QString RemoveEmptyLinks(const QString& text, int* removedCount) {
  QString out;
  return removeEmptyLinks(text, removedCount, out) ? out : text;
}

QString MarkNeutralizedTags(const QString& text, const QString& marker) {
  QString out;
  return markNeutralizedTags(text, asciiLower(marker), out) ? out : text;
}

// ---------------------------------------------------------------------------------------------
// The command

HtmlCheckResult RunHtmlCheck(const QString& text) {
  return *RunHtmlCheck(text, {});
}

std::optional<HtmlCheckResult> RunHtmlCheck(const QString& text, const ProgressCallback& progress) {
  Passes passes(progress, CheckPassCount);
  HtmlCheckResult result;
  const QString doctype = extractDoctype(text);
  HiddenBlocks blocks;
  Rewriter r(text);
  OccurrenceGuard blockGuard = hiddenBlockGuard();
  for (size_t i = 0; i < std::size(HideOrder); ++i) {
    hideBlocksOfKind(r, i, blocks, blockGuard);
    if (!passes.next()) return std::nullopt;
  }
  if (!cleanupHidden(r, doctype, &result.report, passes)) return std::nullopt;
  int removed = 0;
  std::vector<QStringView> emptyPairOpens;
  for (const auto& tags : EmptyPairTags)
    emptyPairOpens.push_back(tags[0]);
  OccurrenceGuard pairGuard(emptyPairOpens);
  for (size_t i = 0; i < std::size(EmptyPairTags); ++i) {
    const QStringView open = EmptyPairTags[i][0], close = EmptyPairTags[i][1];
    if (pairGuard.mayOccur(r.text(), i) && r.rewrite([&](QStringView in, QString& out) {
          return removeEmptyPairs(in, open, close, &removed, out);
        }))
      pairGuard.changed();
    if (!passes.next()) return std::nullopt;
  }
  r.rewrite([&](QStringView in, QString& out) { return removeEmptyLinks(in, &removed, out); });
  if (!passes.next()) return std::nullopt;
  // Each marker pass also trims the text, which matters only before the first one changed it.
  OccurrenceGuard markerGuard(
      std::vector<QStringView>(std::begin(NeutralizedMarkers), std::end(NeutralizedMarkers)));
  for (size_t i = 0; i < std::size(NeutralizedMarkers); ++i) {
    const QStringView marker = NeutralizedMarkers[i];
    const bool trimmed = trimmedView(r.text()).size() == r.text().size();
    if ((!trimmed || markerGuard.mayOccur(r.text(), i)) &&
        r.rewrite([&](QStringView in, QString& out) { return markNeutralizedTags(in, marker, out); }))
      markerGuard.changed();
    if (!passes.next()) return std::nullopt;
  }
  result.report.removedEmptyTags = removed;
  for (auto it = std::rbegin(HideOrder); it != std::rend(HideOrder); ++it) {
    r.rewrite([&](QStringView in, QString& out) { return restoreBlocks(in, *it, blocks.of(*it), out); });
    if (!passes.next()) return std::nullopt;
  }
  result.text = r.take();
  return result;
}

QString FormatBalanceLines(const QList<BalanceLine>& lines, const std::function<QString(int row)>& rowText) {
  QString out;
  for (const BalanceLine& line : lines) {
    out += CrLf;
    switch (line.kind) {
    case BalanceLine::Kind::MissingClosingTag:
      out += rowText(13) + u' ' + line.tag + u' ' + rowText(12);
      break;
    case BalanceLine::Kind::MissingCount:
      out += QString::number(line.count) + line.tag + u' ' + rowText(14);
      break;
    case BalanceLine::Kind::RedundantClosing:
      out += QString::number(line.count) + rowText(16) + line.tag + rowText(17);
      break;
    }
  }
  return out;
}

QString FormatHtmlCheckReport(const HtmlCheckReport& report, const std::function<QString(int row)>& rowText,
                              int languageFlag) {
  QString out = rowText(32) + CrLf + FormatBalanceLines(report.balanceLines, rowText);
  if (report.removedEmptyTags > 0)
    out += CrLf + QString::number(report.removedEmptyTags) +
           (languageFlag == 0 ? QStringLiteral(" leere Tags entfernt.")
                              : QStringLiteral(" blank tags removed."));
  return out;
}

} // namespace tessaro

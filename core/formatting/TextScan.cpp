/*
 * Implements the case-folded searches, counting, in-place removal and selection helpers the header
 * declares. IndexOfNoCase is the core scanner that RemoveAllNoCaseIn and CountNoCase build on,
 * while LastIndexOfNoCase and StartsWithNoCase go through MatchesAt. Only the text side is folded,
 * so every pattern must already be in lower case or it never matches a letter. Replace and
 * Selected clamp the selection first, so they accept selections that run past the text.
 */
#include "core/formatting/TextScan.h"

#include <algorithm>

namespace tessaro::scan {

qsizetype IndexOfNoCase(QStringView text, QStringView lowerPattern, qsizetype from) {
  const qsizetype m = lowerPattern.size();
  const qsizetype n = text.size();
  // A negative start counts as 0, and an empty pattern reports no match rather than index 0.
  if (from < 0) from = 0;
  if (m == 0) return -1;
  const char16_t first = lowerPattern[0].unicode();
  // A pattern that opens with a letter needs its first character folded too, so it goes to the
  // ascii routine. Otherwise the first character is compared exactly: "<b" scans for a literal "<"
  // and folds only the "b".
  if (first >= u'a' && first <= u'z') return ascii::IndexOfNoCase(text, lowerPattern, from);
  // Tags are dense in markup: a tight loop beats a library search restarted at every "<".
  const char16_t* t = reinterpret_cast<const char16_t*>(text.data());
  const char16_t* p = reinterpret_cast<const char16_t*>(lowerPattern.data());
  // The bound i + m <= n stops where the pattern could no longer fit, so t[i + j] stays inside the
  // text.
  for (qsizetype i = from; i + m <= n; ++i) {
    if (t[i] != first) continue;
    qsizetype j = 1;
    while (j < m && ascii::Lower(t[i + j]) == p[j])
      ++j;
    if (j == m) return i;
  }
  return -1;
}

bool MatchesAt(QStringView s, qsizetype at, QStringView lowerPattern) {
  if (at < 0 || at + lowerPattern.size() > s.size()) return false;
  for (qsizetype j = 0; j < lowerPattern.size(); ++j)
    if (ascii::Lower(s[at + j].unicode()) != lowerPattern[j].unicode()) return false;
  return true;
}

bool StartsWithNoCase(QStringView s, QStringView lowerPattern) {
  return MatchesAt(s, 0, lowerPattern);
}

qsizetype LastIndexOfNoCase(QStringView text, QStringView lowerPattern, qsizetype from) {
  if (lowerPattern.isEmpty()) return -1;
  // The search starts at `from` or at the last index where the pattern still fits, whichever is
  // smaller. With text 10, pattern 3 and from 20, i starts at 7. A pattern longer than the text
  // makes i negative, and the loop is skipped.
  qsizetype i = std::min(from, text.size() - lowerPattern.size());
  for (; i >= 0; --i)
    if (MatchesAt(text, i, lowerPattern)) return i;
  return -1;
}

QString Concat(std::initializer_list<QStringView> pieces) {
  qsizetype n = 0;
  for (QStringView piece : pieces)
    n += piece.size();
  QString out;
  out.reserve(n);
  for (QStringView piece : pieces)
    out.append(piece);
  return out;
}

void RemoveAllNoCaseIn(QString& s, QStringView lowerPattern) {
  // Returning before s.data() leaves a string with no match untouched, so it is never detached.
  qsizetype at = IndexOfNoCase(s, lowerPattern, 0);
  if (at < 0) return;
  const qsizetype m = lowerPattern.size();
  QChar* d = s.data(); // detaches once; no reallocation while compacting
  // The part from `read` on is still the original text, so it can be searched as it is.
  const QStringView original(d, s.size());
  // write trails read, so copies only move text leftwards onto positions already consumed, and
  // `original` from read onward is never overwritten. Trace "a<b>c<b>d" with "<b>": write 1, read
  // 4; "c" goes to 1; "d" goes to 2; the string is truncated to 3, giving "acd".
  qsizetype write = at;
  qsizetype read = at + m;
  for (;;) {
    at = IndexOfNoCase(original, lowerPattern, read);
    const qsizetype keepEnd = at < 0 ? original.size() : at;
    std::copy(d + read, d + keepEnd, d + write);
    write += keepEnd - read;
    if (at < 0) break;
    read = at + m;
  }
  s.truncate(write);
}

int CountNoCase(QStringView s, QStringView lowerPattern) {
  int count = 0;
  // Each search resumes behind the previous match, so "aaa" with "aa" counts 1. An empty pattern
  // counts 0.
  for (qsizetype at = IndexOfNoCase(s, lowerPattern, 0); at >= 0;
       at = IndexOfNoCase(s, lowerPattern, at + lowerPattern.size()))
    ++count;
  return count;
}

SelectionEdit Replace(const QString& text, Selection sel, const QString& replacement) {
  sel = ClampSelection(text, sel);
  SelectionEdit e;
  e.changed = true;
  e.replaced = sel;
  e.replacement = replacement;
  // The caret lands right behind the replacement with nothing selected: a start of 5 and a
  // 7-character replacement give caret 12.
  e.after = {sel.start + int(replacement.size()), 0};
  return e;
}

QStringView Selected(const QString& text, Selection sel) {
  sel = ClampSelection(text, sel);
  // Clamping first keeps sliced inside the text.
  return QStringView(text).sliced(sel.start, sel.length);
}

} // namespace tessaro::scan

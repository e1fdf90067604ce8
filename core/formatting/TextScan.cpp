#include "core/formatting/TextScan.h"

#include <algorithm>

namespace tessaro::scan {

QStringView Trimmed(QStringView s) {
  qsizetype a = 0;
  qsizetype b = s.size();
  while (a < b && IsBlankOrControl(s[a]))
    ++a;
  while (b > a && IsBlankOrControl(s[b - 1]))
    --b;
  return s.sliced(a, b - a);
}

bool IsBlank(QStringView s) {
  return Trimmed(s).isEmpty();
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

QString ReplaceAllNoCase(QStringView s, QStringView lowerPattern, QStringView replacement) {
  qsizetype at = ascii::IndexOfNoCase(s, lowerPattern, 0);
  if (at < 0) return s.toString();
  QString out;
  out.reserve(s.size());
  qsizetype from = 0;
  while (at >= 0) {
    out.append(s.sliced(from, at - from));
    out.append(replacement);
    from = at + lowerPattern.size();
    at = ascii::IndexOfNoCase(s, lowerPattern, from);
  }
  out.append(s.sliced(from));
  return out;
}

QString RemoveFirstNoCase(QStringView s, QStringView lowerPattern) {
  const qsizetype at = ascii::IndexOfNoCase(s, lowerPattern, 0);
  if (at < 0) return s.toString();
  QString out;
  out.reserve(s.size() - lowerPattern.size());
  out.append(s.first(at));
  out.append(s.sliced(at + lowerPattern.size()));
  return out;
}

int CountNoCase(QStringView s, QStringView lowerPattern) {
  int count = 0;
  for (qsizetype at = ascii::IndexOfNoCase(s, lowerPattern, 0); at >= 0;
       at = ascii::IndexOfNoCase(s, lowerPattern, at + lowerPattern.size()))
    ++count;
  return count;
}

} // namespace tessaro::scan

/*
 * Case-insensitive search and case conversion that fold only A-Z, built on the header's Lower and
 * Upper. IndexOfNoCase folds only the text side, so the pattern must already be lower-case.
 */
#include "core/texttools/AsciiText.h"

namespace tessaro::ascii {

qsizetype IndexOfNoCase(QStringView text, QStringView lowerPattern, qsizetype from) {
  const qsizetype n = text.size();
  const qsizetype m = lowerPattern.size();
  if (from < 0) from = 0;
  if (m == 0 || m > n) return -1;
  const char16_t first = lowerPattern[0].unicode();
  const char16_t* t = reinterpret_cast<const char16_t*>(text.data());
  const char16_t* p = reinterpret_cast<const char16_t*>(lowerPattern.data());
  for (qsizetype i = from; i + m <= n; ++i) {
    // A cheap first-character test skips most positions; the outer bound i + m <= n keeps t[i + j]
    // in range.
    if (Lower(t[i]) != first) continue;
    qsizetype j = 1;
    while (j < m && Lower(t[i + j]) == p[j])
      ++j;
    if (j == m) return i;
  }
  return -1;
}

QString ToLower(QStringView s) {
  QString r = s.toString();
  for (QChar& c : r)
    c = QChar(Lower(c.unicode()));
  return r;
}

QString ToUpper(QStringView s) {
  QString r = s.toString();
  for (QChar& c : r)
    c = QChar(Upper(c.unicode()));
  return r;
}

} // namespace tessaro::ascii

#pragma once
// Searches and case changes that fold only A-Z, as the program's own case-insensitive routines
// do. Indexes here are 0-based (QString indexes); the command functions convert at their edge.
#include <QString>
#include <QStringView>

namespace tessaro::ascii {

inline char16_t Lower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
inline char16_t Upper(char16_t c) {
  return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// First index at or after `from` where `lowerPattern` (lower-case already) occurs in `text` with
// A-Z folded; -1 if none. Patterns are short tag names, so the scan is linear in the text.
qsizetype IndexOfNoCase(QStringView text, QStringView lowerPattern, qsizetype from = 0);

QString ToLower(QStringView s);
QString ToUpper(QStringView s);

} // namespace tessaro::ascii

#pragma once
// What the program calls blank, in every part of it: the space and the control characters (codes
// 0 to 32), the set that trimming takes from both ends of a text. A no-break space (U+00A0) is
// text like any letter; so is every other character above 32.
#include <QString>
#include <QStringView>

namespace tessaro {

inline bool IsBlankChar(QChar c) {
  return c.unicode() <= u' ';
}

// The text without the blanks at its start and end.
QStringView TrimBlanks(QStringView s);
inline QString TrimBlanks(const QString& s) {
  return TrimBlanks(QStringView(s)).toString();
}

// Empty, or nothing but blanks.
inline bool IsBlank(QStringView s) {
  return TrimBlanks(s).isEmpty();
}
inline bool IsBlank(const QString& s) {
  return IsBlank(QStringView(s));
}

} // namespace tessaro

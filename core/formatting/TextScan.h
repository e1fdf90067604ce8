#pragma once
// Small linear text helpers shared by the formatting, inspector and table routines. Indexes are
// 0-based; every search folds A-Z only and takes its pattern in lower case already.
#include "core/texttools/AsciiText.h"
#include "core/texttools/Blank.h"
#include "core/texttools/Selection.h"

#include <QString>
#include <QStringView>
#include <initializer_list>

namespace tessaro::scan {

// Blanks (the space and the control characters): what trimming removes throughout the program.
inline bool IsBlankOrControl(QChar c) {
  return IsBlankChar(c);
}
inline QStringView Trimmed(QStringView s) {
  return TrimBlanks(s);
}
using tessaro::IsBlank;

// First index at or after `from` of the pattern, A-Z folded; -1 if none. A pattern that starts with
// a non-letter (every tag does) is found through a plain search for that character.
qsizetype IndexOfNoCase(QStringView text, QStringView lowerPattern, qsizetype from = 0);

// Case-folded comparison of s at index `at` with a lower-case pattern (false past the end).
bool MatchesAt(QStringView s, qsizetype at, QStringView lowerPattern);
bool StartsWithNoCase(QStringView s, QStringView lowerPattern);
// Last index at or before `from` where the pattern occurs; -1 if none.
qsizetype LastIndexOfNoCase(QStringView text, QStringView lowerPattern, qsizetype from);

// The pieces joined into one string, allocated once.
QString Concat(std::initializer_list<QStringView> pieces);

// Every occurrence (non-overlapping, left to right, one pass) deleted, compacting s in place.
void RemoveAllNoCaseIn(QString& s, QStringView lowerPattern);
// Non-overlapping occurrences.
int CountNoCase(QStringView s, QStringView lowerPattern);

// The edit that puts `replacement` in place of the (clamped) selection, caret behind it.
SelectionEdit Replace(const QString& text, Selection sel, const QString& replacement);
// The text of the (clamped) selection.
QStringView Selected(const QString& text, Selection sel);

} // namespace tessaro::scan

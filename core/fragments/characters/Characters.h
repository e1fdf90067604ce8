#pragma once
// The special-character palette, the numeric character reference and the document type
// declarations.
#include "core/texttools/Blank.h"

#include <QList>
#include <QString>

namespace tessaro {

struct SpecialEntity {
  const char* button; // the tool button's name
  QString caption;
  QString entity;
  int toolBar; // 1 or 2
};

// The 24 entity buttons in their order on the two bars.
const QList<SpecialEntity>& SpecialEntities();

// The two lines of the sample text the numeric reference is picked from.
QString SpecialCharacterSample();

// "&#" + the decimal code of the selection's first character + ";"; empty without a selection. A
// character beyond the 16-bit range counts as the whole character, not its first half.
QString NumericCharacterReference(const QString& selection);

// What OK hands back: the edit without surrounding blanks.
inline QString SpecialCharacterCode(const QString& edit) {
  return TrimBlanks(edit);
}

// TFormDocT: 5 for "HTML 5" (item 0), 4 for "HTML 4" (item 1).
inline int HtmlVersionForItem(int itemIndex) {
  return 5 - itemIndex;
}
// The declaration line (with its CR LF) the doctype command puts in front of the text: HTML 5, HTML
// 4.01 Transitional, or nothing for any other value.
QString DoctypeDeclaration(int htmlVersion);

} // namespace tessaro

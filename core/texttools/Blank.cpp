/*
 * Strips characters with codes 0 to 32 from both ends; an all-blank text gives an empty view.
 */
#include "core/texttools/Blank.h"

namespace tessaro {

QStringView TrimBlanks(QStringView s) {
  qsizetype from = 0;
  qsizetype to = s.size();
  while (from < to && IsBlankChar(s[from]))
    ++from;
  while (to > from && IsBlankChar(s[to - 1]))
    --to;
  return s.sliced(from, to - from);
}

} // namespace tessaro

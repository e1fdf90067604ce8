/*
 * Looks up the font-element size in a fixed table by index, giving 0 when the index is out of
 * range.
 */
#include "core/formatting/FontSizeScale.h"

namespace tessaro {

int EngineFontSizeForListIndex(int index) {
  static constexpr int sizes[] = {1, 1, 1, 1, 2, 2, 3, 4, 4, 5};
  if (index < 0 || index >= int(sizeof sizes / sizeof *sizes)) return 0;
  return sizes[index];
}

} // namespace tessaro

#include "core/formatting/FontSizeScale.h"

#include <gtest/gtest.h>

using namespace tessaro;

TEST(FontSizeScale, EachEntryOfTheSizeBoxGivesTheNearestOfTheSevenSizes) {
  // index: the size box's entry ("8" ... "24", then the empty entry); -1: none chosen.
  const struct {
    int index;
    int size;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2},  {5, 2},
               {6, 3}, {7, 4}, {8, 4}, {9, 5}, {10, 0}, {-1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(EngineFontSizeForListIndex(c.index), c.size) << c.index;
}

/*
 * Checks that the program version string is not empty.
 */
#include "core/Version.h"

#include <gtest/gtest.h>

TEST(Version, IsSet) {
  EXPECT_FALSE(tessaro::ProgramVersion().isEmpty());
}

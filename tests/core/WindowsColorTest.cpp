/*
 * Checks the conversion between separate red, green and blue parts and the packed integer colour,
 * which keeps red in the lowest byte and blue in the third byte. It also checks the "#RRGGBB" text
 * built from that integer, which HTML2Color reads back, returning -1 for text it cannot read.
 */
#include "core/color/WindowsColor.h"

#include <gtest/gtest.h>

using namespace tessaro;

TEST(WindowsColor, ComponentsSitRedLowBlueHigh) {
  EXPECT_EQ(WindowsColorFromRgb(255, 0, 0), 0x0000FF);
  EXPECT_EQ(WindowsColorFromRgb(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(RgbFromWindowsColor(0x563412), (RgbColor{0x12, 0x34, 0x56}));
  EXPECT_EQ(RgbFromWindowsColor(13287357), (RgbColor{189, 191, 202})); // 0x00CABFBD
  // Parts are clamped, not masked: 300 becomes 0xFF and -4 becomes 0, so the result is 0x80 << 16
  // | 0xFF. Masking 300 to a byte would give 0x2C in the red byte.
  EXPECT_EQ(WindowsColorFromRgb(300, -4, 128), 0x8000FF) << "out-of-range parts must not spill";
  // -1, the value HTML2Color reports for unreadable text, turns into a default RgbColor rather
  // than into three 0xFF parts.
  EXPECT_EQ(RgbFromWindowsColor(-1), (RgbColor{}));
}

TEST(WindowsColor, Color2HtmlWritesRedGreenBlue) {
  struct Case {
    int value;
    const char* html;
  } cases[] = {
      {0x0000FF, "#FF0000"},
      {0x00FF00, "#00FF00"},
      {0xFF0000, "#0000FF"},
      {0x563412, "#123456"},
      {0, "#000000"},
      {0xFFFFFF, "#FFFFFF"},
      {0x0A0B0C, "#0C0B0A"},   // lower digits padded and upper
                               // case
      {0x7F0000FF, "#FF0000"}, // bits above the colour bytes are not part of it
  };
  for (const auto& c : cases)
    EXPECT_EQ(Color2HTML(c.value), c.html) << c.value;
}

TEST(WindowsColor, Html2ColorReadsPairsBackwards) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"#FF0000", 0x0000FF},
      {"FF0000", 0x0000FF},
      {"  #123456 ", 0x563412},
      {"#abcdef", 0xEFCDAB},
      {"#FF000099", 0x0000FF}, // characters after the sixth are not read
      {"#FFF", 0x000FFF},      // pairs that do not exist are simply missing
      {"", -1},
      {"   ", -1},
      {"#", -1},
      {"red", -1},
      {"#12 456", -1},
      {"##123456", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HTML2Color(c.text), c.value) << c.text;
}

TEST(WindowsColor, RoundTripThroughHtml) {
  // Includes 1, whose only set bit is in the red byte, and 13287357, whose three bytes all differ,
  // so a swap of the pair order would show.
  for (int value : {0, 1, 0x0000FF, 0x00FF00, 0xFF0000, 0x563412, 0xFFFFFF, 13287357})
    EXPECT_EQ(HTML2Color(Color2HTML(value)), value) << value;
}

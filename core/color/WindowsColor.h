#pragma once
// The program keeps colours as Windows colour values (0x00BBGGRR: red in the low byte), the form
// the settings file and every colour field use; HTML wants "#RRGGBB". This is the one place that
// converts between them.
#include <QString>

namespace tessaro {

struct RgbColor {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const RgbColor&) const = default;
};

// Components outside 0..255 are clamped so a stray value cannot spill into a neighbouring byte.
int WindowsColorFromRgb(int red, int green, int blue);
// Only the low three bytes count; a negative value (the "no colour" -1) gives black.
RgbColor RgbFromWindowsColor(int value);

// "#" followed by the red, green and blue pairs in upper-case hex: pure red (0x0000FF) gives
// "#FF0000". Bits above the three colour bytes are ignored.
QString Color2HTML(int windowsColor);

// The reverse, used to paint swatches from a colour field: surrounding blanks removed, one leading
// "#" dropped, then the characters 5-6, 3-4 and 1-2 of the rest (as far as they exist) read as one
// hex number. Returns -1 for empty or unreadable text ("red", "#"), so the caller can show "no
// colour".
int HTML2Color(const QString& text);

} // namespace tessaro

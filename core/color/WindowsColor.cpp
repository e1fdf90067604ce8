/*
 * Converts colours between Windows colour integers, RGB triples and "#RRGGBB" text. Color2HTML
 * goes through RgbFromWindowsColor. HTML2Color puts the hex pairs back together in reverse order,
 * so the parsed number already has red in its low byte.
 */
#include "core/color/WindowsColor.h"

#include "core/texttools/Blank.h"

#include <algorithm>

namespace tessaro {

namespace {

int ClampByte(int v) {
  return std::clamp(v, 0, 255);
}

bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

int WindowsColorFromRgb(int red, int green, int blue) {
  return ClampByte(red) | (ClampByte(green) << 8) | (ClampByte(blue) << 16);
}

RgbColor RgbFromWindowsColor(int value) {
  if (value < 0) return {};
  return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
}

QString Color2HTML(int windowsColor) {
  // Masking first keeps the value non-negative, so -1 becomes 0xFFFFFF and prints "#FFFFFF" rather
  // than black.
  const RgbColor c = RgbFromWindowsColor(windowsColor & 0xFFFFFF);
  return QStringLiteral("#%1%2%3")
      .arg(c.red, 2, 16, QLatin1Char('0'))
      .arg(c.green, 2, 16, QLatin1Char('0'))
      .arg(c.blue, 2, 16, QLatin1Char('0'))
      .toUpper();
}

int HTML2Color(const QString& text) {
  QString rest = TrimBlanks(text);
  if (rest.isEmpty()) return -1;
  if (rest.startsWith(u'#')) rest.remove(0, 1);
  // Pairs 5-6, 3-4, 1-2 in that order: the number then holds blue, green, red from high to low.
  const QString hex = rest.mid(4, 2) + rest.mid(2, 2) + rest.mid(0, 2);
  // mid past the end gives empty parts, so "#12" reads only "12" and returns 0x12 = 18, which is
  // red 18.
  if (hex.isEmpty() || !std::all_of(hex.begin(), hex.end(), IsHexDigit)) return -1;
  return hex.toInt(nullptr, 16);
}

} // namespace tessaro

#pragma once
// QColor <-> the Windows colour value (0x00BBGGRR) the core and the settings file use. Colour
// choosers pass the chosen QColor through ToWindowsColor and on to Color2HTML.
#include "core/color/WindowsColor.h"

#include <QColor>

namespace tessaro {

inline int ToWindowsColor(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return WindowsColorFromRgb(rgb.red(), rgb.green(), rgb.blue());
}

// -1 (and any other negative value, such as an unreadable colour text) gives an invalid QColor, so
// a swatch can tell "no colour" from black.
inline QColor FromWindowsColor(int value) {
  if (value < 0) return QColor();
  const RgbColor c = RgbFromWindowsColor(value);
  return QColor(c.red, c.green, c.blue);
}

} // namespace tessaro

#pragma once
#include <QIcon>
#include <QString>

namespace tessaro {
// The desktop theme's icon when it has one, otherwise a small drawn glyph, so the toolbars are
// usable without any icon theme installed.
QIcon ThemeOrGlyphIcon(const char* themeName, const QString& glyph);
} // namespace tessaro

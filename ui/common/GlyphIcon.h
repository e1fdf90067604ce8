#pragma once
#include <QIcon>
#include <QString>

namespace tessaro {
// The icon for a tool button, so the tool bars are never blank: the desktop theme's icon when it
// has one, else the program's own monochrome icon of that name (":/icons/<name>.svg"), else the
// glyph drawn as text. The drawn glyph is painted at the size and pixel density it is shown at.
QIcon ThemeOrGlyphIcon(const char* themeName, const QString& glyph);
// The program's own icon of that name, or a null icon when it has none or SVG cannot be drawn here.
QIcon BundledIcon(const QString& name);
// The application icon: the installed one of the icon theme, else the one built into the program.
QIcon ApplicationIcon();
} // namespace tessaro

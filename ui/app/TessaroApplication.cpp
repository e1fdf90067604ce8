#include "ui/app/TessaroApplication.h"

#include "ui/common/GlyphIcon.h"

#include <QIcon>
#include <cstdio>
#include <exception>

namespace tessaro {

TessaroApplication::TessaroApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Tessaro"));
  setApplicationDisplayName(QStringLiteral("Tessaro"));
  // Outside a desktop session Qt knows no icon theme; the toolbars then use Breeze where it is
  // installed, and their drawn glyphs where not.
  if (!QIcon::hasThemeIcon(QStringLiteral("document-new"))) {
    QIcon::setThemeName(QStringLiteral("breeze"));
    if (!QIcon::hasThemeIcon(QStringLiteral("document-new"))) QIcon::setThemeName(QString());
  }
  // The desktop matches the windows to the menu entry by this name (Wayland's app id).
  setDesktopFileName(QStringLiteral("org.tessaro.Tessaro"));
  setWindowIcon(ApplicationIcon());
}

bool TessaroApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    fprintf(stderr, "tessaro: a command ended: %s\n", e.what());
  } catch (...) {
    fprintf(stderr, "tessaro: a command ended by an unknown error\n");
  }
  return false;
}

} // namespace tessaro

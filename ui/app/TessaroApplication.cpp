#include "ui/app/TessaroApplication.h"

#include <cstdio>
#include <exception>

namespace tessaro {

TessaroApplication::TessaroApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Tessaro"));
  setApplicationDisplayName(QStringLiteral("Tessaro"));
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

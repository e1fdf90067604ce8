#include "ui/mainwindow/TMainForm.h"

#include <QApplication>

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tessaro"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tessaro"));
  tessaro::TMainForm MainForm(QApplication::arguments().mid(1));
  MainForm.show();
  return app.exec();
}

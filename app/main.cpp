#include "ui/app/TessaroApplication.h"
#include "ui/mainwindow/TMainForm.h"

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  tessaro::TessaroApplication app(argc, argv);
  tessaro::TMainForm MainForm(app.arguments().mid(1));
  MainForm.show();
  return app.exec();
}

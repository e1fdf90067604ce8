#include "ui/app/TessaroApplication.h"
#include "ui/mainwindow/TMainForm.h"

#include <QFile>

int main(int argc, char** argv) {
  // Every argument names a document, also one that reads like an option of Qt ("-reverse",
  // "-style"): the toolkit only ever sees the program name.
  QStringList documents;
  for (int i = 1; i < argc; ++i)
    documents << QFile::decodeName(argv[i]);
  int toolkitArgc = 1;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  tessaro::TessaroApplication app(toolkitArgc, argv);
  tessaro::TMainForm MainForm(documents);
  MainForm.show();
  return app.exec();
}

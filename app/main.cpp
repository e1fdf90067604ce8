#include "ui/app/StartupProbe.h"
#include "ui/app/TessaroApplication.h"
#include "ui/mainwindow/TMainForm.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Chromium refuses its sandbox to the super-user and the engine would end the program without a
// word; as root the program runs the engine without it, as its run script does, and says so.
void AllowEngineAsRoot() {
  if (geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return;
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  std::fputs("tessaro: running as root: the browser engine runs without its sandbox\n", stderr);
}

} // namespace

int main(int argc, char** argv) {
  AllowEngineAsRoot();
  // Every argument names a document, also one that reads like an option of Qt ("-reverse",
  // "-style"): the toolkit only ever sees the program name.
  QStringList documents;
  for (int i = 1; i < argc; ++i)
    documents << QFile::decodeName(argv[i]);
  int toolkitArgc = 1;
  tessaro::TessaroApplication app(toolkitArgc, argv);
  tessaro::TMainForm MainForm(documents);
  tessaro::InstallStartupProbe(MainForm);
  MainForm.show();
  return app.exec();
}

#include "core/shell/CommandLine.h"
#include "ui/app/StartupProbe.h"
#include "ui/app/TestDriver.h"
#include "ui/app/TessaroApplication.h"
#include "ui/mainwindow/TMainForm.h"

#include <QFile>
#include <QLocale>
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
  // Every argument names a document, also one that reads like an option of Qt ("-reverse",
  // "-style"): the toolkit only ever sees the program name. --help and --version need no window.
  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QFile::decodeName(argv[i]);
  const tessaro::CommandLine line = tessaro::ParseCommandLine(arguments);
  if (line.action == tessaro::CommandLine::Action::Help) {
    const int language = QLocale::system().language() == QLocale::German ? 0 : 1;
    std::fputs(tessaro::CommandLineHelp(language).toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (line.action == tessaro::CommandLine::Action::Version) {
    std::fputs(tessaro::VersionText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  AllowEngineAsRoot();
  const QStringList& documents = line.documents;
  int toolkitArgc = 1;
  tessaro::TessaroApplication app(toolkitArgc, argv);
  tessaro::TMainForm MainForm(documents);
  tessaro::InstallStartupProbe(MainForm);
  tessaro::InstallTestDriver(MainForm);
  MainForm.show();
  return app.exec();
}

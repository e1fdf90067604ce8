// Figures of the two pages of the window against a bare engine view: the switch from the source to
// the browser page (until the page is loaded and painted), design mode coming on, and the
// hand-over back into the source after one edit, each as a ratio to what a bare QWebEngineView
// needs for the same file. Pages: generated ones of about 40 KB, 400 KB and 1.7 MB, or the files
// named on the command line.
#include "bench/BenchSettings.h"
#include "bench/BenchSupport.h"
#include "core/settings/SettingsFile.h"
#include "engine/BrowserEngine.h"
#include "tests/support/PageScript.h"
#include "ui/commands/FileCommands.h"
#include "ui/document/Document.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessaro;
using tessaro::bench::Median;
using tessaro::bench::TablePage;

namespace {

template <class Condition> bool WaitFor(Condition condition, int timeoutMs = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// One frame of the view painted after the load: what the user waits for.
void WaitForPaint(QWidget* view) {
  view->update();
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
  QCoreApplication::processEvents();
}

struct Bare {
  QWebEngineView view;
  QsciScintilla editor;
  Bare() {
    view.resize(1000, 600);
    view.show();
    editor.setUtf8(true);
    editor.resize(1000, 600);
    editor.show();
  }
  // Load + paint of the file.
  double Load(const QString& path, bool scripts = true) {
    view.page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scripts);
    bool done = false;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, &view, [&] { done = true; },
                     Qt::SingleShotConnection);
    QElapsedTimer clock;
    clock.start();
    view.load(QUrl::fromLocalFile(path));
    WaitFor([&] { return done; });
    WaitForPaint(&view);
    return double(clock.nsecsElapsed()) / 1e6;
  }
  // The same page again with scripts off, then design mode on: what design mode has to do.
  double DesignOn(const QString& path) {
    QElapsedTimer clock;
    clock.start();
    Load(path, false);
    bool on = false;
    view.page()->runJavaScript(QStringLiteral("document.designMode = 'on'"), QWebEngineScript::ApplicationWorld,
                               [&](const QVariant&) { on = true; });
    WaitFor([&] { return on; });
    WaitForPaint(&view);
    return double(clock.nsecsElapsed()) / 1e6;
  }
  // The page's markup into an editor that shows it: the least a hand-over does.
  double OuterHtml() {
    QElapsedTimer clock;
    clock.start();
    QString html;
    view.page()->runJavaScript(QStringLiteral("document.documentElement.outerHTML"), QWebEngineScript::ApplicationWorld,
                               [&](const QVariant& v) { html = v.toString(); });
    WaitFor([&] { return !html.isEmpty(); });
    editor.setText(html);
    WaitForPaint(&editor);
    return double(clock.nsecsElapsed()) / 1e6;
  }
};

struct Figures {
  std::vector<double> switchProgram, switchBare, designProgram, designBare, handProgram, handBare;
};

} // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").isEmpty()) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  bench::WriteStartSettings();

  QStringList pages;
  for (int i = 1; i < argc; ++i)
    pages << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
  if (pages.isEmpty()) {
    for (const auto& [name, size] : {std::pair{"p40k.htm", 40 * 1024}, {"p400k.htm", 400 * 1024},
                                     {"p1700k.htm", 1700 * 1024}}) {
      QFile file(home.filePath(QString::fromLatin1(name)));
      file.open(QIODevice::WriteOnly);
      file.write(TablePage(size, "Switch"));
      pages << file.fileName();
    }
  }
  constexpr int kRounds = 5;

  TMainForm form;
  form.resize(1000, 700);
  form.show();
  form.EnsureBrowser();
  WaitFor([&] { return form.StartUpFinished(); });
  Bare bare;

  for (const QString& path : pages) {
    Figures f;
    form.Files().PerformFileOpen(path);
    for (int round = 0; round < kRounds; ++round) {
      // Source → browser page, until the page is complete and painted.
      QElapsedTimer clock;
      clock.start();
      form.SwitchToPage(1);
      WaitFor([&] { return form.Browser().HasDocument() && form.Browser().ReadyState() == 4; });
      WaitForPaint(form.Browser().view());
      f.switchProgram.push_back(double(clock.nsecsElapsed()) / 1e6);
      f.switchBare.push_back(bare.Load(path));

      // Design mode on.
      clock.restart();
      form.Commands().Action(QStringLiteral("BrowserEditmode1"))->trigger();
      WaitFor([&] { return form.DesignModeOn(); });
      WaitForPaint(form.Browser().view());
      f.designProgram.push_back(double(clock.nsecsElapsed()) / 1e6);
      f.designBare.push_back(bare.DesignOn(path));

      // One edit, then back to the source: the hand-over.
      PageEval(form.Browser(),
               QStringLiteral("(document.getElementById('last') || document.body).firstChild.data += ' typed', true"));
      clock.restart();
      form.SwitchToPage(0);
      WaitForPaint(&form.Editor());
      f.handProgram.push_back(double(clock.nsecsElapsed()) / 1e6);
      f.handBare.push_back(bare.OuterHtml());
      // The file as it was, for the next round.
      form.Doc().SetModified(false);
      form.Files().PerformFileOpen(path);
    }
    std::printf("-- %s (%.0f KB)\n", qPrintable(QFileInfo(path).fileName()), double(QFileInfo(path).size()) / 1024);
    const auto line = [](const char* what, const std::vector<double>& program, const std::vector<double>& peer,
                         const char* peerName) {
      std::printf("%-28s %8.1f ms   %-34s %8.1f ms   ratio %.2f\n", what, Median(program), peerName, Median(peer),
                  Median(program) / std::max(0.001, Median(peer)));
    };
    line("source -> browser page:", f.switchProgram, f.switchBare, "bare view load + paint:");
    line("design mode on:", f.designProgram, f.designBare, "bare reload, scripts off, design:");
    line("hand-over after one edit:", f.handProgram, f.handBare, "bare outerHTML -> editor shown:");
  }
  form.Doc().SetModified(false);
  return 0;
}

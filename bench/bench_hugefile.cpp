// The main window with large documents, as a user meets them: a 50 MB page on one line (a minified
// file) opened, typed in and saved, and a 10 MB page of many lines opened and typed in. Each key is
// timed from the key press to the repainted source view.
#include "bench/BenchSettings.h"
#include "bench/BenchSupport.h"
#include "core/document/TextFile.h"
#include "core/settings/SettingsFile.h"
#include "ui/commands/FileCommands.h"
#include "ui/document/Document.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

using namespace tessaro;
using tessaro::bench::Median;

namespace {

QByteArray ManyLinesPage(qsizetype approxBytes) {
  QByteArray page = "<!DOCTYPE html>\n<html>\n<head><title>Load</title>\n<style>td { color: red; }</style>\n"
                    "</head>\n<body>\n";
  const QByteArray row = "  <tr class=\"row\"><td align=\"left\">Gr\xC3\xBC\xC3\x9F"
                         "e aus der Zelle</td><td><a href=\"page.htm#x\">Link</a> &amp; mehr</td></tr>\n";
  int tables = 0;
  while (page.size() < approxBytes) {
    page += "<table border=\"1\">\n";
    for (int i = 0; i < 50; ++i)
      page += row;
    page += "</table>\n";
    if (++tables % 20 == 0)
      page += "<script>var n = " + QByteArray::number(tables) + "; // count\n</script>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}

// The same kind of markup with every line break taken out, as minifiers leave it.
QByteArray OneLinePage(qsizetype approxBytes) {
  QByteArray page = ManyLinesPage(approxBytes);
  page.replace('\n', "");
  page += '\n';
  return page;
}

// A minified script of the same size: one line of code.
QByteArray OneLineScript(qsizetype approxBytes) {
  QByteArray script = "var rows=[";
  const QByteArray item = "{\"text\":\"Gr\xC3\xBC\xC3\x9F" "e aus der Zelle\",\"n\":12,\"ok\":true},";
  const QByteArray code = "];function f(a,b){if(a<b){return a*2/b;}else{return /x+y/.test(b)?a:b;}}rows=rows.concat([";
  int items = 0;
  while (script.size() < approxBytes) {
    script += item;
    if (++items % 100 == 0) script += code;
  }
  script += "];\n";
  return script;
}

// "typing a word" and its space: what a user types first after going to a place.
constexpr size_t kFirstWord = 14;

// CPU time of this thread: on a machine shared with other work the wall clock also counts the
// time other programs ran, the CPU time only what the editor did.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double PaintMs(TMainForm& form) {
  QElapsedTimer t;
  t.start();
  form.Editor().viewport()->repaint();
  QCoreApplication::processEvents();
  return double(t.nsecsElapsed()) / 1e6;
}

// Types `keys` characters one by one; each figure is key press to repainted view (wall clock, and
// the CPU time in `cpuMs`).
std::vector<double> TypeKeys(TMainForm& form, const QString& keys, std::vector<double>& cpuMs) {
  std::vector<double> ms;
  for (QChar c : keys) {
    const double cpu = ThreadCpuMs();
    ms.push_back(bench::TypeKeyMs(form.Editor(), c));
    cpuMs.push_back(ThreadCpuMs() - cpu);
  }
  return ms;
}

void OpenTypeSave(TMainForm& form, const QString& path, const QByteArray& bytes, const char* label,
                  int keys) {
  std::printf("-- %s: %.1f MB\n", label, double(bytes.size()) / (1024.0 * 1024.0));
  QFile::remove(path + ".bak");
  QFile::remove(path.left(path.lastIndexOf('.')) + ".bak");
  QElapsedTimer t;
  t.start();
  double cpu = ThreadCpuMs();
  form.Files().PerformFileOpen(path);
  const double openMs = double(t.nsecsElapsed()) / 1e6;
  const double paintMs = PaintMs(form);
  const double openCpuMs = ThreadCpuMs() - cpu;
  std::printf("open:                 %8.0f ms\n", openMs);
  std::printf("first paint:          %8.0f ms\n", paintMs);
  std::printf("open + first paint:   %8.0f ms   CPU %.0f ms   (plain view for long lines: %s)\n",
              openMs + paintMs, openCpuMs, form.LongLineMode() ? "on" : "off");
  // In the middle of the text, where a user would go.
  form.Editor().SetSelection(form.Editor().CharCount() / 2, 0);
  form.Editor().viewport()->repaint();
  QCoreApplication::processEvents();
  std::vector<double> typedCpu;
  QString text;
  while (text.size() < keys)
    text += "typing a word ";
  const std::vector<double> typed = TypeKeys(form, text.left(keys), typedCpu);
  std::printf("typing latency:       median %6.1f ms, slowest %6.1f ms over %zu keys\n", Median(typed),
              *std::max_element(typed.begin(), typed.end()), typed.size());
  std::printf("typing CPU time:      median %6.1f ms, most    %6.1f ms\n", Median(typedCpu),
              *std::max_element(typedCpu.begin(), typedCpu.end()));
  // Right after the jump the editor is still styling the text before the caret in idle time, a
  // slice with each key: the first word shows it, the later keys do not.
  if (typed.size() > kFirstWord) {
    const std::vector<double> first(typed.begin(), typed.begin() + kFirstWord);
    const std::vector<double> later(typed.begin() + kFirstWord, typed.end());
    std::printf("  first %zu keys:       median %6.1f ms, slowest %6.1f ms; later keys median %6.1f ms\n",
                kFirstWord, Median(first), *std::max_element(first.begin(), first.end()), Median(later));
  }
  // End of the line: the first visit measures the widths along the line once (the text in between
  // is styled afterwards in idle time), then a word typed there.
  t.restart();
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
  QApplication::sendEvent(&form.Editor(), &end);
  form.Editor().viewport()->repaint();
  QCoreApplication::processEvents();
  const double endMs = double(t.nsecsElapsed()) / 1e6;
  std::vector<double> atEndCpu;
  const std::vector<double> atEnd = TypeKeys(form, text.left(kFirstWord), atEndCpu);
  std::printf("End key:              %8.0f ms; then typing median %6.1f ms, slowest %6.1f ms over %zu keys\n",
              endMs, Median(atEnd), *std::max_element(atEnd.begin(), atEnd.end()), atEnd.size());
  // The floor for a first visit of the far end: one pass over the text's bytes.
  std::vector<double> passes;
  for (int i = 0; i < 5; ++i) {
    t.restart();
    volatile qsizetype tags = std::count(bytes.begin(), bytes.end(), '<');
    (void)tags;
    passes.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::printf("  one pass over the text: %6.1f ms; End key %.1f times that\n", Median(passes), endMs / Median(passes));
  t.restart();
  cpu = ThreadCpuMs();
  form.Files().FileSave();
  const double saveMs = double(t.nsecsElapsed()) / 1e6;
  const double saveCpuMs = ThreadCpuMs() - cpu;
  // The floor: the same number of bytes written atomically with nothing else.
  t.restart();
  QSaveFile plain(path + ".plain");
  plain.open(QIODevice::WriteOnly);
  plain.write(bytes);
  plain.commit();
  const double writeMs = double(t.nsecsElapsed()) / 1e6;
  QFile::remove(path + ".plain");
  std::printf("save:                 %8.0f ms   CPU %.0f ms   (writing the same bytes alone: %.0f ms)%s\n",
              saveMs, saveCpuMs, writeMs, form.Editor().isModified() ? "  NOT SAVED" : "");
}

} // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  bench::UseOwnEnvironment(home);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("Tessaro");
  // --many-lines-only, --one-line-only: the 10 MB or the 50 MB case alone; --script-only, --text-only:
  // instead a 50 MB one-line script, or the page as a text file (no highlighter); --keys N: keys typed
  // into each (more for a profile).
  bool manyLinesOnly = false;
  bool oneLineOnly = false;
  bool scriptOnly = false;
  bool textOnly = false;
  int keys = 40;
  const QStringList args = QCoreApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == "--many-lines-only")
      manyLinesOnly = true;
    else if (args[i] == "--one-line-only")
      oneLineOnly = true;
    else if (args[i] == "--script-only")
      scriptOnly = oneLineOnly = true;
    else if (args[i] == "--text-only")
      textOnly = oneLineOnly = true;
    else if (args[i] == "--keys" && i + 1 < args.size())
      keys = qMax(1, args[++i].toInt());
  }
  bench::WriteStartSettings();

  TMainForm form;
  form.resize(1000, 750);
  form.show();
  QCoreApplication::processEvents();
  // A user opens a file into a window that has finished starting.
  form.EnsureBrowser();

  if (!oneLineOnly) {
    const QByteArray large = ManyLinesPage(10 * 1024 * 1024);
    const QString largePath = home.filePath("large.htm");
    WriteFileAtomic(largePath, large);
    OpenTypeSave(form, largePath, large, "10 MB page of many lines", keys);
  }

  if (manyLinesOnly) return 0;
  if (scriptOnly) {
    const QByteArray script = OneLineScript(50 * 1024 * 1024);
    const QString scriptPath = home.filePath("minified.js");
    WriteFileAtomic(scriptPath, script);
    OpenTypeSave(form, scriptPath, script, "50 MB script on one line", keys);
    form.Editor().setModified(false);
    return 0;
  }
  // The long line last: it takes the longest to open.
  const QByteArray huge = OneLinePage(50 * 1024 * 1024);
  const QString hugePath = home.filePath(textOnly ? "minified.txt" : "minified.htm");
  WriteFileAtomic(hugePath, huge);
  OpenTypeSave(form, hugePath, huge, textOnly ? "50 MB page on one line as a text file" : "50 MB page on one line", keys);
  form.Editor().setModified(false);
  return 0;
}

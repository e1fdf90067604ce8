// What one recovery write of a 10 MB document costs the main thread (the goal: under 5 ms), what
// the writing thread then needs for composing and writing the file, and how typing fares while
// that thread writes.
#include "bench/BenchSettings.h"
#include "bench/BenchSupport.h"
#include "core/document/RecoveryFile.h"
#include "core/document/TextFile.h"
#include "core/settings/SettingsFile.h"
#include "ui/mainwindow/Recovery.h"
#include "ui/commands/FileCommands.h"
#include "ui/document/Document.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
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

// Tables of 50 CR LF rows until approxBytes is reached, with no script blocks.
QByteArray ManyLinesPage(qsizetype approxBytes) {
  QByteArray page = "<!DOCTYPE html>\r\n<html>\r\n<head><title>Recovery</title></head>\r\n<body>\r\n";
  const QByteArray row = "  <tr class=\"row\"><td align=\"left\">Gr\xC3\xBC\xC3\x9F"
                         "e aus der Zelle</td><td><a href=\"page.htm#x\">Link</a> &amp; mehr</td></tr>\r\n";
  while (page.size() < approxBytes) {
    page += "<table border=\"1\">\r\n";
    for (int i = 0; i < 50; ++i)
      page += row;
    page += "</table>\r\n";
  }
  page += "</body>\r\n</html>\r\n";
  return page;
}

// Counts only the calling thread's CPU time, so work done on the recovery writing thread is not
// included.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Gives 0 for an empty list instead of dereferencing the end iterator.
double Max(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

double TypeKey(TMainForm& form, QChar c) {
  return bench::TypeKeyMs(form.Editor(), c);
}

} // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  bench::UseOwnEnvironment(home);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("Tessaro");
  SettingsValues settings;
  SetRecoveryOptions(settings, {true, kRecoveryDelayMax}); // only the writes this program asks for
  bench::WriteStartSettings(settings);

  TMainForm form;
  form.resize(1000, 750);
  form.show();
  QCoreApplication::processEvents();

  const QByteArray page = ManyLinesPage(10 * 1024 * 1024);
  const QString path = home.filePath("large.htm");
  WriteFileAtomic(path, page);
  form.Files().PerformFileOpen(path);
  // The caret sits halfway through the text before any key is typed.
  form.Editor().SetSelection(form.Editor().CharCount() / 2, 0);
  form.Editor().viewport()->repaint();
  QCoreApplication::processEvents();
  std::printf("document: %.1f MB, caret in the middle\n", double(page.size()) / (1024.0 * 1024.0));

  Recovery& recovery = form.AutoRecovery();
  // Typing with no recovery write going on, to compare with.
  std::vector<double> quietTypingMs;
  // 45 keys cycling through a to z give a baseline without recovery writes.
  for (int i = 0; i < 45; ++i)
    quietTypingMs.push_back(TypeKey(form, QChar('a' + i % 26)));
  std::vector<double> mainMs, mainCpuMs, threadMs, typingMs;
  constexpr int kRounds = 15;
  for (int round = 0; round < kRounds; ++round) {
    // Not timed; it only makes sure each Flush has a change to write.
    TypeKey(form, QChar('a' + round % 26)); // a change to write
    const double cpu = ThreadCpuMs();
    QElapsedTimer t;
    t.start();
    // mainMs covers just what Flush costs the calling thread before the writing thread takes over.
    recovery.Flush(); // what the delay after a change and the loss of the focus run
    mainMs.push_back(double(t.nsecsElapsed()) / 1e6);
    mainCpuMs.push_back(ThreadCpuMs() - cpu);
    // Keys typed while the thread composes and writes the file.
    for (QChar c : QStringLiteral("abc"))
      typingMs.push_back(TypeKey(form, c));
    // WaitIdle blocks until the writing thread is done; threadMs is counted from before Flush, so
    // it also includes the Flush call and the three keys typed.
    recovery.WaitIdle();
    threadMs.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  // Reads the file left by the last round and reports whether it parses as Ok and how large its
  // body is.
  QFile file(recovery.FilePath());
  file.open(QIODevice::ReadOnly);
  const ParsedRecovery written = ParseRecoveryFile(file.readAll());
  std::printf(
      "recovery write, main thread:  median %6.2f ms, most %6.2f ms  (CPU median %.2f ms)  goal < 5 ms\n",
      Median(mainMs), Max(mainMs), Median(mainCpuMs));
  std::printf("until the file is written:    median %6.1f ms, most %6.1f ms  (off the main thread)\n",
              Median(threadMs), Max(threadMs));
  std::printf("typing while it writes:       median %6.1f ms, slowest %6.1f ms over %zu keys\n",
              Median(typingMs), Max(typingMs), typingMs.size());
  std::printf("typing with no write going on: median %5.1f ms, slowest %6.1f ms over %zu keys\n",
              Median(quietTypingMs), Max(quietTypingMs), quietTypingMs.size());
  std::printf("file: %s, %.1f MB of text\n", written.state == RecoveryFileState::Ok ? "good" : "BAD",
              double(written.body.size()) / (1024.0 * 1024.0));
  // Leaves the window with no unsaved change at exit.
  form.Editor().setModified(false);
  return 0;
}

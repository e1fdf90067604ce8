// How long a 10 MB HTML file takes from the disk to a painted source editor, step by step.
#include "core/document/TextFile.h"
#include "core/markup/MarkupScan.h"

#include "ui/editor/SourceEditor.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <Qsci/qscilexerhtml.h>

#include <Qsci/qsciscintilla.h>

#include <cstdio>

namespace {

// Appends tables of 50 identical rows until the page reaches approxBytes, so it overshoots by at
// most one table, one script block and the closing tags; every line ends in CR LF, and after every
// 20th table a script block gives the lexer embedded script to style.
QByteArray GeneratePage(qsizetype approxBytes) {
  QByteArray page =
      "<!DOCTYPE html>\r\n<html>\r\n<head><title>Load</title>\r\n<style>td { color: red; }</style>\r\n"
      "</head>\r\n<body>\r\n";
  const QByteArray row = "  <tr class=\"row\"><td align=\"left\">Gr\xC3\xBC\xC3\x9F"
                         "e aus der Zelle</td><td><a href=\"page.htm#x\">Link</a> &amp; mehr</td></tr>\r\n";
  int tables = 0;
  while (page.size() < approxBytes) {
    page += "<table border=\"1\">\r\n";
    for (int i = 0; i < 50; ++i)
      page += row;
    page += "</table>\r\n";
    if (++tables % 20 == 0)
      page += "<script>var n = " + QByteArray::number(tables) + "; // count\r\n</script>\r\n";
  }
  page += "</body>\r\n</html>\r\n";
  return page;
}

// Returns the time since the last start or restart and restarts the timer, so consecutive calls
// time consecutive steps rather than running totals.
double Ms(QElapsedTimer& timer) {
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  timer.restart();
  return ms;
}

} // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets the benchmark run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  QTemporaryDir dir;
  const QString path = dir.filePath("big.htm");
  const QByteArray generated = GeneratePage(10 * 1024 * 1024);
  // A failed write ends the run with status 1 before anything is timed.
  if (!tessaro::WriteFileAtomic(path, generated)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return 1;
  }
  std::printf("file: %.1f MB of HTML (UTF-8 without mark)\n", double(generated.size()) / (1024.0 * 1024.0));

  // The program's own source view, as the open command fills it.
  tessaro::SourceEditor editor;
  QsciLexerHTML lexer;
  editor.setLexer(&lexer);
  editor.resize(1000, 800);

  // Times each stage with `step` and the whole load with `total`; both runs load into the same
  // editor and lexer.
  const auto run = [&editor](const QString& file, const char* label) {
    QElapsedTimer total;
    total.start();
    QElapsedTimer step;
    step.start();
    QFile in(file);
    // An unreadable file is skipped without printing any figures.
    if (!in.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = in.readAll();
    const double readMs = Ms(step);
    // What the open command does: bytes to the view's UTF-8, then the doctype line.
    const tessaro::EditorBytes decoded = tessaro::DecodeForEditor(std::move(bytes));
    const QString doctype = tessaro::ExtractDoctypeUtf8(decoded.utf8);
    const double decodeMs = Ms(step);
    editor.LoadFile(decoded);
    const double setTextMs = Ms(step);
    editor.show();
    // Rendering the widget into a pixmap forces a paint before the step is timed, and processing
    // events afterwards counts the queued work toward the paint figure too.
    const QPixmap firstPaint = editor.grab();
    QApplication::processEvents();
    const double paintMs = Ms(step);
    const double totalMs = double(total.nsecsElapsed()) / 1e6;
    std::printf("-- %s\n", label);
    std::printf("read file bytes:     %8.1f ms\n", readMs);
    std::printf("decode + doctype:    %8.1f ms (%s)\n", decodeMs,
                doctype.isEmpty() ? "no doctype" : "doctype found");
    std::printf("set text:            %8.1f ms (%d lines)\n", setTextMs, editor.lines());
    std::printf("show + first paint:  %8.1f ms (%dx%d)\n", paintMs, firstPaint.width(), firstPaint.height());
    std::printf("10 MB ready in the editor: %.0f ms\n", totalMs);
  };
  run(path, "UTF-8 without mark");
  // The same page in the ANSI code page goes through the decoder.
  const QString ansiPath = dir.filePath("big-ansi.htm");
  // The UTF-8 bytes are turned back into text and encoded with EncodeAnsi, so this run times the
  // same content on the code-page path; the write's result is not checked here.
  tessaro::WriteFileAtomic(ansiPath, tessaro::EncodeAnsi(QString::fromUtf8(generated)));
  run(ansiPath, "ANSI (windows-1252)");
  return 0;
}

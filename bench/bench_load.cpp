// How long a 10 MB HTML file takes from the disk to a painted source editor, step by step.
#include "core/document/TextFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <cstdio>

namespace {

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

double Ms(QElapsedTimer& timer) {
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  timer.restart();
  return ms;
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  QTemporaryDir dir;
  const QString path = dir.filePath("big.htm");
  const QByteArray generated = GeneratePage(10 * 1024 * 1024);
  if (!tessaro::WriteFileAtomic(path, generated)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return 1;
  }
  std::printf("file: %.1f MB of HTML (UTF-8 without mark)\n", double(generated.size()) / (1024.0 * 1024.0));

  QsciScintilla editor;
  QsciLexerHTML lexer;
  editor.setLexer(&lexer);
  editor.SendScintilla(QsciScintilla::SCI_SETIDLESTYLING, QsciScintilla::SC_IDLESTYLING_ALL);
  editor.resize(1000, 800);

  QElapsedTimer total;
  total.start();
  QElapsedTimer step;
  step.start();

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 1;
  const QByteArray bytes = file.readAll();
  const double readMs = Ms(step);

  const tessaro::DecodedText decoded = tessaro::DecodeText(bytes);
  const double decodeMs = Ms(step);

  editor.setText(decoded.text);
  const double setTextMs = Ms(step);

  editor.show();
  const QPixmap firstPaint = editor.grab();
  QApplication::processEvents();
  const double paintMs = Ms(step);
  const double totalMs = double(total.nsecsElapsed()) / 1e6;

  std::printf("read file bytes:     %8.1f ms\n", readMs);
  std::printf("DecodeText:          %8.1f ms (%s)\n", decodeMs,
              decoded.encoding == tessaro::TextEncoding::Utf8NoBom ? "Utf8NoBom" : "other");
  std::printf("setText:             %8.1f ms (%d lines)\n", setTextMs, editor.lines());
  std::printf("show + first paint:  %8.1f ms (%dx%d)\n", paintMs, firstPaint.width(), firstPaint.height());
  std::printf("10 MB ready in the editor: %.0f ms\n", totalMs);
  return 0;
}

#pragma once
// What several benchmarks share: the median of their runs, a generated page of tables and a key
// typed into the editor.
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace tessaro::bench {

// Before the application object: figures appear as they come (also into a file), no screen is
// needed, the engine runs without the sandbox it refuses to the super-user, and the settings and
// recent files are those of a new user in a folder of its own.
inline void UseOwnEnvironment(const QTemporaryDir& home) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// About approxBytes of tables with references, non-ASCII text and links, CR LF line breaks, and a
// last paragraph with the id "last".
inline QByteArray TablePage(qsizetype approxBytes, const QByteArray& title) {
  QByteArray page = "<!DOCTYPE html>\r\n<html>\r\n<head><title>" + title + "</title>\r\n</head>\r\n<body>\r\n";
  const QByteArray row = "  <tr class=\"row\"><td align=\"left\">Gr\xC3\xBC\xC3\x9F"
                         "e aus der Zelle</td><td><a href=\"page.htm#x\">Link</a> &amp; mehr</td></tr>\r\n";
  int tables = 0;
  while (page.size() < approxBytes) {
    page += "<table border=\"1\">\r\n";
    for (int i = 0; i < 50; ++i)
      page += row;
    page += "</table>\r\n<p>Paragraph " + QByteArray::number(++tables) + " with some words</p>\r\n";
  }
  page += "<p id=\"last\">The very last words of the page</p>\r\n</body>\r\n</html>\r\n";
  return page;
}

// One key typed into the editor until its view is repainted: wall-clock milliseconds.
inline double TypeKeyMs(QsciScintilla& editor, QChar c) {
  QElapsedTimer t;
  t.start();
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
  QApplication::sendEvent(&editor, &press);
  QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
  QApplication::sendEvent(&editor, &release);
  editor.viewport()->repaint();
  QCoreApplication::processEvents();
  return double(t.nsecsElapsed()) / 1e6;
}

} // namespace tessaro::bench

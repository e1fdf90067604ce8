// Time of the HTML check on generated documentation-style pages, and of HTML Tidy on the same page
// when the tidy program is installed.
#include "core/check/HtmlCheck.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// A long hand-written-looking page: paragraphs, unquoted attributes, tables, links, inline scripts
// and styles, capitals, empty formatting elements. equalsInText adds that many "=" in body text.
QString makePage(qsizetype bytes, int equalsInText = 0) {
  QString page = QStringLiteral(
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
      "<HTML><HEAD><TITLE>Manual</TITLE>\r\n<STYLE>P { margin: 0 }  TD > B { color: red }</STYLE>\r\n"
      "</HEAD>\r\n<BODY BGCOLOR=white>\r\n");
  const QString equalsLine = QStringLiteral("<P>Rule: x=y+1 and a=b, so x=a+1.</P>\r\n"); // three "="
  int equalsLeft = equalsInText;
  for (int n = 0; page.size() < bytes || equalsLeft > 0; ++n) { // the page is ASCII
    const QString k = QString::number(n);
    page += QStringLiteral("<H2><A NAME=sec") + k + QStringLiteral(">Section ") + k +
            QStringLiteral("</A></H2>\r\n") +
            QStringLiteral("<P ALIGN=justify>This section explains   option <B>") + k +
            QStringLiteral("</B> in detail. See <A HREF=page") + k +
            QStringLiteral(".htm TARGET=_blank>the reference</A> and <I>the notes</I>.<BR>\r\n"
                           "Further text follows here, with <FONT COLOR=red></FONT>an empty font and "
                           "<SPAN CLASS=hint>a hint</SPAN>.</P>\r\n"
                           "<TABLE BORDER=1 WIDTH=100%>\r\n<TR><TD WIDTH=30>Key</TD><TD>Value</TD></TR>\r\n"
                           "<TR><TD>a</TD><TD><A HREF=#top> </A>b</TD></TR>\r\n</TABLE>\r\n"
                           "<DIV CLASS=box><IMG SRC=pic") +
            k +
            QStringLiteral(".gif ALT=\"Picture\"><HR></DIV>\r\n"
                           "<SCRIPT>if (a < b && c > d) { s = '<div>' + \"x\"; }</SCRIPT>\r\n");
    for (int i = 0; i < 4 && equalsLeft > 0; ++i, equalsLeft -= 3)
      page += equalsLine;
  }
  return page + QStringLiteral("</BODY></HTML>\r\n");
}

void BM_HtmlCheck(benchmark::State& state) {
  const QString page = makePage(state.range(0) * 1024);
  for (auto _ : state)
    benchmark::DoNotOptimize(tessaro::RunHtmlCheck(page));
  state.SetBytesProcessed(state.iterations() * page.toUtf8().size());
}
BENCHMARK(BM_HtmlCheck)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_HtmlCheckManyEqualsInText(benchmark::State& state) {
  const QString page = makePage(2048 * 1024, 20000);
  for (auto _ : state)
    benchmark::DoNotOptimize(tessaro::RunHtmlCheck(page));
  state.SetBytesProcessed(state.iterations() * page.toUtf8().size());
}
BENCHMARK(BM_HtmlCheckManyEqualsInText)->Unit(benchmark::kMillisecond);

double millisecondsOf(const std::function<void()>& work, int runs) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Side by side on one file: our check and tidy, best of three runs each.
void comparePeer(const char* label, const QString& page) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.htm"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(page.toUtf8());
  f.close();
  const double ours = millisecondsOf([&] { benchmark::DoNotOptimize(tessaro::RunHtmlCheck(page)); }, 3);
  std::printf("%s (%.2f MB): HTML check %.1f ms", label, page.toUtf8().size() / 1048576.0, ours);
  const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
  if (tidy.isEmpty()) {
    std::printf("; tidy not installed, no peer figure\n");
    return;
  }
  const QByteArray command =
      (QStringLiteral("\"%1\" -q --force-output yes -o /dev/null \"%2\" >/dev/null 2>&1").arg(tidy, path))
          .toLocal8Bit();
  const double peer = millisecondsOf([&] { [[maybe_unused]] int rc = std::system(command.constData()); }, 3);
  std::printf("; tidy -q --force-output yes %.1f ms\n", peer);
  // tidy -m rewrites the file in place; give it its own copy each time.
  const QString copy = dir.filePath(QStringLiteral("copy.htm"));
  const QByteArray modifyCommand =
      (QStringLiteral("cp \"%2\" \"%3\" && \"%1\" -q -m \"%3\" >/dev/null 2>&1").arg(tidy, path, copy))
          .toLocal8Bit();
  const double peerModify =
      millisecondsOf([&] { [[maybe_unused]] int rc = std::system(modifyCommand.constData()); }, 3);
  std::printf("%s: tidy -q -m (with the file copy) %.1f ms\n", label, peerModify);
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  comparePeer("2 MB page", makePage(2048 * 1024));
  comparePeer("2 MB page with 20000 '=' in text", makePage(2048 * 1024, 20000));
  return 0;
}

// Time of the HTML check on generated documentation-style pages, and of HTML Tidy on the same page
// when the tidy program is installed. TESSARO_BENCH_PAGES=dir:file.htm adds real pages to the
// side-by-side figures.
#include "core/check/HtmlCheck.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// A long hand-written-looking page: paragraphs, unquoted attributes, tables, links, inline scripts
// and styles, capitals, empty formatting elements. equalsInText adds that many "=" in body text.
QString makePage(qsizetype bytes, int equalsInText = 0) {
  // The page has an HTML 4.01 doctype and capital tag and attribute names, as the comment above
  // the function describes.
  QString page = QStringLiteral(
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
      "<HTML><HEAD><TITLE>Manual</TITLE>\r\n<STYLE>P { margin: 0 }  TD > B { color: red }</STYLE>\r\n"
      "</HEAD>\r\n<BODY BGCOLOR=white>\r\n");
  const QString equalsLine = QStringLiteral("<P>Rule: x=y+1 and a=b, so x=a+1.</P>\r\n"); // three "="
  int equalsLeft = equalsInText;
  // The loop ends only when the size is reached and every requested "=" is placed, so a page may
  // grow past bytes. For 20000 "=", 6667 lines are needed, at most four per section, so at least
  // 1667 sections.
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
    // Each line counts as three "=", so equalsLeft can end below zero.
    for (int i = 0; i < 4 && equalsLeft > 0; ++i, equalsLeft -= 3)
      page += equalsLine;
  }
  return page + QStringLiteral("</BODY></HTML>\r\n");
}

void BM_HtmlCheck(benchmark::State& state) {
  // range(0) is in KB: 512 gives at least 524288 characters, and as the page is ASCII, as many
  // bytes.
  const QString page = makePage(state.range(0) * 1024);
  for (auto _ : state)
    benchmark::DoNotOptimize(tessaro::RunHtmlCheck(page));
  // The UTF-8 size equals the character count for this ASCII page. It is computed once, outside
  // the timed loop.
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

// Wall-clock time of a single call, in milliseconds.
double millisecondsOnce(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// With five runs the median is sorted index 2; an even count takes the upper middle.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Side by side on one file: our check and tidy, alternating, the median of five runs each.
void comparePeer(const QString& label, const QString& page) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.htm"));
  QFile f(path);
  // If the temporary file cannot be written, nothing is printed for this page.
  if (!f.open(QIODevice::WriteOnly)) return;
  const qint64 bytes = f.write(page.toUtf8());
  f.close();
  const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
  // Both paths are quoted, and output, messages and result file all go to /dev/null. The time
  // therefore includes the shell that std::system starts, and the exit code is ignored.
  const QByteArray command =
      (QStringLiteral("\"%1\" -q --force-output yes -o /dev/null \"%2\" >/dev/null 2>&1").arg(tidy, path))
          .toLocal8Bit();
  std::vector<double> ours, peer;
  for (int run = 0; run < 5; ++run) {
    ours.push_back(millisecondsOnce([&] { benchmark::DoNotOptimize(tessaro::RunHtmlCheck(page)); }));
    if (!tidy.isEmpty())
      peer.push_back(millisecondsOnce([&] { [[maybe_unused]] int rc = std::system(command.constData()); }));
  }
  // bytes is the UTF-8 size actually written, so ms/MB refers to the file tidy reads.
  const double mb = bytes / 1048576.0;
  std::printf("%s (%.2f MB): HTML check %.1f ms (%.1f ms/MB)", qPrintable(label), mb, median(ours),
              median(ours) / mb);
  if (tidy.isEmpty()) {
    std::printf("; tidy not installed, no peer figure\n");
    return;
  }
  // A ratio above 1 means the HTML check took longer than tidy.
  std::printf("; tidy -q --force-output yes %.1f ms; ratio %.2f\n", median(peer),
              median(ours) / median(peer));
}

// Pages named by TESSARO_BENCH_PAGES (files or folders, separated by ':'), read as UTF-8.
QStringList benchPages() {
  QStringList pages;
  for (const QString& entry : qEnvironmentVariable("TESSARO_BENCH_PAGES").split(u':', Qt::SkipEmptyParts)) {
    if (QFileInfo(entry).isDir()) {
      QDir dir(entry);
      // A folder contributes only files whose names match *.htm*, such as .htm and .html, not its
      // subfolders.
      for (const QString& name :
           dir.entryList({QStringLiteral("*.htm*")}, QDir::Files, QDir::Size | QDir::Reversed))
        pages.append(dir.filePath(name));
    } else {
      pages.append(entry);
    }
  }
  return pages;
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // An unrecognised argument ends the program with 1 before any benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The side-by-side figures run after the benchmark library has shut down, so their lines follow
  // its report.
  comparePeer(QStringLiteral("2 MB page"), makePage(2048 * 1024));
  comparePeer(QStringLiteral("2 MB page with 20000 '=' in text"), makePage(2048 * 1024, 20000));
  for (const QString& path : benchPages()) {
    QFile f(path);
    // A file that cannot be opened is skipped without a message.
    if (f.open(QIODevice::ReadOnly)) comparePeer(QFileInfo(path).fileName(), QString::fromUtf8(f.readAll()));
  }
  return 0;
}

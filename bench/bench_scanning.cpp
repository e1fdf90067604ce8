// Speed of the markup scanning routines on generated pages of 0.5 to 4 MB; the searches look for
// something that only occurs at the very end, so every run walks the whole text. Flat time per
// byte across the sizes shows the routines stay linear.
#include "core/markup/MarkupScan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

namespace {

using namespace tessaro;

// A table-heavy page: many near misses for the searches ("cells" for the whole word "cell",
// "<tbody>" for "<body"), line breaks and runs of blanks for the whitespace collapse.
QString GeneratePage(qsizetype approxChars) {
  QString page =
      QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head><title>Bench</title></head>\r\n<body>\r\n");
  const QString row = QString::fromUtf8("  <tr class=\"cells\"><td>Grüße   aus    der Zelle</td>\t<td>CONCAT "
                                        "cells&nbsp;%1</td></tr>\r\n");
  int n = 0;
  while (page.size() < approxChars) {
    page += QStringLiteral("<table><tbody>\r\n");
    for (int i = 0; i < 40; ++i)
      page += row.arg(++n);
    page += QStringLiteral("</tbody></table>\r\n");
  }
  page += QStringLiteral("<p>the last cell</p>\r\n</BODY>\r\n</html>\r\n");
  return page;
}

const QString& Page(qsizetype kib) {
  static std::map<qsizetype, QString> pages;
  auto it = pages.find(kib);
  if (it == pages.end()) it = pages.emplace(kib, GeneratePage(kib * 1024)).first;
  return it->second;
}

void SizeArgs(benchmark::internal::Benchmark* b) {
  for (int kib : {512, 1024, 2048, 4096})
    b->Arg(kib);
  b->Unit(benchmark::kMillisecond);
}

void BM_FindTextPosNoCase(benchmark::State& state) {
  const QString& text = Page(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(FindTextPos(text, QStringLiteral("</body>"), 1, int(text.size()), false, false));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_FindTextPosNoCase)->Apply(SizeArgs);

void BM_FindTextPosWholeWord(benchmark::State& state) {
  // Every "cells" is a rejected candidate: one retry per table row.
  const QString& text = Page(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(FindTextPos(text, QStringLiteral("CELL"), 1, int(text.size()), true, false));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_FindTextPosWholeWord)->Apply(SizeArgs);

void BM_FindTextPosCaseSensitive(benchmark::State& state) {
  const QString& text = Page(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(FindTextPos(text, QStringLiteral("</BODY>"), 1, int(text.size()), false, true));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_FindTextPosCaseSensitive)->Apply(SizeArgs);

void BM_FindNoCase(benchmark::State& state) {
  const QString& text = Page(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(FindNoCase(QStringLiteral("</Body>"), text, 1));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_FindNoCase)->Apply(SizeArgs);

void BM_CollapseWhitespace(benchmark::State& state) {
  const QString& text = Page(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(CollapseWhitespace(text));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CollapseWhitespace)->Apply(SizeArgs);

// The peer: grep ignoring case over the same 2 MB page written to a file (includes starting the
// process, a few milliseconds).
void BM_PeerGrepIgnoreCase(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("page.htm");
  const QByteArray bytes = Page(2048).toUtf8();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    state.SkipWithError("cannot write the page");
    return;
  }
  file.close();
  const std::string command = "grep -c -i -F '</body>' '" + path.toStdString() + "' > /dev/null";
  for (auto _ : state)
    benchmark::DoNotOptimize(std::system(command.c_str()));
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_PeerGrepIgnoreCase)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

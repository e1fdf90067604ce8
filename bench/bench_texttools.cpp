// Each source text tool once over a generated 2 MB page with thousands of hyphens, tags and scripts.
#include "core/completion/TagCompletion.h"
#include "core/find/FindReplace.h"
#include "core/texttools/ScriptProtection.h"
#include "core/texttools/TextTools.h"

#include <benchmark/benchmark.h>

using namespace tessaro;

namespace {

// Built on the first call and kept in a static, so every benchmark shares one page and the
// building is never timed.
const QString& Page() {
  static const QString page = [] {
    QString s;
    // Reserved above the 2,000,000-character loop limit so the appends do not reallocate while the
    // page grows.
    s.reserve(2'200'000);
    s += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Bench</title>\r\n<script>\r\nvar head = "
         "1;\r\n</script>\r\n"
         "</head>\r\n<body>\r\n";
    int i = 0;
    // The check comes before each row, so the page ends slightly past 2,000,000 characters, plus
    // the closing lines.
    while (s.size() < 2'000'000) {
      s += QStringLiteral("<p class=\"para-%1\">Die Zwischen-ergebnisse der Ab-teilung sind up-to-date und "
                          "Know-how f\u00fcr \u00c4rger, Gr\u00fc\u00dfe &amp; e-Mail; see www.my-site.de "
                          "Table CAT concat cat.</p>\r\n")
               .arg(i);
      // Every fourth row adds a styled div with braces, and every eighth a script block closed by
      // an upper-case tag.
      if (i % 4 == 0) s += "<div style=\"font-family: sans-serif\">{ a-b }</div>\r\n";
      if (i % 8 == 0) s += QStringLiteral("<script>\r\n// step %1\r\nrun(%1);\r\n</SCRIPT>\r\n").arg(i);
      ++i;
    }
    // "needle" occurs only in this last paragraph, so a search for it walks nearly the whole page.
    s += "<p>last needle</p>\r\n</body>\r\n</html>\r\n";
    return s;
  }();
  return page;
}

// A selection from 0 to the page's length, covering all of it; about 2,000,000 fits an int.
Selection All() {
  return {0, int(Page().size())};
}

void SetBytes(benchmark::State& state) {
  // QString holds UTF-16, two bytes per character: 10 iterations over 2,000,000 characters count
  // as 40,000,000 bytes.
  state.SetBytesProcessed(int64_t(state.iterations()) * Page().size() * 2);
  state.counters["chars"] = double(Page().size());
}

void BM_NoLineFeed(benchmark::State& state) {
  for (auto _ : state) {
    // Constructed inside the loop, so every iteration starts from a new object and its
    // construction is timed too.
    ScriptProtection scripts;
    benchmark::DoNotOptimize(NoLineFeed(Page(), scripts));
  }
  SetBytes(state);
}

void BM_InsertLineFeeds(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(InsertLineFeeds(Page()));
  SetBytes(state);
}

void BM_RemoveHyphenation(benchmark::State& state) {
  int removed = 0;
  // Only the last iteration's count reaches the counter; each run works on the same unchanged
  // page.
  for (auto _ : state)
    removed = RemoveHyphenation(Page()).hyphenCount;
  state.counters["hyphens_removed"] = removed;
  SetBytes(state);
}

void BM_ProtectAndRestoreScripts(benchmark::State& state) {
  int count = 0;
  for (auto _ : state) {
    ScriptProtection scripts;
    // Protecting and restoring share one ScriptProtection object, and both are timed.
    const ProtectResult p = ProtectScripts(Page(), scripts);
    count = p.count;
    benchmark::DoNotOptimize(RestoreScripts(p.text, scripts));
  }
  state.counters["scripts"] = count;
  SetBytes(state);
}

void BM_UppertoLower(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(UppertoLower(Page(), All()));
  SetBytes(state);
}

void BM_LowertoUpper(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(LowertoUpper(Page(), All()));
  SetBytes(state);
}

void BM_MakeStringVariable(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(MakeStringVariable(Page(), All()));
  SetBytes(state);
}

void BM_ReplaceUmlauts(benchmark::State& state) {
  int count = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(ReplaceUmlauts(Page(), &count));
  state.counters["replaced"] = count;
  SetBytes(state);
}

void BM_MakeEntitiesAndComment(benchmark::State& state) {
  for (auto _ : state) {
    // Each edit is applied to the original page, not chained, so both passes see the same text.
    benchmark::DoNotOptimize(MakeEntities(Page(), All()).appliedTo(Page()));
    benchmark::DoNotOptimize(Comment(Page(), All()).appliedTo(Page()));
  }
  SetBytes(state);
}

void BM_FindFromDialogWholeWordNearEnd(benchmark::State& state) {
  for (auto _ : state) {
    FindState find;
    benchmark::DoNotOptimize(FindFromDialog(Page(), "needle", false, true, {}, find));
  }
  SetBytes(state);
}

void BM_FindNextInSource(benchmark::State& state) {
  FindState find;
  // Runs once outside the timing to fill find; only FindNextInSource is measured.
  FindFromDialog(Page(), "needle", true, false, {}, find);
  for (auto _ : state)
    benchmark::DoNotOptimize(FindNextInSource(Page(), find));
  SetBytes(state);
}

void BM_ReplaceAllIgnoringCase(benchmark::State& state) {
  int count = 0;
  for (auto _ : state)
    count = ReplaceAllInSource(Page(), "\u00e4rger", "Freude", false).count;
  state.counters["replaced"] = count;
  SetBytes(state);
}

void BM_ReplaceAllMatchCaseShrinking(benchmark::State& state) {
  int count = 0;
  // Replacing every "-" with nothing makes the result shorter than the page.
  for (auto _ : state)
    count = ReplaceAllInSource(Page(), "-", "", true).count;
  state.counters["replaced"] = count;
  SetBytes(state);
}

// Works on no page, so it reports no bytes and is timed in microseconds below.
void BM_CompletionFilter(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(FilterCompletionItems("<t"));
}

} // namespace

BENCHMARK(BM_NoLineFeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertLineFeeds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveHyphenation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtectAndRestoreScripts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UppertoLower)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowertoUpper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeStringVariable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceUmlauts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeEntitiesAndComment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFromDialogWholeWordNearEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNextInSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllIgnoringCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllMatchCaseShrinking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompletionFilter)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

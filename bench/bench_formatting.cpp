// The source view's formatting commands, the element selection and the cell merge on a generated
// 2 MB page whose body is one span around an outer table holding nested tables, with a wide row
// to merge. Selections are large on purpose: each command must stay well under 100 ms.
#include "FormattingPage.h"
#include "core/formatting/SourceFormatting.h"
#include "core/inspector/SourceElement.h"
#include "core/tables/SourceTables.h"

#include <benchmark/benchmark.h>

using namespace tessaro;
using tessaro::bench::Page;
using tessaro::bench::ThePage;

namespace {

// Adds the page length in UTF-16 units as a counter. It is the same for every benchmark on
// ThePage.
void Report(benchmark::State& state) {
  state.counters["chars"] = double(ThePage().text.size());
}

// Every benchmark here only computes the edit on the const page and never applies it, so each
// iteration sees the same 2 MB input. DoNotOptimize keeps the result from being thrown away.
void BM_Bold(benchmark::State& state) {
  const Page& p = ThePage();
  const TagPair tags = WrapTags(WrapCommand::Bold);
  for (auto _ : state)
    benchmark::DoNotOptimize(WrapSelection(p.text, p.body, tags.start, tags.end));
  Report(state);
}

void BM_AlignCenter(benchmark::State& state) {
  const Page& p = ThePage();
  const TagPair tags = AlignTags(3);
  for (auto _ : state)
    benchmark::DoNotOptimize(WrapSelection(p.text, p.body, tags.start, tags.end));
  Report(state);
}

void BM_Indent(benchmark::State& state) {
  const Page& p = ThePage();
  const TagPair tags = IndentTags();
  for (auto _ : state)
    benchmark::DoNotOptimize(WrapSelection(p.text, p.body, tags.start, tags.end));
  Report(state);
}

void BM_Outdent(benchmark::State& state) {
  const Page& p = ThePage();
  for (auto _ : state)
    benchmark::DoNotOptimize(OutdentSource(p.text, p.body));
  Report(state);
}

void BM_OrderedList(benchmark::State& state) {
  const Page& p = ThePage();
  for (auto _ : state)
    benchmark::DoNotOptimize(MakeSourceList(p.text, p.body, true));
  Report(state);
}

void BM_BulletList(benchmark::State& state) {
  const Page& p = ThePage();
  for (auto _ : state)
    benchmark::DoNotOptimize(MakeSourceList(p.text, p.body, false));
  Report(state);
}

void BM_RemoveFormatting(benchmark::State& state) {
  const Page& p = ThePage();
  // An empty selection at spanCaret lies just inside the span around the whole body, so the
  // formatting to remove encloses the entire page.
  for (auto _ : state)
    benchmark::DoNotOptimize(RemoveSourceFormatting(p.text, {p.spanCaret, 0}));
  Report(state);
}

void BM_SelectEnclosingElement(benchmark::State& state) {
  const Page& p = ThePage();
  // Starts from the same caret as the removal, so the enclosing element found is the span spanning
  // the body.
  for (auto _ : state)
    benchmark::DoNotOptimize(SelectEnclosingElement(p.text, p.spanCaret));
  Report(state);
}

// Malformed markup: 200 KB of "<br" with no ">" anywhere, the caret at its end. Every "<" is a tag
// start whose end the search must look for.
const QString& UnclosedTags() {
  // 200 × 1024 / 3 = 68266 copies, i.e. 204798 characters.
  static const QString text = QStringLiteral("<br").repeated(200 * 1024 / 3);
  return text;
}

// The caret at the very end puts every unclosed "<br" before it.
void BM_SelectEnclosingElementUnclosedTags(benchmark::State& state) {
  const QString& text = UnclosedTags();
  for (auto _ : state)
    benchmark::DoNotOptimize(SelectEnclosingElement(text, int(text.size())));
  state.counters["chars"] = double(text.size());
}

void BM_RemoveFormattingUnclosedTags(benchmark::State& state) {
  // The first "<br" is replaced by "<b>" and "</b>" is appended. That leaves one element to
  // remove, with every unclosed tag inside it. The caret at size − 4 sits just before "</b>"; the
  // text is 204802 characters.
  const QString text = QStringLiteral("<b>") + UnclosedTags().mid(3) + QStringLiteral("</b>");
  for (auto _ : state)
    benchmark::DoNotOptimize(RemoveSourceFormatting(text, {int(text.size()) - 4, 0}));
  state.counters["chars"] = double(text.size());
}

void BM_Color(benchmark::State& state) {
  const Page& p = ThePage();
  for (auto _ : state)
    benchmark::DoNotOptimize(InsertColorText(p.text, p.body, QStringLiteral("#FF0000")));
  Report(state);
}

void BM_StyleBlock(benchmark::State& state) {
  const Page& p = ThePage();
  const QString style = QStringLiteral("<style>\r\np { color: red; }\r\n</style>");
  for (auto _ : state)
    benchmark::DoNotOptimize(PlaceStyleBlock(p.text, {p.deepCaret, 0}, style));
  // The caret at deepCaret sits in the outer table's cell, after all nested tables.
  Report(state);
}

void BM_DivWrap(benchmark::State& state) {
  const Page& p = ThePage();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        WrapInBlock(p.text, p.body, QStringLiteral("<div class=\"k\">"), QStringLiteral("</div>")));
  Report(state);
}

void BM_FontSpanWrap(benchmark::State& state) {
  const Page& p = ThePage();
  for (auto _ : state) {
    // The tag is built inside the loop, so its cost counts toward each iteration.
    const QString tag = FontBoxesSpanTag("Arial", "12", "#000000");
    benchmark::DoNotOptimize(WrapInBlock(p.text, p.body, tag, QStringLiteral("</span>")));
  }
  Report(state);
}

void BM_SelectSourceElementCell(benchmark::State& state) {
  const Page& p = ThePage();
  // From deepCaret, the enclosing "<td" and "<table" are those of the outer table, with every
  // nested pair lying between their start and the caret.
  for (auto _ : state)
    benchmark::DoNotOptimize(SelectSourceElement(p.text, p.deepCaret, "<td", "</td>"));
  Report(state);
}

void BM_SelectSourceElementTable(benchmark::State& state) {
  const Page& p = ThePage();
  for (auto _ : state)
    benchmark::DoNotOptimize(SelectSourceElement(p.text, p.deepCaret, "<table", "</table>"));
  Report(state);
}

void BM_MergeWideRow(benchmark::State& state) {
  const Page& p = ThePage();
  // The selection runs from the first of the wide row's 25000 cells through the last "</td>".
  for (auto _ : state)
    benchmark::DoNotOptimize(MergeSourceCells(p.text, p.wideRow));
  Report(state);
}

void BM_MergeWholeBody(benchmark::State& state) {
  // Refused (nested tables), but only after the whole selection was looked at.
  const Page& p = ThePage();
  // Starts at the wide row and ends at the end of the body, so the selection takes in every nested
  // table of the page.
  const Selection sel{p.wideRow.start, p.body.start + p.body.length - p.wideRow.start};
  for (auto _ : state)
    benchmark::DoNotOptimize(MergeSourceCells(p.text, sel));
  Report(state);
}

void BM_SplitAndInsertCell(benchmark::State& state) {
  const Page& p = ThePage();
  for (auto _ : state) {
    // Both edits run in every iteration, so the figure is their sum. The insertion is given an
    // empty selection at deepCaret.
    benchmark::DoNotOptimize(SplitSourceCell(p.text, p.oneCell));
    benchmark::DoNotOptimize(InsertSourceRowOrCell(p.text, {p.deepCaret, 0}, true, true));
  }
  Report(state);
}

} // namespace

// Each figure is reported in milliseconds; BENCHMARK_MAIN below supplies main.
BENCHMARK(BM_Bold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlignCenter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Outdent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderedList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveFormatting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectEnclosingElement)->Unit(benchmark::kMillisecond);
// The two unclosed-tag benchmarks report the length of their own text instead of the page's.
BENCHMARK(BM_SelectEnclosingElementUnclosedTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveFormattingUnclosedTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Color)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivWrap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontSpanWrap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectSourceElementCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectSourceElementTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeWideRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeWholeBody)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAndInsertCell)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The source view's formatting commands as the user meets them on the generated 2 MB page: the
// selection is read from the editor, the core routine computes the edit, the editor takes it as
// one undo step and paints it. The figures of the routines alone are bench_formatting's.
#include "FormattingPage.h"
#include "core/formatting/SourceFormatting.h"
#include "ui/editor/SourceEditor.h"

#include <QApplication>
#include <Qsci/qscilexerhtml.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

using namespace tessaro;
using tessaro::bench::Page;
using tessaro::bench::ThePage;

namespace {

SourceEditor& Editor() {
  static SourceEditor* editor = [] {
    auto* e = new SourceEditor;
    // The fonts the main window gives the source view and its highlighter.
    QFont font("Courier New", 10);
    font.setStyleHint(QFont::Monospace);
    e->setFont(font);
    auto* lexer = new QsciLexerHTML(e);
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    e->SetHighlighting(lexer);
    e->resize(1000, 700);
    e->show();
    e->ReplaceWholeText(ThePage().text);
    QApplication::processEvents();
    return e;
  }();
  return *editor;
}

using Routine = std::function<SelectionEdit(const QString& text, Selection selection)>;

// One command: select, compute, apply, paint. The undo that restores the page is not counted;
// a command that would need more than one undo to take it back is reported as an error.
void RoundTrip(benchmark::State& state, Selection selection, const Routine& routine) {
  SourceEditor& ed = Editor();
  const QString original = ed.text();
  for (auto _ : state) {
    ed.SetSelection(selection.start, selection.length);
    const SelectionEdit edit = routine(ed.text(), {ed.SelStart(), ed.SelLength()});
    if (edit.changed)
      ed.ReplaceRange(edit.replaced.start, edit.replaced.length, edit.replacement, edit.after.start,
                      edit.after.length);
    QApplication::processEvents();
    state.PauseTiming();
    if (!edit.changed) {
      state.SkipWithError("the command changed nothing");
      break;
    }
    ed.undo();
    if (ed.text().size() != original.size()) {
      state.SkipWithError("one undo did not take the command back");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["chars"] = double(original.size());
}

SelectionEdit Wrapped(const QString& text, Selection selection, const TagPair& tags) {
  return WrapSelection(text, selection, tags.start, tags.end);
}

void BM_Bold(benchmark::State& state) {
  RoundTrip(state, ThePage().body,
            [](const QString& t, Selection s) { return Wrapped(t, s, WrapTags(WrapCommand::Bold)); });
}

void BM_AlignCenter(benchmark::State& state) {
  RoundTrip(state, ThePage().body, [](const QString& t, Selection s) { return Wrapped(t, s, AlignTags(3)); });
}

void BM_Indent(benchmark::State& state) {
  RoundTrip(state, ThePage().body, [](const QString& t, Selection s) { return Wrapped(t, s, IndentTags()); });
}

void BM_Outdent(benchmark::State& state) {
  RoundTrip(state, ThePage().body, [](const QString& t, Selection s) { return OutdentSource(t, s); });
}

void BM_OrderedList(benchmark::State& state) {
  RoundTrip(state, ThePage().body, [](const QString& t, Selection s) { return MakeSourceList(t, s, true); });
}

void BM_RemoveFormatting(benchmark::State& state) {
  RoundTrip(state, {ThePage().spanCaret, 0},
            [](const QString& t, Selection s) { return RemoveSourceFormatting(t, s).edit; });
}

void BM_Color(benchmark::State& state) {
  RoundTrip(state, ThePage().body,
            [](const QString& t, Selection s) { return InsertColorText(t, s, QStringLiteral("#FF0000")); });
}

void BM_StyleBlock(benchmark::State& state) {
  const QString style = QStringLiteral("<style>\r\np { color: red; }\r\n</style>");
  RoundTrip(state, {ThePage().deepCaret, 0},
            [&](const QString& t, Selection s) { return PlaceStyleBlock(t, s, style); });
}

void BM_DivWrap(benchmark::State& state) {
  RoundTrip(state, ThePage().body, [](const QString& t, Selection s) {
    return WrapInBlock(t, s, QStringLiteral("<div class=\"k\">"), QStringLiteral("</div>"));
  });
}

void BM_FontSpanWrap(benchmark::State& state) {
  RoundTrip(state, ThePage().body, [](const QString& t, Selection s) {
    return WrapInBlock(t, s, FontBoxesSpanTag("Arial", "12", "#000000"), QStringLiteral("</span>"));
  });
}

// A small selection on the same page: what a command costs that touches a few words.
void BM_BoldOneWord(benchmark::State& state) {
  const int at = int(ThePage().text.indexOf(QStringLiteral("last words")));
  RoundTrip(state, {at, 4},
            [](const QString& t, Selection s) { return Wrapped(t, s, WrapTags(WrapCommand::Bold)); });
}

} // namespace

BENCHMARK(BM_Bold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlignCenter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Outdent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderedList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveFormatting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Color)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivWrap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontSpanWrap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoldOneWord)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

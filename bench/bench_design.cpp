// Figures of the design view's document model against the real view: the round trip of one typed
// bridge call, and leaving the design view (serialising the page into the source text, capturing
// the selection and finding it again in the source) on a 200 KB and a 2 MB page.
#include "bench/BenchSupport.h"
#include "core/design/DesignSync.h"
#include "core/design/SourceMap.h"
#include "engine/DesignDocument.h"
#include "engine/WebEngineBrowser.h"
#include "tests/support/PageScript.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessaro;
using tessaro::bench::Median;
using tessaro::bench::TablePage;

namespace {

// Sorts a copy and takes the element at index floor(size × p), clamped to the last one. For 500
// round trips and p = 0.9 that is index 450; p = 1.0 would give 500 and is clamped to 499. An
// empty vector gives 0.
double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// Short-circuits: design mode is switched on only after navigation succeeded and the ready state
// reached Complete within 60000 ms. Any false makes main return 1.
bool Load(WebEngineBrowser& browser, const QString& path) {
  return browser.Navigate(path) && browser.WaitForReadyState(BrowserEngine::Complete, 60000) &&
         browser.SetDesignMode(true);
}

// What leaving the design view does with the page: serialise it into the source text, capture the
// selection, and find the selection again in that text.
struct LeaveTimes {
  // Both figures are in milliseconds. found only records whether LocateSelectionInSource returned
  // a position.
  double toSource = 0, locate = 0;
  bool found = false;
};

LeaveTimes LeaveDesignView(DesignDocument& doc, BrowserEngine& engine) {
  LeaveTimes t;
  QElapsedTimer clock;
  clock.start();
  // When MarkGenerator yields true, the page's HTML is used as it is; when it yields false or no
  // value, a generator block is inserted into that HTML first.
  const auto marked = doc.MarkGenerator(QStringLiteral("Tessaro"));
  const auto html = engine.OuterHtml();
  const QString source = DesignSourceText(QStringLiteral("<!DOCTYPE html>"),
                                          marked.value_or(false) ? *html : InsertGeneratorBlock(*html));
  // toSource covers marking, serialising and building the source text. The restart below keeps the
  // capture and the search apart from it.
  t.toSource = double(clock.nsecsElapsed()) / 1e6;

  clock.restart();
  DesignSelection sel;
  // A missing answer becomes 0 or an empty string, so the capture goes on. The range is released
  // before the search, and that release still falls inside the locate time.
  sel.elementCount = doc.AllCount().value_or(0);
  const TextRangeHandle range = doc.CreateTextRange();
  sel.text = doc.RangeText(range).value_or(QString());
  sel.html = doc.RangeHtmlText(range).value_or(QString());
  const ElementHandle parent = doc.RangeParentElement(range);
  sel.parentHtml = doc.OuterHtml(parent).value_or(QString());
  sel.sourceIndex = doc.SourceIndex(parent).value_or(0);
  doc.ReleaseRange(range);
  t.found = LocateSelectionInSource(source, sel).has_value();
  t.locate = double(clock.nsecsElapsed()) / 1e6;
  return t;
}

// The hand-over of a page tied to its source: tying it when design mode starts (reading the
// source with positions, numbering the page's nodes, comparing both shapes), and after one typed
// word the changes into the source.
struct TiedTimes {
  double parse = 0, pair = 0, handOver = 0;
  bool ok = false;
};

// parse times the SourceMap construction and its Signature; pair times SourceMapBegin. When the
// shapes differ, the function returns early with ok false and handOver 0, and those zeros still
// enter the medians.
TiedTimes TiedHandOver(DesignDocument& doc, BrowserEngine& engine, const QString& source) {
  TiedTimes t;
  QElapsedTimer clock;
  clock.start();
  SourceMap map(source);
  const QString shape = map.Signature();
  t.parse = double(clock.nsecsElapsed()) / 1e6;
  clock.restart();
  const std::optional<QString> page = doc.SourceMapBegin();
  t.pair = double(clock.nsecsElapsed()) / 1e6;
  if (!page || *page != shape) {
    std::printf("  (the page does not match its source: %s)\n", page ? "shapes differ" : qPrintable(doc.LastError()));
    return t;
  }
  // The word is typed through a page script between the two timings. It replaces the text of the
  // element with id "last", which TablePage puts at the end of every page.
  PageEval(engine, QStringLiteral("document.getElementById('last').firstChild.data = 'The very last typed words'"));
  clock.restart();
  const std::optional<QJsonObject> patch = doc.SourceMapPatch();
  // CR LF is passed because TablePage writes its line breaks that way. Without a patch, a default
  // Result goes through the same check below.
  const SourceMap::Result result = patch ? map.Apply(*patch, QStringLiteral("\r\n")) : SourceMap::Result{};
  t.handOver = double(clock.nsecsElapsed()) / 1e6;
  // The run counts as tied only if the patch applied, changed the text and the new words are
  // present.
  t.ok = result.ok && result.changed && result.text.contains(QStringLiteral("very last typed words"));
  if (!t.ok) std::printf("  (hand-over: %s)\n", result.ok ? "the edit is missing" : qPrintable(result.reason));
  doc.SourceMapEnd();
  return t;
}

} // namespace

int main(int argc, char** argv) {
  // An existing platform setting is kept, defaulting to offscreen. The sandbox is turned off
  // unconditionally, and the GPU only when no engine flags were given.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").isEmpty()) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  // Qt WebEngine needs context sharing requested before the QApplication is constructed.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QTemporaryDir dir;
  WebEngineBrowser browser(nullptr);
  browser.view()->resize(1000, 700);
  browser.view()->show();
  DesignDocument doc(browser);

  const QString small = dir.filePath("small.htm");
  {
    QFile f(small);
    f.open(QIODevice::WriteOnly);
    // The return value of TagName is discarded; only the time of each of the 500 calls on the same
    // handle is kept.
    f.write("<html><body><p id=\"p\">Hello <b>world</b></p></body></html>");
  }
  if (!Load(browser, small)) return 1;
  std::vector<double> trips;
  const ElementHandle p = doc.ElementById(QStringLiteral("p"));
  for (int i = 0; i < 500; ++i) {
    QElapsedTimer clock;
    clock.start();
    doc.TagName(p);
    trips.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  std::printf(
      "typed call (TagName), 500 round trips: median %.3f ms, 90th percentile %.3f ms (goal < 2 ms)\n",
      Median(trips), Percentile(trips, 0.9));

  // The byte count also names the file, so each size gets its own page, e.g. page204800.htm for
  // 200 KB.
  for (const auto& [label, bytes] :
       {std::pair{"200 KB", qsizetype(200 * 1024)}, {"2 MB", qsizetype(2 * 1024 * 1024)}}) {
    const QString path = dir.filePath(QStringLiteral("page%1.htm").arg(bytes));
    {
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write(TablePage(bytes, "Design"));
    }
    if (!Load(browser, path)) return 1;
    std::vector<double> toSource, locate, total;
    bool found = true;
    // Seven runs put the median at sorted index 3. found is ANDed over the runs, so a single miss
    // marks the size.
    for (int run = 0; run < 7; ++run) {
      // "very last words" lies in the closing paragraph of TablePage, and each run selects it
      // again before leaving.
      doc.SelectText(QStringLiteral("very last words"));
      const LeaveTimes t = LeaveDesignView(doc, browser);
      found = found && t.found;
      toSource.push_back(t.toSource);
      locate.push_back(t.locate);
      total.push_back(t.toSource + t.locate);
    }
    std::printf("%s page: DesignToSource median %.1f ms, capture + LocateSelectionInSource median %.1f ms, "
                "together %.1f ms%s (goals < 150 ms for 200 KB, < 1 s for 2 MB)\n",
                label, Median(toSource), Median(locate), Median(total),
                found ? "" : " [selection NOT found]");
    std::vector<double> parse, pair, handOver;
    bool tied = true;
    // The source is the same generated bytes decoded as UTF-8, i.e. what the page file holds. Each
    // of the five runs reloads it because the previous run typed into the page.
    const QString source = QString::fromUtf8(TablePage(bytes, "Design"));
    for (int run = 0; run < 5; ++run) {
      if (!Load(browser, path)) return 1;
      const TiedTimes t = TiedHandOver(doc, browser, source);
      tied = tied && t.ok;
      parse.push_back(t.parse);
      pair.push_back(t.pair);
      handOver.push_back(t.handOver);
    }
    std::printf("%s page tied to its source: reading the source %.1f ms, tying the page %.1f ms (design mode on), "
                "hand-over after one edit %.1f ms (goal < 100 ms)%s\n",
                label, Median(parse), Median(pair), Median(handOver), tied ? "" : " [NOT tied]");
  }
  return 0;
}

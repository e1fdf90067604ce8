// Multi-file search over a generated site of HTML files, timed through the same routine the search
// window runs per file (read, decode, search), next to grep on the same files; then replace-all.
// TESSARO_BENCH_FOLDER=dir adds the same figures for every file of a real folder, next to
// `grep -ric WORD dir` and `rg -c -i WORD dir` where installed (TESSARO_BENCH_WORD, default
// "keyword"); medians of alternating runs.
#include "core/multisearch/MultiSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace tessaro;

namespace {

// The site holds at least 2400 × 22528 = 54,067,200 bytes, printed as about 54.1 MB, spread over
// 20 subfolders.
constexpr int kFiles = 2400;
constexpr qsizetype kBytesPerFile = 22 * 1024;
const char* const kTerm = "keyword";

// The pool holds the search term in three casings and as the start of "keywords", so grep -i -F
// counts lines with any of the four.
const char* const kWords[] = {"table",   "section", "the",     "editor",  "page",       "design",
                              "Stadt",   "Haus",    "garden",  "river",   "software",   "window",
                              "link",    "image",   "colour",  "Keyword", "style",      "paragraph",
                              "KEYWORD", "list",    "heading", "footer",  "navigation", "keywords"};

// Adds paragraphs of 12 random words, each wrapped in a link to a random page number, until the
// page reaches kBytesPerFile.
QByteArray MakePage(QRandomGenerator& random, int index) {
  QByteArray page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Page " +
                    QByteArray::number(index) + "</title>\r\n</head>\r\n<body>\r\n";
  // Indices 0, 3, 6 and so on.
  const bool german = index % 3 == 0; // some files carry non-ASCII text, read as UTF-8
  while (page.size() < kBytesPerFile) {
    page += "<p class=\"text\"><a href=\"page" + QByteArray::number(random.bounded(kFiles)) + ".htm\">";
    for (int w = 0; w < 12; ++w) {
      page += kWords[random.bounded(int(std::size(kWords)))];
      page += ' ';
    }
    if (german)
      page += "Gr\xC3\xBC\xC3\x9F"
              "e aus M\xC3\xBCnchen ";
    page += "</a></p>\r\n";
  }
  page += "</body>\r\n</html>\r\n";
  return page;
}

// Returns the total bytes written, or -1 as soon as a file cannot be opened; file i goes into
// subfolder i % 20, so page 45 lands in part5. One generator with a fixed seed draws the pages in
// order, so each run builds the same site.
qint64 GenerateSite(const QString& folder) {
  QRandomGenerator random(20240601);
  qint64 total = 0;
  for (int i = 0; i < kFiles; ++i) {
    const QString sub = folder + QStringLiteral("/part%1").arg(i % 20);
    QDir().mkpath(sub);
    QFile f(sub + QStringLiteral("/page%1.htm").arg(i));
    if (!f.open(QIODevice::WriteOnly)) return -1;
    const QByteArray page = MakePage(random, i);
    f.write(page);
    total += page.size();
  }
  return total;
}

// Sorting gives the same file order whatever order the directory listing returns.
QStringList ListFiles(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    files.append(it.next());
  files.sort();
  return files;
}

struct RunFigure {
  double ms = 0;
  qint64 matches = 0;
  int filesWithMatches = 0;
};

// Stops at the first file that fails and still reports the time and counts gathered up to then.
RunFigure RunAll(const QStringList& files, const MultiSearchOptions& options) {
  RunFigure figure;
  QElapsedTimer timer;
  timer.start();
  for (const QString& path : files) {
    const FileProcessResult r = ProcessFile(path, options);
    if (!r.ok()) {
      std::fprintf(stderr, "failed: %s\n", qPrintable(path));
      break;
    }
    figure.matches += r.matches;
    if (r.matches > 0) ++figure.filesWithMatches;
  }
  figure.ms = timer.nsecsElapsed() / 1e6;
  return figure;
}

// grep -c counts matching lines per file, not matches, so this total can be below the match count.
// Output lines are "path:count"; taking the last colon keeps colons inside paths from breaking the
// parse, and the empty line after the final newline has no colon and is skipped.
double RunGrep(const QString& folder, qint64* linesWithMatches) {
  QElapsedTimer timer;
  timer.start();
  QProcess grep;
  grep.start(QStringLiteral("grep"), {"-r", "-i", "-c", "-F", QString::fromLatin1(kTerm), folder});
  // Waits with no timeout; the figure includes starting the process.
  grep.waitForFinished(-1);
  const double ms = timer.nsecsElapsed() / 1e6;
  *linesWithMatches = 0;
  for (const QByteArray& line : grep.readAllStandardOutput().split('\n'))
    if (const qsizetype colon = line.lastIndexOf(':'); colon > 0)
      *linesWithMatches += line.mid(colon + 1).toLongLong();
  return ms;
}

double RunPeer(const QString& program, const QStringList& arguments) {
  QElapsedTimer timer;
  timer.start();
  QProcess peer;
  peer.start(program, arguments);
  peer.waitForFinished(-1);
  return timer.nsecsElapsed() / 1e6;
}

// Takes a copy so sorting leaves the caller's list alone; for an even count it picks the upper
// middle, e.g. {3, 1, 2, 4} sorts to 1 2 3 4 and gives 3; an empty list gives 0.
double Median(QList<double> v) {
  std::sort(v.begin(), v.end());
  return v.isEmpty() ? 0 : v[v.size() / 2];
}

void CompareOnFolder(const QString& folder, const QString& word) {
  const QStringList files = ListFiles(folder);
  MultiSearchOptions search;
  search.searchText = word;
  search.all = true;
  search.searchOnly = true;
  const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
  const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
  QList<double> ours, grepMs, rgMs;
  // The counts printed come from the last round.
  RunFigure figure = RunAll(files, search); // warms the file cache
  for (int round = 0; round < 7; ++round) {
    figure = RunAll(files, search);
    ours.append(figure.ms);
    // Rounds alternate our search, grep and rg, so a change in machine load hits all three alike;
    // a tool not found on the path is skipped and its figures are not printed.
    if (!grep.isEmpty()) grepMs.append(RunPeer(grep, {"-ric", word, folder}));
    if (!rg.isEmpty()) rgMs.append(RunPeer(rg, {"-c", "-i", word, folder}));
  }
  std::printf("%s: %lld files, search for '%s': %.1f ms (%lld matches in %d files)", qPrintable(folder),
              static_cast<long long>(files.size()), qPrintable(word), Median(ours),
              static_cast<long long>(figure.matches), figure.filesWithMatches);
  if (!grep.isEmpty())
    std::printf("; grep -ric %.1f ms, ratio %.2f", Median(grepMs), Median(ours) / Median(grepMs));
  if (!rg.isEmpty()) std::printf("; rg -c -i %.1f ms, ratio %.2f", Median(rgMs), Median(ours) / Median(rgMs));
  std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const qint64 bytes = GenerateSite(dir.path());
  const QStringList files = ListFiles(dir.path());
  std::printf("site: %lld files, %.1f MB (grep locale LC_ALL=%s LANG=%s)\n",
              static_cast<long long>(files.size()), bytes / 1e6, qgetenv("LC_ALL").constData(),
              qgetenv("LANG").constData());

  MultiSearchOptions search;
  search.searchText = QString::fromLatin1(kTerm);
  search.all = true;
  search.searchOnly = true;

  // Warm the file cache for both sides, then take the best of a few rounds.
  qint64 grepLines = 0;
  // The warm-up results are discarded.
  RunAll(files, search);
  RunGrep(dir.path(), &grepLines);
  RunFigure best;
  double grepBest = 1e30;
  for (int round = 0; round < 5; ++round) {
    const RunFigure f = RunAll(files, search);
    // best.ms starts at 0, so round 0 must be taken unconditionally before the fastest round can
    // be kept.
    if (round == 0 || f.ms < best.ms) best = f;
    grepBest = std::min(grepBest, RunGrep(dir.path(), &grepLines));
  }
  std::printf("search only, case-insensitive, all: %.1f ms (%lld matches in %d files)\n", best.ms,
              static_cast<long long>(best.matches), best.filesWithMatches);
  std::printf("grep -r -i -c -F:                   %.1f ms (%lld matching lines)\n", grepBest,
              static_cast<long long>(grepLines));
  std::printf("ratio search/grep: %.2f (target <= 2)\n", best.ms / grepBest);

  // Same options with searchOnly off and a replacement set; it runs once, after the timed
  // searches, because it rewrites the generated files.
  MultiSearchOptions replace = search;
  replace.searchOnly = false;
  replace.replacement = QStringLiteral("Schlagwort");
  const RunFigure replaced = RunAll(files, replace);
  std::printf("replace all: %.1f ms (%lld replacements in %d files written)\n", replaced.ms,
              static_cast<long long>(replaced.matches), replaced.filesWithMatches);
  // The real-folder comparison runs only when the variable names a folder.
  if (const QString folder = qEnvironmentVariable("TESSARO_BENCH_FOLDER"); !folder.isEmpty()) {
    const QString word = qEnvironmentVariable("TESSARO_BENCH_WORD", QStringLiteral("keyword"));
    CompareOnFolder(folder, word);
  }
  return 0;
}

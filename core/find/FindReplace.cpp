/*
 * Converts between the 1-based match positions of FindTextPos and the 0-based Selection of the
 * editor. The dialog searches store the search options in FindState, and FindFromDialog also
 * stores the search text and the next position. FindNextInSource later reads them back and
 * advances them. ReplaceAllInSource and GoToLineTarget keep no state.
 */
#include "core/find/FindReplace.h"

#include "core/markup/MarkupScan.h"
#include "core/texttools/Blank.h"

#include <QStringMatcher>
#include <algorithm>

namespace tessaro {

namespace {

// A 1-based match at p becomes a 0-based start of p-1. For example, "abc" found at 5 selects {4,
// 3}.
Selection MatchSelection(int pos, const QString& findText) {
  return {pos - 1, int(findText.size())};
}

// The find and replace dialogs put the selection start to 1 after a miss; the next search then
// starts at the top because nothing is selected.
Selection AfterMiss(const QString& text) {
  // An empty text gives {0, 0}.
  return {std::min(1, int(text.size())), 0};
}

} // namespace

// With a 0-based start, start+length is the 1-based position of the last selected character. For
// example, {4, 3} covers positions 5 to 7, so the search starts at 8.
int FindStartAfterSelection(Selection current) {
  if (current.length > 0) return current.start + current.length + 1;
  return 1;
}

FindOutcome FindFromDialog(const QString& text, const QString& findText, bool matchCase, bool wholeWord,
                           Selection current, FindState& state) {
  state.findMatchCase = matchCase;
  state.findWholeWord = wholeWord;
  state.lastFindText = findText;
  const int start = FindStartAfterSelection(current);
  const int p = FindTextPos(text, findText, start, int(text.size()), wholeWord, matchCase);
  FindOutcome o;
  if (p <= 0) {
    o.showNotFound = true;
    o.select = AfterMiss(text);
    return o;
  }
  // FindNextInSource adds one more, so F3 resumes at p+2.
  state.findNextPos = p + 1;
  o.focusEditor = true;
  o.select = MatchSelection(p, findText);
  return o;
}

FindOutcome FindNextInSource(const QString& text, FindState& state) {
  FindOutcome o;
  if (TrimBlanks(state.lastFindText).isEmpty() || text.isEmpty()) return o;
  const int length = int(text.size());
  // A stored position outside 0 to length-1 makes the search start again at 1.
  const int start = (state.findNextPos >= 0 && state.findNextPos < length) ? state.findNextPos + 1 : 1;
  const int p =
      FindTextPos(text, state.lastFindText, start, length, state.findWholeWord, state.findMatchCase);
  if (p <= 0) {
    state.findNextPos = 1;
    o.showNotFound = true;
    return o;
  }
  o.focusEditor = true;
  o.select = MatchSelection(p, state.lastFindText);
  // For example, "ab" found at 3 ends at 4, so findNextPos becomes 6 and the next F3 starts at 7.
  state.findNextPos = p + int(state.lastFindText.size()) + 1;
  return o;
}

FindOutcome FindForReplace(const QString& text, const QString& findText, bool matchCase, Selection current,
                           FindState& state) {
  state.findMatchCase = matchCase;
  // Sets only the options; lastFindText and findNextPos, which F3 uses, stay as the find dialog
  // left them.
  state.findWholeWord = false;
  const int start = FindStartAfterSelection(current);
  const int p = FindTextPos(text, findText, start, int(text.size()), false, matchCase);
  FindOutcome o;
  if (p <= 0) {
    o.showNotFound = true;
    o.select = AfterMiss(text);
    return o;
  }
  o.select = MatchSelection(p, findText);
  return o;
}

ReplaceAllResult ReplaceAllInSource(const QString& text, const QString& findText, const QString& replaceText,
                                    bool matchCase) {
  ReplaceAllResult r;
  if (findText.isEmpty()) {
    r.text = text;
    return r;
  }
  const QStringMatcher matcher(findText, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
  QString out;
  qsizetype copied = 0;
  // Each search resumes after the end of the previous match, so matches never overlap: "aaa" with
  // "aa" gives one replacement.
  for (qsizetype i = matcher.indexIn(text, 0); i >= 0; i = matcher.indexIn(text, i + findText.size())) {
    if (r.count == 0) out.reserve(text.size());
    out.append(QStringView(text).sliced(copied, i - copied));
    out.append(replaceText);
    copied = i + findText.size();
    ++r.count;
  }
  // Without a match, the original text comes back unchanged and no copy was built.
  if (r.count == 0) {
    r.text = text;
    return r;
  }
  out.append(QStringView(text).sliced(copied));
  r.text = out;
  return r;
}

std::optional<int> GoToLineTarget(const QString& answer, int lineCount) {
  bool ok = false;
  const int n = TrimBlanks(answer).toInt(&ok, 10);
  if (!ok) return std::nullopt;
  const int last = std::max(lineCount, 1);
  return std::clamp(n, 1, last);
}

} // namespace tessaro

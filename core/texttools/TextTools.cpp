#include "core/texttools/TextTools.h"

#include "core/texttools/AsciiText.h"
#include "core/texttools/Blank.h"

#include <QStringList>
#include <QStringView>
#include <algorithm>

namespace tessaro {

// --- selections --------------------------------------------------------------------------------

Selection ClampSelection(const QString& text, Selection sel) {
  const int n = int(text.size());
  int start = std::clamp(sel.start, 0, n);
  int length = std::clamp(sel.length, 0, n - start);
  return {start, length};
}

QString SelectionEdit::appliedTo(const QString& text) const {
  if (!changed) return text;
  QString r = text;
  r.replace(replaced.start, replaced.length, replacement);
  return r;
}

namespace {

SelectionEdit ReplaceClamped(Selection sel, const QString& replacement) {
  SelectionEdit e;
  e.changed = true;
  e.replaced = sel;
  e.replacement = replacement;
  e.after = {sel.start + int(replacement.size()), 0};
  return e;
}

QStringView SelectedText(const QString& text, Selection sel) {
  return QStringView(text).sliced(sel.start, sel.length);
}

bool IsLineBreak(char16_t c) {
  return c == u'\r' || c == u'\n';
}

} // namespace

// --- line breaks -------------------------------------------------------------------------------

QString CopyOrPutHead(const QString& text, bool put, QString& headBlock) {
  const qsizetype b = ascii::IndexOfNoCase(text, u"<head");
  const qsizetype e = ascii::IndexOfNoCase(text, u"</head>");
  if (b < 0 || e < 0) return {};
  const qsizetype end = e + 7; // 0-based, one past the "</head>"
  const qsizetype length = std::max<qsizetype>(0, end - b);
  if (!put) return text.mid(b, length);
  if (headBlock.isEmpty()) return {};
  QString r = text;
  r.replace(b, length, headBlock);
  headBlock.clear();
  return r;
}

QString RemoveLineBreaks(const QString& text) {
  // Written into a buffer of the input's size: the result is never longer.
  QString r(text.size(), Qt::Uninitialized);
  QChar* out = r.data();
  qsizetype blanks = 0; // line breaks are gone before the blanks are merged, so they join runs
  auto flushBlanks = [&] {
    // Six rounds of pair-merging leave ceil(n / 64) blanks of a run of n.
    for (qsizetype k = (blanks + 63) / 64; k > 0; --k)
      *out++ = u' ';
    blanks = 0;
  };
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (IsLineBreak(u)) continue;
    if (u == u' ') {
      ++blanks;
      continue;
    }
    if (blanks) flushBlanks();
    *out++ = c;
  }
  if (blanks) flushBlanks();
  r.truncate(out - r.constData());
  return r;
}

QString BreakAfterTags(const QString& text, const QString& eol) {
  QString r = text;
  return r.replace(u'>', QStringLiteral(">") + eol);
}

namespace {

// Puts the head set aside back into text; keeps text when there is nowhere to put it.
QString PutHeadBack(const QString& text, QString headBlock) {
  if (TrimBlanks(headBlock).isEmpty()) return text;
  QString put = CopyOrPutHead(text, true, headBlock);
  return put.isEmpty() ? text : put;
}

} // namespace

NoLineFeedResult NoLineFeed(const QString& text, ScriptProtection& state, const QString& eol) {
  NoLineFeedResult r;
  QString current = text;
  // Protecting afresh clears the saved list; scripts saved earlier through the menu would be lost
  // with their markers left behind, so they come back first.
  if (state.scriptsProtected || !state.savedScripts.isEmpty())
    current = RestoreScripts(current, state, eol).text;

  QString headBlock;
  headBlock = CopyOrPutHead(current, false, headBlock);
  ProtectResult p = ProtectScripts(current, state);
  r.showScriptCount = p.bodyFound;
  r.scriptCount = p.count;
  current = RemoveLineBreaks(p.text);
  current = PutHeadBack(current, headBlock);
  r.text = RestoreScripts(current, state, eol).text;
  return r;
}

QString InsertLineFeeds(const QString& text, const QString& eol) {
  QString headBlock;
  headBlock = CopyOrPutHead(text, false, headBlock);
  return PutHeadBack(BreakAfterTags(text, eol), headBlock);
}

// --- hyphenation -------------------------------------------------------------------------------

namespace {

bool IsLowerAsciiLetter(char16_t c) {
  return c >= u'a' && c <= u'z';
}

bool WindowHasException(QStringView ten, QStringView twentyFive) {
  return ten.contains(u"-to-") || ten.contains(u"-of-") || ten.contains(u"Know-how") ||
         ten.contains(u"the-art") || twentyFive.contains(u"www.");
}

// The text at a 1-based window start, clipped to the text; a start before the text begins at its
// first character and keeps the full count.
QStringView Window(QStringView text, qsizetype start1, qsizetype count) {
  const qsizetype from = std::max<qsizetype>(start1, 1) - 1;
  if (from >= text.size()) return {};
  return text.sliced(from, std::min(count, text.size() - from));
}

// Position of the next occurrence of one character, for queries that only move forward.
class ForwardFinder {
public:
  ForwardFinder(QStringView text, char16_t c) : text_(text), c_(c) {}
  qsizetype from(qsizetype pos) {
    if (pos <= cached_ || exhausted_) return exhausted_ ? -1 : cached_;
    cached_ = text_.indexOf(QChar(c_), pos);
    if (cached_ < 0) exhausted_ = true;
    return cached_;
  }

private:
  QStringView text_;
  char16_t c_;
  qsizetype cached_ = -1;
  bool exhausted_ = false;
};

bool OpensBefore(qsizetype close, qsizetype nextOpen) {
  return close >= 0 && nextOpen >= 0 && close < nextOpen;
}

} // namespace

bool IsInTagOrBraces(const QString& text, int pos) {
  const qsizetype from = std::max(pos, 1) - 1;
  return OpensBefore(text.indexOf(u'>', from), text.indexOf(u'<', from)) ||
         OpensBefore(text.indexOf(u'}', from), text.indexOf(u'{', from));
}

bool IsHyphenException(const QString& text, int pos) {
  return WindowHasException(Window(text, pos - 4, 10), Window(text, pos - 15, 25));
}

bool RemoveHyphenAt(QString& text, int pos) {
  if (pos < 1 || pos >= text.size() || text[pos - 1] != u'-') return false;
  if (IsInTagOrBraces(text, pos + 1)) return false;
  if (!IsLowerAsciiLetter(text[pos].unicode())) return false;
  if (IsInTagOrBraces(text, pos)) return false;
  if (IsHyphenException(text, pos)) return false;
  text.remove(pos - 1, 1);
  return true;
}

HyphenationResult RemoveHyphenation(const QString& text) {
  HyphenationResult r;
  const QStringView t(text);
  const qsizetype n = t.size();
  qsizetype start = ascii::IndexOfNoCase(t, u"<body");
  if (start < 0) start = 0;

  ForwardFinder gt(t, u'>'), lt(t, u'<'), rb(t, u'}'), lb(t, u'{');
  auto inTagOrBraces = [&](qsizetype i) {
    return OpensBefore(gt.from(i), lt.from(i)) || OpensBefore(rb.from(i), lb.from(i));
  };

  // The text as the one-by-one deletion sees it at hyphen p is `out` (everything before the last
  // kept stretch, with hyphens already deleted) + t[copied..]. Only the exception windows look
  // back, so only they need the deleted-so-far view.
  QString out;
  out.reserve(n);
  qsizetype copied = 0;
  auto currentWindow = [&](qsizetype p, qsizetype before, qsizetype count) {
    const qsizetype currentIndex = out.size() + (p - copied); // 0-based index of the hyphen now
    const qsizetype back = std::min(before, currentIndex);
    const qsizetype forward = count - back;
    QString w;
    w.reserve(count);
    const qsizetype fromPending = std::min(back, p - copied);
    const qsizetype fromOut = back - fromPending;
    w.append(QStringView(out).last(fromOut));
    w.append(t.sliced(p - fromPending, fromPending));
    w.append(t.sliced(p, std::min(forward, n - p)));
    return w;
  };

  for (qsizetype p = t.indexOf(u'-', start); p >= 0; p = t.indexOf(u'-', p + 1)) {
    if (p + 1 >= n || !IsLowerAsciiLetter(t[p + 1].unicode())) continue;
    if (inTagOrBraces(p) || inTagOrBraces(p + 1)) continue;
    if (WindowHasException(currentWindow(p, 4, 10), currentWindow(p, 15, 25))) continue;
    out.append(t.sliced(copied, p - copied));
    copied = p + 1;
    ++r.hyphenCount;
  }
  if (r.hyphenCount == 0) {
    r.text = text;
    return r;
  }
  out.append(t.sliced(copied));
  r.text = out;
  return r;
}

// --- letter case, entities, comments ----------------------------------------------------------

QString AsciiToLower(const QString& s) {
  return ascii::ToLower(s);
}
QString AsciiToUpper(const QString& s) {
  return ascii::ToUpper(s);
}

SelectionEdit UppertoLower(const QString& text, Selection sel) {
  sel = ClampSelection(text, sel);
  if (sel.length == 0) return {};
  return ReplaceClamped(sel, ascii::ToLower(SelectedText(text, sel)));
}

SelectionEdit LowertoUpper(const QString& text, Selection sel) {
  sel = ClampSelection(text, sel);
  if (sel.length == 0) return {};
  return ReplaceClamped(sel, ascii::ToUpper(SelectedText(text, sel)));
}

namespace {

// Trims what the editor's trim removes: blanks and control characters at both ends.
QStringView TrimControls(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= u' ')
    ++b;
  while (e > b && s[e - 1].unicode() <= u' ')
    --e;
  return s.sliced(b, e - b);
}

QString JsQuoted(QStringView line) {
  QString r;
  r.reserve(line.size() + 2);
  r.append(u'\'');
  for (QChar c : line) {
    if (c == u'\\' || c == u'\'') r.append(u'\\');
    r.append(c);
  }
  r.append(u'\'');
  return r;
}

} // namespace

QString MakeJsStringVariable(const QString& selected, const QString& eol) {
  const QStringView t = TrimControls(selected);
  if (t.isEmpty()) return {};
  QList<QStringView> lines;
  qsizetype lineStart = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (!IsLineBreak(c)) continue;
    lines.append(t.sliced(lineStart, i - lineStart));
    if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') ++i;
    lineStart = i + 1;
  }
  lines.append(t.sliced(lineStart));
  QString r;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    r.append(JsQuoted(lines[i]));
    r.append(i + 1 < lines.size() ? u'+' : u';');
    r.append(eol);
  }
  return r;
}

SelectionEdit MakeStringVariable(const QString& text, Selection sel, const QString& eol) {
  sel = ClampSelection(text, sel);
  const QString js = MakeJsStringVariable(SelectedText(text, sel).toString(), eol);
  if (js.isEmpty()) return {};
  return ReplaceClamped(sel, js);
}

QString ReplaceUmlauts(const QString& text, int* replaced) {
  // Each replacement is plain ASCII, so replacing all ten in one pass equals replacing them one
  // after another in the listed order.
  auto entity = [](char16_t c) -> const char* {
    switch (c) {
    case u'€':
      return "&euro;";
    case u'©':
      return "&copy;";
    case u'®':
      return "&reg;";
    case u'Ä':
      return "&Auml;";
    case u'Ü':
      return "&Uuml;";
    case u'Ö':
      return "&Ouml;";
    case u'ä':
      return "&auml;";
    case u'ü':
      return "&uuml;";
    case u'ö':
      return "&ouml;";
    case u'ß':
      return "&szlig;";
    default:
      return nullptr;
    }
  };
  QString r;
  r.reserve(text.size() + text.size() / 16);
  int count = 0;
  for (QChar c : text) {
    if (const char* e = entity(c.unicode())) {
      r.append(QLatin1StringView(e));
      ++count;
    } else {
      r.append(c);
    }
  }
  if (replaced) *replaced = count;
  return count ? r : text;
}

SelectionEdit MakeEntities(const QString& text, Selection sel) {
  sel = ClampSelection(text, sel);
  if (sel.length == 0) {
    SelectionEdit e;
    e.messageRow = kSelectCharacterMessageRow;
    return e;
  }
  char32_t code = text[sel.start].unicode();
  // A lone half of a surrogate pair is no character; the reference must name the whole one.
  if (QChar::isHighSurrogate(code) && sel.start + 1 < text.size() && text[sel.start + 1].isLowSurrogate())
    code = QChar::surrogateToUcs4(text[sel.start], text[sel.start + 1]);
  return ReplaceClamped(sel, QStringLiteral("&#%1;").arg(uint(code)));
}

SelectionEdit Comment(const QString& text, Selection sel) {
  sel = ClampSelection(text, sel);
  return ReplaceClamped(sel, QStringLiteral("<!-- ") + SelectedText(text, sel).toString() +
                                 QStringLiteral(" -->"));
}

SelectionEdit ReplaceSelection(const QString& text, Selection sel, const QString& replacement) {
  sel = ClampSelection(text, sel);
  if (sel.length == 0) return {};
  return ReplaceClamped(sel, replacement);
}

} // namespace tessaro

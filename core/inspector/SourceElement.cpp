#include "core/inspector/SourceElement.h"

#include "core/formatting/TextScan.h"
#include "core/markup/MarkupScan.h"

#include <algorithm>

namespace tessaro {

SourceElementResult SelectSourceElement(const QString& text, int caret, const QString& startText,
                                        const QString& endTag) {
  SourceElementResult r;
  const QStringView t(text);
  const qsizetype c = std::clamp<qsizetype>(caret, 0, t.size());
  const QString start = ascii::ToLower(startText);
  const QString end = ascii::ToLower(endTag);
  const qsizetype len = start.size();
  if (len == 0 || end.isEmpty()) return r;
  // End tags are only counted where they lie wholly before the caret.
  const QString endPrefix = end.left(len + 1);
  const QStringView before = t.first(c);

  int depth = 0;
  qsizetype begin = -1;
  // True when the start tag of the element is at index i.
  auto visit = [&](qsizetype i) {
    if (scan::MatchesAt(before, i, endPrefix)) ++depth;
    if (!scan::MatchesAt(t, i, start)) return false;
    if (depth <= 0) return true;
    --depth;
    return false;
  };
  // The character right behind the caret first, then backwards from len + 1 characters before it;
  // only a "<" can start either tag, so the walk jumps from one to the next.
  if (c < t.size() && visit(c)) {
    begin = c;
  } else {
    for (qsizetype i = c - len - 1; i >= 0; --i) {
      i = t.lastIndexOf(u'<', i);
      if (i < 0) break;
      if (visit(i)) {
        begin = i;
        break;
      }
    }
  }
  if (begin < 0) return r;
  if (begin == 0) {
    r.messageRow = kPlaceCursorInTableMessageRow;
    return r;
  }

  // The element's own end tag is the first one outside every table nested in it.
  qsizetype stop = -1;
  int tables = 0;
  for (qsizetype at = t.indexOf(u'<', begin + len); at >= 0; at = t.indexOf(u'<', at + 1)) {
    if (tables == 0 && scan::MatchesAt(t, at, end)) {
      stop = at + end.size();
      break;
    }
    if (scan::MatchesAt(t, at, u"<table")) {
      ++tables;
    } else if (scan::MatchesAt(t, at, u"</table")) {
      if (tables == 0) break; // the surrounding table ends first: this element has no end tag
      --tables;
    }
  }
  if (stop < 0) return r;

  r.found = true;
  r.selection = {int(begin), int(stop - begin)};
  r.cellSelected = start == QLatin1String("<td");
  r.rowOrTableSelected = start == QLatin1String("<tr") || start == QLatin1String("<table");
  return r;
}

ElementTags RememberElementTags(const QString& elementOuterHtml,
                                const std::optional<QString>& parentOuterHtml) {
  ElementTags tags;
  tags.elementStartTag = ExtractFirstTag(elementOuterHtml);
  if (parentOuterHtml)
    tags.parentStartTag = ExtractFirstTag(*parentOuterHtml);
  else
    tags.parentStartTag = QStringLiteral("Not available");
  return tags;
}

} // namespace tessaro

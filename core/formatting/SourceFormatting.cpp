#include "core/formatting/SourceFormatting.h"

#include "core/formatting/TextScan.h"
#include "core/markup/MarkupScan.h"

#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <vector>

namespace tessaro {

namespace {

using scan::Replace;
using scan::Selected;

bool IsNameChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' ||
         u == u':' || u == u'_';
}

// Tags that close nothing: removing formatting must look past them to the element they sit in.
bool IsVoidName(const QString& lowerName) {
  static const QStringList names = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                    "input", "link", "meta", "param", "source", "track", "wbr"};
  return names.contains(lowerName);
}

struct TagInfo {
  bool isEnd = false;
  bool closesNothing = false; // comments, declarations, void and self-closed tags, stray "<"
  QString name;               // lower case
};

// The first ">" at or after a position, asked for positions in falling order (the search for the
// enclosing element walks back from the caret): every stretch of text is read once, so markup with
// many "<" and no ">" (200 KB of "<br") costs one pass instead of one pass per "<".
class NextGreaterThan {
public:
  explicit NextGreaterThan(QStringView text) : text_(text), readFrom_(text.size()) {}

  qsizetype from(qsizetype at) {
    if (at > readFrom_) return text_.indexOf(u'>', at); // not asked in falling order
    for (qsizetype i = readFrom_ - 1; i >= at; --i)
      if (text_[i] == u'>') found_ = i;
    readFrom_ = at;
    return found_;
  }

private:
  QStringView text_;
  qsizetype readFrom_; // found_ is the first ">" at or after this position
  qsizetype found_ = -1;
};

TagInfo ReadTag(QStringView text, qsizetype lt, NextGreaterThan& nextGt) {
  TagInfo tag;
  qsizetype i = lt + 1;
  if (i < text.size() && (text[i] == u'!' || text[i] == u'?')) {
    tag.closesNothing = true;
    return tag;
  }
  if (i < text.size() && text[i] == u'/') {
    tag.isEnd = true;
    ++i;
  }
  const qsizetype nameStart = i;
  while (i < text.size() && IsNameChar(text[i]))
    ++i;
  tag.name = ascii::ToLower(text.sliced(nameStart, i - nameStart));
  if (tag.name.isEmpty()) {
    tag.closesNothing = true;
    return tag;
  }
  if (!tag.isEnd) {
    if (IsVoidName(tag.name)) {
      tag.closesNothing = true;
    } else {
      const qsizetype gt = nextGt.from(i);
      if (gt > 0 && text[gt - 1] == u'/') tag.closesNothing = true;
    }
  }
  return tag;
}

// "<name" or "</name" at `at`, with the name ending there (so "<b" does not match "<br").
bool TagNameAt(QStringView text, qsizetype at, bool endTag, const QString& lowerName) {
  if (text[at] != u'<') return false;
  qsizetype i = at + 1;
  if (endTag) {
    if (i >= text.size() || text[i] != u'/') return false;
    ++i;
  }
  if (!scan::MatchesAt(text, i, lowerName)) return false;
  i += lowerName.size();
  return i >= text.size() || !IsNameChar(text[i]);
}

// Index of the "<" of the end tag that closes the start tag at `lt`; -1 if none.
qsizetype MatchingEndTag(QStringView text, qsizetype lt, const QString& name) {
  int depth = 1;
  for (qsizetype at = text.indexOf(u'<', lt + 1); at >= 0; at = text.indexOf(u'<', at + 1)) {
    if (TagNameAt(text, at, true, name)) {
      if (--depth == 0) return at;
    } else if (TagNameAt(text, at, false, name)) {
      ++depth;
    }
  }
  return -1;
}

// Index of the "<" of the start tag that the end tag at `lt` closes; -1 if none.
qsizetype MatchingStartTag(QStringView text, qsizetype lt, const QString& name) {
  int depth = 1;
  for (qsizetype at = lt - 1; at >= 0; --at) {
    at = text.lastIndexOf(u'<', at);
    if (at < 0) break;
    if (TagNameAt(text, at, false, name)) {
      if (--depth == 0) return at;
    } else if (TagNameAt(text, at, true, name)) {
      ++depth;
    }
  }
  return -1;
}

// Deletes tags from a text pass after pass, each pass giving what a left-to-right search and
// delete over the whole text would give. Every pattern starts with its only "<", so occurrences
// can only start at the text's "<" characters: their positions are kept (and shifted as text goes),
// and a pass looks at those alone instead of searching the whole text again.
class TagEraser {
public:
  explicit TagEraser(QString text) : s_(std::move(text)) {
    for (qsizetype at = s_.indexOf(u'<'); at >= 0; at = s_.indexOf(u'<', at + 1))
      lts_.push_back(at);
  }

  bool contains(QStringView lowerPrefix) const {
    for (qsizetype at : lts_)
      if (scan::MatchesAt(s_, at, lowerPrefix)) return true;
    return false;
  }

  // Every occurrence of the pattern (which holds no "<" after its first character).
  void removeAll(QStringView lowerPattern) {
    eraseWhere(
        [&](qsizetype at) { return scan::MatchesAt(s_, at, lowerPattern) ? at + lowerPattern.size() : -1; });
  }

  // StripStartTags: every tag starting with the prefix, through its ">"; a prefix without a ">"
  // behind it ends the work there.
  void stripStartTags(QStringView lowerPrefix) {
    bool stopped = false;
    eraseWhere([&](qsizetype at) -> qsizetype {
      if (stopped || !scan::MatchesAt(s_, at, lowerPrefix)) return -1;
      const qsizetype gt = s_.indexOf(u'>', at);
      if (gt < 0) {
        stopped = true;
        return -1;
      }
      return gt + 1;
    });
  }

  QString take() { return std::move(s_); }

private:
  // `endOf(at)` tells, for a "<" at `at`, where a stretch to delete ends (-1: keep it). Deleted
  // stretches never overlap; "<" inside one are dropped from the positions.
  template <class EndOf> void eraseWhere(EndOf endOf) {
    QChar* d = s_.data();
    qsizetype write = 0; // end of the kept text
    qsizetype read = 0;  // start of the text not yet copied
    std::size_t kept = 0;
    for (qsizetype at : lts_) {
      if (at < read) continue; // inside a deleted stretch
      const qsizetype end = endOf(at);
      if (end < 0) {
        lts_[kept++] = at - (read - write);
        continue;
      }
      std::copy(d + read, d + at, d + write);
      write += at - read;
      read = end;
    }
    std::copy(d + read, d + s_.size(), d + write);
    write += s_.size() - read;
    s_.truncate(write);
    lts_.resize(kept);
  }

  QString s_;
  std::vector<qsizetype> lts_;
};

// The remove-formatting deletions, in their order.
QString RemoveFormattingTags(QString text) {
  TagEraser s(std::move(text));
  static const char16_t* const inlineTags[] = {
      u"<b>",   u"</b>",   u"<i>",   u"</i>",   u"<u>",      u"</u>",      u"<strike>", u"</strike>",
      u"<sub>", u"</sub>", u"<sup>", u"</sup>", u"<strong>", u"</strong>", u"<em>",     u"</em>"};
  for (const char16_t* tag : inlineTags)
    s.removeAll(QStringView(tag));
  static const struct {
    const char16_t* prefix;
    const char16_t* end;
  } blocks[] = {
      {u"<font", u"</font>"}, {u"<p style=", u"</p>"}, {u"<p class=", u"</p>"}, {u"<span", u"</span>"}};
  for (const auto& b : blocks) {
    if (!s.contains(QStringView(b.prefix))) continue;
    s.stripStartTags(QStringView(b.prefix));
    s.removeAll(QStringView(b.end));
  }
  return s.take();
}

} // namespace

// --- plain wrapping -------------------------------------------------------------------------

TagPair WrapTags(WrapCommand command) {
  switch (command) {
  case WrapCommand::Bold:
    return {"<b>", "</b>"};
  case WrapCommand::Italic:
    return {"<i>", "</i>"};
  case WrapCommand::Underline:
    return {"<u>", "</u>"};
  case WrapCommand::Strike:
    return {"<strike>", "</strike>"};
  case WrapCommand::Superscript:
    return {"<sup>", "</sup>"};
  case WrapCommand::Subscript:
    return {"<sub>", "</sub>"};
  case WrapCommand::Code:
    return {"<code>", "</code>"};
  }
  return {};
}

TagPair AlignTags(int tag) {
  switch (tag) {
  case 0:
    return {R"(<p align="left">)", "</p>"};
  case 1:
    return {R"(<p align="right">)", "</p>"};
  case 2:
    return {R"(<p align="justify">)", "</p>"};
  default:
    return {R"(<p align="center">)", "</p>"};
  }
}

TagPair IndentTags() {
  return {R"(<p style="text-align:left; margin-left:50px">)", "</p>"};
}

SelectionEdit WrapSelection(const QString& text, Selection sel, const QString& start, const QString& end) {
  return Replace(text, sel, scan::Concat({start, Selected(text, sel), end}));
}

SelectionEdit WrapInBlock(const QString& text, Selection sel, const QString& startTag,
                          const QString& endTag) {
  if (scan::IsBlank(startTag)) return {};
  return WrapSelection(text, sel, startTag, endTag);
}

// --- lists and outdent ------------------------------------------------------------------------

SelectionEdit MakeSourceList(const QString& text, Selection sel, bool ordered, const QString& eol) {
  const QString start = ordered ? QStringLiteral(R"(<ol type="1">)") : QStringLiteral(R"(<ul type="disc">)");
  const QString end = ordered ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
  const QStringView s = Selected(text, sel);
  if (s.isEmpty()) return Replace(text, sel, start + eol + QStringLiteral("<li></li>") + eol + end);

  const QString itemBreak = QStringLiteral("</li>") + eol + QStringLiteral("<li>");
  QString items;
  items.reserve(s.size() + start.size() + end.size() + 64);
  items += start + eol + QStringLiteral("<li>");
  qsizetype from = 0;
  for (qsizetype at = scan::IndexOfNoCase(s, eol, 0); at >= 0 && !eol.isEmpty();
       at = scan::IndexOfNoCase(s, eol, from)) {
    items += s.sliced(from, at - from);
    items += itemBreak;
    from = at + eol.size();
  }
  items += s.sliced(from);
  items += QStringLiteral(" </li>") + eol + end;
  // Items made from empty lines go, and so does the empty last item a final line break leaves.
  scan::RemoveAllNoCaseIn(items, QString(QStringLiteral("<li> </li>") + eol));
  scan::RemoveAllNoCaseIn(items, QString(QStringLiteral("<li></li>") + eol));
  // Repeating "two blanks become one" until none is left shrinks every run of blanks to one.
  QChar* d = items.data();
  qsizetype n = 0;
  for (qsizetype i = 0; i < items.size(); ++i)
    if (!(d[i] == u' ' && i > 0 && d[i - 1] == u' ')) d[n++] = d[i];
  items.truncate(n);
  return Replace(text, sel, items);
}

SelectionEdit OutdentSource(const QString& text, Selection sel) {
  const QString collapsed = CollapseWhitespace(Selected(text, sel));
  const QStringView flat = scan::Trimmed(collapsed);
  qsizetype at = scan::IndexOfNoCase(flat, u"<p style");
  if (at < 0) at = scan::IndexOfNoCase(flat, u"<blockquote");
  if (at < 0) return {};
  const QStringView prefix = flat.first(at);
  const QStringView rest = flat.sliced(at);
  // The first tag of the rest is where it starts; its end tag is searched behind it.
  const qsizetype gt = rest.indexOf(u'>');
  QStringView endTag;
  if (gt >= 0 && scan::StartsWithNoCase(rest, u"<p style="))
    endTag = u"</p>";
  else if (gt >= 0 && scan::StartsWithNoCase(rest, u"<blockquo"))
    endTag = u"</blockquote>";
  if (endTag.isEmpty()) return Replace(text, sel, scan::Concat({prefix, rest}));
  const QStringView body = rest.sliced(gt + 1);
  const qsizetype close = scan::IndexOfNoCase(body, endTag, 0);
  if (close < 0) return Replace(text, sel, scan::Concat({prefix, body}));
  return Replace(text, sel, scan::Concat({prefix, body.first(close), body.sliced(close + endTag.size())}));
}

// --- remove formatting ------------------------------------------------------------------------

std::optional<Selection> SelectEnclosingElement(const QString& text, int caret) {
  const QStringView t(text);
  caret = std::clamp(caret, 0, int(t.size()));
  NextGreaterThan nextGt(t);
  for (qsizetype lt = caret > 0 ? t.lastIndexOf(u'<', caret - 1) : -1; lt >= 0;
       lt = lt > 0 ? t.lastIndexOf(u'<', lt - 1) : -1) {
    const TagInfo tag = ReadTag(t, lt, nextGt);
    if (tag.closesNothing) continue;
    qsizetype from = lt;
    qsizetype endLt = lt;
    if (tag.isEnd) {
      from = MatchingStartTag(t, lt, tag.name);
    } else {
      endLt = MatchingEndTag(t, lt, tag.name);
    }
    if (from < 0 || endLt < 0) return std::nullopt;
    const qsizetype gt = t.indexOf(u'>', endLt);
    if (gt < 0) return std::nullopt;
    return Selection{int(from), int(gt + 1 - from)};
  }
  return std::nullopt;
}

int CountTextOccurrences(const QString& pattern, const QString& text) {
  const QString p = ascii::ToLower(pattern);
  int count = 0;
  qsizetype from = 0; // 0-based; the next search starts one after each find's first character
  for (;;) {
    const qsizetype at = scan::IndexOfNoCase(text, p, from);
    if (at < 0) break;
    ++count;
    from = at + 1;
    if (from + 1 >= text.size()) break;
  }
  return count;
}

QString StripStartTags(const QString& text, const QString& prefix) {
  const QString p = ascii::ToLower(prefix);
  qsizetype at = scan::IndexOfNoCase(text, p, 0);
  if (at < 0) return text;
  QString out;
  out.reserve(text.size());
  qsizetype from = 0;
  while (at >= 0) {
    const qsizetype gt = text.indexOf(u'>', at);
    if (gt < 0) break;
    out.append(QStringView(text).sliced(from, at - from));
    from = gt + 1;
    at = scan::IndexOfNoCase(text, p, from);
  }
  out.append(QStringView(text).sliced(from));
  return out;
}

RemoveFormattingResult RemoveSourceFormatting(const QString& text, Selection sel) {
  RemoveFormattingResult r;
  const int caret = ClampSelection(text, sel).start;
  r.scrollToChar = caret;
  const std::optional<Selection> element = SelectEnclosingElement(text, caret);
  if (!element) return r;
  r.elementFound = true;
  r.selected = *element;
  const QStringView s = QStringView(text).sliced(element->start, element->length);
  if (scan::IsBlank(s)) return r;
  r.edit = Replace(text, *element, RemoveFormattingTags(s.toString()));
  // The caret goes back where it was (the text in front of the element did not change).
  r.edit.after = {std::min(caret, int(text.size() - element->length + r.edit.replacement.size())), 0};
  return r;
}

// --- colour, style block, fonts ----------------------------------------------------------------

SelectionEdit InsertColorText(const QString& text, Selection sel, const QString& colorText) {
  return Replace(text, sel, colorText);
}

SelectionEdit PlaceStyleBlock(const QString& text, Selection sel, const QString& style, const QString& eol) {
  if (scan::IsBlank(style)) return {};
  const qsizetype head = scan::IndexOfNoCase(text, u"</head>");
  if (head >= 0) sel = {int(head), 7};
  return Replace(text, sel, scan::Concat({eol, style, eol, Selected(text, sel)}));
}

QString PlainFontFamily(const QString& listed) {
  QStringView name = scan::Trimmed(listed);
  if (name.endsWith(u']')) {
    const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
    if (open > 0) name = scan::Trimmed(name.first(open));
  }
  return name.toString();
}

namespace {

bool IsIdentifierStart(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u >= 0x80;
}

bool IsIdentifierChar(QChar c) {
  return IsIdentifierStart(c) || (c.unicode() >= u'0' && c.unicode() <= u'9') || c == u'-';
}

// One CSS identifier: a letter, "_" or non-ASCII character first (after an optional "-"), then
// those, digits and hyphens.
bool IsCssIdentifier(QStringView s) {
  qsizetype i = 0;
  if (i < s.size() && s[i] == u'-') ++i;
  if (i >= s.size() || !IsIdentifierStart(s[i])) return false;
  for (++i; i < s.size(); ++i)
    if (!IsIdentifierChar(s[i])) return false;
  return true;
}

} // namespace

QString CssFontFamily(const QString& family) {
  if (family.isEmpty() || IsCssIdentifier(family)) return family;
  QString quoted = QStringLiteral("'");
  for (const QChar c : family) {
    if (c == u'\\' || c == u'\'') quoted += u'\\';
    quoted += c;
  }
  return quoted + u'\'';
}

QString FontBoxesSpanTag(const QString& family, const QString& size, const QString& colorText) {
  return QStringLiteral(R"(<span style="font-family:)") + CssFontFamily(family) +
         QStringLiteral(";font-size:") + size + QStringLiteral("px;color:") + colorText +
         QStringLiteral(R"(">)");
}

QString FontCommandStartTag(bool spanForm, const QString& family, const QString& size,
                            const QString& colorText, FontBoxProperties which) {
  QString tag;
  if (spanForm) {
    tag = QStringLiteral(R"(<span style=")");
    if (which.name) tag += QStringLiteral(" font-family: ") + CssFontFamily(family) + u';';
    if (which.size) tag += QStringLiteral(" font-size: ") + size + QStringLiteral("px;");
    if (which.color) tag += QStringLiteral(" color: ") + colorText;
    return tag + QStringLiteral(R"(">)");
  }
  tag = QStringLiteral("<font");
  if (which.name) tag += QStringLiteral(R"( face=")") + family + u'"';
  if (which.size) tag += QStringLiteral(R"( size=")") + size + u'"';
  if (which.color) tag += QStringLiteral(R"( color=")") + colorText + u'"';
  return tag + u'>';
}

QString FontCommandEndTag(bool spanForm) {
  return spanForm ? QStringLiteral("</span>") : QStringLiteral("</font>");
}

} // namespace tessaro

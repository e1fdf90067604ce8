/*
 * Cleans the markup of an HTML page in a fixed series of text passes and reports what it found.
 * Script, style, pre and textarea blocks are first swapped for numbered comment markers, whose
 * texts are kept in HiddenBlocks, so that no pass touches their content. Then attribute values are
 * quoted, tag and attribute names are lower-cased, fixed replacements run and a page skeleton is
 * added. Unbalanced tag pairs are neutralised and blanks are shortened, then empty pairs and links
 * are removed and neutralised tags are marked. The hidden blocks come back in reverse order. Each
 * pass reports progress, and a stop request ends the run with no result.
 */
#include "core/check/HtmlCheck.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

// Every pass below makes one sweep over the text: searches run on one ASCII-lower-cased copy of the
// pass's input (the copy has the same length, so offsets carry over), and the result is built by
// appending to a new string instead of editing in place.

namespace tessaro {

namespace {

// The line break used before restored blocks and around the skeleton tags that get added.
const QString CrLf = QStringLiteral("\r\n");

inline QChar lowerAscii(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : c;
}

// Only A to Z change: subtracting 'A' wraps every code unit below 'A' to a large unsigned value,
// so only 'A'..'Z' fall under 26. For example '@' wraps to 0xFFFF and 'a' gives 32, and both stay
// as they are. The length never changes, so offsets found in the copy hold for the original.
QString asciiLower(const QString& s) {
  QString r(s.size(), Qt::Uninitialized);
  const char16_t* from = reinterpret_cast<const char16_t*>(s.utf16());
  char16_t* to = reinterpret_cast<char16_t*>(r.data());
  for (qsizetype i = 0, n = s.size(); i < n; ++i) {
    const char16_t c = from[i];
    to[i] = char16_t(c - u'A') < 26u ? char16_t(c + 32) : c;
  }
  return r;
}

// Blank and every control character, code units 0 to 32.
inline bool isBlankOrControl(QChar c) {
  return c.unicode() <= 32;
}
inline bool isTagSpace(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Strips blanks and control characters from both ends without copying; an all-blank view gives an
// empty view.
QStringView trimmedView(QStringView v) {
  qsizetype a = 0, b = v.size();
  while (a < b && isBlankOrControl(v[a]))
    ++a;
  while (b > a && isBlankOrControl(v[b - 1]))
    --b;
  return v.mid(a, b - a);
}

// Replaces every occurrence, as replaceAll does, in a text and in its lower-cased copy at once; the
// replacement must be in lower case already.
void replaceAllKeepingLower(QString& s, QString& lower, const QString& lowerPattern,
                            const QString& replacement) {
  // With no hit, both strings stay as they are and nothing is copied.
  qsizetype hit = lower.indexOf(lowerPattern);
  if (hit < 0) return;
  QString out, outLower;
  out.reserve(s.size());
  outLower.reserve(s.size());
  qsizetype from = 0;
  while (hit >= 0) {
    out.append(QStringView(s).mid(from, hit - from));
    outLower.append(QStringView(lower).mid(from, hit - from));
    out.append(replacement);
    outLower.append(replacement);
    from = hit + lowerPattern.size();
    hit = lower.indexOf(lowerPattern, from);
  }
  out.append(QStringView(s).mid(from));
  outLower.append(QStringView(lower).mid(from));
  s.swap(out);
  lower.swap(outLower);
}

// Replaces every non-overlapping occurrence, left to right, in one sweep.
QString replaceAll(const QString& s, const QString& pattern, const QString& replacement,
                   bool ignoreCase = true) {
  // Case is ignored by searching a lower-cased copy; without ignoreCase, the text itself is
  // searched.
  const QString hay = ignoreCase ? asciiLower(s) : QString();
  const QString& h = ignoreCase ? hay : s;
  const QString pat = ignoreCase ? asciiLower(pattern) : pattern;
  qsizetype from = 0;
  qsizetype hit = h.indexOf(pat, 0);
  // Without a match, the input string is returned as it is.
  if (hit < 0) return s;
  QString out;
  out.reserve(s.size());
  while (hit >= 0) {
    out.append(QStringView(s).mid(from, hit - from));
    out.append(replacement);
    from = hit + pat.size();
    hit = h.indexOf(pat, from);
  }
  out.append(QStringView(s).mid(from));
  return out;
}

// Six passes of "two blanks become one" leave ceil(n / 64) blanks of a run of n.
QString halveBlankRuns(QStringView s) {
  QString out;
  out.reserve(s.size());
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n) {
    if (s[i] != u' ') {
      out.append(s[i++]);
      continue;
    }
    qsizetype j = i;
    while (j < n && s[j] == u' ')
      ++j;
    out.append(QString((j - i + 63) / 64, u' '));
    i = j;
  }
  return out;
}

// Returns the first "<!doctype" (any case) through its next '>' in its original case; the result
// is empty when there is none or it never closes.
QString extractDoctype(const QString& s) {
  const qsizetype a = asciiLower(s).indexOf(u"<!doctype");
  if (a < 0) return {};
  const qsizetype b = s.indexOf(u'>', a);
  return b < 0 ? QString() : s.mid(a, b - a + 1);
}

// Text with cheap insertions near a position that moves forward through it (a gap buffer).
class GapText {
public:
  // The text sits after a 1024-unit gap at the front, so the first insertions need no moves.
  explicit GapText(const QString& s) : buf_(s.size() + 1024, u'\0'), gapStart_(0), gapEnd_(1024) {
    std::memcpy(buf_.data() + gapEnd_, s.utf16(), sizeof(char16_t) * s.size());
  }
  // The logical length is the buffer less the gap.
  qsizetype size() const { return qsizetype(buf_.size() - (gapEnd_ - gapStart_)); }
  // Logical indices at or past the gap start are shifted over the gap.
  char16_t at(qsizetype i) const {
    return i < qsizetype(gapStart_) ? buf_[i] : buf_[i + (gapEnd_ - gapStart_)];
  }
  // A negative start counts as 0; the result is -1 when the character is absent.
  qsizetype find(char16_t c, qsizetype from) const {
    const qsizetype n = size();
    for (qsizetype i = std::max<qsizetype>(from, 0); i < n; ++i)
      if (at(i) == c) return i;
    return -1;
  }
  // pos is a logical index from 0 to size(). The gap is moved there first, so the copy below
  // writes into the gap.
  void insert(qsizetype pos, std::u16string_view text) {
    moveGap(size_t(pos));
    if (gapEnd_ - gapStart_ < text.size()) grow(text.size());
    std::copy(text.begin(), text.end(), buf_.begin() + gapStart_);
    gapStart_ += text.size();
  }
  QString toString() const {
    QString r;
    r.reserve(size());
    r.append(QStringView(buf_.data(), qsizetype(gapStart_)));
    r.append(QStringView(buf_.data() + gapEnd_, qsizetype(buf_.size() - gapEnd_)));
    return r;
  }

private:
  // Moving left shifts the units between pos and the gap to the gap's end; moving right shifts
  // units from after the gap to before it. Example: with gap [0, 1024), moving to 5 copies
  // buf[1024..1029) to buf[0..5), and the gap becomes [5, 1029).
  void moveGap(size_t pos) {
    if (pos < gapStart_) {
      const size_t count = gapStart_ - pos;
      std::memmove(buf_.data() + gapEnd_ - count, buf_.data() + pos, count * sizeof(char16_t));
      gapStart_ = pos;
      gapEnd_ -= count;
    } else if (pos > gapStart_) {
      const size_t count = pos - gapStart_;
      std::memmove(buf_.data() + gapStart_, buf_.data() + gapEnd_, count * sizeof(char16_t));
      gapStart_ += count;
      gapEnd_ += count;
    }
  }
  // Enlarges the buffer by at least need and at least its current size, so it at least doubles.
  // The text before the gap goes to the front and the text after it goes to the end.
  void grow(size_t need) {
    const size_t extra = std::max(need, buf_.size());
    std::u16string next(buf_.size() + extra, u'\0');
    std::copy(buf_.begin(), buf_.begin() + gapStart_, next.begin());
    const size_t tail = buf_.size() - gapEnd_;
    std::copy(buf_.begin() + gapEnd_, buf_.end(), next.end() - tail);
    gapEnd_ = next.size() - tail;
    buf_.swap(next);
  }

  // The text lies in buf_[0, gapStart_) and buf_[gapEnd_, end), and the gap between holds no text.
  std::u16string buf_;
  size_t gapStart_;
  size_t gapEnd_;
};

struct BlockTags {
  QString open, close, name;
};

// The open texts lack '>' so tags with attributes also match; every kind not named maps to
// textarea.
BlockTags blockTags(HiddenKind kind) {
  switch (kind) {
  case HiddenKind::Script:
    return {QStringLiteral("<script"), QStringLiteral("</script>"), QStringLiteral("script")};
  case HiddenKind::Style:
    return {QStringLiteral("<style"), QStringLiteral("</style>"), QStringLiteral("style")};
  case HiddenKind::Pre:
    return {QStringLiteral("<pre"), QStringLiteral("</pre>"), QStringLiteral("pre")};
  case HiddenKind::Textarea:
    break;
  }
  return {QStringLiteral("<textarea"), QStringLiteral("</textarea>"), QStringLiteral("textarea")};
}

// Hiding runs in this order and restoring in the reverse. A marker hidden inside a later block's
// text comes back with that block, and is then still found when its own kind is restored.
constexpr HiddenKind HideOrder[] = {HiddenKind::Script, HiddenKind::Style, HiddenKind::Pre,
                                    HiddenKind::Textarea};

// Lower-cases the tag name and the attribute names of one tag text ("<" ... ">"); values, quoted or
// not, and comments keep their own case.
QString lowerTagNames(QString t) {
  if (t.startsWith(u"<!--")) return t;
  const qsizetype n = t.size();
  qsizetype i = 1;
  while (i < n) {
    const QChar c = t[i];
    if (isTagSpace(c) || c == u'/' || c == u'>') {
      ++i;
      continue;
    }
    if (c == u'=') {
      ++i;
      while (i < n && isTagSpace(t[i]))
        ++i;
      if (i >= n) break;
      if (t[i] == u'"' || t[i] == u'\'') {
        const qsizetype close = t.indexOf(t[i], i + 1);
        i = close < 0 ? n - 1 : close + 1;
      } else {
        while (i < n && !isTagSpace(t[i]) && t[i] != u'>')
          ++i;
      }
      continue;
    }
    while (i < n && !isTagSpace(t[i]) && t[i] != u'=' && t[i] != u'>') {
      t[i] = lowerAscii(t[i]);
      ++i;
    }
  }
  return t;
}

// Looks only at the first four characters: "<br" or "<hr" anywhere in them, or exactly "<img" or
// "<inp".
bool isSelfClosingKind(const QString& lowerTag) {
  const QStringView head = QStringView(lowerTag).left(4);
  return head.contains(u"<br") || head.contains(u"<hr") || head == u"<img" || head == u"<inp";
}

} // namespace

// Maps each kind to its list; any kind not named falls to textarea.
QStringList& HiddenBlocks::of(HiddenKind kind) {
  switch (kind) {
  case HiddenKind::Script:
    return script;
  case HiddenKind::Style:
    return style;
  case HiddenKind::Pre:
    return pre;
  case HiddenKind::Textarea:
    break;
  }
  return textarea;
}

// Reuses the non-const lookup; the list is only returned as const.
const QStringList& HiddenBlocks::of(HiddenKind kind) const {
  return const_cast<HiddenBlocks*>(this)->of(kind);
}

// ---------------------------------------------------------------------------------------------
// Hidden blocks

QString HideBlocks(const QString& text, HiddenKind kind, QStringList& entries) {
  // Entries start empty so that entry i matches marker number i.
  entries.clear();
  const BlockTags tags = blockTags(kind);
  const QString lower = asciiLower(text);
  QString out;
  qsizetype copied = 0;
  qsizetype from = 0;
  for (;;) {
    // Searching resumes after the last hidden block, so blocks never nest.
    const qsizetype open = lower.indexOf(tags.open, from);
    if (open < 0) break;
    // The closing tag is searched only after the opening text.
    const qsizetype close = lower.indexOf(tags.close, open + tags.open.size());
    // An unclosed block stays in the text and gets no entry: an empty entry would make the
    // restore replace a comment of the page that happens to read like its marker.
    if (close < 0) break;
    // The new entry's index, size() - 1, is the number written into its marker.
    entries.append(QString());
    // The block starts at its own "<": taking the character before it too would weld that
    // character (often the ">" of a neighbouring tag or marker) into the hidden block.
    const qsizetype end = close + tags.close.size();
    // The block keeps its own case and runs through the closing tag.
    entries.last() = text.mid(open, end - open);
    if (out.isNull()) out.reserve(text.size());
    out.append(QStringView(text).mid(copied, open - copied));
    // Example: the first script block becomes <!--script0-->.
    out.append(QStringLiteral("<!--") + tags.name + QString::number(entries.size() - 1) +
               QStringLiteral("-->"));
    copied = end;
    from = end;
  }
  // When nothing was hidden, the text is returned unchanged.
  if (copied == 0) return text;
  out.append(QStringView(text).mid(copied));
  return out;
}

QString RestoreBlocks(const QString& text, HiddenKind kind, const QStringList& entries) {
  // Without entries, no marker of this kind can be restored.
  if (entries.isEmpty()) return text;
  const QString prefix = QStringLiteral("<!--") + blockTags(kind).name;
  QString out;
  qsizetype copied = 0;
  qsizetype hit = text.indexOf(prefix);
  while (hit >= 0) {
    qsizetype i = hit + prefix.size();
    qsizetype digitsEnd = i;
    // Reads the run of ASCII digits after the prefix.
    while (digitsEnd < text.size() && text[digitsEnd].unicode() >= u'0' && text[digitsEnd].unicode() <= u'9')
      ++digitsEnd;
    const QStringView digits = QStringView(text).mid(i, digitsEnd - i);
    bool ok = false;
    // More than nine digits are rejected, so the value fits an int.
    const int n = digits.isEmpty() || digits.size() > 9 ? -1 : digits.toInt(&ok);
    // Only the plain decimal form counts: "01" parses to 1 but differs from "1", so <!--pre01-->
    // stays in the text.
    const bool canonical = ok && digits == QString::number(n);
    // A marker is replaced only if its number has an entry and "-->" follows the digits.
    if (canonical && n < entries.size() && QStringView(text).mid(digitsEnd, 3) == u"-->") {
      out.append(QStringView(text).mid(copied, hit - copied));
      // Every restored block is preceded by a line break, so restoring adds CrLf before each
      // block.
      out.append(CrLf);
      out.append(entries[n]);
      copied = digitsEnd + 3;
      hit = text.indexOf(prefix, copied);
    } else {
      // Not a marker: the search continues one character further on.
      hit = text.indexOf(prefix, hit + 1);
    }
  }
  if (copied == 0) return text;
  out.append(QStringView(text).mid(copied));
  return out;
}

// Hides the four kinds in HideOrder, each kind's entries going to its own list.
QString HideAllBlocks(const QString& text, HiddenBlocks& blocks) {
  QString s = text;
  for (HiddenKind kind : HideOrder)
    s = HideBlocks(s, kind, blocks.of(kind));
  return s;
}

// Restores in reverse hiding order (see HideOrder).
QString RestoreAllBlocks(const QString& text, const HiddenBlocks& blocks) {
  QString s = text;
  for (auto it = std::rbegin(HideOrder); it != std::rend(HideOrder); ++it)
    s = RestoreBlocks(s, *it, blocks.of(*it));
  return s;
}

// ---------------------------------------------------------------------------------------------
// Cleanup passes

QString QuoteAttributeValues(const QString& text) {
  // Quoting starts at "<body" when there is one, so attributes before it keep their form.
  const qsizetype body = asciiLower(text).indexOf(u"<body");
  GapText t(text);
  qsizetype p = body < 0 ? 0 : body;
  // What the nearest "<" or ">" before the current "=" is; "=" positions only grow and every
  // insertion lies after the current "=", so this scan never goes back.
  qsizetype angleScanned = 0;
  // Holds the last '<' or '>' seen before the current '='; 0 until one is seen.
  char16_t lastAngle = 0;
  for (;;) {
    const qsizetype eq = t.find(u'=', p);
    // An '=' at the very end has no value to quote.
    if (eq < 0 || eq + 1 >= t.size()) break;
    for (; angleScanned < eq; ++angleScanned) {
      const char16_t c = t.at(angleScanned);
      if (c == u'<' || c == u'>') lastAngle = c;
    }
    if (lastAngle != u'<') {
      // An "=" in text is no attribute; quoting it would swallow what follows into a string.
      p = eq + 1;
      continue;
    }
    const char16_t next = t.at(eq + 1);
    if (next == u'"') {
      // Already double-quoted: the search resumes two past the closing quote. If there is no
      // closing quote, quoting stops here.
      const qsizetype closing = t.find(u'"', eq + 2);
      if (closing < 0) break;
      p = closing + 2;
      continue;
    }
    if (next == u'\'') {
      // Single-quoted values are already quoted; a double quote in front would make the quotes
      // part of the value.
      const qsizetype closing = t.find(u'\'', eq + 2);
      // Without a closing single quote, the search goes on right after the '='.
      p = closing < 0 ? eq + 1 : closing + 1;
      continue;
    }
    // The opening quote goes straight after the '='.
    t.insert(eq + 1, u"\"");
    qsizetype k = eq + 2;
    // At most 300 characters after the new quote are examined. If no blank, '>' or line break
    // comes within them or before the end, no closing quote is added.
    for (int examined = 0; examined < 300 && k < t.size(); ++examined, ++k) {
      const char16_t c = t.at(k);
      if (c == u'"') break;
      // Tabs and line breaks end a value like a blank: attributes written one per line must not
      // be swallowed into the value of the one before.
      if (c == u' ' || c == u'>' || c == u'\t' || c == u'\r' || c == u'\n') {
        // Example: <td width=50> becomes <td width="50" >, and the replacement table later turns "
        // >" into ">".
        t.insert(k, u"\" ");
        break;
      }
    }
    // p moves only two past the old search start. When that is still at or before this '=', the
    // next round finds the same '=' again, now followed by the inserted quote, and passes the
    // value through the quoted branch.
    p += 2;
  }
  return t.toString();
}

// Takes the text from the first '<' (or the start) through the first '>'. It is empty when there
// is no '>' or the '>' comes before the '<'. Example: "x <A HREF=Y> z" gives "<a href=Y>".
QString LowerTagKeepValues(const QString& rest) {
  const qsizetype lt = rest.indexOf(u'<');
  const qsizetype a = lt < 0 ? 0 : lt;
  const qsizetype b = rest.indexOf(u'>');
  if (b < 0 || b < a) return {};
  return lowerTagNames(rest.mid(a, b - a + 1));
}

// Every '<' through the next '>' is treated as a tag; the scan stops at a '<' with no '>' after
// it, leaving the rest as it is.
QString NormalizeTags(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 16);
  qsizetype pos = 0;
  for (;;) {
    const qsizetype c = text.indexOf(u'<', pos);
    if (c < 0) break;
    const qsizetype g = text.indexOf(u'>', c);
    if (g < 0) break;
    QString tag = lowerTagNames(text.mid(c, g - c + 1));
    // Example: <br> becomes <br />, and <IMG SRC=x> becomes <img src=x />.
    if (isSelfClosingKind(tag) && !tag.endsWith(u"/>")) tag.replace(tag.size() - 1, 1, QStringLiteral(" />"));
    out.append(QStringView(text).mid(pos, c - pos));
    out.append(tag);
    pos = g + 1;
  }
  out.append(QStringView(text).mid(pos));
  return out;
}

// Rows run in order, each over the whole text once and without case. Their replacements are lower
// case, as replaceAllKeepingLower requires. Because each row is a single non-overlapping sweep,
// "<<<" becomes "<<", not "<".
QString ApplyTagReplacements(const QString& text) {
  struct Row {
    const char16_t* from;
    const char16_t* to;
  };
  static constexpr Row rows[] = {
      {u"<br>", u"<br />"},
      {u" >", u">"},
      {u"<o:p>", u""},
      {u"<tr>&nbsp;</tr>", u""},
      {u"<strong></strong>", u""},
      {u"<strong>\r\n</strong>", u""},
      {u"<strong>&nbsp;</strong>", u"&nbsp;"},
      {u"<strong><br></strong>", u"<br />"},
      {u"<strong><br /></strong>", u"<br />"},
      {u"<strong><strong>", u"<strong>"},
      {u"<strong> <strong>", u"<strong>"},
      {u"<b></b>", u""},
      {u"<b>&nbsp;</b>", u"&nbsp;"},
      {u"<b><br /></b>", u"<br />"},
      {u"<b><br></b>", u"<br />"},
      {u"<b>\r\n</b>", u""},
      {u"<i></i>", u""},
      {u"<i>&nbsp;</i>", u"&nbsp;"},
      {u"<i><br></i>", u"<br />"},
      {u"<i><br /></i>", u"<br />"},
      {u"<i>\r\n</i>", u""},
      {u"<u></u>", u""},
      {u"<u>&nbsp;</u>", u"&nbsp;"},
      {u"<u><br /></u>", u"<br />"},
      {u"<u><br></u>", u"<br />"},
      {u"<u>\r\n</u>", u"<br />"},
      {u"<<", u"<"},
      {u">>", u">"},
      {u"< <", u"<"},
      {u"> >", u">"},
  };
  // Only this exact upper-case spelling is rewritten; the rows below match without case.
  QString s = replaceAll(text, QStringLiteral("&NBSP;"), QStringLiteral("&nbsp;"), false);
  QString lower = asciiLower(s);
  for (const Row& row : rows)
    replaceAllKeepingLower(s, lower, QString::fromUtf16(row.from), QString::fromUtf16(row.to));
  return s;
}

// Searches from index pos - 1 (0 for pos below 1); a and b are 1-based distances to the next '<'
// and '>', 0 when absent. The result is false when a '>' follows and either no '<' follows or a
// '<' comes before that '>'; otherwise it is true.
bool IsInsideTag(const QString& text, int pos) {
  const qsizetype from = std::max(pos, 1) - 1;
  const qsizetype lt = text.indexOf(u'<', from);
  const qsizetype gt = text.indexOf(u'>', from);
  const qsizetype a = lt < 0 ? 0 : lt - from + 1;
  const qsizetype b = gt < 0 ? 0 : gt - from + 1;
  return !(b > 0 && a < b);
}

QString JoinLineBreaksInTags(const QString& text) {
  const qsizetype n = text.size();
  std::vector<bool> join(size_t(n), false);
  bool any = false;
  qsizetype nextLt = -1, nextGt = -1;
  // The backward sweep keeps the nearest '<' and '>' at or after each index, giving every CR the
  // answer of IsInsideTag in one pass.
  for (qsizetype i = n - 1; i >= 0; --i) {
    const QChar c = text[i];
    if (c == u'<')
      nextLt = i;
    else if (c == u'>')
      nextGt = i;
    else if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
      // Same answer as IsInsideTag at this position: a missing "<" counts as position 0.
      const bool inside = nextGt < 0 || (nextLt >= 0 && nextGt < nextLt);
      join[size_t(i)] = inside;
      any = any || inside;
    }
  }
  if (!any) return text;
  QString out;
  out.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    // A CR LF inside a tag becomes one blank; skipping i drops the LF.
    if (join[size_t(i)]) {
      out.append(u' ');
      ++i;
    } else {
      out.append(text[i]);
    }
  }
  return out;
}

QString AddSkeleton(const QString& text) {
  // The lower-cased copy follows every edit; all inserted texts are lower case.
  QString s = text;
  QString lower = asciiLower(s);
  auto insert = [&](qsizetype at, const QString& piece) {
    s.insert(at, piece);
    lower.insert(at, asciiLower(piece));
  };
  // With no "<html", the doctype, if any, is moved to the front, followed by CrLf and "<html>"; an
  // empty doctype leaves only the line break and tag.
  if (lower.indexOf(u"<html") < 0) {
    const QString d = extractDoctype(s);
    if (!d.isEmpty()) {
      // The doctype is searched without case, the same way extractDoctype found it.
      const qsizetype at = lower.indexOf(asciiLower(d));
      if (at >= 0) {
        s.remove(at, d.size());
        lower.remove(at, d.size());
      }
    }
    insert(0, d + CrLf + QStringLiteral("<html>"));
  }
  if (lower.indexOf(u"</html>") < 0) insert(s.size(), QStringLiteral("</html>"));
  if (lower.indexOf(u"<head>") < 0) {
    // Only a bare "<html>" is matched here, so <head> is inserted right after that exact tag.
    const qsizetype at = lower.indexOf(u"<html>");
    if (at >= 0) insert(at + 6, CrLf + QStringLiteral("<head>"));
  }
  if (lower.indexOf(u"</head>") < 0) {
    const qsizetype at = lower.indexOf(u"<body");
    // "</head>" is added only where a "<body" exists, and goes just before it.
    if (at >= 0) insert(at, CrLf + QStringLiteral("</head>") + CrLf);
  }
  if (lower.indexOf(u"<body") < 0) {
    const qsizetype at = lower.indexOf(u"</head>");
    // "<body>" is added only after an existing or newly added "</head>".
    if (at >= 0) insert(at + 7, CrLf + QStringLiteral("<body>"));
  }
  if (lower.indexOf(u"</body>") < 0) {
    const qsizetype at = lower.indexOf(u"</html>");
    // "</body>" goes just before the first "</html>".
    if (at >= 0) insert(at, CrLf + QStringLiteral("</body>"));
  }
  return s;
}

namespace {

// Positions of non-overlapping matches, left to right; an empty pattern gives none.
QList<qsizetype> occurrences(const QString& lower, const QString& lowerPattern) {
  QList<qsizetype> found;
  if (lowerPattern.isEmpty()) return found;
  for (qsizetype at = lower.indexOf(lowerPattern); at >= 0;
       at = lower.indexOf(lowerPattern, at + lowerPattern.size()))
    found.append(at);
  return found;
}

// Neutralises the tag that starts at index at; positions elsewhere do not move.
void neutralizeAt(QString& s, qsizetype at, const QString& tag) {
  if (tag.contains(u"</")) {
    for (qsizetype i = 0; i < tag.size(); ++i)
      s[at + i] = u' ';
  } else if (tag.size() >= 2) {
    s[at + 1] = u'!';
  }
}

} // namespace

// The search starts at max(pos - 1, 1) - 1: pos 10 searches from index 8, and any pos up to 2 from
// 0. The first match, without case, is neutralised; without one, the text is returned unchanged.
QString NeutralizeTag(const QString& text, int pos, const QString& tag) {
  if (tag.isEmpty()) return text;
  const qsizetype from = std::max(pos - 1, 1) - 1;
  const qsizetype at = asciiLower(text).indexOf(asciiLower(tag), from);
  if (at < 0) return text;
  QString s = text;
  neutralizeAt(s, at, tag);
  return s;
}

QString CheckTagBalance(const QString& text, const QString& openTag, const QString& closeTag,
                        QList<BalanceLine>* lines) {
  const QString lower = asciiLower(text);
  const QList<qsizetype> opens = occurrences(lower, asciiLower(openTag));
  const QList<qsizetype> closes = occurrences(lower, asciiLower(closeTag));
  // Equal counts end the pass with no change and no report line, whatever the order of the tags.
  if (opens.size() == closes.size()) return text;
  // Each opening tag, last to first, takes the earliest free closing tag after it: a sweep from the
  // end with a stack of free closing tags whose top is always the nearest one.
  std::vector<bool> openMatched(size_t(opens.size()), false);
  std::vector<bool> closeTaken(size_t(closes.size()), false);
  std::vector<qsizetype> freeCloses;
  qsizetype ci = closes.size() - 1;
  // Example: opens at 0 and 10 and one close at 20. Open 10 takes close 20, open 0 finds no free
  // close and is neutralised, and the lines read one missing closing tag and a missing count of 1.
  for (qsizetype oi = opens.size() - 1; oi >= 0; --oi) {
    while (ci >= 0 && closes[ci] > opens[oi])
      freeCloses.push_back(ci--);
    if (!freeCloses.empty()) {
      closeTaken[size_t(freeCloses.back())] = true;
      freeCloses.pop_back();
      openMatched[size_t(oi)] = true;
    }
  }
  // neutralizeAt keeps the length, so the positions found in the lower copy stay valid for every
  // edit below.
  QString s = text;
  QList<BalanceLine> added;
  for (qsizetype oi = 0; oi < opens.size(); ++oi) {
    if (openMatched[size_t(oi)]) continue;
    neutralizeAt(s, opens[oi], openTag);
    added.append({BalanceLine::Kind::MissingClosingTag, openTag, 0});
  }
  if (opens.size() > closes.size())
    added.append({BalanceLine::Kind::MissingCount, closeTag, int(opens.size() - closes.size())});
  if (opens.size() < closes.size()) {
    int redundant = 0;
    for (qsizetype i = 0; i < closes.size(); ++i) {
      if (closeTaken[size_t(i)]) continue;
      neutralizeAt(s, closes[i], closeTag);
      ++redundant;
    }
    added.append({BalanceLine::Kind::RedundantClosing, closeTag, redundant});
  }
  // Report lines are appended only after the whole pass.
  if (lines) lines->append(added);
  return s;
}

// Each '<' through the next '>' has its blank runs shortened; text outside tags is copied as it
// is.
QString ShortenBlanksInTags(const QString& text) {
  QString out;
  out.reserve(text.size());
  qsizetype copied = 0;
  qsizetype from = 0;
  for (;;) {
    const qsizetype a = text.indexOf(u'<', from);
    if (a < 0) break;
    const qsizetype b = text.indexOf(u'>', a);
    if (b < 0) break;
    const QString shortened = halveBlankRuns(QStringView(text).mid(a, b - a + 1));
    out.append(QStringView(text).mid(copied, a - copied));
    out.append(shortened);
    copied = b + 1;
    // The scan goes on from where the tag's ">" stood before it shrank, so it passes over as
    // many characters after the tag as the tag lost, less one.
    from = b + ((b - a + 1) - shortened.size());
  }
  out.append(QStringView(text).mid(copied));
  return out;
}

// Shortens blank runs in the whole text, content included.
QString HalveBlanks(const QString& text) {
  return halveBlankRuns(text);
}

namespace {

// The passes of one run, counted so that the run can say how far it is between two of them.
class Passes {
public:
  Passes(const ProgressCallback& callback, qint64 total) : reporter_(callback, total) {}
  // Reports one more pass done; false when the run is to stop.
  bool next() { return reporter_.report(++done_); }

private:
  ProgressReporter reporter_;
  // Passes done so far in this run; next() reports this count to the reporter.
  qint64 done_ = 0;
};

// "<strong>" and "<b>" include '>', so "<br" and "<body" are not counted as "<b"; the other open
// texts are prefixes that allow attributes.
constexpr std::pair<const char16_t*, const char16_t*> BalancePairs[] = {
    {u"<div", u"</div>"}, {u"<span", u"</span>"}, {u"<table", u"</table>"},    {u"<tr", u"</tr>"},
    {u"<td", u"</td>"},   {u"<font", u"</font>"}, {u"<strong>", u"</strong>"}, {u"<b>", u"</b>"},
};
constexpr int HiddenKindCount = int(std::size(HideOrder));
// Quoting, tags, replacements, line breaks and skeleton; one per balance pair; blanks in tags,
// blanks, "> <" and the doctype.
constexpr int CleanupPassCount = 5 + int(std::size(BalancePairs)) + 4;
constexpr const char16_t* EmptyPairTags[][2] = {{u"<font", u"</font>"},
                                                {u"<blockquote", u"</blockquote>"},
                                                {u"<span", u"</span>"},
                                                {u"<strike", u"</strike>"}};
// The forms neutralizeAt leaves for unmatched "<div", "<span", "<table", "<td" and "<tr".
constexpr const char16_t* NeutralizedMarkers[] = {u"<!iv", u"<!pan", u"<!able", u"<!d", u"<!r"};
// Hiding, cleanup, empty pairs and empty links, marks, restoring.
constexpr int CheckPassCount = HiddenKindCount + CleanupPassCount + int(std::size(EmptyPairTags)) + 1 +
                               int(std::size(NeutralizedMarkers)) + HiddenKindCount;

// Each pass is followed by a progress step, and a stop yields nullopt before the report is
// touched. Quoting runs before tag normalisation so that the normalisation sees quoted values. The
// replacement rows then remove the " >" that quoting leaves behind.
std::optional<QString> cleanupHidden(const QString& text, const QString& doctype, HtmlCheckReport* report,
                                     Passes& passes) {
  QString s = QuoteAttributeValues(text);
  if (!passes.next()) return std::nullopt;
  s = NormalizeTags(s);
  if (!passes.next()) return std::nullopt;
  s = ApplyTagReplacements(s);
  if (!passes.next()) return std::nullopt;
  s = JoinLineBreaksInTags(s);
  if (!passes.next()) return std::nullopt;
  s = AddSkeleton(s);
  if (!passes.next()) return std::nullopt;
  QList<BalanceLine> lines;
  for (const auto& [open, close] : BalancePairs) {
    s = CheckTagBalance(s, QString::fromUtf16(open), QString::fromUtf16(close), &lines);
    if (!passes.next()) return std::nullopt;
  }
  s = ShortenBlanksInTags(s);
  if (!passes.next()) return std::nullopt;
  s = HalveBlanks(s);
  if (!passes.next()) return std::nullopt;
  s = replaceAll(s, QStringLiteral("> <"), QStringLiteral("><"));
  if (!passes.next()) return std::nullopt;
  // Earlier passes lower-case and reformat the doctype; its original text, found again without
  // case, is written back in place.
  if (!doctype.isEmpty()) {
    const qsizetype at = asciiLower(s).indexOf(asciiLower(doctype));
    if (at >= 0) s.replace(at, doctype.size(), doctype);
  }
  if (!passes.next()) return std::nullopt;
  // Balance lines reach the report only when all cleanup passes ran.
  if (report) report->balanceLines.append(lines);
  return s;
}

} // namespace

QString CleanupHiddenMarkup(const QString& text, const QString& doctype, HtmlCheckReport* report) {
  // Counts against the cleanup passes alone, with an empty progress callback.
  Passes passes({}, CleanupPassCount);
  return *cleanupHidden(text, doctype, report, passes);
}

QString CleanupMarkup(const QString& text, HtmlCheckReport* report) {
  // The doctype is read before hiding, from the original text.
  const QString doctype = extractDoctype(text);
  HiddenBlocks blocks;
  const QString hidden = HideAllBlocks(text, blocks);
  return RestoreAllBlocks(CleanupHiddenMarkup(hidden, doctype, report), blocks);
}

// ---------------------------------------------------------------------------------------------
// Passes of the command after the cleanup

QString RemoveEmptyPairs(const QString& text, const QString& openTag, const QString& closeTag,
                         int* removedCount) {
  const QString lower = asciiLower(text);
  const QString open = asciiLower(openTag);
  const QString close = asciiLower(closeTag);
  // An empty tag text would match everywhere, so the text stays unchanged.
  if (open.isEmpty() || close.isEmpty()) return text;
  QString out;
  qsizetype copied = 0;
  qsizetype from = 2; // the search starts at the third character
  int removed = 0;
  for (;;) {
    // The start is clamped to the text length for short texts.
    const qsizetype b = lower.indexOf(open, std::min(from, lower.size()));
    if (b < 0) break;
    const qsizetype g = lower.indexOf(u'>', b);
    if (g < 0) break;
    const qsizetype c = lower.indexOf(close, g + 1);
    if (c < 0) break;
    // The content between the open tag's '>' and the closing tag, without blanks and control
    // characters at either end.
    const QStringView x = trimmedView(QStringView(text).mid(g + 1, c - g - 1));
    if (x.isEmpty() || x == u"&nbsp" || x == u"&nbsp;") {
      out.append(QStringView(text).mid(copied, b - copied));
      // The pair is replaced by its trimmed content: "<font color=red> &nbsp; </font>" becomes
      // "&nbsp;".
      out.append(x);
      copied = c + close.size();
      ++removed;
      // The next search starts two characters after the pair's start in the changed text.
      from = copied + std::max<qsizetype>(0, 2 - x.size());
    } else {
      // A pair with content is kept, and the search resumes two past its start.
      from = b + 2;
    }
  }
  // The count is added to, so one counter can gather several passes.
  if (removedCount) *removedCount += removed;
  if (removed == 0) return text;
  out.append(QStringView(text).mid(copied));
  return out;
}

QString RemoveEmptyLinks(const QString& text, int* removedCount) {
  const QString lower = asciiLower(text);
  QString out;
  qsizetype copied = 0;
  qsizetype from = 0;
  int removed = 0;
  for (;;) {
    const qsizetype c = lower.indexOf(u"<a href", std::min(from, lower.size()));
    if (c < 0) break;
    const qsizetype g = lower.indexOf(u'>', c);
    if (g < 0) break;
    const qsizetype e = lower.indexOf(u"</a>", g);
    if (e < 0) break;
    const QStringView between = QStringView(text).mid(g + 1, e - g - 1);
    // A link whose content is only blanks or control characters is dropped whole, content
    // included.
    const bool empty = std::all_of(between.begin(), between.end(), isBlankOrControl);
    if (empty) {
      out.append(QStringView(text).mid(copied, c - copied));
      copied = e + 4;
      ++removed;
      // The search resumes three characters past the removed link.
      from = copied + 3;
    } else {
      from = c + 3;
    }
  }
  if (removedCount) *removedCount += removed;
  if (removed == 0) return text;
  out.append(QStringView(text).mid(copied));
  return out;
}

QString MarkNeutralizedTags(const QString& text, const QString& marker) {
  // The result is trimmed even when no marker is found.
  const QString t = trimmedView(text).toString();
  const QString lower = asciiLower(t);
  const QString lowerMarker = asciiLower(marker);
  const qsizetype start = lower.indexOf(u"<body");
  // Markers before "<body" are left as they are.
  if (start < 0 || lowerMarker.size() < 2) return t;
  QString restoration;
  // The first two characters of a marker are rewritten into the two that restore the tag: "<!iv"
  // takes "<d" (making "<div"), "<!pan" takes "<s", and every other marker takes "<t", as in
  // "<!able" to "<table" or "<!r" to "<tr".
  if (lowerMarker == u"<!iv")
    restoration = QStringLiteral("<d");
  else if (lowerMarker == u"<!pan")
    restoration = QStringLiteral("<s");
  else
    restoration = QStringLiteral("<t");

  struct Edit {
    qsizetype pos;
    bool isMarker; // otherwise: the ">" after a marker gets the check mark
  };
  std::vector<Edit> edits;
  for (qsizetype m = lower.indexOf(lowerMarker, start); m >= 0;
       m = lower.indexOf(lowerMarker, m + lowerMarker.size())) {
    edits.push_back({m, true});
    const qsizetype g = lower.indexOf(u'>', m + lowerMarker.size());
    if (g >= 0) edits.push_back({g, false});
  }
  if (edits.empty()) return t;
  // A '>' found after one marker can lie beyond a later marker, so the edits are put in text order
  // before the copy.
  std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.pos < b.pos; });
  const QString checkMark = QStringLiteral("<!CheckThis>");
  QString out;
  out.reserve(t.size() + qsizetype(edits.size()) * checkMark.size());
  qsizetype copied = 0;
  for (const Edit& e : edits) {
    if (e.isMarker) {
      out.append(QStringView(t).mid(copied, e.pos - copied));
      out.append(restoration);
      // The "<!" is replaced by the two restoring characters, and the rest of the marker is copied
      // on.
      copied = e.pos + 2;
    } else {
      // Several restored tags may share the same ">"; each adds its own mark.
      out.append(QStringView(t).mid(copied, e.pos + 1 - copied));
      // Example: "<!iv class=x>" becomes "<div class=x><!CheckThis>".
      out.append(checkMark);
      copied = e.pos + 1;
    }
  }
  out.append(QStringView(t).mid(copied));
  return out;
}

// ---------------------------------------------------------------------------------------------
// The command

HtmlCheckResult RunHtmlCheck(const QString& text) {
  // Runs with an empty progress callback and takes the result directly.
  return *RunHtmlCheck(text, {});
}

std::optional<HtmlCheckResult> RunHtmlCheck(const QString& text, const ProgressCallback& progress) {
  // Progress counts against all passes of the command, CheckPassCount.
  Passes passes(progress, CheckPassCount);
  HtmlCheckResult result;
  const QString doctype = extractDoctype(text);
  HiddenBlocks blocks;
  QString s = text;
  for (HiddenKind kind : HideOrder) {
    s = HideBlocks(s, kind, blocks.of(kind));
    if (!passes.next()) return std::nullopt;
  }
  std::optional<QString> cleaned = cleanupHidden(s, doctype, &result.report, passes);
  if (!cleaned) return std::nullopt;
  s = std::move(*cleaned);
  // One counter collects the removed empty pairs and links of every pass below.
  int removed = 0;
  for (const auto& [open, close] : EmptyPairTags) {
    s = RemoveEmptyPairs(s, QString::fromUtf16(open), QString::fromUtf16(close), &removed);
    if (!passes.next()) return std::nullopt;
  }
  s = RemoveEmptyLinks(s, &removed);
  if (!passes.next()) return std::nullopt;
  for (const char16_t* marker : NeutralizedMarkers) {
    s = MarkNeutralizedTags(s, QString::fromUtf16(marker));
    if (!passes.next()) return std::nullopt;
  }
  result.report.removedEmptyTags = removed;
  // Blocks come back in reverse hiding order, after all edits, so their content is never changed.
  for (auto it = std::rbegin(HideOrder); it != std::rend(HideOrder); ++it) {
    s = RestoreBlocks(s, *it, blocks.of(*it));
    if (!passes.next()) return std::nullopt;
  }
  result.text = std::move(s);
  return result;
}

// Each line starts on a new line, and its text is built from rows 12, 13, 14, 16 and 17 of rowText
// around the tag and count. Example: a missing count of 2 for "</div>" gives "2</div> " followed
// by row 14.
QString FormatBalanceLines(const QList<BalanceLine>& lines, const std::function<QString(int row)>& rowText) {
  QString out;
  for (const BalanceLine& line : lines) {
    out += CrLf;
    switch (line.kind) {
    case BalanceLine::Kind::MissingClosingTag:
      out += rowText(13) + u' ' + line.tag + u' ' + rowText(12);
      break;
    case BalanceLine::Kind::MissingCount:
      out += QString::number(line.count) + line.tag + u' ' + rowText(14);
      break;
    case BalanceLine::Kind::RedundantClosing:
      out += QString::number(line.count) + rowText(16) + line.tag + rowText(17);
      break;
    }
  }
  return out;
}

QString FormatHtmlCheckReport(const HtmlCheckReport& report, const std::function<QString(int row)>& rowText,
                              int languageFlag) {
  // Row 32 heads the report, followed by the balance lines.
  QString out = rowText(32) + CrLf + FormatBalanceLines(report.balanceLines, rowText);
  // The count of removed tags is added only when it is above 0. languageFlag 0 picks the first of
  // the two fixed suffixes, and any other value picks the second.
  if (report.removedEmptyTags > 0)
    out += CrLf + QString::number(report.removedEmptyTags) +
           (languageFlag == 0 ? QStringLiteral(" leere Tags entfernt.")
                              : QStringLiteral(" blank tags removed."));
  return out;
}

} // namespace tessaro

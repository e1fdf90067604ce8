/*
 * Maps a design-view selection back onto the source text and builds the source text that the
 * design view returns. LocateSelectionInSource first estimates a start from the selected element's
 * share of all elements. It then searches the whitespace-collapsed source from there, not before
 * "<body" when one exists. The hit is scaled back to the uncollapsed text by proportion and
 * refined with the selection's inner text or a short hint.
 */
#include "core/design/DesignSync.h"

#include "core/markup/MarkupScan.h"

#include <cmath>

namespace tessaro {

namespace {

// Round half to even, as the positions were always rounded.
int RoundEven(double value) {
  // std::nearbyint follows the current rounding mode, which is round-half-to-even by default: 2.5
  // gives 2, 3.5 gives 4.
  return int(std::nearbyint(value));
}

QString AsciiLower(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return out;
}

} // namespace

std::optional<SourceSelection> LocateSelectionInSource(const QString& S, const DesignSelection& sel) {
  if (sel.text.isEmpty() && sel.html.trimmed().isEmpty() && sel.controlHtml.isEmpty()) return std::nullopt;
  const QString collapsed = CollapseWhitespace(S);
  const double A = collapsed.size();
  const double B = S.size();
  const QString N = AsciiLower(collapsed);

  QString key, hint, inner;
  int start = 1;
  int len = 0;
  int selLen = 0;
  if (!sel.controlHtml.trimmed().isEmpty()) {
    if (sel.elementCount >= 2) {
      const float percent = float(double(sel.sourceIndex) / sel.elementCount * 100.0);
      // Example: index 5 of 20 elements is 25 %, so in 1000 collapsed characters start = 1000 /
      // 100 × 24 = 240.
      start = RoundEven(A / 100.0 * (RoundEven(percent) - 1.0));
    }
    len = int(sel.controlHtml.size());
    key = CollapseWhitespace(sel.controlHtml);
    hint = key.trimmed();
  } else {
    selLen = int(!sel.text.trimmed().isEmpty() ? sel.text.size() : sel.html.size());
    // The key is the larger of the selection's HTML and its parent's HTML, cut to 80 characters,
    // while len keeps the full collapsed length.
    const QString parent = sel.parentHtml.size() < sel.html.size() ? sel.html : sel.parentHtml;
    inner = StripTrailingTags(StripLeadingTags(CollapseWhitespace(sel.html)));
    key = CollapseWhitespace(parent);
    len = int(key.size());
    if (len > 80) key = key.left(80);
    hint = sel.text.left(10);
    if (sel.elementCount >= 2) {
      const float percent = float(double(sel.sourceIndex) / sel.elementCount * 100.0);
      // Starts 0.2 percent of the text before the estimate, and here the percent itself is not
      // rounded.
      start = RoundEven(A / 100.0 * (double(percent) - 0.2));
    }
  }
  if (start <= 0) start = 1;
  const int bodyPos = int(N.indexOf(QStringLiteral("<body"))) + 1;
  const int f = FindNoCase(key, N, qMax(start, bodyPos));
  int g = 0;
  if (f > 0) {
    // f is a position in the collapsed text; h maps it by the share f / A onto the uncollapsed
    // length B, and the key is then searched again from character h.
    const int h = RoundEven(B / 100.0 * double(float(f / A * 100.0)));
    const QString rest = CollapseWhitespace(S.mid(qMax(0, h - 1)));
    // rest starts at character h: its first character is h, not h + 1.
    g = h + FindNoCase(key, rest, 1) - 1;
    if (g <= 0) {
      g = h;
      len = int(inner.size());
    }
  } else {
    g = bodyPos;
    len = int(inner.size());
  }
  if (len == 0) len = int(key.size());
  // If the inner text is found from g, it wins over the hint and the selection gets the selected
  // characters' own length.
  if (!inner.isEmpty() && inner != key) {
    const int p = FindNoCase(inner, S, g);
    if (p > 0) return SourceSelection{p, p - 1, selLen};
  }
  if (!hint.isEmpty()) {
    const int p = FindNoCase(hint, S, g);
    if (p > 0) g = p;
  }
  return SourceSelection{g, qMax(0, g - 1), len};
}

QString GeneratorBlock() {
  return QStringLiteral("\r\n<META content=Tessaro name=GENERATOR>\r\n</HEAD>\r\n");
}

QString InsertGeneratorBlock(const QString& html) {
  // at - 1 turns the 1-based position into an index for replacing exactly the 7 characters of
  // "</HEAD>"; text without one comes back unchanged.
  const int at = FindNoCase(QStringLiteral("</HEAD>"), html, 1);
  if (at <= 0) return html;
  QString out = html;
  out.replace(at - 1, 7, GeneratorBlock());
  return out;
}

QString DesignSourceText(const QString& docTypeLine, const QString& html) {
  const QString doctype = docTypeLine.trimmed();
  return doctype.isEmpty() ? html : doctype + QStringLiteral("\r\n") + html;
}

} // namespace tessaro

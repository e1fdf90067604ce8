/*
 * Builds the div/span dialog's start tag from its fields, and searches page source for a named
 * style rule or for all style blocks. BuildDivTag also returns the cleaned id and class, together
 * with the end tag that matches the chosen element.
 */
#include "core/fragments/block/DivTag.h"

#include "core/fragments/FragmentText.h"
#include "core/texttools/AsciiText.h"

namespace tessaro {

using fragment::kLineBreak;
using fragment::RemoveFirst;

namespace {

// Trims, then drops only the first "#" and then the first ".", wherever they stand: " #main "
// gives "main", ".a.b" gives "a.b".
QString Cleaned(const QString& text) {
  return RemoveFirst(RemoveFirst(TrimBlanks(text), QStringLiteral("#")), QStringLiteral("."));
}

QString Quoted(const QString& s) {
  return QStringLiteral("\"") + s + QStringLiteral("\"");
}

} // namespace

DivBuild BuildDivTag(const DivFields& f) {
  DivBuild out;
  const bool span = f.Typ != 0;
  const QString start = span ? QStringLiteral("<span") : QStringLiteral("<div");
  out.HTMClose = span ? QStringLiteral("</span>") : QStringLiteral("</div>");
  out.Edit2 = Cleaned(f.Edit2);
  out.Edit1 = Cleaned(f.Edit1);
  const QString style = TrimBlanks(f.Edit3);
  const QString align = TrimBlanks(f.ComboBox1);

  const QString idPart = out.Edit2.isEmpty() ? QString() : QStringLiteral(" id=") + Quoted(out.Edit2);
  const QString classPart = QStringLiteral(" class=") + Quoted(out.Edit1);
  QString alignPart;
  // For a div the alignment also sets display:block. The alignment text carries a leading blank,
  // so style "color:red" with align "center" gives style="color:red; display:block; text-align:
  // center".
  if (!align.isEmpty())
    alignPart =
        (span ? QStringLiteral(" text-align: ") : QStringLiteral(" display:block; text-align: ")) + align;
  QString stylePart;
  if (!style.isEmpty())
    stylePart =
        QStringLiteral(" style=") + Quoted(style + (alignPart.isEmpty() ? QString() : u';' + alignPart));
  else if (!alignPart.isEmpty())
    stylePart = QStringLiteral(" style=") + Quoted(alignPart);

  out.HtmlCode = start + idPart + classPart + stylePart + QStringLiteral(">");
  return out;
}

std::optional<QString> FindStyleRule(const QString& source, const QString& name, const QString& prefix) {
  // Only the first occurrence counts. The result includes the closing brace, so prefix "." and
  // name "box" can give ".box { color: red }".
  const qsizetype at = source.indexOf(prefix + name);
  if (at < 0) return std::nullopt;
  const qsizetype end = source.indexOf(u'}', at);
  if (end < 0) return std::nullopt;
  return source.mid(at, end - at + 1);
}

QString CollectStyleBlocks(const QString& source) {
  static const QString endTag = QStringLiteral("</style>");
  QString blocks;
  qsizetype from = 0;
  for (;;) {
    // Each end tag is searched from its block's start, and the next block from behind that end, so
    // blocks never overlap.
    const qsizetype start = ascii::IndexOfNoCase(source, u"<style", from);
    if (start < 0) break;
    const qsizetype end = ascii::IndexOfNoCase(source, u"</style>", start);
    if (end < 0) break;
    const qsizetype stop = end + endTag.size();
    blocks += source.mid(start, stop - start) + kLineBreak;
    from = stop;
  }
  return blocks;
}

} // namespace tessaro

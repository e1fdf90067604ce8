#include "core/pageprops/LinkedStyleSheets.h"

#include "core/texttools/AsciiText.h"

namespace tessaro {

QStringList ListLinkedCss(const QString& sourceText) {
  static const QString kExtension = QStringLiteral(".css");
  QStringList names;
  // The nearest quote or "=" in front of a hit is carried along as the search goes on, so the text is
  // read once however many hits it holds.
  qsizetype mark = -1;
  qsizetype scanned = 0;
  qsizetype hit = 0;
  while ((hit = ascii::IndexOfNoCase(sourceText, kExtension, hit)) >= 0) {
    for (; scanned < hit; ++scanned) {
      const QChar c = sourceText.at(scanned);
      if (c == u'"' || c == u'=') mark = scanned;
    }
    if (mark >= 0) names << sourceText.mid(mark + 1, hit + kExtension.size() - mark - 1);
    hit += kExtension.size();
  }
  return names;
}

} // namespace tessaro

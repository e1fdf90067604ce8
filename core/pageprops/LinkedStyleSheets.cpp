#include "core/pageprops/LinkedStyleSheets.h"

namespace tessaro {

QStringList ListLinkedCss(const QString& sourceText) {
  static const QString kExtension = QStringLiteral(".css");
  QStringList names;
  qsizetype hit = 0;
  while ((hit = sourceText.indexOf(kExtension, hit, Qt::CaseInsensitive)) >= 0) {
    for (qsizetype back = hit - 1; back >= 0; --back) {
      const QChar c = sourceText.at(back);
      if (c == u'"' || c == u'=') {
        names << sourceText.mid(back + 1, hit + kExtension.size() - back - 1);
        break;
      }
    }
    hit += kExtension.size();
  }
  return names;
}

} // namespace tessaro

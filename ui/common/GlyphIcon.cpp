#include "ui/common/GlyphIcon.h"

#include <QPainter>
#include <QPixmap>

namespace tessaro {

QIcon ThemeOrGlyphIcon(const char* themeName, const QString& glyph) {
  if (themeName && *themeName) {
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(themeName));
    if (!themed.isNull()) return themed;
  }
  QPixmap pixmap(40, 40);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font("Sans");
  font.setBold(true);
  font.setPixelSize(glyph.size() <= 1 ? 26 : glyph.size() == 2 ? 20 : 14);
  painter.setFont(font);
  painter.setPen(QColor(40, 50, 90));
  painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

} // namespace tessaro

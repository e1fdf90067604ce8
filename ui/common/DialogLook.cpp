#include "ui/common/DialogLook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace tessaro {

void PaintDialogBackground(QWidget* widget) {
  QPainter painter(widget);
  QLinearGradient gradient(0, 0, 0, widget->height());
  gradient.setColorAt(0, QColor(255, 251, 240));
  gradient.setColorAt(1, QColor(189, 192, 202)); // 13287357 = 0x00CAC0BD
  painter.fillRect(widget->rect(), gradient);
}

} // namespace tessaro

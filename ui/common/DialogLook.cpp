#include "ui/common/DialogLook.h"

#include "ui/common/ColorAdapter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace tessaro {

void PaintDialogBackground(QWidget* widget) {
  QPainter painter(widget);
  QLinearGradient gradient(0, 0, 0, widget->height());
  gradient.setColorAt(0, QColor(255, 251, 240));
  gradient.setColorAt(1, FromWindowsColor(13287357));
  painter.fillRect(widget->rect(), gradient);
}

} // namespace tessaro

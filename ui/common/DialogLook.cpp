/*
 * Gives the dialogs their shared look and behaviour. TitleBarWidth estimates the title bar's width
 * from the window title and the program name in bold. KeepTitleVisible attaches a TitleWidthKeeper
 * filter that widens the window to that width on show and on title changes. Further helpers double
 * "&" in captions, reparent a dialog to the window that opens it, and paint the gradient
 * background.
 */
#include "ui/common/DialogLook.h"

#include "ui/common/ColorAdapter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace tessaro {

namespace {

// The bar's icon, its close, maximise and minimise buttons and the margins between them.
constexpr int kTitleBarExtras = 160;

// The keeper is a child of the window it watches, so it is deleted with it. Its objectName lets
// KeepTitleVisible find it and avoid installing a second one.
class TitleWidthKeeper : public QObject {
public:
  explicit TitleWidthKeeper(QWidget* window) : QObject(window) { setObjectName(kName); }
  static constexpr const char* kName = "TitleWidthKeeper";

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) {
      auto* window = static_cast<QWidget*>(watched);
      const int width = TitleBarWidth(*window);
      // The window is only ever widened, never narrowed, and its height is kept.
      if (window->width() < width) window->resize(width, window->height());
    }
    // Returning false lets every event go on to the window itself.
    return false;
  }
};

} // namespace

int TitleBarWidth(const QWidget& window) {
  QString title = window.windowTitle();
  const QString program = QGuiApplication::applicationDisplayName();
  // With the title "Link" and the program name "Tessaro", the measured text is "Link — Tessaro". A
  // title that already ends in the program name is measured as it is, and an empty title is
  // measured as the bare name.
  if (!program.isEmpty() && !title.endsWith(program))
    title += (title.isEmpty() ? QString() : QStringLiteral(" \u2014 ")) + program;
  QFont font = window.font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

void KeepTitleVisible(QWidget& window) {
  // Only direct children are searched, so a keeper belonging to a child widget does not count.
  if (window.findChild<QObject*>(QLatin1String(TitleWidthKeeper::kName), Qt::FindDirectChildrenOnly)) return;
  window.installEventFilter(new TitleWidthKeeper(&window));
}

QString LiteralCaption(QString text) {
  // "A&B" becomes "A&&B", which the control shows as "A&B".
  return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void ParentToOpener(QWidget& dialog, QWidget* opener) {
  // The current window flags are passed on so that reparenting keeps the widget a dialog window.
  // It is reparented only when the opener differs.
  if (dialog.parentWidget() != opener) dialog.setParent(opener, dialog.windowFlags());
}

void PaintDialogBackground(QWidget* widget) {
  QPainter painter(widget);
  // The gradient runs from the top edge (0) to the bottom edge (the widget's height).
  QLinearGradient gradient(0, 0, 0, widget->height());
  gradient.setColorAt(0, QColor(255, 251, 240));
  gradient.setColorAt(1, FromWindowsColor(13287357));
  painter.fillRect(widget->rect(), gradient);
}

} // namespace tessaro

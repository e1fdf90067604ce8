#include "ui/common/GlyphIcon.h"

#include <QFile>
#include <QFont>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

// Outside the namespace: the resource's init function is declared in the global one.
static void InitIconResources() {
  Q_INIT_RESOURCE(tessaro_icons);
}

namespace tessaro {

namespace {

constexpr char kApplicationIconName[] = "org.tessaro.Tessaro";

// A glyph drawn as text at whatever size and device pixel ratio the icon is asked for, so it stays
// sharp on scaled screens instead of being a fixed pixmap stretched to fit.
class GlyphIconEngine final : public QIconEngine {
public:
  explicit GlyphIconEngine(QString glyph) : glyph_(std::move(glyph)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    // The share of the height the text takes: one sign fills it, three letters must fit across.
    const int length = glyph_.size();
    const double share = length <= 1 ? 0.65 : length == 2 ? 0.5 : 0.35;
    font.setPixelSize(qMax(6, qRound(rect.height() * share)));
    painter->setFont(font);
    QColor ink(40, 50, 90);
    if (mode == QIcon::Disabled) ink.setAlpha(110);
    painter->setPen(ink);
    painter->drawText(rect, Qt::AlignCenter, glyph_);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QIconEngine* clone() const override { return new GlyphIconEngine(glyph_); }
  QString key() const override { return QStringLiteral("tessaro-glyph"); }

private:
  QString glyph_;
};

bool CanDrawSvg() {
  static const bool can = QImageReader::supportedImageFormats().contains("svg");
  return can;
}

} // namespace

QIcon BundledIcon(const QString& name) {
  static const bool loaded = (InitIconResources(), true);
  Q_UNUSED(loaded);
  if (name.isEmpty() || !CanDrawSvg()) return {};
  const QString path = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
  if (!QFile::exists(path)) return {};
  return QIcon(path);
}

QIcon ThemeOrGlyphIcon(const char* themeName, const QString& glyph) {
  if (themeName && *themeName) {
    const QString name = QString::fromLatin1(themeName);
    const QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull()) return themed;
    const QIcon bundled = BundledIcon(name);
    if (!bundled.isNull()) return bundled;
  }
  return QIcon(new GlyphIconEngine(glyph));
}

QIcon ApplicationIcon() {
  const QString name = QString::fromLatin1(kApplicationIconName);
  const QIcon themed = QIcon::fromTheme(name);
  return themed.isNull() ? BundledIcon(name) : themed;
}

} // namespace tessaro

/*
 * Builds the shared dialog controls. Each one is named through Named, and each glyph button takes
 * its icon from ThemeOrGlyphIcon, so a drawn glyph stands in when the theme has none. A swatch is
 * a sunken, fixed-size frame that shows its colour as the palette's Window colour.
 */
#include "ui/common/Swatch.h"

#include "ui/common/DialogLook.h"
#include "ui/common/GlyphIcon.h"

#include <QApplication>
#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace tessaro {

QFrame* NewSwatch(const char* name) {
  auto* swatch = Named(new QFrame, name);
  swatch->setFrameShape(QFrame::Panel);
  swatch->setFrameShadow(QFrame::Sunken);
  // Without auto-fill the frame would not paint its Window colour and the swatch would stay blank.
  swatch->setAutoFillBackground(true);
  swatch->setFixedSize(24, 20);
  // A new swatch starts showing no colour.
  SetSwatch(swatch, QColor());
  return swatch;
}

void SetSwatch(QFrame* swatch, const QColor& colour) {
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window,
                   colour.isValid() ? colour : QApplication::palette().color(QPalette::Button));
  swatch->setPalette(palette);
}

QPushButton* NewColourButton(const char* name) {
  auto* button = Named(
      new QPushButton(ThemeOrGlyphIcon("color-select-symbolic", QStringLiteral("◐")), QStringLiteral("...")),
      name);
  return button;
}

QPushButton* NewOkButton(const char* name) {
  return Named(new QPushButton(ThemeOrGlyphIcon("dialog-ok", QStringLiteral("✓")), QStringLiteral("OK")),
               name);
}

QPushButton* NewCancelButton(const char* name) {
  // The German caption until the dialog sets its language: the longer of the two sizes the button.
  return Named(
      new QPushButton(ThemeOrGlyphIcon("dialog-cancel", QStringLiteral("✗")), QStringLiteral("Abbrechen")),
      name);
}

QToolButton* NewHelpButton(const char* name) {
  auto* button = Named(new QToolButton, name);
  button->setIcon(ThemeOrGlyphIcon("help-contents", QStringLiteral("?")));
  button->setText(QStringLiteral("?"));
  return button;
}

} // namespace tessaro

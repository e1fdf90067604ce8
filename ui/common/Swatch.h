#pragma once
// Controls the program's dialogs share: colour swatches, the colour chooser button and the glyph
// buttons OK, Cancel and help.
#include <QColor>

class QFrame;
class QPushButton;
class QToolButton;

namespace tessaro {

QFrame* NewSwatch(const char* name);
// An invalid colour paints the swatch in the button face colour ("no colour").
void SetSwatch(QFrame* swatch, const QColor& colour);
QPushButton* NewColourButton(const char* name);
QPushButton* NewOkButton(const char* name);
QPushButton* NewCancelButton(const char* name);
QToolButton* NewHelpButton(const char* name);

} // namespace tessaro

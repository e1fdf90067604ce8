#pragma once
// What every dialog of the program shares: its name-giving helper and the cream-to-grey-blue
// background behind its controls.
#include <QString>

class QWidget;

namespace tessaro {

// Gives a new control the objectName tests and the language code find it by.
template <class W> W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Paints the vertical gradient from cream to the colour value 13287357 over the whole widget.
void PaintDialogBackground(QWidget* widget);

} // namespace tessaro

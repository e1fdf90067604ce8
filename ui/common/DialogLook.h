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

// A caption shown as it is written: buttons, menu items and tabs read a "&" as the mark of a
// shortcut letter (a lone "&" showed nothing at all), so every "&" of the text is doubled.
QString LiteralCaption(QString text);

// A dialog that several windows open belongs to the one that opens it now: it shows over that
// window, which the desktop keeps below it while it is open.
void ParentToOpener(QWidget& dialog, QWidget* opener);

// The width a window needs for its whole title in the desktop's title bar: the title as the desktop
// writes it (" — " and the program's name behind it) in a bold font, and room for the bar's icon
// and buttons.
int TitleBarWidth(const QWidget& window);
// Makes the window at least that wide whenever it is shown or its title changes (the dialogs set
// their titles in their language as they show). Installed once; later calls do nothing.
void KeepTitleVisible(QWidget& window);

// Paints the vertical gradient from cream to the colour value 13287357 over the whole widget.
void PaintDialogBackground(QWidget* widget);

} // namespace tessaro

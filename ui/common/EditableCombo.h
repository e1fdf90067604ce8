#pragma once
// Editable drop-downs that keep what the user typed. Qt's editable combo box comes with a completer
// that matches the list ignoring letter case: when focus leaves the field (a click on OK, Tab,
// Enter) the box put the matching item in place of the typed text, so "Text" became "text" before
// the dialog read it; and Enter added the typed text to the list. Every editable drop-down of the
// program is made or fitted here.
#include <QString>
#include <QStringList>

class QComboBox;

namespace tessaro {

// A new editable drop-down with these items, showing `text` with no item chosen (an empty `text`
// leaves the field empty).
QComboBox* NewEditableCombo(const char* name, const QStringList& items = {}, const QString& text = {});

// Makes a box editable (the font box is already) so that it keeps typed text as typed: completion
// only of list items with the same letter case, and nothing added to the list on Enter.
void KeepTypedText(QComboBox* box);

} // namespace tessaro

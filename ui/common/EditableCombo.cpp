#include "ui/common/EditableCombo.h"

#include "ui/common/DialogLook.h"

#include <QComboBox>
#include <QCompleter>

namespace tessaro {

QComboBox* NewEditableCombo(const char* name, const QStringList& items, const QString& text) {
  auto* box = Named(new QComboBox, name);
  KeepTypedText(box);
  box->addItems(items);
  box->setCurrentIndex(-1);
  box->setEditText(text);
  return box;
}

void KeepTypedText(QComboBox* box) {
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  // The box replaces the text on leaving only with an item that matches it the way its completer
  // matches: letter for letter once the completer tells case apart.
  if (QCompleter* completer = box->completer()) completer->setCaseSensitivity(Qt::CaseSensitive);
}

} // namespace tessaro

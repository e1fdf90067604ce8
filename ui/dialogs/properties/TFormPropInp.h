#pragma once
// The form-field properties dialog for INPUT, BUTTON, TEXTAREA and SELECT elements: the caller sets
// the element caption and the captions of the three fields whose meaning depends on the element.
#include "ui/dialogs/properties/PropertyDialog.h"

class QListWidget;

namespace tessaro {

class TFormPropInp : public PropertyDialog {
  Q_OBJECT
public:
  explicit TFormPropInp(QWidget* parent = nullptr);

  int Sprache = 0;

  QLabel* Label1;   // element caption, "<INPUT>" …
  QLineEdit* Edit1; // name
  QLineEdit* Edit6; // type, shown only
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;      // value
  QListWidget* ListBox1; // the texts of a list's options; a double click edits one
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4; // caption of Edit2
  QLabel* Label5; // caption of Edit3
  QLabel* Label6; // caption of Edit4
  QLabel* Label7;
  QLabel* Label8;

  // Every field and the option list empty, for the next element.
  void Clear();
  QStringList OptionTexts() const;
  void FormShow() override;
};

} // namespace tessaro

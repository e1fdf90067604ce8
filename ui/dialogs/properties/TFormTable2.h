#pragma once
// The table properties dialog: size, border, padding, spacing, alignment and background colour of
// an existing table.
#include "ui/dialogs/properties/PropertyDialog.h"

class QComboBox;
class QFrame;

namespace tessaro {

class UserInteraction;

class TFormTable2 : public PropertyDialog {
  Q_OBJECT
public:
  explicit TFormTable2(UserInteraction& interaction, QWidget* parent = nullptr);

  int MyLanguage = 0;
  // True once the dialog was left with OK; false at every showing.
  bool NeueTabelle = false;

  QLineEdit* EditBreite;
  QLineEdit* EditHoehe;
  QLineEdit* EditBorder;
  QLineEdit* Editpadding;
  QLineEdit* Editspacing;
  QComboBox* ComboBoxAlign;
  QLineEdit* EditBgColor;
  QFrame* Panel1;
  QPushButton* BitBtn3; // chooses the background colour
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;

  void FormShow() override;
  void BitBtn3Click();

protected:
  void OkClick() override;

private:
  UserInteraction& ui_;
};

} // namespace tessaro

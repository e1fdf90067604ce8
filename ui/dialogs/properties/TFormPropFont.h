#pragma once
// The font element properties dialog: face, size and colour.
#include "ui/dialogs/properties/PropertyDialog.h"

class QFrame;

namespace tessaro {

class UserInteraction;

class TFormPropFont : public PropertyDialog {
  Q_OBJECT
public:
  explicit TFormPropFont(UserInteraction& interaction, QWidget* parent = nullptr);

  int Sprache = 0;

  QLineEdit* Edit1;     // face
  QLineEdit* Edit2;     // size
  QLineEdit* Edit3;     // colour
  QFrame* Panel1;       // colour swatch
  QPushButton* BitBtn3; // chooses the colour
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;

  void FormShow() override;
  void BitBtn3Click();

private:
  UserInteraction& ui_;
};

} // namespace tessaro

#pragma once
// The input-field dialog: one form field of a chosen type; the type's template is the result.
#include "ui/common/InsertDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tessaro {

class UserInteraction;

class TFormInput : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormInput(UserInteraction& interaction, QWidget* parent = nullptr);

  // Set by the caller before each showing.
  int Sprache = 0;
  int InpTyp = 0;        // index of the type preselected at every showing
  bool NotInput = false; // the type "button" builds a button element
  // The result; empty after Cancel.
  QString HTMCode;

  QComboBox* ComboBoxType;
  QLineEdit* EditName;
  QLineEdit* EditSize;
  QLineEdit* EditLength;
  QLineEdit* EditValue;
  QLineEdit* EditClick;
  QLineEdit* EditImage;
  QLabel* Label1;       // Name
  QLabel* Label2;       // Size / Cols
  QLabel* Label3;       // MaxLength / Rows
  QLabel* Label4;       // Type
  QLabel* Label5;       // Value/Alt
  QLabel* Label6;       // onclick
  QLabel* Label7;       // button graphics
  QPushButton* BitBtn1; // picks the button graphics
  QPushButton* BitBtn2; // OK
  QPushButton* BitBtn3; // Cancel

  void FormShow() override;

public slots:
  void ComboBoxTypeChange();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void reject() override;

private:
  UserInteraction& interaction_;
};

} // namespace tessaro

#pragma once
// The form dialog: a whole form element with optional sample fields. The element inspector shows
// the same dialog for a form of the page, with the parts that only a new form has put away.
#include "ui/common/InsertDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tessaro {

class TFormFormular : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormFormular(QWidget* parent = nullptr);

  int Sprache = 0;
  // The result; empty after Cancel.
  QString FormCode;

  QLabel* Label1; // Name
  QLineEdit* EditName;
  QLabel* Label2; // Action
  QLineEdit* EditAction;
  QLabel* Label3; // Method
  QComboBox* Method;
  QLabel* Label5; // Enctype
  QComboBox* EncType;
  QLabel* Label4; // onSubmit
  QLineEdit* EditSubmit;
  QCheckBox* CheckInput;
  QCheckBox* CheckUpload;
  QCheckBox* CheckSubmit;
  QCheckBox* CheckReset;
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Cancel

  // For the properties of an existing form: the onsubmit field hidden and the sample-field boxes
  // disabled; off shows and enables them again.
  void SetExistingFormMode(bool on);

  void FormShow() override;

public slots:
  void CheckUploadClick();
  void BitBtn1Click();
  void reject() override;
};

} // namespace tessaro

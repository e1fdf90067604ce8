#pragma once
// The image properties dialog: address, alternative text, size, border, alignment, spacing and
// inline style of an image on the page.
#include "ui/dialogs/properties/PropertyDialog.h"

class QComboBox;

namespace tessaro {

class TFormImgInfo : public PropertyDialog {
  Q_OBJECT
public:
  explicit TFormImgInfo(QWidget* parent = nullptr);

  int Sprache = 0;

  QLineEdit* Edit1;     // src
  QLineEdit* Edit2;     // alt
  QLineEdit* Edit3;     // width
  QLineEdit* Edit4;     // height
  QLineEdit* Edit5;     // border
  QComboBox* ComboBox1; // align
  QLineEdit* Edit6;     // vspace
  QLineEdit* Edit7;     // hspace
  QLineEdit* EditStyle;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;

  void FormShow() override;
};

} // namespace tessaro

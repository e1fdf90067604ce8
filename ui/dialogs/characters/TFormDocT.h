#pragma once
// The document-type dialog: HTML 5 or HTML 4; the choice survives between showings.
#include "ui/common/InsertDialog.h"

namespace tessaro {

class RadioGroup;

class TFormDocT : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormDocT(QWidget* parent = nullptr);

  int Sprache = 0;
  // 5, 4, or 0 when nothing was chosen.
  int HtmlVersion = 0;

  RadioGroup* RadioGroup1;
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Cancel

  void FormShow() override;

public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void reject() override;
};

} // namespace tessaro

#pragma once
// Where a new row (or a stored row or cell) goes: before or behind the current one.
#include "ui/common/InsertDialog.h"

class QLabel;

namespace tessaro {

class TFormInsTR : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormInsTR(QWidget* parent = nullptr);

  int Sprache = 0;
  int Vor = -1;         // 0 before, 1 behind; -1 when the dialog was closed without a choice
  bool Abbruch = false; // Cancel was chosen

  QLabel* Label1;
  QPushButton* BitBtn2; // before
  QPushButton* BitBtn1; // behind
  QPushButton* BitBtn3; // Cancel

  void FormShow() override;
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
};

} // namespace tessaro

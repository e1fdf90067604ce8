#pragma once
// Where a new cell (or a stored cell) goes: before or behind the current selection.
#include "ui/common/InsertDialog.h"

class QLabel;

namespace tessaro {

class TFormSelTd : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormSelTd(QWidget* parent = nullptr);

  int Sprache = 0;
  int Position = 0; // 0 before, 1 behind

  QLabel* Label1;
  QPushButton* BitBtn1; // behind
  QPushButton* BitBtn2; // before
  QPushButton* BitBtn3; // Cancel

  void FormShow() override;
  void BitBtn1Click();
  void BitBtn2Click();
};

} // namespace tessaro

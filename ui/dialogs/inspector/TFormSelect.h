#pragma once
// The element chooser: a list of elements (or tag names) from which the user picks one; the
// caller names the action button ("Property", "Delete", ...).
#include "ui/common/InsertDialog.h"

class QListWidget;

namespace tessaro {

class TFormSelect : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormSelect(QWidget* parent = nullptr);

  int Sprache = 0;
  int SelectIndex = -1; // the chosen item; -1 after Cancel or without a choice

  QListWidget* ListBox1;
  QPushButton* BitBtn2; // the action
  QPushButton* BitBtn3; // Cancel

  void FormShow() override;
  void BitBtn2Click();
  void reject() override;
};

} // namespace tessaro

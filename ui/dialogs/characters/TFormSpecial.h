#pragma once
// The special-character dialog: a named entity from the palette, the numeric reference of a
// character picked from the sample text, or any text typed into the edit.
#include "ui/common/InsertDialog.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;
class QToolButton;

namespace tessaro {

class TFormSpecial : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormSpecial(QWidget* parent = nullptr);

  int Language = 0;
  // The result; empty at every showing and after Cancel.
  QString sCode;

  QToolBar* ToolBar1;
  QToolBar* ToolBar2;
  QList<QToolButton*> EntityButtons; // ToolButton1 to ToolButton24 in their order on the bars
  QLabel* Label1;
  QLineEdit* Edit1;
  QPlainTextEdit* SynMemo1; // the sample text
  QPushButton* BitBtn3;     // numeric reference of the sample's selection
  QPushButton* BitBtnOk;
  QPushButton* BitBtn2; // Close

  void FormShow() override;

public slots:
  void BitBtn3Click();
  void BitBtnOkClick();
  void reject() override;
};

} // namespace tessaro

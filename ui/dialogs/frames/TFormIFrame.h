#pragma once
// The inline-frame dialog: one iframe element with a fallback link.
#include "ui/common/InsertDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace tessaro {

class UserInteraction;

class TFormIFrame : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormIFrame(UserInteraction& interaction, QWidget* parent = nullptr);

  int Sprache = 0;
  // The result; empty at every showing and after Cancel.
  QString iFrameSource;

  QGroupBox* iFrame;
  QLabel* Label1;
  QLineEdit* EditName;
  QLabel* Label2;
  QLineEdit* EditBreite;
  QLabel* Label3;
  QLineEdit* EditHohe;
  QLabel* Label4;
  QLineEdit* EditSource;
  QPushButton* BitBtn3; // chooses the source file
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Cancel
  QToolButton* SpeedButton1;

  void FormShow() override;

public slots:
  void BitBtn1Click();
  void BitBtn3Click();
  void reject() override;

private:
  UserInteraction& interaction_;
};

} // namespace tessaro

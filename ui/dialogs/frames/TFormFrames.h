#pragma once
// The frameset dialog: a whole frameset page in one of three layouts with two, three or four
// frames; the result becomes a new document.
#include "ui/common/InsertDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tessaro {

class UserInteraction;

class TFormFrames : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormFrames(UserInteraction& interaction, QWidget* parent = nullptr);

  int Sprache = 0;
  // The result; empty at every showing and after Cancel.
  QString FrameSeite;

  QGroupBox* RadioGroup1; // "Typ"
  QRadioButton* Frames2;
  QRadioButton* Frames3;
  QRadioButton* Frames4;
  QLabel* Image1; // pictures of the three layouts
  QLabel* Image2;
  QLabel* Image3;
  QCheckBox* Borders;
  // Frame1 to Frame4.
  struct FrameGroup {
    QGroupBox* GroupBox;
    QCheckBox* Noresize;
    QLabel* LabelHeight;
    QLineEdit* EditHeight;
    QLabel* LabelWidth;
    QLineEdit* EditWidth;
    QLabel* LabelScrolling;
    QComboBox* Scrolling;
    QLineEdit* Source;
    QPushButton* BtnSource;
  };
  std::array<FrameGroup, 4> Frame;
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Cancel
  QToolButton* SpeedButton1;

  void FormShow() override;

public slots:
  void BitBtn1Click();
  void reject() override;

private:
  void BasicFrameset();
  void OpenSourceFile(int frame);
  UserInteraction& interaction_;
};

} // namespace tessaro

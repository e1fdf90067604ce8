#pragma once
// The CSS dialog: a class or ID rule with optional link rules as a style block for the page head,
// or (OneLine) the bare declarations for a style attribute. The fields keep what was typed between
// showings; the colour fields and the link-rule switch start empty at every showing.
#include "core/fragments/css/StyleHtml.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tessaro {

class UserInteraction;

class TFormCss : public QDialog {
  Q_OBJECT
public:
  explicit TFormCss(UserInteraction& interaction, QWidget* parent = nullptr);

  int Sprache = 0;      // 0 German, anything else English
  bool OneLine = false; // inline declarations instead of a style block
  QString MyStyle;      // the result; empty after Cancel
  std::function<void(int context)> onHelp;

  QLineEdit* EditClass;
  QRadioButton* RadioButton1; // Class
  QRadioButton* RadioButton2; // ID
  QLabel* Label8;             // Misc/Position
  QComboBox* ComboBoxPosition;
  QLineEdit* EditTop;
  QLineEdit* EditLeft;
  QLineEdit* EditWidth;
  QLineEdit* EditMargin;
  QLabel* Label10; // Font
  QLineEdit* EditFont;
  QLineEdit* EditFontSize;
  QComboBox* ComboBoxWeight;
  QComboBox* ComboBoxStyle;
  QLineEdit* EditFColor;
  QPushButton* BitBtn4;
  QFrame* Panel2;
  QComboBox* ComboBox1; // text-decoration
  QComboBox* ComboBox2; // text-align
  QLabel* Label16;      // Background
  QLineEdit* EditBackUrl;
  QComboBox* ComboRepeat;
  QComboBox* ComboPosition;
  QLineEdit* EditBgColor;
  QPushButton* BitBtn3;
  QFrame* Panel1;
  QComboBox* ComboAttach;
  QLabel* Label25; // Border
  QComboBox* EditBorder;
  QLineEdit* EditBColor;
  QPushButton* BitBtn5;
  QFrame* Panel3;
  QComboBox* ComboBStyle;
  QLineEdit* EditPadding;
  QCheckBox* CheckBox1; // use link styles
  QLineEdit* Edit1;     // a:link
  QLineEdit* Edit2;     // a:visited
  QLineEdit* Edit3;     // a:focus
  QLineEdit* Edit4;     // a:hover
  QLineEdit* Edit5;     // a:active
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Cancel
  QToolButton* SpeedButton1;

  void FormShow();
  void BitBtn1Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void SpeedButton1Click();
  // The fields as BuildStyle takes them.
  StyleFields Fields() const;

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void ChooseColour(QLineEdit* field, QFrame* swatch);
  UserInteraction& ui_;
};

} // namespace tessaro

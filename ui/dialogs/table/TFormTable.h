#pragma once
// The new-table dialog: size and attributes of a table and of its cells, built into the table's
// markup. The fields keep what the user typed from one showing to the next.
#include "ui/common/InsertDialog.h"

#include <QColor>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tessaro {

class UserInteraction;
struct TableFields;

class TFormTable : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormTable(UserInteraction& interaction, QWidget* parent = nullptr);

  int TLanguage = 0;
  bool NewTable = true;
  // The result; empty at every showing and after Cancel.
  QString Tabelle;

  QGroupBox* GroupBox1; // table
  QLabel* Label1;
  QLineEdit* EditZeile;
  QLabel* Label2;
  QLineEdit* EditSpalte;
  QLabel* Label3;
  QLineEdit* EditBreite;
  QLabel* Label4;
  QLineEdit* EditHoehe;
  QLabel* Label5;
  QLineEdit* EditBorder;
  QLabel* Label7;
  QLineEdit* EditPadding;
  QLabel* Label8;
  QLineEdit* EditSpacing;
  QLabel* Label9;
  QComboBox* ComboBox1; // table align
  QLineEdit* EditFarbe;
  QPushButton* Button2;
  QFrame* Panel2;
  QGroupBox* GroupBox2; // every cell
  QLabel* Label11;
  QLineEdit* EditWidth;
  QLabel* Label12;
  QLineEdit* EditHeight;
  QLabel* Label13;
  QComboBox* ComboBox2; // cell align
  QLabel* Label14;
  QComboBox* ComboBox3; // cell valign
  QLineEdit* EditColor;
  QPushButton* Button1;
  QFrame* Panel1;
  QLabel* Label16;
  QLineEdit* EditColspan;
  QLabel* Label17;
  QLineEdit* EditRowspan;
  QCheckBox* CheckBoxBehind;
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Cancel
  QToolButton* SpeedButton1;

  void FormShow() override;
  TableFields Fields() const;

public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void Button1Click();
  void Button2Click();

private:
  void ChooseColour(QLineEdit* field, QFrame* swatch);

  UserInteraction& ui_;
  // The colour chooser starts at the colour chosen last, for both buttons.
  QColor lastColour_;
};

} // namespace tessaro

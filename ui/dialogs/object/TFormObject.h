#pragma once
// The object dialog: an object element from one of four presets, its attribute fields, parameter
// lines and MIME types. Each attribute is written under the current caption of its label.
#include "ui/common/InsertDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tessaro {

struct ObjectFields;
enum class ObjectPreset;

class TFormObject : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormObject(QWidget* parent = nullptr);

  int Sprache = 0;
  // The result; empty at every showing and after Quit.
  QString ObjectTag;

  QLabel* Label7;
  QComboBox* ComboBox1; // preset
  QLabel* Label1;
  QLineEdit* EditClass;
  QLabel* Label2;
  QLineEdit* EditCode;
  QLabel* Label11;
  QLineEdit* EditName;
  QLabel* Label3;
  QLineEdit* EditWidth;
  QLabel* Label4;
  QLineEdit* EditHeight;
  QLabel* Label10;
  QLineEdit* EditBorder;
  QLabel* Label8;
  QLineEdit* EditMap;
  QLabel* Label5;
  QLineEdit* EditPName;
  QLabel* Label6;
  QLineEdit* EditPValue;
  QPushButton* ButtonAdd;
  QLabel* Label9;
  QPlainTextEdit* Memo1;
  QPushButton* Button1; // empties the parameter list
  QLabel* Label12;
  QComboBox* ComboBox2; // MIME types
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Quit
  QToolButton* SpeedButton1;

  void FormShow() override;

public slots:
  void ClearAll();
  void ButtonAddClick();
  void Button1Click();
  void ComboBox1Select();
  void ComboBox2Select();
  void BitBtn1Click();
  void BitBtn2Click();

private:
  ObjectFields Fields() const;
  void Show(const ObjectFields& fields);
  ObjectPreset Preset() const;
};

} // namespace tessaro

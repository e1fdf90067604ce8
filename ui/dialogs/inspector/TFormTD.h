#pragma once
// The table cell dialog: width, height, spans, alignments, background colour and class of a cell.
// The element inspector fills the fields and reads them back; they keep their texts between
// showings.
#include "ui/dialogs/inspector/StyleLookup.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tessaro {

class UserInteraction;

class TFormTD : public QDialog {
  Q_OBJECT
public:
  explicit TFormTD(UserInteraction& interaction, QWidget* parent = nullptr);

  int CurLanguage = 0;
  StyleLookupHost lookup;
  std::function<void(int context)> onHelp;

  QLabel* Label1; // Width
  QLineEdit* Edit1;
  QLabel* Label2; // Height
  QLineEdit* Edit2;
  QLabel* Label3; // Colspan
  QLineEdit* Edit3;
  QLabel* Label4; // Rowspan
  QLineEdit* Edit4;
  QLabel* Label5; // Align
  QComboBox* ComboBox2;
  QLabel* Label6; // Valign
  QComboBox* ComboBox3;
  QLabel* Label7; // Bgcolor
  QLineEdit* EditColor;
  QFrame* Panel1;
  QPushButton* Button1;
  QLabel* Label8; // Class
  QLineEdit* EditTDClass;
  QToolButton* SpeedButton1;
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Cancel

  void FormShow();
  void Button1Click();
  void SpeedButton1Click();

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  UserInteraction& ui_;
  QString notFound_;
};

} // namespace tessaro

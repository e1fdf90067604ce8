#pragma once
// The div/span dialog: builds the start tag of a new div or span (Typ 0 or 1), or shows and takes
// the attributes of an existing div, span or paragraph (Typ 2, InfoOnly). Its fields are emptied
// whenever it closes, so callers read AcceptedFields, taken when OK is accepted.
#include "core/fragments/block/DivTag.h"
#include "ui/dialogs/inspector/StyleLookup.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tessaro {

class UserInteraction;
class TFormCss;

class TFormDIV : public QDialog {
  Q_OBJECT
public:
  // Cancel closes with this result, not with Rejected.
  static constexpr int ModalAbort = 3;

  TFormDIV(UserInteraction& interaction, TFormCss& css, QWidget* parent = nullptr);

  int Sprache = 0;
  int Typ = 0;              // 0 div, 1 span, 2 an existing element shown for editing
  bool InfoOnly = false;    // OK builds no tag
  QString HtmlCode;         // the start tag OK built; emptied at every showing
  QString HTMClose;         // "</div>" or "</span>"
  DivFields AcceptedFields; // the field texts as they stood when OK was accepted
  StyleLookupHost lookup;
  std::function<void(int context)> onHelp;

  QLabel* TagName;
  QLineEdit* Edit1;          // class
  QLineEdit* Edit2;          // id
  QComboBox* ComboBox1;      // text-align
  QLineEdit* Edit3;          // style
  QPushButton* Button1;      // style from the CSS dialog
  QPushButton* BitBtn3;      // empty the style
  QToolButton* SpeedButton1; // rule of the id
  QToolButton* SpeedButton2; // rule of the class
  QPushButton* BitBtn1;      // OK
  QPushButton* BitBtn2;      // Cancel

  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void Button1Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void BuildDivTag();
  void ClearDivFields();

  // Every way of closing (OK, Cancel, Escape, the window's close button) ends here.
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  DivFields Fields() const;
  UserInteraction& ui_;
  TFormCss& css_;
  QString notFound_;
};

} // namespace tessaro

#pragma once
// The link dialog: a link to an address, a mail link, an in-page anchor with its chapter mark, or a
// link written exactly as typed. The insert command pre-fills it from the selected text; the
// element inspector fills it from an existing link.
#include "core/fragments/link/LinkHtml.h"
#include "ui/common/InsertDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tessaro {

class UserInteraction;

class TFormSettings : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormSettings(UserInteraction& interaction, QWidget* parent = nullptr);

  // The mode to show: 0 or 1 address, 2 mail, 3 anchor; any other value keeps the mode.
  int LinkTyp = 0;
  int DLanguage = 0;
  // The result; empty at every showing and after Cancel.
  QString LinkStart;

  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1; // http
  QRadioButton* RadioButton2; // mailto
  QRadioButton* RadioButton3; // anchor
  QRadioButton* RadioButton4; // none
  QLabel* Label1;
  QLineEdit* EditName; // address, mail address or anchor name
  QLabel* Label2;
  QLineEdit* EditColor; // link text
  QLabel* Label4;
  QLineEdit* EditMyTitle;
  QLabel* Label3;
  QComboBox* ComboBox1; // target
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Cancel

  void FormShow() override;
  LinkMode Mode() const;

public slots:
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void BitBtn1Click();
  void BitBtn2Click();
  void reject() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void ApplyMode(LinkMode mode);
  QString MessageText(LinkMessage message) const;

  UserInteraction& ui_;
  // The texts of the last showing: empty until the first one.
  LinkTexts texts_;
  // The anchor's link text of this showing; a typed link text replaces the default.
  QString anchorLinkText_;
};

} // namespace tessaro

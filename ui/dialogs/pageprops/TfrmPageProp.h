#pragma once
// The page properties dialog: title, colours, background image and margins of the whole page,
// the counts of its links, images, scripts, forms, frames and styles, and the style-sheet files
// the source text names, with a jump to one of them in the source.
#include "ui/common/InsertDialog.h"

#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tessaro {

class UserInteraction;

// What the dialog needs of the main window.
struct PagePropHost {
  std::function<QString()> sourceText;
  std::function<bool()> designEditMode; // design mode is switched on
  // Shows the source view with this 0-based character range selected.
  std::function<void(int start, int length)> selectInSource;
};

class TfrmPageProp : public InsertDialog {
  Q_OBJECT
public:
  TfrmPageProp(UserInteraction& interaction, PagePropHost host, QWidget* parent = nullptr);

  int Planguage = 0;

  QLineEdit* edTitle;
  QLineEdit* cmbBackColor;
  QLineEdit* cmbALinkColor;
  QLineEdit* cmbVLinkColor;
  QLineEdit* cmbLinkColor;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QPushButton* BitBtn6;
  QFrame* Panel1;
  QFrame* Panel2;
  QFrame* Panel3;
  QFrame* Panel4;
  QLineEdit* bgImage;
  QPushButton* BitBtn7;
  QLineEdit* EditLeft;
  QLineEdit* EditTop;
  QLineEdit* EditRight;
  QLineEdit* EditBottom;
  QGroupBox* GroupBox1;
  QLineEdit* EditLinks;
  QLineEdit* EditImages;
  QLineEdit* EditScript;
  QLineEdit* EditForms;
  QLineEdit* EditFrames;
  QLineEdit* EditStyles;
  QComboBox* ComboBox1;
  QPushButton* BitBtn8;
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Cancel
  QToolButton* SpeedButton1;
  QLabel* Label[18]; // Label[1] … Label[17]; Label[0] unused

  void FormShow() override;
  void ListLinkedCss();
  void BitBtn3Click() { ChooseColour(cmbBackColor, Panel1); }
  void BitBtn4Click() { ChooseColour(cmbALinkColor, Panel2); }
  void BitBtn5Click() { ChooseColour(cmbVLinkColor, Panel3); }
  void BitBtn6Click() { ChooseColour(cmbLinkColor, Panel4); }
  void BitBtn7Click();
  void BitBtn8Click();

private:
  void ChooseColour(QLineEdit* field, QFrame* swatch);

  UserInteraction& ui_;
  PagePropHost host_;
};

} // namespace tessaro

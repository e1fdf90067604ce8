#pragma once
// The frame properties dialog for FRAME, IFRAME and FRAMESET elements. The fields Edit4, Edit5 and
// Edit8 change their meaning with the element; Arrange sets their captions and which of the
// frame-only and frameset-only controls show.
#include "ui/dialogs/properties/PropertyDialog.h"

class QComboBox;
class QFrame;

namespace tessaro {

class UserInteraction;

class TFormFInfo : public PropertyDialog {
  Q_OBJECT
public:
  explicit TFormFInfo(UserInteraction& interaction, QWidget* parent = nullptr);

  int Sprache = 0;

  QLabel* Label7;   // element caption, "<Frame>" …
  QLineEdit* Edit6; // name
  QLineEdit* Edit1; // border
  QLineEdit* Edit2; // frameBorder
  QLineEdit* Edit3; // frameSpacing
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit8;
  QFrame* Panel1;        // border colour swatch (framesets)
  QPushButton* BtnColor; // chooses the border colour (framesets)
  QLineEdit* Edit9;      // src (frames)
  QComboBox* ComboBox1;  // "True"/"False": no resizing (frames)
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;

  // Captions for the element, Edit4, Edit5 and Edit8; `frameControls` shows the source and the
  // resize choice and hides the colour controls, or the other way round.
  void Arrange(const QString& caption, const QString& label4, const QString& label5, const QString& label8,
               bool frameControls);
  void FormShow() override;
  void BtnColorClick();

private:
  UserInteraction& ui_;
};

} // namespace tessaro

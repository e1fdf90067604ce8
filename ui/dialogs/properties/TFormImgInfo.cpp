/*
 * Builds the image-properties dialog as nine captioned rows on the PropertyDialog grid, one per
 * image attribute, with the alignment as a choice list. OK only accepts, so the public fields
 * carry the values to the code that shows the dialog. FormShow sets the language-dependent title,
 * tooltips and Cancel caption.
 */
#include "ui/dialogs/properties/TFormImgInfo.h"

#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaro {

TFormImgInfo::TFormImgInfo(QWidget* parent) : PropertyDialog("FormImgInfo", false, parent) {
  Edit1 = NewEdit("Edit1");
  Edit2 = NewEdit("Edit2");
  Edit3 = NewEdit("Edit3");
  Edit4 = NewEdit("Edit4");
  Edit5 = NewEdit("Edit5");
  ComboBox1 = Named(new QComboBox, "ComboBox1");
  KeepTypedText(ComboBox1); // shows whatever the image has
  // The empty first entry, at index 0, gives an image with no alignment a blank choice.
  ComboBox1->addItems({QString(), "left", "right", "top", "middle", "bottom", "baseline", "texttop",
                       "absmiddle", "absbottom"});
  Edit6 = NewEdit("Edit6");
  Edit7 = NewEdit("Edit7");
  EditStyle = NewEdit("EditStyle");
  // Rows fill in call order, Src as row 0 to Style as row 8. After Align the edit numbers drop by
  // one: Vspace is Edit6 and Hspace is Edit7.
  Label1 = AddRow("Label1", QStringLiteral("Src"), Edit1);
  Label2 = AddRow("Label2", QStringLiteral("Alt"), Edit2);
  Label3 = AddRow("Label3", QStringLiteral("Width"), Edit3);
  Label4 = AddRow("Label4", QStringLiteral("Height"), Edit4);
  Label5 = AddRow("Label5", QStringLiteral("Border"), Edit5);
  Label6 = AddRow("Label6", QStringLiteral("Align"), ComboBox1);
  Label7 = AddRow("Label7", QStringLiteral("Vspace"), Edit6);
  Label8 = AddRow("Label8", QStringLiteral("Hspace"), Edit7);
  Label9 = AddRow("Label9", QStringLiteral("Style"), EditStyle);
  // With no above widget, the grid starts at the top of the dialog.
  FinishLayout();
}

void TFormImgInfo::FormShow() {
  const auto t = [this](const char* german, const char* english) {
    // Sprache picks the German or the English text.
    return ByLanguage(Sprache, german, english);
  };
  setWindowTitle(t("Bildeigenschaften", "Image properties"));
  Label1->setToolTip(t("Adresse der Grafik", "Address of the image"));
  Label2->setToolTip(t("Alternativer Text", "Alternative text"));
  Label3->setToolTip(t("Breite", "Width"));
  Label4->setToolTip(t("Höhe", "Height"));
  Label5->setToolTip(t("Rahmenstärke (Zahl)", "Border width (number)"));
  Label6->setToolTip(t("Ausrichtung", "Alignment"));
  Label7->setToolTip(t("Vertikaler Abstand (Zahl)", "Vertical space (number)"));
  Label8->setToolTip(t("Horizontaler Abstand (Zahl)", "Horizontal space (number)"));
  Label9->setToolTip(t("Style Attribut", "Style attribute"));
  BitBtn2->setText(t("Abbrechen", "Cancel"));
}

} // namespace tessaro

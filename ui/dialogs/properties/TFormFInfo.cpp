/*
 * Builds the frame-properties dialog. A bold caption sits above nine grid rows, with a
 * border-colour swatch and chooser beside Edit8 and a True/False choice for NoResize. Arrange sets
 * the captions of Edit4, Edit5 and Edit8 and which controls show, so the caller calls it before a
 * showing; FormShow then sets the language-dependent title and tooltips. BtnColorClick keeps Edit8
 * and the swatch in step.
 */
#include "ui/dialogs/properties/TFormFInfo.h"

#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/common/Swatch.h"
#include "ui/interaction/UserInteraction.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaro {

TFormFInfo::TFormFInfo(UserInteraction& interaction, QWidget* parent)
    : PropertyDialog("FormFInfo", false, parent), ui_(interaction) {
  Label7 = Named(new QLabel(QStringLiteral("<Frame>")), "Label7");
  // Plain text makes "<Frame>" and the other captions display literally instead of being taken as
  // rich-text markup.
  Label7->setTextFormat(Qt::PlainText);
  QFont bold = Label7->font();
  bold.setBold(true);
  Label7->setFont(bold);
  Edit6 = NewEdit("Edit6");
  Edit1 = NewEdit("Edit1");
  Edit2 = NewEdit("Edit2");
  Edit3 = NewEdit("Edit3");
  Edit4 = NewEdit("Edit4");
  Edit5 = NewEdit("Edit5");
  Edit8 = NewEdit("Edit8");
  Panel1 = NewSwatch("Panel1");
  BtnColor = NewColourButton("BtnColor");
  Edit9 = NewEdit("Edit9");
  ComboBox1 = Named(new QComboBox, "ComboBox1");
  // Index 0 is "True" and index 1 is "False".
  ComboBox1->addItems({"True", "False"});
  Label6 = AddRow("Label6", QStringLiteral("Name"), Edit6);
  Label1 = AddRow("Label1", QStringLiteral("Border"), Edit1);
  Label2 = AddRow("Label2", QStringLiteral("FrameBorder"), Edit2);
  Label3 = AddRow("Label3", QStringLiteral("FrameSpacing"), Edit3);
  Label4 = AddRow("Label4", QStringLiteral("MarginHeight"), Edit4);
  Label5 = AddRow("Label5", QStringLiteral("MarginWidth"), Edit5);
  // The swatch and colour button share the Scrolling row in columns 2 and 3. Arrange shows them
  // only when frameControls is false.
  Label8 = AddRow("Label8", QStringLiteral("Scrolling"), Edit8, Panel1, BtnColor);
  Label9 = AddRow("Label9", QStringLiteral("Src"), Edit9);
  Label10 = AddRow("Label10", QStringLiteral("NoResize"), ComboBox1);
  // Label7, passed as above, sits over the grid as the element caption.
  FinishLayout(Label7);
  connect(BtnColor, &QPushButton::clicked, this, &TFormFInfo::BtnColorClick);
}

void TFormFInfo::Arrange(const QString& caption, const QString& label4, const QString& label5,
                         const QString& label8, bool frameControls) {
  Label7->setText(caption);
  Label4->setText(label4);
  Label5->setText(label5);
  Label8->setText(label8);
  // When frameControls is true, the src and NoResize rows show and the colour controls hide; when
  // it is false, the reverse. The other rows always show.
  for (QWidget* w : std::initializer_list<QWidget*>{Label9, Edit9, ComboBox1, Label10})
    w->setVisible(frameControls);
  for (QWidget* w : std::initializer_list<QWidget*>{BtnColor, Panel1})
    w->setVisible(!frameControls);
}

void TFormFInfo::FormShow() {
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Sprache, german, english);
  };
  setWindowTitle(t("Frame-Eigenschaften", "Frame properties"));
  // Label4, Label5 and Label8 get no tooltips here, since their captions change with Arrange.
  Label6->setToolTip(t("Name des Frames", "Name of the frame"));
  Label1->setToolTip(t("Rahmenstärke", "Border width"));
  Label2->setToolTip(t("Rahmen anzeigen (1/0, yes/no)", "Show the border (1/0, yes/no)"));
  Label3->setToolTip(t("Abstand zwischen den Frames", "Space between the frames"));
  Label9->setToolTip(t("Datei, die im Frame angezeigt wird", "File shown in the frame"));
  Label10->setToolTip(t("Größe nicht veränderbar", "Size cannot be changed"));
  BtnColor->setToolTip(t("Rahmenfarbe auswählen", "Choose the border color"));
  BitBtn2->setText(t("Abbrechen", "Cancel"));
}

void TFormFInfo::BtnColorClick() {
  // The chooser starts from Edit8's colour, and cancelling changes nothing. The swatch is set here
  // by hand because Edit8's text is not linked to it.
  const std::optional<QColor> chosen = ui_.chooseColor(FromWindowsColor(HTML2Color(Edit8->text())));
  if (!chosen) return;
  SetSwatch(Panel1, *chosen);
  Edit8->setText(Color2HTML(ToWindowsColor(*chosen)));
}

} // namespace tessaro

/*
 * Builds the table properties dialog as captioned rows, with a background colour field whose
 * swatch follows its text and a button that opens the colour chooser at that text's colour.
 * FormShow resets NeueTabelle to false and sets the captions in the chosen language. Only OkClick
 * sets NeueTabelle to true before accepting, so a caller reads it after the dialog closes to tell
 * OK from any other way out.
 */
#include "ui/dialogs/properties/TFormTable2.h"

#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/Swatch.h"
#include "ui/interaction/UserInteraction.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaro {

TFormTable2::TFormTable2(UserInteraction& interaction, QWidget* parent)
    : PropertyDialog("FormTable2", false, parent), ui_(interaction) {
  EditBreite = NewEdit("EditBreite");
  EditHoehe = NewEdit("EditHoehe");
  EditBorder = NewEdit("EditBorder");
  Editpadding = NewEdit("Editpadding");
  Editspacing = NewEdit("Editspacing");
  ComboBoxAlign = Named(new QComboBox, "ComboBoxAlign");
  KeepTypedText(ComboBoxAlign); // shows whatever the table has
  // The empty first entry lets the user leave the table's alignment unset.
  ComboBoxAlign->addItems({QString(), "left", "center", "right"});
  EditBgColor = NewEdit("EditBgColor");
  Panel1 = NewSwatch("Panel1");
  BitBtn3 = NewColourButton("BitBtn3");
  Label1 = AddRow("Label1", QStringLiteral("Width"), EditBreite);
  Label2 = AddRow("Label2", QStringLiteral("Height"), EditHoehe);
  Label3 = AddRow("Label3", QStringLiteral("Border"), EditBorder);
  Label4 = AddRow("Label4", QStringLiteral("Cellpadding"), Editpadding);
  Label5 = AddRow("Label5", QStringLiteral("Cellspacing"), Editspacing);
  Label6 = AddRow("Label6", QStringLiteral("Align"), ComboBoxAlign);
  Label7 = AddRow("Label7", QStringLiteral("Bgcolor"), EditBgColor, Panel1, BitBtn3);
  FinishLayout();
  connect(BitBtn3, &QPushButton::clicked, this, &TFormTable2::BitBtn3Click);
  connect(EditBgColor, &QLineEdit::textChanged, this, [this](const QString& text) {
    // A blank or whitespace-only text passes an invalid QColor, which leaves the swatch empty. Any
    // other text goes through the same HTML-to-Windows-colour conversion that BitBtn3Click uses,
    // so the swatch and the chooser's starting colour agree.
    SetSwatch(Panel1, text.trimmed().isEmpty() ? QColor() : FromWindowsColor(HTML2Color(text)));
  });
}

void TFormTable2::FormShow() {
  NeueTabelle = false;
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(MyLanguage, german, english);
  };
  setWindowTitle(t("Tabelleneigenschaften", "Table properties"));
  Label1->setToolTip(t("Breite der Tabelle (Pixel oder %)", "Width of the table (pixels or %)"));
  Label2->setToolTip(t("Höhe der Tabelle", "Height of the table"));
  Label3->setToolTip(t("Rahmenstärke", "Border width"));
  Label4->setToolTip(t("Innenabstand der Zellen", "Space inside the cells"));
  Label5->setToolTip(t("Abstand zwischen den Zellen", "Space between the cells"));
  Label6->setToolTip(t("Ausrichtung der Tabelle", "Alignment of the table"));
  Label7->setToolTip(t("Hintergrundfarbe", "Background color"));
  BitBtn3->setToolTip(t("Farbe auswählen", "Choose color"));
  BitBtn2->setText(t("Abbrechen", "Cancel"));
}

void TFormTable2::BitBtn3Click() {
  // The chooser starts from the colour the field's text names. An empty optional means the user
  // cancelled, and then the field stays as it was.
  const std::optional<QColor> chosen = ui_.chooseColor(FromWindowsColor(HTML2Color(EditBgColor->text())));
  // Writes the colour back in the form the textChanged handler reads, which also repaints Panel1.
  if (chosen) EditBgColor->setText(Color2HTML(ToWindowsColor(*chosen)));
}

void TFormTable2::OkClick() {
  NeueTabelle = true;
  accept();
}

} // namespace tessaro

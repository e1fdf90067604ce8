/*
 * Builds the font-properties dialog with face, size and colour rows; the colour row carries a
 * swatch and a chooser button. Only Edit3's text drives the swatch, so typing and choosing both
 * repaint it. FormShow sets the language-dependent title, tooltips and Cancel caption.
 */
#include "ui/dialogs/properties/TFormPropFont.h"

#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/common/Swatch.h"
#include "ui/interaction/UserInteraction.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaro {

TFormPropFont::TFormPropFont(UserInteraction& interaction, QWidget* parent)
    : PropertyDialog("FormPropFont", false, parent), ui_(interaction) {
  Edit1 = NewEdit("Edit1");
  Edit2 = NewEdit("Edit2");
  Edit3 = NewEdit("Edit3");
  Panel1 = NewSwatch("Panel1");
  BitBtn3 = NewColourButton("BitBtn3");
  Label1 = AddRow("Label1", QStringLiteral("Face"), Edit1);
  Label2 = AddRow("Label2", QStringLiteral("Size"), Edit2);
  Label3 = AddRow("Label3", QStringLiteral("Color"), Edit3, Panel1, BitBtn3);
  FinishLayout();
  connect(BitBtn3, &QPushButton::clicked, this, &TFormPropFont::BitBtn3Click);
  // The swatch follows the text, so a typed colour shows as well as a chosen one.
  connect(Edit3, &QLineEdit::textChanged, this, [this](const QString& text) {
    // A blank text gives an invalid QColor, which clears the swatch instead of parsing an empty
    // string.
    SetSwatch(Panel1, text.trimmed().isEmpty() ? QColor() : FromWindowsColor(HTML2Color(text)));
  });
}

void TFormPropFont::FormShow() {
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Sprache, german, english);
  };
  setWindowTitle(t("Schrifteigenschaften", "Font properties"));
  Label1->setToolTip(t("Schriftart", "Font face"));
  Label2->setToolTip(t("Schriftgröße (1 bis 7)", "Font size (1 to 7)"));
  Label3->setToolTip(t("Schriftfarbe", "Font color"));
  BitBtn3->setToolTip(t("Farbe auswählen", "Choose color"));
  BitBtn2->setText(t("Abbrechen", "Cancel"));
}

void TFormPropFont::BitBtn3Click() {
  const std::optional<QColor> chosen = ui_.chooseColor(FromWindowsColor(HTML2Color(Edit3->text())));
  // Only the text is set; the textChanged connection repaints the swatch. A cancelled chooser
  // leaves the text as it was.
  if (chosen) Edit3->setText(Color2HTML(ToWindowsColor(*chosen)));
}

} // namespace tessaro

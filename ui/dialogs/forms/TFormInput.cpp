/*
 * Builds the input-field dialog: a type combo above the name, size, maxlength, value and onclick
 * rows, and an image-name row with a file chooser. Each showing translates the tooltips, empties
 * HTMCode, preselects the type at index InpTyp and loads that type's defaults through
 * ComboBoxTypeChange. OK gathers the fields and the caller's NotInput flag into InputFields, then
 * stores BuildInputField's result in HTMCode. Cancel and reject leave HTMCode empty.
 */
#include "ui/dialogs/forms/TFormInput.h"

#include "core/fragments/forms/FormHtml.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/Page.h"
#include "ui/interaction/UserInteraction.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

TFormInput::TFormInput(UserInteraction& interaction, QWidget* parent)
    : InsertDialog(int(HelpContext::TablesAndForms), true, parent), interaction_(interaction) {
  setObjectName(QStringLiteral("FormInput"));
  setWindowTitle(QStringLiteral("Input"));
  const InputFields initial;
  ComboBoxType = Named(new QComboBox, "ComboBoxType");
  KeepTypedText(ComboBoxType);
  // The item indices here are the ones that InpTyp and InputTypeDefaultsFor take.
  ComboBoxType->addItems(InputTypes());
  EditName = Named(new QLineEdit(initial.EditName), "EditName");
  EditSize = Named(new QLineEdit(initial.EditSize), "EditSize");
  EditLength = Named(new QLineEdit(initial.EditLength), "EditLength");
  EditValue = Named(new QLineEdit(initial.EditValue), "EditValue");
  EditClick = Named(new QLineEdit(initial.EditClick), "EditClick");
  EditImage = Named(new QLineEdit(initial.EditImage), "EditImage");
  Label1 = Named(new QLabel(QStringLiteral("Name")), "Label1");
  Label2 = Named(new QLabel(QStringLiteral("Size")), "Label2");
  Label3 = Named(new QLabel(QStringLiteral("MaxLength")), "Label3");
  Label4 = Named(new QLabel(QStringLiteral("Type")), "Label4");
  Label5 = Named(new QLabel(QStringLiteral("Value/Alt")), "Label5");
  Label6 = Named(new QLabel(QStringLiteral("onclick")), "Label6");
  Label7 = Named(new QLabel, "Label7");
  BitBtn1 = GlyphButton("BitBtn1", "document-open", QStringLiteral("..."));
  BitBtn2 = GlyphButton("BitBtn2", "dialog-ok", QStringLiteral("OK"));
  BitBtn2->setDefault(true);
  BitBtn3 = GlyphButton("BitBtn3", "dialog-cancel");

  auto* grid = new QGridLayout;
  const std::pair<QLabel*, QWidget*> rows[] = {{Label4, ComboBoxType}, {Label1, EditName},
                                               {Label2, EditSize},     {Label3, EditLength},
                                               {Label5, EditValue},    {Label6, EditClick}};
  int row = 0;
  for (const auto& [label, field] : rows) {
    grid->addWidget(label, row, 0);
    // Fields span columns 1 and 2 so they line up with the image row, where column 2 holds the
    // chooser button.
    grid->addWidget(field, row++, 1, 1, 2);
  }
  grid->addWidget(Label7, row, 0);
  grid->addWidget(EditImage, row, 1);
  grid->addWidget(BitBtn1, row, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addLayout(buttons);

  connect(ComboBoxType, &QComboBox::currentTextChanged, this, &TFormInput::ComboBoxTypeChange);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormInput::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormInput::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormInput::BitBtn3Click);
}

void TFormInput::FormShow() {
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Sprache, german, english);
  };
  Label1->setToolTip(t("Name des Feldes", "Name attribute"));
  Label2->setToolTip(t("Grösse", "Size"));
  Label3->setToolTip(t("Maximale Anzahl Zeichen", "Max length(number of characters)"));
  Label4->setToolTip(t("Typ des Feldes", "Type attribute"));
  Label5->setToolTip(t("Wert", "Value"));
  Label6->setToolTip(t("OnClick Ereignis definieren", "Define OnClick event"));
  Label7->setToolTip(t("Bild für Schaltfläche verwenden (optional)", "Use button image (optional)"));
  Label7->setText(t("Grafik Schaltfläche", "Button graphics"));
  BitBtn3->setText(t("Abbrechen", "Cancel"));
  HTMCode.clear();
  // An InpTyp outside the list leaves the previous type selected.
  if (InpTyp >= 0 && InpTyp < ComboBoxType->count()) ComboBoxType->setCurrentIndex(InpTyp);
  // Called directly because setCurrentIndex with the index already shown emits no
  // currentTextChanged, and the defaults must still be reloaded at every showing.
  ComboBoxTypeChange();
}

void TFormInput::ComboBoxTypeChange() {
  // A type typed in another letter case still counts as that item.
  const int index = ComboBoxType->findText(ComboBoxType->currentText(), Qt::MatchFixedString);
  // A text that matches no item gives index -1, which is passed on as it is. The defaults
  // overwrite the name and maxlength fields on every type change, so what the user typed there is
  // replaced.
  const InputTypeDefaults defaults = InputTypeDefaultsFor(index);
  Label2->setText(defaults.Label2);
  Label3->setText(defaults.Label3);
  EditLength->setText(defaults.EditLength);
  EditName->setText(defaults.EditName);
}

void TFormInput::BitBtn1Click() {
  FileRequest request;
  request.filter =
      QStringLiteral("Pictures(*.gif,*.jpg,*.png,*.bmp ...)|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.ico;"
                     "*.pcx;*.ani;*.wmf;*.cur|All(*.*)|*.*");
  const QString chosen = interaction_.openFileName(request);
  // Only the file name is kept, without its folder. An empty result means the chooser was
  // cancelled, and the field stays as it was.
  if (!chosen.isEmpty()) EditImage->setText(QFileInfo(chosen).fileName());
}

void TFormInput::BitBtn2Click() {
  InputFields fields;
  fields.ComboBoxType = ComboBoxType->currentText();
  fields.EditName = EditName->text();
  fields.EditSize = EditSize->text();
  fields.EditLength = EditLength->text();
  fields.EditValue = EditValue->text();
  fields.EditClick = EditClick->text();
  fields.EditImage = EditImage->text();
  // NotInput comes from the caller, not from a control.
  fields.NotInput = NotInput;
  HTMCode = BuildInputField(fields);
  accept();
}

void TFormInput::BitBtn3Click() {
  // Goes through reject so the result is cleared in one place.
  reject();
}

void TFormInput::reject() {
  // Escape and the close button also end here, so every way out but OK leaves HTMCode empty.
  HTMCode.clear();
  InsertDialog::reject();
}

} // namespace tessaro

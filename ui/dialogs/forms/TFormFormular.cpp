/*
 * Builds the form dialog from the FormFields defaults: label and field rows, with the four
 * sample-field boxes below them. OK copies every control into a FormFields, stores BuildForm's
 * result in FormCode and accepts. FormShow and reject empty FormCode, so no earlier result
 * outlives a new showing or a cancel. The upload box resets the method and enctype through
 * WithUploadChoice, and SetExistingFormMode hides or disables the parts that only a new form uses.
 */
#include "ui/dialogs/forms/TFormFormular.h"

#include "core/fragments/forms/FormHtml.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/Page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// Selects the item whose text matches exactly, letter case included; text that is no item goes to
// the edit line instead. Example: "post" picks index 1, an empty string picks the blank third
// item, and "put" is placed as edit text.
void SelectText(QComboBox* box, const QString& text) {
  const int index = box->findText(text, Qt::MatchExactly);
  if (index >= 0)
    box->setCurrentIndex(index);
  else
    box->setEditText(text);
}

} // namespace

TFormFormular::TFormFormular(QWidget* parent) : InsertDialog(int(HelpContext::TablesAndForms), true, parent) {
  setObjectName(QStringLiteral("FormFormular"));
  setWindowTitle(QStringLiteral("Forms"));
  const FormFields initial;
  Label1 = Named(new QLabel(QStringLiteral("Name")), "Label1");
  EditName = Named(new QLineEdit(initial.EditName), "EditName");
  Label2 = Named(new QLabel(QStringLiteral("Action (Mail/URL)")), "Label2");
  EditAction = Named(new QLineEdit(initial.EditAction), "EditAction");
  Label3 = Named(new QLabel(QStringLiteral("Method")), "Label3");
  Method = Named(new QComboBox, "Method");
  KeepTypedText(Method);
  // The blank third item lets an empty method be picked from the list.
  Method->addItems({QStringLiteral("get"), QStringLiteral("post"), QString()});
  SelectText(Method, initial.Method);
  Label5 = Named(new QLabel(QStringLiteral("Enctype")), "Label5");
  EncType = Named(new QComboBox, "EncType");
  KeepTypedText(EncType);
  EncType->addItems({kUrlEncoded, kMultipart, QStringLiteral("text/plain")});
  SelectText(EncType, initial.EncType);
  Label4 = Named(new QLabel(QStringLiteral("onSubmit (optional)")), "Label4");
  EditSubmit = Named(new QLineEdit(initial.EditSubmit), "EditSubmit");
  CheckInput = Named(new QCheckBox, "CheckInput");
  CheckInput->setChecked(initial.CheckInput);
  CheckUpload = Named(new QCheckBox, "CheckUpload");
  CheckUpload->setChecked(initial.CheckUpload);
  CheckSubmit = Named(new QCheckBox, "CheckSubmit");
  CheckSubmit->setChecked(initial.CheckSubmit);
  CheckReset = Named(new QCheckBox, "CheckReset");
  CheckReset->setChecked(initial.CheckReset);
  BitBtn1 = GlyphButton("BitBtn1", "dialog-ok", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = GlyphButton("BitBtn2", "dialog-cancel");

  auto* grid = new QGridLayout;
  const std::pair<QLabel*, QWidget*> rows[] = {
      {Label1, EditName}, {Label2, EditAction}, {Label3, Method}, {Label5, EncType}, {Label4, EditSubmit}};
  int row = 0;
  // Each pair takes one row, with the label in column 0 and the field in column 1. After the loop,
  // row is 5, so the check boxes fill rows 5 to 8 of column 1.
  for (const auto& [label, field] : rows) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row++, 1);
  }
  for (QCheckBox* box : {CheckInput, CheckUpload, CheckSubmit, CheckReset})
    grid->addWidget(box, row++, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addLayout(buttons);

  connect(CheckUpload, &QCheckBox::clicked, this, &TFormFormular::CheckUploadClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormFormular::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormFormular::reject);
  // Runs once here so the captions exist before any showing; with Sprache still 0 they start in
  // German.
  FormShow();
}

void TFormFormular::FormShow() {
  // Emptied first so a result from an earlier showing never outlives it.
  FormCode.clear();
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Sprache, german, english);
  };
  CheckInput->setText(t("Eingabefeld einfügen", "Insert input"));
  CheckUpload->setText(t("Datei Upload einfügen", "Insert file upload"));
  CheckSubmit->setText(t("Submit Button einfügen", "Insert submit button"));
  CheckReset->setText(t("Reset Button einfügen", "Insert reset button"));
  BitBtn2->setText(t("Abbrechen", "Cancel"));
}

void TFormFormular::SetExistingFormMode(bool on) {
  EditSubmit->setVisible(!on);
  Label4->setVisible(!on);
  // Disabled boxes keep their checked state, and BitBtn1Click still reads it.
  for (QCheckBox* box : {CheckSubmit, CheckReset, CheckInput, CheckUpload})
    box->setEnabled(!on);
}

void TFormFormular::CheckUploadClick() {
  // Only the current method goes in. WithUploadChoice returns the method and enctype for the box's
  // new state, and both combos take them through SelectText.
  FormFields fields;
  fields.Method = Method->currentText();
  fields = WithUploadChoice(fields, CheckUpload->isChecked());
  SelectText(Method, fields.Method);
  SelectText(EncType, fields.EncType);
}

void TFormFormular::BitBtn1Click() {
  FormFields fields;
  fields.EditName = EditName->text();
  fields.EditAction = EditAction->text();
  fields.Method = Method->currentText();
  fields.EncType = EncType->currentText();
  fields.EditSubmit = EditSubmit->text();
  fields.CheckInput = CheckInput->isChecked();
  fields.CheckUpload = CheckUpload->isChecked();
  fields.CheckSubmit = CheckSubmit->isChecked();
  fields.CheckReset = CheckReset->isChecked();
  // Every control is read on each OK, whether it is hidden or disabled or not.
  FormCode = BuildForm(fields);
  accept();
}

void TFormFormular::reject() {
  // Cleared before the base call, so Cancel, Escape and the window's close button leave FormCode
  // empty, since all of them end in reject.
  FormCode.clear();
  InsertDialog::reject();
}

} // namespace tessaro

/*
 * Builds an object start tag with its parameter lines. Every edit makes the same round trip:
 * Fields takes a snapshot of all labels and editors, a core function (reset, clear, preset or MIME
 * type) returns a changed snapshot, and Show writes it back. The type combo picks the preset by
 * its index. OK turns the snapshot into ObjectTag and accepts, while Quit empties ObjectTag and
 * rejects. FormShow resets everything for each new showing, so no field carries over.
 */
#include "ui/dialogs/object/TFormObject.h"

#include "core/fragments/object/ObjectHtml.h"
#include "ui/common/DialogLook.h"
#include "ui/common/Page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

TFormObject::TFormObject(QWidget* parent)
    : InsertDialog(int(HelpContext::CssLinkObjectCharacters), false, parent) {
  setObjectName(QStringLiteral("FormObject"));
  setWindowTitle(QStringLiteral("Object"));
  // A default snapshot supplies the first label texts and the width, height and map values.
  const ObjectFields initial;
  Label7 = Named(new QLabel, "Label7");
  ComboBox1 = Named(new QComboBox, "ComboBox1");
  // Preset maps these by position, so this order must match its switch: 0 Flash, 1 Data, 2 Java, 3
  // ActiveX.
  ComboBox1->addItems(
      {QStringLiteral("Flash"), QStringLiteral("Data"), QStringLiteral("Java"), QStringLiteral("ActiveX")});
  Label1 = Named(new QLabel(initial.Label1), "Label1");
  EditClass = Named(new QLineEdit, "EditClass");
  Label2 = Named(new QLabel(initial.Label2), "Label2");
  EditCode = Named(new QLineEdit, "EditCode");
  Label11 = Named(new QLabel(initial.Label11), "Label11");
  EditName = Named(new QLineEdit, "EditName");
  Label3 = Named(new QLabel(QStringLiteral("width")), "Label3");
  EditWidth = Named(new QLineEdit(initial.EditWidth), "EditWidth");
  Label4 = Named(new QLabel(QStringLiteral("height")), "Label4");
  EditHeight = Named(new QLineEdit(initial.EditHeight), "EditHeight");
  Label10 = Named(new QLabel(QStringLiteral("border")), "Label10");
  EditBorder = Named(new QLineEdit, "EditBorder");
  Label8 = Named(new QLabel(initial.Label8), "Label8");
  EditMap = Named(new QLineEdit(initial.EditMap), "EditMap");
  Label5 = Named(new QLabel(QStringLiteral("param name")), "Label5");
  EditPName = Named(new QLineEdit, "EditPName");
  Label6 = Named(new QLabel(QStringLiteral("value")), "Label6");
  EditPValue = Named(new QLineEdit, "EditPValue");
  ButtonAdd = GlyphButton("ButtonAdd", "list-add");
  Label9 = Named(new QLabel(QStringLiteral("Parameter")), "Label9");
  Memo1 = Named(new QPlainTextEdit, "Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Button1 = GlyphButton("Button1", "edit-clear");
  Label12 = Named(new QLabel(QStringLiteral("MIME types")), "Label12");
  ComboBox2 = Named(new QComboBox, "ComboBox2");
  ComboBox2->addItems(ObjectMimeTypes());
  BitBtn1 = GlyphButton("BitBtn1", "dialog-ok", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = GlyphButton("BitBtn2", "application-exit");
  SpeedButton1 = HelpButton("SpeedButton1");

  auto* attributes = new QGridLayout;
  const std::pair<QLabel*, QWidget*> rows[] = {
      {Label7, ComboBox1},   {Label11, EditName}, {Label1, EditClass},
      {Label2, EditCode},    {Label3, EditWidth}, {Label4, EditHeight},
      {Label10, EditBorder}, {Label8, EditMap},   {Label12, ComboBox2},
  };
  int row = 0;
  for (const auto& [label, field] : rows) {
    attributes->addWidget(label, row, 0);
    // row++ moves to the next grid row after each pair, placing the nine pairs in rows 0 to 8.
    attributes->addWidget(field, row++, 1);
  }
  auto* params = new QGridLayout;
  params->addWidget(Label5, 0, 0);
  params->addWidget(EditPName, 0, 1);
  params->addWidget(Label6, 1, 0);
  params->addWidget(EditPValue, 1, 1);
  params->addWidget(ButtonAdd, 2, 1, Qt::AlignRight);
  params->addWidget(Label9, 3, 0, 1, 2);
  params->addWidget(Memo1, 4, 0, 1, 2);
  params->addWidget(Button1, 5, 1, Qt::AlignRight);
  auto* columns = new QHBoxLayout;
  columns->addLayout(attributes);
  columns->addLayout(params);
  auto* buttons = ButtonRow(SpeedButton1, BitBtn1, BitBtn2);
  auto* main = new QVBoxLayout(this);
  main->addLayout(columns);
  main->addLayout(buttons);

  // activated comes only from the user, so setting the index in code, as FormShow does, runs no
  // preset.
  connect(ComboBox1, &QComboBox::activated, this, &TFormObject::ComboBox1Select);
  connect(ComboBox2, &QComboBox::activated, this, &TFormObject::ComboBox2Select);
  connect(ButtonAdd, &QPushButton::clicked, this, &TFormObject::ButtonAddClick);
  connect(Button1, &QPushButton::clicked, this, &TFormObject::Button1Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormObject::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormObject::BitBtn2Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormObject::ShowHelp);
  FormShow();
}

// Label texts travel with the field texts, so the core functions can change the captions as well
// as the values.
ObjectFields TFormObject::Fields() const {
  ObjectFields f;
  f.Label1 = Label1->text();
  f.Label2 = Label2->text();
  f.Label11 = Label11->text();
  f.Label8 = Label8->text();
  f.EditClass = EditClass->text();
  f.EditCode = EditCode->text();
  f.EditName = EditName->text();
  f.EditWidth = EditWidth->text();
  f.EditHeight = EditHeight->text();
  f.EditBorder = EditBorder->text();
  f.EditMap = EditMap->text();
  // Whether the map field is enabled is kept too, and Show restores it.
  f.EditMapEnabled = EditMap->isEnabled();
  f.EditPName = EditPName->text();
  f.EditPValue = EditPValue->text();
  f.Memo1 = Memo1->toPlainText();
  return f;
}

void TFormObject::Show(const ObjectFields& f) {
  Label1->setText(f.Label1);
  Label2->setText(f.Label2);
  Label11->setText(f.Label11);
  Label8->setText(f.Label8);
  EditClass->setText(f.EditClass);
  EditCode->setText(f.EditCode);
  EditName->setText(f.EditName);
  EditWidth->setText(f.EditWidth);
  EditHeight->setText(f.EditHeight);
  EditBorder->setText(f.EditBorder);
  EditMap->setText(f.EditMap);
  EditMap->setEnabled(f.EditMapEnabled);
  EditPName->setText(f.EditPName);
  EditPValue->setText(f.EditPValue);
  // The parameter lines keep the CR LF they are built with when they go into the document.
  QString memo = f.Memo1;
  Memo1->setPlainText(memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

ObjectPreset TFormObject::Preset() const {
  // Index -1, the state FormShow leaves, gives None.
  switch (ComboBox1->currentIndex()) {
  case 0:
    return ObjectPreset::Flash;
  case 1:
    return ObjectPreset::Data;
  case 2:
    return ObjectPreset::Java;
  case 3:
    return ObjectPreset::ActiveX;
  default:
    return ObjectPreset::None;
  }
}

void TFormObject::FormShow() {
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Sprache, german, english);
  };
  Label1->setToolTip(t("Eindeutige ID der Objektklasse", "Unique ID of the object class"));
  Label2->setToolTip(t("Codebasis", "Code base"));
  Label8->setToolTip(t("Imagemap Name", "Image map name"));
  Label3->setToolTip(t("Breite", "Width"));
  Label4->setToolTip(t("Höhe", "Height"));
  Label5->setToolTip(t("Parametername", "Parameter name"));
  Label6->setToolTip(t("Wert", "Value"));
  Label9->setToolTip(t("Liste Parameter", "List of parameters"));
  Label10->setToolTip(t("Rahmen", "Border"));
  Label7->setText(t("Objecttyp auswählen", "Select object type"));
  ButtonAdd->setText(t("Hinzufügen", "Add"));
  Button1->setText(t("Löschen", "Delete"));
  BitBtn2->setText(t("Schliessen", "Quit"));
  // Both combos are emptied without firing activated, so the reset below is the only change
  // applied.
  ComboBox1->setCurrentIndex(-1);
  ComboBox2->setCurrentIndex(-1);
  ObjectTag.clear();
  // The reset starts from the current snapshot, and its result replaces every label and field.
  Show(ResetObjectFields(Fields()));
}

void TFormObject::ClearAll() {
  // Qualified with the namespace so the call reaches the free function, not this member of the
  // same name.
  Show(tessaro::ClearAll(Fields()));
}

void TFormObject::ButtonAddClick() {
  // The new line is appended to the memo's text, and the whole memo is rewritten with line feeds
  // only.
  QString memo = AppendParamLine(Memo1->toPlainText(), EditPName->text(), EditPValue->text());
  Memo1->setPlainText(memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TFormObject::Button1Click() {
  // Clears only the parameter list; the name and value fields keep their text.
  Memo1->clear();
}

void TFormObject::ComboBox1Select() {
  // Runs on each user choice of type, even the same one again, and applies that preset to the
  // current snapshot.
  Show(ApplyObjectPreset(Fields(), Preset()));
}

void TFormObject::ComboBox2Select() {
  // The MIME type is applied together with the chosen preset, which is None when no type is
  // chosen.
  Show(ApplyMimeType(Fields(), Preset(), ComboBox2->currentText()));
}

void TFormObject::BitBtn1Click() {
  ObjectFields fields = Fields();
  // The editor holds the lines with single line feeds; the document gets the program's CR LF.
  fields.Memo1.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  // OK always accepts here; ObjectTag is whatever MakeTag makes of the snapshot.
  ObjectTag = MakeTag(fields);
  accept();
}

void TFormObject::BitBtn2Click() {
  // Emptied so that a caller reading ObjectTag after Quit finds no tag.
  ObjectTag.clear();
  reject();
}

} // namespace tessaro

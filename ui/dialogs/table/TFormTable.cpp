/*
 * Builds the new-table dialog with a group for the table and one for its cells, and turns the
 * typed values into table markup on OK. FormShow never resets the field texts, so they carry over
 * from one showing to the next. The constructor seeds every field from a default TableFields, lays
 * out both groups, connects the buttons and calls FormShow once. On OK, Fields collects the texts
 * and CorrectTableNumbers repairs the numeric ones, which go back into their fields.
 * BuildTableHtml then produces Tabelle unless it reports the table too large. Both colour buttons
 * share ChooseColour and its remembered last colour.
 */
#include "ui/dialogs/table/TFormTable.h"

#include "core/color/WindowsColor.h"
#include "core/fragments/table/TableHtml.h"
#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/Page.h"
#include "ui/common/Swatch.h"
#include "ui/interaction/UserInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// Creates a named line edit holding the given starting text; every plain field below is made this
// way.
QLineEdit* Field(const char* name, const QString& text) {
  return Named(new QLineEdit(text), name);
}

// The swatch shows the colour a field's text names; a text that is no colour leaves it blank.
void PaintFromText(QFrame* swatch, const QString& text) {
  // Clearing first matters: without it a blank text would leave the previous colour showing.
  SetSwatch(swatch, QColor());
  if (!text.trimmed().isEmpty()) SetSwatch(swatch, FromWindowsColor(HTML2Color(text)));
}

} // namespace

TFormTable::TFormTable(UserInteraction& interaction, QWidget* parent)
    : InsertDialog(int(HelpContext::TablesAndForms), false, parent), ui_(interaction) {
  setObjectName(QStringLiteral("FormTable"));
  // A default-constructed TableFields supplies each field's first text, so the starting values
  // come from the same structure that Fields later fills.
  const TableFields initial;

  GroupBox1 = Named(new QGroupBox(QStringLiteral("Table")), "GroupBox1");
  Label1 = Named(new QLabel(QStringLiteral("Rows")), "Label1");
  EditZeile = Field("EditZeile", initial.EditZeile);
  Label2 = Named(new QLabel(QStringLiteral("Cols")), "Label2");
  EditSpalte = Field("EditSpalte", initial.EditSpalte);
  Label3 = Named(new QLabel(QStringLiteral("Width")), "Label3");
  EditBreite = Field("EditBreite", initial.EditBreite);
  Label4 = Named(new QLabel(QStringLiteral("Height")), "Label4");
  EditHoehe = Field("EditHoehe", initial.EditHoehe);
  Label5 = Named(new QLabel(QStringLiteral("Border")), "Label5");
  EditBorder = Field("EditBorder", initial.EditBorder);
  Label7 = Named(new QLabel(QStringLiteral("Cellpadding")), "Label7");
  EditPadding = Field("EditPadding", initial.EditPadding);
  Label8 = Named(new QLabel(QStringLiteral("Cellspacing")), "Label8");
  EditSpacing = Field("EditSpacing", initial.EditSpacing);
  Label9 = Named(new QLabel(QStringLiteral("Align")), "Label9");
  ComboBox1 = NewEditableCombo("ComboBox1", {"center", "left", "right", "bleedleft", "bleedright"},
                               initial.ComboBox1);
  EditFarbe = Field("EditFarbe", initial.EditFarbe);
  Button2 = NewColourButton("Button2");
  Panel2 = NewSwatch("Panel2");

  GroupBox2 = Named(new QGroupBox(QStringLiteral("TR/TD")), "GroupBox2");
  Label11 = Named(new QLabel(QStringLiteral("Width")), "Label11");
  EditWidth = Field("EditWidth", initial.EditWidth);
  Label12 = Named(new QLabel(QStringLiteral("Height")), "Label12");
  EditHeight = Field("EditHeight", initial.EditHeight);
  Label13 = Named(new QLabel(QStringLiteral("Align")), "Label13");
  ComboBox2 = NewEditableCombo("ComboBox2", {"center", "left", "right", "justify"}, initial.ComboBox2);
  Label14 = Named(new QLabel(QStringLiteral("Valign")), "Label14");
  ComboBox3 = NewEditableCombo("ComboBox3", {"top", "middle", "bottom", "baseline"}, initial.ComboBox3);
  EditColor = Field("EditColor", initial.EditColor);
  Button1 = NewColourButton("Button1");
  Panel1 = NewSwatch("Panel1");
  Label16 = Named(new QLabel(QStringLiteral("Colspan")), "Label16");
  EditColspan = Field("EditColspan", initial.EditColspan);
  Label17 = Named(new QLabel(QStringLiteral("Rowspan")), "Label17");
  EditRowspan = Field("EditRowspan", initial.EditRowspan);
  CheckBoxBehind = Named(new QCheckBox(QStringLiteral("Hinter Auswahl einfügen")), "CheckBoxBehind");
  // The box starts checked. FormShow disables it along with the span fields, so the user sees it
  // but cannot change it.
  CheckBoxBehind->setChecked(true);

  // Puts a colour field, its swatch and its chooser button on one row. The stretch factor 1 gives
  // the field all the spare width.
  const auto colourRow = [](QLineEdit* field, QFrame* swatch, QPushButton* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(swatch);
    row->addWidget(button);
    return row;
  };
  // Places each label and field pair on its own grid row, with the label in column 0 and the field
  // in column 1. Only column 1 stretches, so the fields widen with the dialog. The grid is
  // returned so callers can add rows after the last pair.
  const auto fill = [](QGroupBox* box, const std::initializer_list<std::pair<QLabel*, QWidget*>> rows) {
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const auto& [label, field] : rows) {
      grid->addWidget(label, row, 0);
      grid->addWidget(field, row, 1);
      ++row;
    }
    grid->setColumnStretch(1, 1);
    return grid;
  };
  QGridLayout* table = fill(GroupBox1, {{Label1, EditZeile},
                                        {Label2, EditSpalte},
                                        {Label3, EditBreite},
                                        {Label4, EditHoehe},
                                        {Label5, EditBorder},
                                        {Label7, EditPadding},
                                        {Label8, EditSpacing},
                                        {Label9, ComboBox1}});
  // The table group has eight pairs on rows 0 to 7, so its colour row goes on row 8, spanning both
  // columns.
  table->addLayout(colourRow(EditFarbe, Panel2, Button2), 8, 0, 1, 2);
  QGridLayout* cells = fill(GroupBox2, {{Label11, EditWidth},
                                        {Label12, EditHeight},
                                        {Label13, ComboBox2},
                                        {Label14, ComboBox3},
                                        {Label16, EditColspan},
                                        {Label17, EditRowspan}});
  // The cell group has six pairs on rows 0 to 5, so the colour row goes on row 6 and the checkbox
  // on row 7. The stretch on row 8 pushes everything to the top.
  cells->addLayout(colourRow(EditColor, Panel1, Button1), 6, 0, 1, 2);
  cells->addWidget(CheckBoxBehind, 7, 0, 1, 2);
  cells->setRowStretch(8, 1);

  BitBtn1 = GlyphButton("BitBtn1", "dialog-ok", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = GlyphButton("BitBtn2", "dialog-cancel");
  SpeedButton1 = HelpButton("SpeedButton1");
  auto* groups = new QHBoxLayout;
  groups->addWidget(GroupBox1);
  groups->addWidget(GroupBox2);
  auto* main = new QVBoxLayout(this);
  main->addLayout(groups);
  main->addLayout(ButtonRow(SpeedButton1, BitBtn1, BitBtn2));

  connect(BitBtn1, &QPushButton::clicked, this, &TFormTable::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormTable::BitBtn2Click);
  connect(Button1, &QPushButton::clicked, this, &TFormTable::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFormTable::Button2Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormTable::ShowHelp);
  // Called here so the title and tooltips are already set before the first showing.
  FormShow();
}

void TFormTable::FormShow() {
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(TLanguage, german, english);
  };
  setWindowTitle(t("Tabelle", "Table"));
  Label1->setToolTip(t("Tabellenzeilen (TR)", "Table rows (TR)"));
  Label2->setToolTip(t("Tabellenzellen (TD)", "Table data/cells (TD)"));
  Label3->setToolTip(t("Tabellenbreite", "Table width"));
  Label4->setToolTip(t("Tabellenhöhe", "Table height"));
  Label5->setToolTip(t("Rahmenstärke", "Table border width"));
  Label7->setToolTip(t("Zellenzwischenraum", "Cellpadding"));
  Label8->setToolTip(t("Zellenabstand", "Cellspacing"));
  Label11->setToolTip(t("Breite", "Width"));
  Label12->setToolTip(t("Höhe", "Height"));
  Label13->setToolTip(t("Ausrichtung", "Alignment"));
  Label14->setToolTip(t("Vertikale Ausrichtung", "Vertical Alignment"));
  Label16->setToolTip(t("Spaltenbereich", "Colspan"));
  Label17->setToolTip(t("Zeilenbereich", "Rowspan"));
  Button1->setToolTip(t("Hintergrungfarbe wählen", "Choose background color"));
  CheckBoxBehind->setText(t("Hinter Auswahl einfügen", "Insert behind selection"));
  BitBtn2->setText(t("Abbrechen", "Cancel"));
  // These two keep their German tooltips in both languages.
  Label9->setToolTip(QStringLiteral("Ausrichtung"));
  GroupBox1->setToolTip(QStringLiteral("Tabelle"));

  // Clearing the result at each showing means that closing the dialog any way but a successful OK
  // leaves Tabelle empty.
  Tabelle.clear();

  // Enabled states are set again at each showing, so changes made to these public widgets between
  // showings do not carry over.
  for (QWidget* w : GroupBox1->findChildren<QWidget*>())
    w->setEnabled(true);
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label11, EditWidth, Label12, EditHeight, Label13, ComboBox2, Label14,
                                       ComboBox3, EditColor, Button1, Panel1})
    w->setEnabled(true);
  // Colspan, rowspan and the insert-behind box are disabled at each showing. Their texts still
  // reach Fields and the builder, but the user cannot edit them.
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label16, EditColspan, Label17, EditRowspan, CheckBoxBehind})
    w->setEnabled(false);

  // Repaints both swatches from the kept field texts, since those texts survive between showings.
  PaintFromText(Panel2, EditFarbe->text());
  PaintFromText(Panel1, EditColor->text());
}

TableFields TFormTable::Fields() const {
  TableFields f;
  f.EditZeile = EditZeile->text();
  f.EditSpalte = EditSpalte->text();
  f.EditBreite = EditBreite->text();
  f.EditHoehe = EditHoehe->text();
  f.EditBorder = EditBorder->text();
  f.EditPadding = EditPadding->text();
  f.EditSpacing = EditSpacing->text();
  f.ComboBox1 = ComboBox1->currentText();
  f.EditFarbe = EditFarbe->text();
  f.EditWidth = EditWidth->text();
  f.EditHeight = EditHeight->text();
  f.ComboBox2 = ComboBox2->currentText();
  f.ComboBox3 = ComboBox3->currentText();
  f.EditColor = EditColor->text();
  f.EditColspan = EditColspan->text();
  f.EditRowspan = EditRowspan->text();
  return f;
}

void TFormTable::BitBtn1Click() {
  // Works on a corrected copy of the field texts. Writing the corrected numbers back before
  // building means the fields show them even when the table is then refused as too large.
  const TableFields corrected = CorrectTableNumbers(Fields());
  // The user sees what the table was built from.
  EditZeile->setText(corrected.EditZeile);
  EditSpalte->setText(corrected.EditSpalte);
  EditBorder->setText(corrected.EditBorder);
  EditPadding->setText(corrected.EditPadding);
  EditSpacing->setText(corrected.EditSpacing);
  EditColspan->setText(corrected.EditColspan);
  EditRowspan->setText(corrected.EditRowspan);
  const TableBuild built = BuildTableHtml(corrected);
  // A table that is too large leaves the dialog open with Tabelle still empty, so the user can
  // reduce rows or columns and press OK again.
  if (built.tooLarge) {
    ui_.message(ByLanguage(TLanguage, "Die Tabelle ist zu groß: höchstens 1000000 Zellen.",
                           "The table is too large: 1000000 cells at most."),
                windowTitle(), MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  // This is the only place Tabelle gets a value, right before accept.
  Tabelle = built.Tabelle;
  accept();
}

void TFormTable::BitBtn2Click() {
  reject();
}

void TFormTable::ChooseColour(QLineEdit* field, QFrame* swatch) {
  const std::optional<QColor> chosen =
      ui_.chooseColor(lastColour_.isValid() ? lastColour_ : QColor(Qt::black));
  // Cancelling the chooser leaves the field, the swatch and the remembered colour unchanged.
  if (!chosen) return;
  lastColour_ = *chosen;
  SetSwatch(swatch, *chosen);
  // The field gets the colour in HTML form by way of the Windows colour value, the same form
  // PaintFromText reads back.
  field->setText(Color2HTML(ToWindowsColor(*chosen)));
}

void TFormTable::Button1Click() {
  ChooseColour(EditColor, Panel1);
}

void TFormTable::Button2Click() {
  ChooseColour(EditFarbe, Panel2);
}

} // namespace tessaro

/*
 * Collects CSS properties for one class or ID selector in two columns of fields and turns them
 * into a style text on OK. Fields copies the controls into a StyleFields value, which BuildStyle
 * turns into MyStyle and possibly a replacement selector name; the caller reads MyStyle after the
 * dialog closes. Every showing made by the program clears MyStyle, the three colour fields, their
 * swatches and the link-style box, but keeps the other fields from the previous showing. The three
 * colour buttons share ChooseColour, which converts between HTML text, Windows colour values and
 * QColor.
 */
#include "ui/dialogs/css/TFormCss.h"

#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/Swatch.h"
#include "ui/interaction/UserInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// Help context handed to onHelp by both the help button and F1.
constexpr int kHelpContext = 140;

// Every combo starts on an empty first item, so an untouched combo reads back as an empty string;
// the listed values follow it.
QComboBox* NewCombo(const char* name, const QStringList& items) {
  auto* box = Named(new QComboBox, name);
  KeepTypedText(box); // any text can be typed
  box->addItem(QString());
  box->addItems(items);
  box->setCurrentIndex(0);
  return box;
}

QLabel* Heading(const char* name) {
  auto* label = Named(new QLabel, name);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

} // namespace

TFormCss::TFormCss(UserInteraction& interaction, QWidget* parent) : QDialog(parent), ui_(interaction) {
  setObjectName(QStringLiteral("FormCss"));
  setWindowTitle(QStringLiteral("CSS "));
  setModal(true);
  // A default-built StyleFields supplies the starting text of the selector, the font, the font
  // size and the five link fields.
  const StyleFields initial;

  EditClass = Named(new QLineEdit(initial.EditClass), "EditClass");
  RadioButton1 = Named(new QRadioButton(QStringLiteral("Class")), "RadioButton1");
  RadioButton2 = Named(new QRadioButton(QStringLiteral("ID")), "RadioButton2");
  // One of the two auto-exclusive buttons always stays checked; Fields reports only RadioButton1,
  // so false there means ID.
  RadioButton1->setChecked(true);

  Label8 = Heading("Label8");
  ComboBoxPosition = NewCombo("ComboBoxPosition", {"absolute", "relative", "static", "fixed"});
  EditTop = Named(new QLineEdit, "EditTop");
  EditLeft = Named(new QLineEdit, "EditLeft");
  EditWidth = Named(new QLineEdit, "EditWidth");
  EditMargin = Named(new QLineEdit, "EditMargin");

  Label10 = Heading("Label10");
  EditFont = Named(new QLineEdit(initial.EditFont), "EditFont");
  EditFontSize = Named(new QLineEdit(initial.EditFontSize), "EditFontSize");
  ComboBoxWeight = NewCombo("ComboBoxWeight", {"light", "lighter", "normal", "bold", "bolder"});
  ComboBoxStyle = NewCombo("ComboBoxStyle", {"normal", "italic", "oblique"});
  EditFColor = Named(new QLineEdit, "EditFColor");
  BitBtn4 = NewColourButton("BitBtn4");
  Panel2 = NewSwatch("Panel2");
  ComboBox1 = NewCombo("ComboBox1", {"none", "underline", "overline", "line-through", "blink"});
  ComboBox2 = NewCombo("ComboBox2", {"left", "right", "center", "justify"});

  Label16 = Heading("Label16");
  EditBackUrl = Named(new QLineEdit, "EditBackUrl");
  ComboRepeat = NewCombo("ComboRepeat", {"no-repeat", "repeat", "repeat-x", "repeat-y"});
  ComboPosition = NewCombo("ComboPosition", {"bottom", "center", "left", "right", "top"});
  EditBgColor = Named(new QLineEdit, "EditBgColor");
  BitBtn3 = NewColourButton("BitBtn3");
  Panel1 = NewSwatch("Panel1");
  ComboAttach = NewCombo("ComboAttach", {"fixed", "scroll"});

  Label25 = Heading("Label25");
  EditBorder = NewCombo("EditBorder", {"thin", "medium", "thick"});
  EditBColor = Named(new QLineEdit, "EditBColor");
  BitBtn5 = NewColourButton("BitBtn5");
  Panel3 = NewSwatch("Panel3");
  ComboBStyle = NewCombo("ComboBStyle", {"solid", "dashed", "dotted", "double", "groove", "ridge", "inset",
                                         "outset", "none", "hidden", ""});
  EditPadding = Named(new QLineEdit, "EditPadding");

  CheckBox1 = Named(new QCheckBox, "CheckBox1");
  Edit1 = Named(new QLineEdit(initial.Edit1), "Edit1");
  Edit2 = Named(new QLineEdit(initial.Edit2), "Edit2");
  Edit3 = Named(new QLineEdit(initial.Edit3), "Edit3");
  Edit4 = Named(new QLineEdit(initial.Edit4), "Edit4");
  Edit5 = Named(new QLineEdit(initial.Edit5), "Edit5");

  for (QLineEdit* colour : {EditFColor, EditBgColor, EditBColor})
    colour->setMinimumWidth(80);

  BitBtn1 = NewOkButton("BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = NewCancelButton("BitBtn2");
  SpeedButton1 = NewHelpButton("SpeedButton1");

  // Left column: selector, position, font. Right column: background, border, links.
  auto* left = new QGridLayout;
  auto* right = new QGridLayout;
  int l = 0;
  int r = 0;
  // Adds one labelled row and advances row. Without extras the editor spans columns 1 to 3; with
  // them it takes column 1 and the extras columns 2 and 3, so "color:" puts EditFColor, Panel2 and
  // BitBtn4 side by side.
  const auto field = [](QGridLayout* grid, int& row, const QString& property, QWidget* editor,
                        QWidget* extra1 = nullptr, QWidget* extra2 = nullptr) {
    grid->addWidget(new QLabel(property), row, 0);
    grid->addWidget(editor, row, 1, 1, extra1 ? 1 : 3);
    if (extra1) grid->addWidget(extra1, row, 2);
    if (extra2) grid->addWidget(extra2, row, 3);
    ++row;
  };
  auto* selector = new QHBoxLayout;
  selector->addWidget(EditClass);
  selector->addWidget(RadioButton1);
  selector->addWidget(RadioButton2);
  // Headings and the selector row span all four columns; l++ reserves their row before the next
  // field is placed.
  left->addLayout(selector, l++, 0, 1, 4);
  left->addWidget(Label8, l++, 0, 1, 4);
  field(left, l, "position:", ComboBoxPosition);
  field(left, l, "top:", EditTop);
  field(left, l, "left:", EditLeft);
  field(left, l, "width:", EditWidth);
  field(left, l, "margin:", EditMargin);
  left->addWidget(Label10, l++, 0, 1, 4);
  field(left, l, "font-family:", EditFont);
  field(left, l, "font-size:", EditFontSize);
  field(left, l, "font-weight:", ComboBoxWeight);
  field(left, l, "font-style:", ComboBoxStyle);
  field(left, l, "color:", EditFColor, Panel2, BitBtn4);
  field(left, l, "text-decoration:", ComboBox1);
  field(left, l, "text-align:", ComboBox2);
  // The stretch on the empty row after the last field keeps the rows packed at the top when the
  // column is taller than its contents, and column 1 takes any extra width.
  left->setRowStretch(l, 1);
  left->setColumnStretch(1, 1);

  right->addWidget(Label16, r++, 0, 1, 4);
  auto* url = new QHBoxLayout;
  url->addWidget(new QLabel(QStringLiteral("background-image:url(")));
  url->addWidget(EditBackUrl, 1);
  url->addWidget(new QLabel(QStringLiteral(")")));
  right->addLayout(url, r++, 0, 1, 4);
  field(right, r, "background-repeat:", ComboRepeat);
  field(right, r, "background-position:", ComboPosition);
  field(right, r, "background-color:", EditBgColor, Panel1, BitBtn3);
  field(right, r, "background-attachment:", ComboAttach);
  right->addWidget(Label25, r++, 0, 1, 4);
  field(right, r, "border-width:", EditBorder);
  field(right, r, "border-color:", EditBColor, Panel3, BitBtn5);
  field(right, r, "border-style:", ComboBStyle);
  field(right, r, "padding:", EditPadding);
  auto* links = Heading("LabelLinks");
  links->setText(QStringLiteral("Links"));
  right->addWidget(links, r++, 0, 1, 4);
  right->addWidget(CheckBox1, r++, 0, 1, 4);
  field(right, r, "a:link", Edit1);
  field(right, r, "a:visited", Edit2);
  field(right, r, "a:focus", Edit3);
  field(right, r, "a:hover", Edit4);
  field(right, r, "a:active", Edit5);
  right->setRowStretch(r, 1);
  right->setColumnStretch(1, 1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addSpacing(16);
  columns->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SpeedButton1);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormCss::BitBtn1Click);
  // Cancel goes straight to QDialog::reject, leaving MyStyle as FormShow cleared it.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormCss::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormCss::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormCss::BitBtn5Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormCss::SpeedButton1Click);
}

void TFormCss::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only shows made by the program run FormShow; restoring a minimized window does not clear the
  // colour fields or MyStyle.
  if (!event->spontaneous()) FormShow();
}

void TFormCss::FormShow() {
  // These resets run at every showing; fields not touched here keep their text from the previous
  // showing.
  CheckBox1->setChecked(false);
  MyStyle.clear();
  for (QLineEdit* colour : {EditFColor, EditBgColor, EditBColor})
    colour->clear();
  for (QFrame* swatch : {Panel1, Panel2, Panel3})
    SetSwatch(swatch, QColor());
  // Sprache 0 selects German captions; any other value selects English.
  const bool german = Sprache == 0;
  Label8->setText(german ? QStringLiteral("Verschiedenes/Position") : QStringLiteral("Misc/Position"));
  Label16->setText(german ? QStringLiteral("Hintergrund") : QStringLiteral("Background"));
  Label10->setText(german ? QStringLiteral("Schrift") : QStringLiteral("Font"));
  Label25->setText(german ? QStringLiteral("Rahmen") : QStringLiteral("Border"));
  BitBtn2->setText(german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
  CheckBox1->setText(german ? QStringLiteral("Link Styles verwenden") : QStringLiteral("Use link styles"));
  const QString colourHint = german ? QStringLiteral("Farbe auswählen") : QStringLiteral("Choose color");
  for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5})
    b->setToolTip(colourHint);
}

// Copies the controls as they stand, combos by their current text so typed values count too;
// OneLine comes from the member, not from a control.
StyleFields TFormCss::Fields() const {
  StyleFields f;
  f.OneLine = OneLine;
  f.EditClass = EditClass->text();
  f.RadioButton1 = RadioButton1->isChecked();
  f.ComboBoxPosition = ComboBoxPosition->currentText();
  f.EditTop = EditTop->text();
  f.EditLeft = EditLeft->text();
  f.EditWidth = EditWidth->text();
  f.EditMargin = EditMargin->text();
  f.EditFont = EditFont->text();
  f.EditFontSize = EditFontSize->text();
  f.ComboBoxWeight = ComboBoxWeight->currentText();
  f.ComboBoxStyle = ComboBoxStyle->currentText();
  f.EditFColor = EditFColor->text();
  f.ComboBox1 = ComboBox1->currentText();
  f.ComboBox2 = ComboBox2->currentText();
  f.EditBackUrl = EditBackUrl->text();
  f.ComboRepeat = ComboRepeat->currentText();
  f.ComboPosition = ComboPosition->currentText();
  f.EditBgColor = EditBgColor->text();
  f.ComboAttach = ComboAttach->currentText();
  f.EditBorder = EditBorder->currentText();
  f.EditBColor = EditBColor->text();
  f.ComboBStyle = ComboBStyle->currentText();
  f.EditPadding = EditPadding->text();
  f.CheckBox1 = CheckBox1->isChecked();
  f.Edit1 = Edit1->text();
  f.Edit2 = Edit2->text();
  f.Edit3 = Edit3->text();
  f.Edit4 = Edit4->text();
  f.Edit5 = Edit5->text();
  return f;
}

void TFormCss::BitBtn1Click() {
  const StyleBuild built = BuildStyle(Fields());
  MyStyle = built.MyStyle;
  // When BuildStyle returns a selector name, it replaces the typed one, so a caller reading
  // EditClass after accept sees that name.
  if (built.EditClass) EditClass->setText(*built.EditClass);
  accept();
}

void TFormCss::ChooseColour(QLineEdit* field, QFrame* swatch) {
  // The field's text is turned into a Windows colour value and then into a QColor to preselect the
  // picker.
  const std::optional<QColor> chosen = ui_.chooseColor(FromWindowsColor(HTML2Color(field->text())));
  // A cancelled picker returns no value, leaving both the field and the swatch unchanged.
  if (!chosen) return;
  // The reverse conversion writes the HTML form of the chosen colour back into the field, and the
  // swatch then shows the same colour.
  field->setText(Color2HTML(ToWindowsColor(*chosen)));
  SetSwatch(swatch, *chosen);
}

// Each colour button is tied to one field and swatch: this one to the background colour with
// Panel1.
void TFormCss::BitBtn3Click() {
  ChooseColour(EditBgColor, Panel1);
}

// The font colour, shown in Panel2.
void TFormCss::BitBtn4Click() {
  ChooseColour(EditFColor, Panel2);
}

// The border colour, shown in Panel3.
void TFormCss::BitBtn5Click() {
  ChooseColour(EditBColor, Panel3);
}

void TFormCss::SpeedButton1Click() {
  // onHelp may be left unset, and then the button does nothing.
  if (onHelp) onHelp(kHelpContext);
}

void TFormCss::keyPressEvent(QKeyEvent* event) {
  // F1 is handled here and not passed on; other keys go to QDialog, which treats Escape as reject
  // and Enter as a press of the default OK button.
  if (event->key() == Qt::Key_F1) {
    SpeedButton1Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormCss::paintEvent(QPaintEvent*) {
  PaintDialogBackground(this);
}

} // namespace tessaro

/*
 * Edits a table cell's attributes in plain fields that the element inspector fills and reads back
 * after OK; the dialog builds no HTML itself. showEvent runs FormShow on each show the program
 * makes, which sets the tooltips and takes the colour swatch from the current colour text.
 * Button1Click keeps EditColor and the swatch in step through the colour chooser, and
 * SpeedButton1Click looks up the class's style rule. Escape is swallowed, so only OK, Cancel or
 * the close box end the dialog.
 */
#include "ui/dialogs/inspector/TFormTD.h"

#include "core/color/WindowsColor.h"
#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/GlyphIcon.h"
#include "ui/common/Swatch.h"
#include "ui/interaction/UserInteraction.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {
// The context number handed to onHelp when F1 is pressed.
constexpr int kHelpContext = 80;

QComboBox* NewCombo(const char* name, const QStringList& items) {
  auto* box = Named(new QComboBox, name);
  KeepTypedText(box); // the inspector puts in what the cell has
  box->addItems(items);
  // Starts with no item chosen, so the combo shows nothing until the inspector writes a value.
  box->setCurrentIndex(-1);
  return box;
}
} // namespace

TFormTD::TFormTD(UserInteraction& interaction, QWidget* parent) : QDialog(parent), ui_(interaction) {
  setObjectName(QStringLiteral("FormTD"));
  setWindowTitle(QStringLiteral("TD"));
  setModal(true);

  Label1 = Named(new QLabel(QStringLiteral("Width")), "Label1");
  Edit1 = Named(new QLineEdit, "Edit1");
  Label2 = Named(new QLabel(QStringLiteral("Height")), "Label2");
  Edit2 = Named(new QLineEdit, "Edit2");
  Label3 = Named(new QLabel(QStringLiteral("Colspan")), "Label3");
  Edit3 = Named(new QLineEdit, "Edit3");
  Label4 = Named(new QLabel(QStringLiteral("Rowspan")), "Label4");
  Edit4 = Named(new QLineEdit, "Edit4");
  Label5 = Named(new QLabel(QStringLiteral("Align")), "Label5");
  ComboBox2 = NewCombo("ComboBox2", {"center", "left", "right"});
  Label6 = Named(new QLabel(QStringLiteral("Valign")), "Label6");
  ComboBox3 = NewCombo("ComboBox3", {"top", "middle", "bottom", "baseline"});
  Label7 = Named(new QLabel(QStringLiteral("Bgcolor")), "Label7");
  EditColor = Named(new QLineEdit, "EditColor");
  Panel1 = NewSwatch("Panel1");
  Button1 = NewColourButton("Button1");
  Label8 = Named(new QLabel(QStringLiteral("Class")), "Label8");
  EditTDClass = Named(new QLineEdit, "EditTDClass");
  SpeedButton1 = Named(new QToolButton, "SpeedButton1");
  SpeedButton1->setIcon(ThemeOrGlyphIcon("edit-find", QStringLiteral("?")));
  BitBtn1 = NewOkButton("BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = NewCancelButton("BitBtn2");

  auto* grid = new QGridLayout;
  const std::pair<QLabel*, QWidget*> rows[] = {{Label1, Edit1},     {Label2, Edit2},      {Label3, Edit3},
                                               {Label4, Edit4},     {Label5, ComboBox2},  {Label6, ComboBox3},
                                               {Label7, EditColor}, {Label8, EditTDClass}};
  int row = 0;
  for (const auto& [label, editor] : rows) {
    grid->addWidget(label, row, 0);
    grid->addWidget(editor, row, 1);
    ++row;
  }
  // The rows table puts Label7/EditColor in grid row 6 and Label8/EditTDClass in row 7, so the
  // swatch and colour button sit beside the colour and the lookup button beside the class;
  // reordering rows means moving these indexes too.
  grid->addWidget(Panel1, 6, 2);
  grid->addWidget(Button1, 6, 3);
  grid->addWidget(SpeedButton1, 7, 2);
  grid->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button1, &QPushButton::clicked, this, &TFormTD::Button1Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormTD::SpeedButton1Click);
}

void TFormTD::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as restoring a minimized window;
  // skipping them limits FormShow to the shows the program asks for.
  if (!event->spontaneous()) FormShow();
}

void TFormTD::FormShow() {
  // Any CurLanguage other than 0 gives the English texts.
  const bool german = CurLanguage == 0;
  const auto pick = [german](const char* de, const char* en) { return QString::fromUtf8(german ? de : en); };
  Label1->setToolTip(pick("Breite", "Width"));
  Label2->setToolTip(pick("Höhe", "Height"));
  Label3->setToolTip(pick("Spaltenbereich", "Col span"));
  Label4->setToolTip(pick("Zeilenbereich", "Row span"));
  Label5->setToolTip(pick("Ausrichtung", "Alignment"));
  Label6->setToolTip(pick("Vertikale Ausrichtung", "Vertical alignment"));
  Label7->setToolTip(pick("Hintergrungfarbe", "Background color"));
  Label8->setToolTip(pick("Class Attribut", "Class attribute"));
  Button1->setToolTip(pick("Farbe auswählen", "Choose color"));
  BitBtn2->setText(pick("Abbrechen", "Cancel"));
  notFound_ = pick("Keine Style-Informationen gefunden. Überprüfen Sie externe CSS Datei(en)",
                   "No style info available. Check external CSS file(s)");
  // An empty colour text gives an invalid QColor for the swatch; any other text is turned from
  // HTML into a Windows colour and then into a QColor.
  SetSwatch(Panel1, EditColor->text().trimmed().isEmpty() ? QColor()
                                                          : FromWindowsColor(HTML2Color(EditColor->text())));
}

void TFormTD::Button1Click() {
  // The chooser starts from the colour in EditColor; when it returns nothing, as on cancel,
  // neither the swatch nor the text changes.
  const std::optional<QColor> chosen = ui_.chooseColor(FromWindowsColor(HTML2Color(EditColor->text())));
  if (!chosen) return;
  SetSwatch(Panel1, *chosen);
  // The text is made from the chosen QColor by the same Windows-colour conversion run the other
  // way, so EditColor and the swatch agree.
  EditColor->setText(Color2HTML(ToWindowsColor(*chosen)));
}

void TFormTD::SpeedButton1Click() {
  // The "." goes with the class text into the lookup; notFound_ is set by FormShow, so it is empty
  // before the first program-made show.
  LookUpStyle(lookup, ui_, EditTDClass->text(), QStringLiteral("."), notFound_);
}

void TFormTD::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // F1 is consumed even when no onHelp handler is set.
    if (onHelp) onHelp(kHelpContext);
    return;
  }
  if (event->key() == Qt::Key_Escape) return; // Cancel closes it
  QDialog::keyPressEvent(event);
}

void TFormTD::paintEvent(QPaintEvent*) {
  PaintDialogBackground(this);
}

} // namespace tessaro

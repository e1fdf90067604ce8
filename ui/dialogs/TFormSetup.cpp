/*
 * Lets the user edit the program's settings in a modal dialog and writes them to the settings
 * file. Each non-spontaneous showing runs FormShow, which clears the result fields and applies the
 * language texts. It then reads the file line by line into the widgets and colours the swatches
 * and the charset region label. The colour, font and program buttons go through the choosers of
 * UserInteraction. OK runs save, which gathers the widgets into SettingsValues, puts the FTP
 * password into the keyring when one takes it, and writes the file; only a successful save closes
 * the dialog. Lines the dialog does not show are kept from the load and written back unchanged.
 */
#include "ui/dialogs/TFormSetup.h"

#include "core/document/TextFile.h"
#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"

#include "core/settings/SettingsFile.h"
#include "core/texttools/Blank.h"
#include "ui/interaction/UserInteraction.h"
#include "ui/settings/SecretStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

constexpr int kHelpContext = 90;

// A charset name paired with its region; the combo box shows only the names, and the label beside
// it shows the region of the current one.
struct CharsetEntry {
  const char* name;
  const char* region;
};

// The charsets offered for new documents, in list order, with the region each one serves.
const CharsetEntry Charsets[] = {
    {"ISO-8859-1", "West Europe"},      {"ISO-8859-13", "Baltic"},
    {"ISO-8859-7", "Modern Greek"},     {"ISO-8859-2", "East Europe"},
    {"ISO-8859-5", "Russian/Cyrillic"}, {"UTF-8", "UTF-8"},
    {"Windows-1252", "West Europe"},    {"Windows-1251", "Russian/Cyrillic"},
    {"Windows-1253", "Modern Greek"},   {"Windows-1250", "East Europe"},
    {"Windows-1256", "Arabic/Persian"},
};

// Trims blanks and reads a base-10 integer. An empty text, or one such as "12px" or "0x1F", gives
// nothing, while " 12 " gives 12.
std::optional<int> ParseInt(const QString& text) {
  bool ok = false;
  const int value = TrimBlanks(text).toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

// The swatch shows its colour through the palette's window role, which autoFillBackground paints.
void SetSwatch(QFrame* swatch, const QColor& colour) {
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, colour);
  swatch->setPalette(palette);
}

// A fixed 24 by 20 sunken panel that fills its own background, so the palette colour set by
// SetSwatch shows.
QFrame* NewSwatch(const char* name) {
  auto* swatch = Named(new QFrame, name);
  swatch->setFrameShape(QFrame::Panel);
  swatch->setFrameShadow(QFrame::Sunken);
  swatch->setAutoFillBackground(true);
  swatch->setFixedSize(24, 20);
  return swatch;
}

// When the theme has no icon under the first name, the second theme name is used.
QPushButton* NewColourButton(const char* name) {
  auto* button =
      Named(new QPushButton(QIcon::fromTheme(QStringLiteral("color-select-symbolic"),
                                             QIcon::fromTheme(QStringLiteral("preferences-desktop-color"))),
                            QStringLiteral("...")),
            name);
  button->setToolTip(QStringLiteral("Farbe auswählen"));
  return button;
}

} // namespace

// Builds all widgets once; their values come from the file on each showing, and their language
// texts come from setTexts.
TFormSetup::TFormSetup(UserInteraction& interaction, QWidget* parent)
    : QDialog(parent), interaction_(interaction) {
  setObjectName(QStringLiteral("FormSetup"));
  setModal(true);

  Label1 = Named(new QLabel, "Label1");
  Edit1 = Named(new QLineEdit, "Edit1");
  Edit1->setReadOnly(true); // filled from the font chooser
  Label2 = Named(new QLabel, "Label2");
  Edit2 = Named(new QComboBox, "Edit2");
  KeepTypedText(Edit2);
  Edit2->addItems({"8", "9", "10", "12", "14", "16", "18", "20", "24", "26", "28"});
  BitBtn3 = Named(new QPushButton(QIcon::fromTheme(QStringLiteral("preferences-desktop-font")), QString()),
                  "BitBtn3");

  GroupBox1 = Named(new QGroupBox, "GroupBox1");
  RadioButton1 = Named(new QRadioButton, "RadioButton1");
  RadioButton2 = Named(new QRadioButton, "RadioButton2");
  // Line numbering starts on; loadFromFile sets both buttons from the file on every showing.
  RadioButton1->setChecked(true);
  auto* numbering = new QHBoxLayout(GroupBox1);
  numbering->addWidget(RadioButton1);
  numbering->addWidget(RadioButton2);

  GroupBox2 = Named(new QGroupBox(QStringLiteral("FTP Login")), "GroupBox2");
  Label3 = Named(new QLabel(QStringLiteral("User")), "Label3");
  EditUser = Named(new QLineEdit, "EditUser");
  Label5 = Named(new QLabel, "Label5");
  MaskEditPass = Named(new QLineEdit, "MaskEditPass");
  // The password is masked on screen; it comes from the file or the keyring, and save puts it into
  // one of them.
  MaskEditPass->setEchoMode(QLineEdit::Password);
  Label4 = Named(new QLabel(QStringLiteral("Server")), "Label4");
  EditServer = Named(new QLineEdit, "EditServer");
  CheckAnonym = Named(new QCheckBox, "CheckAnonym");
  Label13 = Named(new QLabel(QStringLiteral("Ftp-Client")), "Label13");
  // The client field starts with this default, and loadFromFile puts the same text back when the
  // file's client line is blank.
  EditClient = Named(new QLineEdit(QStringLiteral("explorer.exe")), "EditClient");
  BitBtn10 = Named(new QPushButton(QIcon::fromTheme(QStringLiteral("document-open")), QString()), "BitBtn10");
  // Without a theme icon the browse button would be blank, so it shows three dots instead.
  if (BitBtn10->icon().isNull()) BitBtn10->setText(QStringLiteral("..."));
  auto* ftp = new QGridLayout(GroupBox2);
  ftp->addWidget(Label3, 0, 0);
  ftp->addWidget(EditUser, 0, 1, 1, 2);
  ftp->addWidget(Label5, 1, 0);
  ftp->addWidget(MaskEditPass, 1, 1, 1, 2);
  ftp->addWidget(Label4, 2, 0);
  ftp->addWidget(EditServer, 2, 1, 1, 2);
  ftp->addWidget(CheckAnonym, 3, 1, 1, 2);
  ftp->addWidget(Label13, 4, 0);
  ftp->addWidget(EditClient, 4, 1);
  ftp->addWidget(BitBtn10, 4, 2);

  Label7 = Named(new QLabel(QStringLiteral("HTML Charset")), "Label7");
  ComboISO = Named(new QComboBox, "ComboISO");
  // Only the names go into the list; CharsetRegion looks up the region by name each time it is
  // needed.
  for (const CharsetEntry& entry : Charsets)
    ComboISO->addItem(QString::fromLatin1(entry.name));
  LabelIso = Named(new QLabel, "LabelIso");
  Label6 = Named(new QLabel, "Label6");
  EditBrowser = Named(new QLineEdit, "EditBrowser");
  BitBtn4 = Named(new QPushButton(QIcon::fromTheme(QStringLiteral("document-open")), QString()), "BitBtn4");
  if (BitBtn4->icon().isNull()) BitBtn4->setText(QStringLiteral("..."));

  GroupBox3 = Named(new QGroupBox, "GroupBox3");
  Label8 = Named(new QLabel, "Label8");
  EditIdentifier = Named(new QLineEdit, "EditIdentifier");
  Panel1 = NewSwatch("Panel1");
  BitBtn5 = NewColourButton("BitBtn5");
  Label9 = Named(new QLabel(QStringLiteral("Parameter")), "Label9");
  EditParameter = Named(new QLineEdit, "EditParameter");
  Panel2 = NewSwatch("Panel2");
  BitBtn6 = NewColourButton("BitBtn6");
  Label10 = Named(new QLabel, "Label10");
  EditValue = Named(new QLineEdit, "EditValue");
  Panel3 = NewSwatch("Panel3");
  BitBtn7 = NewColourButton("BitBtn7");
  Label12 = Named(new QLabel, "Label12");
  EditComment = Named(new QLineEdit, "EditComment");
  Panel4 = NewSwatch("Panel4");
  BitBtn8 = NewColourButton("BitBtn8");
  Label11 = Named(new QLabel(QStringLiteral("Entities")), "Label11");
  EditAnd = Named(new QLineEdit, "EditAnd");
  Panel5 = NewSwatch("Panel5");
  BitBtn9 = NewColourButton("BitBtn9");
  auto* colours = new QGridLayout(GroupBox3);
  const std::tuple<QLabel*, QLineEdit*, QFrame*, QPushButton*> colourRows[] = {
      {Label8, EditIdentifier, Panel1, BitBtn5}, {Label9, EditParameter, Panel2, BitBtn6},
      {Label10, EditValue, Panel3, BitBtn7},     {Label12, EditComment, Panel4, BitBtn8},
      {Label11, EditAnd, Panel5, BitBtn9},
  };
  int row = 0;
  // Each colour row holds its label, number field, swatch and chooser button in columns 0 to 3, in
  // the order of colourRows.
  for (const auto& [label, field, swatch, button] : colourRows) {
    colours->addWidget(label, row, 0);
    colours->addWidget(field, row, 1);
    colours->addWidget(swatch, row, 2);
    colours->addWidget(button, row, 3);
    ++row;
  }

  CheckBox1 = Named(new QCheckBox, "CheckBox1");
  CheckRewriteSource = Named(new QCheckBox, "CheckRewriteSource");
  CheckRecovery = Named(new QCheckBox, "CheckRecovery");
  EditRecoveryDelay = Named(new QSpinBox, "EditRecoveryDelay");
  // The spin box starts at the default recovery delay within the allowed range; the file's value
  // replaces it on each showing.
  EditRecoveryDelay->setRange(kRecoveryDelayMin, kRecoveryDelayMax);
  EditRecoveryDelay->setValue(RecoveryOptions{}.delaySeconds);
  LabelRecoveryDelay = Named(new QLabel, "LabelRecoveryDelay");
  LabelRecoveryDelay->setBuddy(EditRecoveryDelay);
  // The delay can be changed only while recovery is on. toggled fires for programmatic changes
  // too, but not when the state stays the same.
  connect(CheckRecovery, &QCheckBox::toggled, EditRecoveryDelay, &QWidget::setEnabled);
  BitBtn1 =
      Named(new QPushButton(QIcon::fromTheme(QStringLiteral("dialog-ok")), QStringLiteral("OK")), "BitBtn1");
  // OK is the default button, so Enter runs BitBtn1Click and with it a save.
  BitBtn1->setDefault(true);
  BitBtn2 = Named(new QPushButton(QIcon::fromTheme(QStringLiteral("dialog-cancel")), QString()), "BitBtn2");
  SpeedButton1 = Named(new QToolButton, "SpeedButton1");
  SpeedButton1->setIcon(QIcon::fromTheme(QStringLiteral("help-contents")));
  SpeedButton1->setText(QStringLiteral("?"));

  auto* general = new QGridLayout;
  general->addWidget(Label1, 0, 0);
  general->addWidget(Edit1, 0, 1);
  general->addWidget(BitBtn3, 0, 2);
  general->addWidget(Label2, 1, 0);
  general->addWidget(Edit2, 1, 1);
  general->addWidget(GroupBox1, 2, 0, 1, 3);
  general->addWidget(Label7, 3, 0);
  general->addWidget(ComboISO, 3, 1);
  general->addWidget(LabelIso, 3, 2);
  general->addWidget(Label6, 4, 0);
  general->addWidget(EditBrowser, 4, 1);
  general->addWidget(BitBtn4, 4, 2);
  general->addWidget(GroupBox2, 5, 0, 1, 3);

  auto* columns = new QHBoxLayout;
  columns->addLayout(general);
  columns->addWidget(GroupBox3, 0, Qt::AlignTop);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SpeedButton1);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);

  auto* main = new QVBoxLayout(this);
  main->addLayout(columns);
  main->addWidget(CheckRewriteSource);
  auto* recovery = new QHBoxLayout;
  recovery->addWidget(CheckRecovery);
  recovery->addWidget(EditRecoveryDelay);
  recovery->addWidget(LabelRecoveryDelay);
  recovery->addStretch();
  main->addLayout(recovery);
  main->addWidget(CheckBox1);
  main->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormSetup::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormSetup::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormSetup::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormSetup::BitBtn4Click);
  connect(BitBtn10, &QPushButton::clicked, this, &TFormSetup::BitBtn10Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormSetup::BitBtn5Click);
  connect(BitBtn6, &QPushButton::clicked, this, &TFormSetup::BitBtn6Click);
  connect(BitBtn7, &QPushButton::clicked, this, &TFormSetup::BitBtn7Click);
  connect(BitBtn8, &QPushButton::clicked, this, &TFormSetup::BitBtn8Click);
  connect(BitBtn9, &QPushButton::clicked, this, &TFormSetup::BitBtn9Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormSetup::SpeedButton1Click);
  connect(CheckAnonym, &QCheckBox::clicked, this, &TFormSetup::CheckAnonymClick);
  // A changed charset updates the region label; this also fires for an index set in loadFromFile.
  connect(ComboISO, &QComboBox::currentIndexChanged, this, &TFormSetup::ComboISOSelect);

  // Gives every widget its text in the language that PLanguage holds at construction.
  setTexts();
}

// PLanguage 0 picks the German text and every other value the English one; both literals are read
// as UTF-8.
QString TFormSetup::text(const char* german, const char* english) const {
  return QString::fromUtf8(PLanguage == 0 ? german : english);
}

// Compares against each table name exactly, letter case included, and returns the region of the
// first match. An unknown charset gives an empty string, which leaves the region label blank.
QString TFormSetup::CharsetRegion(const QString& charset) {
  for (const CharsetEntry& entry : Charsets)
    if (charset == QLatin1String(entry.name)) return QString::fromLatin1(entry.region);
  return {};
}

// The keyword colour goes into EditIdentifier and the identifier colour into EditParameter, the
// same fields that save reads those colours from.
void TFormSetup::PrefillFromEditor(const QString& fontFamily, int fontSize, int keywordColor,
                                   int identifierColor, int valueColor, int commentColor, int entityColor) {
  Edit1->setText(fontFamily);
  Edit2->setEditText(QString::number(fontSize));
  EditIdentifier->setText(QString::number(keywordColor));
  EditParameter->setText(QString::number(identifierColor));
  EditValue->setText(QString::number(valueColor));
  EditComment->setText(QString::number(commentColor));
  EditAnd->setText(QString::number(entityColor));
}

// Sets only the texts that depend on the language; labels such as the FTP ones keep the fixed text
// given in the constructor.
void TFormSetup::setTexts() {
  setWindowTitle(text("Einstellungen", "Settings"));
  Label1->setText(text("Schriftart", "Font"));
  BitBtn3->setText(text("Schrift...", "Font..."));
  Label2->setText(text("Schriftgrösse", "Font size"));
  GroupBox1->setTitle(text("Zeilennummerierung", "Line numbering"));
  RadioButton1->setText(text("An", "On"));
  RadioButton2->setText(text("Aus", "Off"));
  LabelIso->setText(text("Standard", "Default"));
  GroupBox3->setTitle(text("Farben", "Colors"));
  Label8->setText(text("Schlüsselwort", "Keyword"));
  Label10->setText(text("Werte", "Values"));
  Label12->setText(text("Kommentar", "Comment"));
  Label5->setText(text("Passwort", "Password"));
  CheckAnonym->setText(text("Anonym", "Anonymous"));
  Label6->setText(text("Externer Browser", "External browser"));
  BitBtn2->setText(text("Abbrechen", "Cancel"));
  BitBtn4->setToolTip(text("Durchsuchen", "Open path"));
  BitBtn10->setToolTip(text("Durchsuchen", "Open path"));
  CheckBox1->setText(
      text("Automatisch nach Updates suchen (empfohlen)", "Automatically check for updates (recommended)"));
  CheckRewriteSource->setText(text("Quellcode beim Wechsel neu schreiben", "Rewrite the source on every switch"));
  CheckRewriteSource->setToolTip(
      text("Aus: aus der Designansicht kommt nur das Bearbeitete in den Quelltext, alles andere bleibt Byte für "
           "Byte, wie es war. An: der ganze Quelltext wird aus der Seite neu geschrieben.",
           "Off: only what was edited in the design view comes back into the source, everything else stays "
           "byte for byte as it was. On: the whole source is written anew from the page."));
  CheckRecovery->setText(text("Ungespeicherte Änderungen für die Wiederherstellung sichern, nach",
                              "Keep unsaved changes for recovery, after"));
  CheckRecovery->setToolTip(
      text("Nach einem Absturz bietet der nächste Start die Änderungen zur Wiederherstellung an. Gesichert wird "
           "im Datenordner des Programms, nie neben dem Dokument.",
           "After a crash the next start offers the changes back. They are kept in the program's data folder, "
           "never beside the document."));
  LabelRecoveryDelay->setText(text("Sekunden", "seconds"));
}

void TFormSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring a minimised window is no new showing.
  if (!event->spontaneous()) FormShow();
}

void TFormSetup::FormShow() {
  // Schrift and Sgroesse are set only by a successful save, so clearing them here leaves them
  // empty after a showing that ends with Cancel.
  Schrift.clear();
  Sgroesse.clear();
  setTexts();
  loadFromFile();
  // setCurrentIndex emits no change signal when the index stays the same, so the region label is
  // set here directly for the charset now shown.
  LabelIso->setText(CharsetRegion(ComboISO->currentText()));
  // Swatches are painted after loading so that they follow the numbers just read into the colour
  // fields.
  paintSwatches();
}

void TFormSetup::loadFromFile() {
  // Index 0 stays the shown charset when the file names none, or names one that is not in the
  // list.
  ComboISO->setCurrentIndex(0);
  QStringList lines;
  QByteArray bytes;
  // Like the main window: only a regular file, never waiting on a pipe, only what 19 lines hold.
  const bool fileRead =
      ReadSmallFile(SettingsFilePath(IniPath), SettingsReadLimit, &bytes) == SmallFileState::Read;
  // An unread file leaves the list empty, and QStringList::value returns an empty string past the
  // end, so every line then reads as blank.
  if (fileRead) lines = SplitSettingsLines(SettingsTextFromBytes(bytes));
  const auto line = [&lines](int index) { return lines.value(index); };
  // A blank line leaves the field's current text, which is the constructor's default or what the
  // last showing put there.
  const auto fillUnlessBlank = [&line](QLineEdit* field, int index) {
    if (!IsBlank(line(index))) field->setText(line(index));
  };

  fillUnlessBlank(Edit1, 0);
  if (!IsBlank(line(1))) Edit2->setEditText(line(1));
  // Only the exact text false turns numbering off; a missing or blank line leaves it on.
  ZeilenNummern = line(2) != QLatin1String("false");
  RadioButton1->setChecked(ZeilenNummern);
  RadioButton2->setChecked(!ZeilenNummern);
  fillUnlessBlank(EditUser, 3);
  fillUnlessBlank(MaskEditPass, 4);
  // A password kept in the keyring is shown as if it were in the file; one still in the file
  // (older files, machines without a keyring) comes first, as it does for the FTP hand-off.
  if (IsBlank(line(4)) && store_ && store_->available())
    if (const std::optional<QString> password = store_->readPassword(); password && !password->isEmpty())
      MaskEditPass->setText(*password);
  fillUnlessBlank(EditServer, 5);
  // Every value other than UserLogin, a blank line included, means anonymous login.
  CheckAnonym->setChecked(line(6) != QLatin1String("UserLogin"));
  // setChecked emits no clicked signal, so the user and password fields are enabled or disabled
  // here to match the box.
  CheckAnonymClick();
  if (!IsBlank(line(7))) {
    // The last equal entry, as the list was searched from its end.
    for (int i = ComboISO->count() - 1; i >= 0; --i)
      if (ComboISO->itemText(i) == line(7)) {
        ComboISO->setCurrentIndex(i);
        break;
      }
  }
  fillUnlessBlank(EditBrowser, 8);
  fillUnlessBlank(EditIdentifier, 9);
  fillUnlessBlank(EditParameter, 10);
  if (!IsBlank(line(11))) {
    // The settings line at index 11 holds the value, comment and entity colours as its fields 0, 1
    // and 2.
    EditValue->setText(GetSettingsField(line(11), 0));
    EditComment->setText(GetSettingsField(line(11), 1));
    EditAnd->setText(GetSettingsField(line(11), 2));
  }
  // The lines at index 12 to 14 are kept as read, so that save can write them back through
  // UnusedLines.
  Zeile12 = line(12);
  CheckRewriteSource->setChecked(Zeile12.trimmed() == QLatin1String(kRewriteSourceLine));
  Zeile13 = line(13);
  const RecoveryOptions recovery = ParseRecoveryLine(Zeile13);
  CheckRecovery->setChecked(recovery.enabled);
  EditRecoveryDelay->setValue(recovery.delaySeconds);
  // Set directly because toggled does not fire when the check box keeps its earlier state.
  EditRecoveryDelay->setEnabled(recovery.enabled);
  Zeile14 = line(14);
  // A blank language line means German (0); a line that does not parse as a number leaves
  // PLanguage as it was.
  if (IsBlank(line(15)))
    PLanguage = 0;
  else if (const std::optional<int> language = ParseInt(line(15)))
    PLanguage = *language;
  // The window size text is kept so that save can split it into height and width again.
  Aufloesung = TrimBlanks(line(16));
  EditClient->setText(IsBlank(line(17)) ? QStringLiteral("explorer.exe") : TrimBlanks(line(17)));
  // A file written only by the shutdown update has no line 18; the box then keeps its state.
  if (fileRead && lines.size() > 18) CheckBox1->setChecked(line(18) != QLatin1String("false"));
}

void TFormSetup::paintSwatches() {
  const QColor buttonFace = palette().color(QPalette::Button);
  // The first three swatches start at the button colour, and a colour field left empty is skipped.
  for (QFrame* swatch : {Panel1, Panel2, Panel3})
    SetSwatch(swatch, buttonFace);
  const std::pair<QLineEdit*, QFrame*> pairs[] = {
      {EditIdentifier, Panel1}, {EditParameter, Panel2}, {EditValue, Panel3},
      {EditComment, Panel4},    {EditAnd, Panel5},
  };
  for (const auto& [field, swatch] : pairs) {
    if (field->text().isEmpty()) continue;
    const std::optional<int> value = ParseInt(field->text());
    if (!value) return;
    SetSwatch(swatch, FromWindowsColor(*value));
  }
}

void TFormSetup::ComboISOSelect() {
  LabelIso->setText(CharsetRegion(ComboISO->currentText()));
}

// For anonymous login the user and password fields are disabled but keep their text, which save
// still writes.
void TFormSetup::CheckAnonymClick() {
  const bool anonymous = CheckAnonym->isChecked();
  EditUser->setEnabled(!anonymous);
  MaskEditPass->setEnabled(!anonymous);
}

void TFormSetup::chooseColour(QLineEdit* field, QFrame* swatch) {
  QColor initial = swatch->palette().color(QPalette::Window);
  // The chooser opens on the field's colour when its number parses, and otherwise on the swatch's
  // current colour.
  if (const std::optional<int> value = ParseInt(field->text())) initial = FromWindowsColor(*value);
  const std::optional<QColor> colour = interaction_.chooseColor(initial);
  // A cancelled chooser leaves both the swatch and the field unchanged.
  if (!colour) return;
  SetSwatch(swatch, *colour);
  // The field stores the number that ToWindowsColor gives, the same form FromWindowsColor reads
  // back when painting swatches.
  field->setText(QString::number(ToWindowsColor(*colour)));
}

void TFormSetup::BitBtn5Click() {
  chooseColour(EditIdentifier, Panel1);
}
void TFormSetup::BitBtn6Click() {
  chooseColour(EditParameter, Panel2);
}
void TFormSetup::BitBtn7Click() {
  chooseColour(EditValue, Panel3);
}
void TFormSetup::BitBtn8Click() {
  chooseColour(EditComment, Panel4);
}
void TFormSetup::BitBtn9Click() {
  chooseColour(EditAnd, Panel5);
}

void TFormSetup::BitBtn3Click() {
  // The chooser starts on the shown family and, when the size text is a positive number, on that
  // point size; otherwise it uses the font's default size.
  QFont initial(Edit1->text());
  if (const std::optional<int> size = ParseInt(Edit2->currentText()); size && *size > 0)
    initial.setPointSize(*size);
  const std::optional<QFont> font = interaction_.chooseFont(initial);
  if (!font) return;
  // The read-only family field is changed only here, through the chooser.
  Edit1->setText(font->family());
  Edit2->setEditText(QString::number(font->pointSize()));
}

void TFormSetup::chooseProgram(QLineEdit* field) {
  FileRequest request;
  request.title = text("Programm auswählen", "Choose program");
  // The chooser opens in the folder of the path already in the field.
  request.folder = QFileInfo(field->text().trimmed()).absolutePath();
  // Programs here rarely carry an extension, so the list starts with every file.
  request.filter = text("Programme|*|EXE(*.exe)|*.exe", "Programs|*|EXE(*.exe)|*.exe");
  const QString path = interaction_.programFile(request);
  if (!path.isEmpty()) field->setText(path);
}

void TFormSetup::BitBtn4Click() {
  chooseProgram(EditBrowser);
}
void TFormSetup::BitBtn10Click() {
  chooseProgram(EditClient);
}

bool TFormSetup::save() {
  SettingsValues values;
  values.FontName = Edit1->text();
  // A size that is not a positive number leaves FontSize unset in the values.
  if (const std::optional<int> size = ParseInt(Edit2->currentText()); size && *size > 0)
    values.FontSize = size;
  // ZeilenNummern follows the radio button, so the caller sees the saved choice.
  ZeilenNummern = RadioButton1->isChecked();
  values.LineNumbers = ZeilenNummern;
  values.FtpUser = EditUser->text();
  values.FtpServer = EditServer->text();
  // The login mode is written as Anonymous or UserLogin; loadFromFile treats every value but
  // UserLogin as anonymous.
  values.FtpLoginMode = CheckAnonym->isChecked() ? QStringLiteral("Anonymous") : QStringLiteral("UserLogin");
  values.DefaultCharset = ComboISO->currentText();
  values.ExternalBrowser = EditBrowser->text();
  // Each colour field that is empty or not a number gives an unset colour.
  values.KeywordColor = ParseInt(EditIdentifier->text());
  values.IdentifierColor = ParseInt(EditParameter->text());
  values.ValueColor = ParseInt(EditValue->text());
  values.CommentColor = ParseInt(EditComment->text());
  values.EntityColor = ParseInt(EditAnd->text());
  // The lines this dialog does not show go back as they were read at the last showing.
  values.UnusedLines = {Zeile12, Zeile13, Zeile14};
  SetRewriteSourceOnSwitch(values, CheckRewriteSource->isChecked());
  SetRecoveryOptions(values, {CheckRecovery->isChecked(), EditRecoveryDelay->value()});
  values.LanguageFlag = PLanguage;
  // The width is read only when the height parsed, so a size text with a bad height gives neither
  // value.
  if (!IsBlank(Aufloesung)) {
    values.WindowHeight = ParseInt(GetSettingsField(Aufloesung, 0));
    if (values.WindowHeight) values.WindowWidth = ParseInt(GetSettingsField(Aufloesung, 1));
  }
  values.FtpClient = TrimBlanks(EditClient->text());
  values.CheckUpdatesAtStart = CheckBox1->isChecked();

  // The password goes into the file only where no keyring takes it.
  const QString password = MaskEditPass->text();
  // The keyring is tried only when a store is set and available. A failed keyring write counts as
  // no keyring, and the password then goes into the file.
  const bool inKeyring = store_ && store_->available() && store_->writePassword(password);
  if (!inKeyring) values.FtpPassword = password;

  // The settings folder is created first so that writing into it can succeed on a first run.
  QDir().mkpath(IniPath);
  const QString path = SettingsFilePath(IniPath);
  QString error;
  // Written to a temporary file and renamed over the old one: a failed write keeps the old file.
  if (!WriteSettingsFile(path, values, &error)) {
    interaction_.message(
        text("Die Einstellungen konnten nicht gespeichert werden: ", "The settings could not be saved: ") +
            path + QLatin1Char('\n') + error,
        windowTitle(), MsgIcon::Error, MsgButtons::Ok);
    return false;
  }
  // The notice about a password kept in the file comes at most once per dialog object, only for a
  // non-empty password, and only after the write succeeded.
  if (!inKeyring && !password.isEmpty() && !storedInFileNoticeShown_) {
    storedInFileNoticeShown_ = true;
    interaction_.message(text("Es ist kein Schlüsselbund verfügbar. Das FTP-Passwort wird daher in der "
                              "Einstellungsdatei gespeichert.",
                              "No keyring is available, so the FTP password is stored in the settings file."),
                         windowTitle(), MsgIcon::Information, MsgButtons::Ok);
  }
  // Set only here, so the caller finds the chosen font and size only after a save that succeeded.
  Schrift = Edit1->text();
  Sgroesse = Edit2->currentText();
  return true;
}

void TFormSetup::BitBtn1Click() {
  // A failed save keeps the dialog open after its error message.
  if (save()) accept();
}

void TFormSetup::BitBtn2Click() {
  reject();
}

void TFormSetup::SpeedButton1Click() {
  if (onHelp) onHelp(kHelpContext);
}

// F1 gives the same help as the question-mark button.
void TFormSetup::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    SpeedButton1Click();
    return;
  }
  // Escape does not close this dialog; Cancel does.
  if (event->key() == Qt::Key_Escape) return;
  // Other keys, among them Enter for the default OK button, keep the dialog's usual handling.
  QDialog::keyPressEvent(event);
}

void TFormSetup::paintEvent(QPaintEvent*) {
  // The whole background is painted by the shared dialog look instead of the default one.
  PaintDialogBackground(this);
}

} // namespace tessaro

/*
 * Builds the page-properties dialog in two parts. The upper grid holds the title, four colour rows
 * (text field, swatch, chooser button), a background image row with a file chooser, and four
 * margin rows. A group box below holds six read-only counts in two columns and a row listing the
 * linked style sheets, with a find button. FormShow runs before a showing: it repaints the
 * swatches from the colour texts, sets the language-dependent texts and refills the style-sheet
 * list from host_. The colour buttons all go through ChooseColour, and OK only accepts.
 */
#include "ui/dialogs/pageprops/TfrmPageProp.h"

#include "core/pageprops/LinkedStyleSheets.h"
#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/Page.h"
#include "ui/common/Swatch.h"
#include "ui/interaction/UserInteraction.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {
// readOnly defaults to false; the six count fields pass true, so they display values that can't be
// typed over.
QLineEdit* Edit(const char* name, bool readOnly = false) {
  auto* edit = Named(new QLineEdit, name);
  edit->setReadOnly(readOnly);
  return edit;
}

// The object name follows the number, e.g. 7 gives "Label7", so each label's name matches its
// index in Label.
QLabel* NewLabel(int number, const char* caption) {
  return Named(new QLabel(QString::fromLatin1(caption)),
               QStringLiteral("Label%1").arg(number).toLatin1().constData());
}
} // namespace

TfrmPageProp::TfrmPageProp(UserInteraction& interaction, PagePropHost host, QWidget* parent)
    : InsertDialog(int(HelpContext::Properties), true, parent), ui_(interaction), host_(std::move(host)) {
  setObjectName(QStringLiteral("frmPageProp"));
  // Label[0] stays null so that Label[i], captions[i] and tips[i] line up for i from 1 to 17;
  // loops over Label must start at 1.
  Label[0] = nullptr;
  const char* captions[] = {"",
                            "Title",
                            "Background color",
                            "Active link color",
                            "Visited link color",
                            "Link color",
                            "Background image",
                            "Links",
                            "Images",
                            "Scripts",
                            "Forms",
                            "Frames",
                            "Styles",
                            "Left margin",
                            "Top  margin",
                            "Right  margin",
                            "Bottom  margin",
                            "CSS"};
  // The bound 17 matches the last index of captions and of Label[18].
  for (int i = 1; i <= 17; ++i)
    Label[i] = NewLabel(i, captions[i]);

  edTitle = Edit("edTitle");
  cmbBackColor = Edit("cmbBackColor");
  cmbALinkColor = Edit("cmbALinkColor");
  cmbVLinkColor = Edit("cmbVLinkColor");
  cmbLinkColor = Edit("cmbLinkColor");
  BitBtn3 = NewColourButton("BitBtn3");
  BitBtn4 = NewColourButton("BitBtn4");
  BitBtn5 = NewColourButton("BitBtn5");
  BitBtn6 = NewColourButton("BitBtn6");
  Panel1 = NewSwatch("Panel1");
  Panel2 = NewSwatch("Panel2");
  Panel3 = NewSwatch("Panel3");
  Panel4 = NewSwatch("Panel4");
  bgImage = Edit("bgImage");
  BitBtn7 = GlyphButton("BitBtn7", "document-open", QStringLiteral("..."));
  EditLeft = Edit("EditLeft");
  EditTop = Edit("EditTop");
  EditRight = Edit("EditRight");
  EditBottom = Edit("EditBottom");
  EditLinks = Edit("EditLinks", true);
  EditImages = Edit("EditImages", true);
  EditScript = Edit("EditScript", true);
  EditForms = Edit("EditForms", true);
  EditFrames = Edit("EditFrames", true);
  EditStyles = Edit("EditStyles", true);
  ComboBox1 = Named(new QComboBox, "ComboBox1");
  KeepTypedText(ComboBox1);
  // With a minimum contents length of 20 characters, the combo keeps a usable width for file names
  // even when it is empty.
  ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComboBox1->setMinimumContentsLength(20);
  BitBtn8 = GlyphButton("BitBtn8", "edit-find");

  auto* page = new QGridLayout;
  // Only column 1, the fields, takes spare width; labels, swatches and buttons keep their natural
  // size.
  page->setColumnStretch(1, 1);
  page->addWidget(Label[1], 0, 0);
  // The title spans columns 1 to 3 because it has no swatch or button.
  page->addWidget(edTitle, 0, 1, 1, 3);
  // Each colour row puts label, field, swatch and button in columns 0 to 3, in the order the
  // dialog shows them.
  const struct {
    QLabel* label;
    QLineEdit* field;
    QFrame* swatch;
    QPushButton* button;
  } colours[] = {{Label[2], cmbBackColor, Panel1, BitBtn3},
                 {Label[3], cmbALinkColor, Panel2, BitBtn4},
                 {Label[4], cmbVLinkColor, Panel3, BitBtn5},
                 {Label[5], cmbLinkColor, Panel4, BitBtn6}};
  // Rows fill as title 0, colours 1 to 4, background image 5, margins 6 to 9.
  int row = 1;
  for (const auto& c : colours) {
    page->addWidget(c.label, row, 0);
    page->addWidget(c.field, row, 1);
    page->addWidget(c.swatch, row, 2);
    page->addWidget(c.button, row, 3);
    ++row;
  }
  page->addWidget(Label[6], row, 0);
  // The image field spans columns 1 and 2, so its button lands in column 3 under the colour
  // buttons.
  page->addWidget(bgImage, row, 1, 1, 2);
  // row++ after use moves to row 6 for the first margin.
  page->addWidget(BitBtn7, row++, 3);
  const std::pair<QLabel*, QLineEdit*> margins[] = {
      {Label[13], EditLeft}, {Label[14], EditTop}, {Label[15], EditRight}, {Label[16], EditBottom}};
  for (const auto& [label, field] : margins) {
    page->addWidget(label, row, 0);
    page->addWidget(field, row++, 1);
  }

  GroupBox1 = Named(new QGroupBox, "GroupBox1");
  auto* counts = new QGridLayout(GroupBox1);
  const std::pair<QLabel*, QLineEdit*> countRows[] = {{Label[7], EditLinks},   {Label[8], EditImages},
                                                      {Label[9], EditScript},  {Label[10], EditForms},
                                                      {Label[11], EditFrames}, {Label[12], EditStyles}};
  int index = 0;
  for (const auto& [label, field] : countRows) {
    // index / 2 gives the row and (index % 2) * 2 the column, two pairs per row. E.g. index 3
    // (Forms) goes to row 1, columns 2 and 3. The six pairs fill rows 0 to 2, which is why the CSS
    // row is 3.
    counts->addWidget(label, index / 2, (index % 2) * 2);
    counts->addWidget(field, index / 2, (index % 2) * 2 + 1);
    ++index;
  }
  counts->addWidget(Label[17], 3, 0);
  auto* css = new QHBoxLayout;
  css->addWidget(ComboBox1, 1);
  css->addWidget(BitBtn8);
  counts->addLayout(css, 3, 1, 1, 3);

  BitBtn1 = GlyphButton("BitBtn1", "dialog-ok", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  // The Cancel caption starts in German; FormShow resets it for the chosen language.
  BitBtn2 = GlyphButton("BitBtn2", "dialog-cancel", QStringLiteral("Abbrechen"));
  SpeedButton1 = HelpButton("SpeedButton1");
  auto* main = new QVBoxLayout(this);
  main->addLayout(page);
  main->addWidget(GroupBox1);
  main->addLayout(ButtonRow(SpeedButton1, BitBtn1, BitBtn2));

  // OK only accepts; nothing in this file writes the fields anywhere.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton1, &QToolButton::clicked, this, &TfrmPageProp::ShowHelp);
  connect(BitBtn3, &QPushButton::clicked, this, &TfrmPageProp::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TfrmPageProp::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TfrmPageProp::BitBtn5Click);
  connect(BitBtn6, &QPushButton::clicked, this, &TfrmPageProp::BitBtn6Click);
  connect(BitBtn7, &QPushButton::clicked, this, &TfrmPageProp::BitBtn7Click);
  connect(BitBtn8, &QPushButton::clicked, this, &TfrmPageProp::BitBtn8Click);
}

void TfrmPageProp::FormShow() {
  // t returns the German or English text according to Planguage.
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Planguage, german, english);
  };
  const std::pair<QLineEdit*, QFrame*> swatches[] = {
      {cmbBackColor, Panel1}, {cmbALinkColor, Panel2}, {cmbVLinkColor, Panel3}, {cmbLinkColor, Panel4}};
  // A blank colour text gives an invalid QColor instead of parsing an empty string. Otherwise the
  // HTML text goes through the Windows colour form to a QColor.
  for (const auto& [field, swatch] : swatches)
    SetSwatch(swatch,
              field->text().trimmed().isEmpty() ? QColor() : FromWindowsColor(HTML2Color(field->text())));
  setWindowTitle(t("Seiteneigenschaften", "Page properties"));
  GroupBox1->setTitle(t("Anzahl...", "Number of.."));
  BitBtn2->setText(t("Abbrechen", "Cancel"));
  // Row 0 is unused, to match Label[0].
  const char* tips[][2] = {{"", ""},
                           {"Titel", "Title of document"},
                           {"Hintergrundfarbe", "Background color of document"},
                           {"Farbe des aktiven Links", "Color of active links"},
                           {"Farbe des besuchten Links", "Color of visited links"},
                           {"Linkfarbe", "Link color"},
                           {"Hintergrundgrafik", "Background image"},
                           {"Verweise auf der Seite", "Links in document"},
                           {"Grafiken/Bilder auf der Seite", "Images in document"},
                           {"Scripte im Dokument", "Scripts in document"},
                           {"Formulare in der Seite", "Forms in document"},
                           {"Frames der Seite", "Frames in document"},
                           {"Styles der Seite", "Styles in documente"},
                           {"Linker Rand", "Left margin of document"},
                           {"Oberer Rand", "Top margin of document"},
                           {"Rechter Rand", "Right margin of document"},
                           {"Unterer Rand", "Bottom margin of document"},
                           {"Verlinkte CSS Dateien", "Linked CSS files"}};
  for (int i = 1; i <= 17; ++i)
    Label[i]->setToolTip(t(tips[i][0], tips[i][1]));
  BitBtn8->setToolTip(t("Stylesheet im Quellcode finden", "Find style sheet in HTML source"));
  // The find button hides in design mode. A host without a designEditMode callback counts as not
  // in design mode, so the button shows.
  BitBtn8->setVisible(!(host_.designEditMode && host_.designEditMode()));
  // Refilled on every showing so the list follows the current source text.
  ListLinkedCss();
}

void TfrmPageProp::ListLinkedCss() {
  ComboBox1->clear();
  // The tessaro:: prefix reaches the free function rather than this member of the same name. A
  // host without sourceText passes an empty string.
  ComboBox1->addItems(tessaro::ListLinkedCss(host_.sourceText ? host_.sourceText() : QString()));
  const bool any = ComboBox1->count() > 0;
  // Selects the first file when there is one, otherwise no item (-1). The find button is enabled
  // only when the list is not empty.
  ComboBox1->setCurrentIndex(any ? 0 : -1);
  BitBtn8->setEnabled(any);
}

void TfrmPageProp::ChooseColour(QLineEdit* field, QFrame* swatch) {
  // The chooser starts from the field's current colour. Cancelling leaves both the field and the
  // swatch unchanged.
  const std::optional<QColor> chosen = ui_.chooseColor(FromWindowsColor(HTML2Color(field->text())));
  if (!chosen) return;
  SetSwatch(swatch, *chosen);
  // The chosen colour goes back through the Windows colour form into HTML text, the reverse of the
  // way FormShow reads it.
  field->setText(Color2HTML(ToWindowsColor(*chosen)));
}

void TfrmPageProp::BitBtn7Click() {
  FileRequest request;
  // The filter is in pipe-separated pairs of description and patterns: German by default, English
  // when Planguage is non-zero.
  request.filter = QStringLiteral("Bilder|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.webp;*.svg|Alle (*.*)|*.*");
  if (Planguage != 0)
    request.filter = QStringLiteral("Images|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.webp;*.svg|All (*.*)|*.*");
  const QString chosen = ui_.openFileName(request);
  // An empty result, as from a cancelled chooser, keeps the current text.
  if (!chosen.isEmpty()) bgImage->setText(chosen);
}

void TfrmPageProp::BitBtn8Click() {
  const QString name = ComboBox1->currentText();
  // A blank or whitespace-only name asks for a choice and leaves the dialog open.
  if (name.trimmed().isEmpty()) {
    ui_.message(ByLanguage(Planguage, "Bitte zuerst einen Dateinamen auswählen.", "Select a filename pls."),
                windowTitle(), MsgIcon::Question, MsgButtons::Ok);
    return;
  }
  const QString text = host_.sourceText ? host_.sourceText() : QString();
  // Finds only the first case-sensitive occurrence, so a name that appears earlier in the source
  // is selected there.
  const qsizetype at = text.indexOf(name, 0, Qt::CaseSensitive);
  // When the name is not found, the dialog shows a message and stays open.
  if (at < 0) {
    ui_.message(QStringLiteral("Datei  nicht gefunden!"), windowTitle(), MsgIcon::Information,
                MsgButtons::Ok);
    return;
  }
  // The position and length are narrowed from qsizetype to int. Without a selectInSource callback
  // the dialog still closes.
  if (host_.selectInSource) host_.selectInSource(int(at), int(name.size()));
  // Leaving by the jump is no OK: nothing is written back.
  reject();
}

} // namespace tessaro

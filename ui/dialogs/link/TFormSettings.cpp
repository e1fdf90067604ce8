/*
 * Builds the start tag of a link in one of four modes picked by radio buttons. Checking a mode
 * button runs ApplyMode, which asks LinkModeHandler for that mode's label, target state and field
 * texts and writes only the parts it returns. FormShow sets the mode from LinkTyp, then loads the
 * language texts and resets the per-showing state. BitBtn1Click collects the fields, has
 * BuildLinkHtml make the tag and its messages, and accepts only when the build succeeds. Cancel
 * and Escape empty the address and link text as well as LinkStart; the close box empties only
 * LinkStart.
 */
#include "ui/dialogs/link/TFormSettings.h"

#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/Page.h"
#include "ui/interaction/UserInteraction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tessaro {

TFormSettings::TFormSettings(UserInteraction& interaction, QWidget* parent)
    : InsertDialog(int(HelpContext::CssLinkObjectCharacters), true, parent), ui_(interaction) {
  setObjectName(QStringLiteral("FormSettings"));
  GroupBox1 = Named(new QGroupBox(QStringLiteral("Protokoll")), "GroupBox1");
  RadioButton1 = Named(new QRadioButton(QStringLiteral("http")), "RadioButton1");
  RadioButton2 = Named(new QRadioButton(QStringLiteral("mailto")), "RadioButton2");
  RadioButton3 = Named(new QRadioButton(QStringLiteral("anchor")), "RadioButton3");
  RadioButton4 = Named(new QRadioButton(QStringLiteral("ohne")), "RadioButton4");
  // Checked before the toggled connections below exist, so this runs no handler.
  RadioButton1->setChecked(true);
  auto* modes = new QHBoxLayout(GroupBox1);
  for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
    modes->addWidget(b);

  Label1 = Named(new QLabel(QStringLiteral("Url")), "Label1");
  EditName = Named(new QLineEdit, "EditName");
  Label2 = Named(new QLabel(QStringLiteral("Description")), "Label2");
  EditColor = Named(new QLineEdit, "EditColor");
  Label4 = Named(new QLabel(QStringLiteral("Title")), "Label4");
  EditMyTitle = Named(new QLineEdit, "EditMyTitle");
  Label3 = Named(new QLabel(QStringLiteral("Target")), "Label3");
  ComboBox1 = Named(new QComboBox, "ComboBox1");
  KeepTypedText(ComboBox1);
  ComboBox1->addItems({"_blank", "_self", "_top", "_parent"});
  // The target starts at the first item, _blank.
  ComboBox1->setCurrentIndex(0);

  auto* fields = new QGridLayout;
  const std::pair<QLabel*, QWidget*> rows[] = {
      {Label1, EditName}, {Label2, EditColor}, {Label4, EditMyTitle}, {Label3, ComboBox1}};
  int row = 0;
  for (const auto& [label, field] : rows) {
    fields->addWidget(label, row, 0);
    fields->addWidget(field, row, 1);
    ++row;
  }
  fields->setColumnStretch(1, 1);
  fields->setColumnMinimumWidth(1, 320);

  BitBtn1 = GlyphButton("BitBtn1", "dialog-ok", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = GlyphButton("BitBtn2", "dialog-cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* main = new QVBoxLayout(this);
  main->addWidget(GroupBox1);
  main->addLayout(fields);
  main->addLayout(buttons);

  // Checking a button, by the user or by the program, runs its mode's handler.
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton1Click();
  });
  connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton2Click();
  });
  connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton3Click();
  });
  connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton4Click();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormSettings::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormSettings::BitBtn2Click);
}

// Reads the mode off the buttons; when none of buttons 2 to 4 is checked the result is Url, so an
// unchecked group counts as an address link.
LinkMode TFormSettings::Mode() const {
  if (RadioButton2->isChecked()) return LinkMode::Mail;
  if (RadioButton3->isChecked()) return LinkMode::Anchor;
  if (RadioButton4->isChecked()) return LinkMode::None;
  return LinkMode::Url;
}

void TFormSettings::ApplyMode(LinkMode mode) {
  // Each optional in the change means "set this"; an absent one leaves its widget as it is.
  const LinkModeChange c = LinkModeHandler(mode, texts_);
  Label1->setText(c.Label1);
  if (c.comboEnabled) ComboBox1->setEnabled(*c.comboEnabled);
  if (c.ComboBox1) {
    // An empty target text clears both the selection and the edit text; a non-empty one is looked
    // up among the items, and a text not in the list gives index -1, leaving no item chosen.
    if (c.ComboBox1->isEmpty()) {
      ComboBox1->setCurrentIndex(-1);
      ComboBox1->setEditText(QString());
    } else {
      ComboBox1->setCurrentIndex(ComboBox1->findText(*c.ComboBox1));
    }
  }
  if (c.EditName) EditName->setText(*c.EditName);
  if (c.EditColor) EditColor->setText(*c.EditColor);
  if (c.EditMyTitle) EditMyTitle->setText(*c.EditMyTitle);
}

void TFormSettings::RadioButton1Click() {
  ApplyMode(LinkMode::Url);
}
void TFormSettings::RadioButton2Click() {
  ApplyMode(LinkMode::Mail);
}
void TFormSettings::RadioButton3Click() {
  ApplyMode(LinkMode::Anchor);
}
void TFormSettings::RadioButton4Click() {
  ApplyMode(LinkMode::None);
}

void TFormSettings::FormShow() {
  LinkStart.clear();
  // The mode comes before the texts of this showing: the anchor handler takes the chapter name of
  // the showing before.
  switch (LinkTyp) {
  // LinkTyp 0 and 1 both show the address mode; a value outside 0 to 3 leaves the buttons and
  // fields as they are.
  case 0:
  case 1:
    RadioButton1Click();
    RadioButton1->setChecked(true);
    break;
  case 2:
    RadioButton2->setChecked(true);
    RadioButton2Click();
    break;
  case 3:
    RadioButton3->setChecked(true);
    RadioButton3Click();
    break;
  default:
    break;
  }
  EditMyTitle->clear();
  texts_ = LinkTextsFor(DLanguage);
  // The anchor link text is reset from the freshly loaded texts, dropping any link text from the
  // last showing.
  anchorLinkText_ = texts_.defaultAnchorLinkText;
  setWindowTitle(texts_.caption);
  GroupBox1->setTitle(texts_.groupCaption);
  RadioButton4->setText(texts_.noneCaption);
  BitBtn2->setText(texts_.cancelCaption);
  RadioButton1->setToolTip(texts_.urlTip);
  RadioButton2->setToolTip(texts_.mailTip);
  RadioButton3->setToolTip(texts_.anchorTip);
  RadioButton4->setToolTip(texts_.noneTip);
  EditName->setFocus();
}

QString TFormSettings::MessageText(LinkMessage message) const {
  switch (message) {
  case LinkMessage::NoTarget:
    return texts_.noTargetMessage;
  case LinkMessage::NoLinkText:
    return texts_.noLinkTextMessage;
  case LinkMessage::BadMailAddress:
    return texts_.badMailMessage;
  }
  // Reached only for a value outside the three named messages; it yields an empty text.
  return {};
}

void TFormSettings::BitBtn1Click() {
  LinkFields fields;
  fields.mode = Mode();
  fields.EditName = EditName->text();
  fields.EditColor = EditColor->text();
  fields.EditMyTitle = EditMyTitle->text();
  fields.ComboBox1 = ComboBox1->currentText();
  fields.anchorLinkText = anchorLinkText_;
  fields.chapterMarkText = texts_.chapterMarkText;
  // The build works on a copy of the fields, so nothing on screen changes until its results are
  // written back below.
  LinkOutcome out = BuildLinkHtml(fields);
  // A link that needs confirmation is asked about first: No returns with the dialog open and the
  // fields untouched, Yes builds again with the confirmation set.
  if (out.askExternalAnchor) {
    if (ui_.message(texts_.externalAnchorQuestion, windowTitle(), MsgIcon::Question, MsgButtons::YesNo) !=
        Answer::Yes)
      return;
    fields.externalAnchorConfirmed = true;
    out = BuildLinkHtml(fields);
  }
  // The texts from the build are written back before the accepted check, so the fields show them
  // whether or not the dialog closes.
  EditName->setText(out.EditName);
  EditColor->setText(out.EditColor);
  anchorLinkText_ = out.anchorLinkText;
  for (LinkMessage message : out.messages)
    ui_.message(MessageText(message), windowTitle(), MsgIcon::None, MsgButtons::Ok);
  if (!out.accepted) return;
  // Holds the fields as sent to the last build, including the external-anchor confirmation.
  AcceptedFields = fields;
  LinkStart = out.LinkStart;
  accept();
}

void TFormSettings::BitBtn2Click() {
  LinkStart.clear();
  // Unlike the close box, Cancel also empties the address and the link text; reject then clears
  // LinkStart once more.
  EditName->clear();
  EditColor->clear();
  reject();
}

void TFormSettings::reject() {
  // The close box leaves nothing to insert either, but keeps the fields.
  LinkStart.clear();
  InsertDialog::reject();
}

void TFormSettings::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape acts as Cancel, fields emptied, rather than as the plain reject.
    BitBtn2Click();
    return;
  }
  InsertDialog::keyPressEvent(event);
}

} // namespace tessaro

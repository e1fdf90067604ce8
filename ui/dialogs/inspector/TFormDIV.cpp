/*
 * The property dialog for a div or span tag, with fields for class, id, text-align and style, plus
 * buttons that open the style dialog or look up the class and id rules in the document. FormShow
 * resets the fields for the tag type each time the dialog is shown. OK builds the tag through
 * BuildDivTag unless InfoOnly is set, copies the fields into AcceptedFields and closes. Every
 * close goes through done, which clears the controls, so callers must read AcceptedFields,
 * HtmlCode and HTMClose rather than the widgets.
 */
#include "ui/dialogs/inspector/TFormDIV.h"

#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/GlyphIcon.h"
#include "ui/common/Swatch.h"
#include "ui/dialogs/css/TFormCss.h"
#include "ui/interaction/UserInteraction.h"

#include <QComboBox>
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
// Passed to onHelp when F1 is pressed.
constexpr int kHelpContext = 140;

QToolButton* LookupButton(const char* name) {
  auto* button = Named(new QToolButton, name);
  button->setIcon(ThemeOrGlyphIcon("edit-find", QStringLiteral("?")));
  return button;
}
} // namespace

TFormDIV::TFormDIV(UserInteraction& interaction, TFormCss& css, QWidget* parent)
    : QDialog(parent), ui_(interaction), css_(css) {
  setObjectName(QStringLiteral("FormDIV"));
  setWindowTitle(QStringLiteral("Property"));
  setModal(true);

  TagName = Named(new QLabel(QStringLiteral("<DIV>")), "TagName");
  TagName->setTextFormat(Qt::PlainText); // the caption is a tag name, not markup
  QFont bold = TagName->font();
  bold.setBold(true);
  TagName->setFont(bold);
  Edit1 = Named(new QLineEdit, "Edit1");
  Edit2 = Named(new QLineEdit, "Edit2");
  ComboBox1 = Named(new QComboBox, "ComboBox1");
  KeepTypedText(ComboBox1);
  ComboBox1->addItems({"left", "right", "center", "justify"});
  Edit3 = Named(new QLineEdit, "Edit3");
  Button1 = Named(new QPushButton(QStringLiteral("Style=")), "Button1");
  BitBtn3 = Named(new QPushButton(ThemeOrGlyphIcon("edit-clear", QStringLiteral("⌫")), QString()), "BitBtn3");
  SpeedButton1 = LookupButton("SpeedButton1");
  SpeedButton2 = LookupButton("SpeedButton2");
  BitBtn1 = NewOkButton("BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = NewCancelButton("BitBtn2");

  auto* grid = new QGridLayout;
  int row = 0;
  // The caption spans all four grid columns; the fields span columns 1 and 2, and column 3 holds
  // the lookup and clear buttons.
  grid->addWidget(TagName, row++, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("Class=")), row, 0);
  grid->addWidget(Edit1, row, 1, 1, 2);
  grid->addWidget(SpeedButton2, row++, 3);
  grid->addWidget(new QLabel(QStringLiteral("ID=")), row, 0);
  grid->addWidget(Edit2, row, 1, 1, 2);
  grid->addWidget(SpeedButton1, row++, 3);
  grid->addWidget(new QLabel(QStringLiteral("text-align:")), row, 0);
  grid->addWidget(ComboBox1, row++, 1, 1, 2);
  grid->addWidget(Button1, row, 0);
  grid->addWidget(Edit3, row, 1, 1, 2);
  grid->addWidget(BitBtn3, row++, 3);
  grid->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(buttons);
  setMinimumWidth(440);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormDIV::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormDIV::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormDIV::BitBtn3Click);
  connect(Button1, &QPushButton::clicked, this, &TFormDIV::Button1Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormDIV::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFormDIV::SpeedButton2Click);
}

void TFormDIV::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only show events sent by the application reset the form; window-system ones such as restoring
  // from minimized keep what was typed.
  if (!event->spontaneous()) FormShow();
}

void TFormDIV::FormShow() {
  // Emptied so that a showing which ends without building a tag leaves no stale code from the last
  // one.
  HtmlCode.clear();
  ComboBox1->setEnabled(true);
  const bool german = Sprache == 0;
  BitBtn2->setText(german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
  notFound_ = german ? QStringLiteral("Style im Dokument nicht gefunden. Prüfen Sie externe CSS Datei(en).")
                     : QStringLiteral("Style not found in document. Check external CSS file(s).");
  // Typ 0 is a div and 1 a span, each with its default style; any other value leaves the fields
  // and caption as they were.
  if (Typ == 0) {
    ClearDivFields();
    TagName->setText(QStringLiteral("<DIV>"));
    Edit3->setText(kDefaultDivStyle);
  } else if (Typ == 1) {
    ClearDivFields();
    TagName->setText(QStringLiteral("<SPAN>"));
    Edit3->setText(kDefaultSpanStyle);
  }
}

void TFormDIV::ClearDivFields() {
  Edit1->clear();
  Edit2->clear();
  Edit3->clear();
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->clearEditText();
}

DivFields TFormDIV::Fields() const {
  DivFields f;
  f.Typ = Typ;
  f.Edit1 = Edit1->text();
  f.Edit2 = Edit2->text();
  f.Edit3 = Edit3->text();
  f.ComboBox1 = ComboBox1->currentText();
  return f;
}

void TFormDIV::BuildDivTag() {
  // The builder can return changed class and id values, so they are written back before the code
  // is stored.
  const DivBuild built = tessaro::BuildDivTag(Fields());
  Edit2->setText(built.Edit2);
  Edit1->setText(built.Edit1);
  HTMClose = built.HTMClose;
  HtmlCode = built.HtmlCode;
}

void TFormDIV::BitBtn1Click() {
  // With InfoOnly set, no tag is built and HtmlCode stays empty as FormShow left it, yet the
  // fields are still handed over.
  if (!InfoOnly) BuildDivTag();
  // Taken before done clears the controls.
  AcceptedFields = Fields();
  done(QDialog::Accepted);
}

void TFormDIV::BitBtn2Click() {
  ClearDivFields();
  // Closes with ModalAbort instead of Rejected, so the caller can tell Cancel apart from other
  // ways of closing.
  done(ModalAbort);
}

void TFormDIV::done(int result) {
  QDialog::done(result);
  // Runs after the base close on every path (OK, Cancel, reject), so the controls are always empty
  // once the dialog has closed.
  ClearDivFields(); // FormClose
}

void TFormDIV::BitBtn3Click() {
  Edit3->clear();
}

void TFormDIV::Button1Click() {
  css_.Sprache = Sprache;
  // Asks the style dialog for a single-line style that fits into Edit3.
  css_.OneLine = true;
  // The style dialog is this dialog's while it is open, and goes back to its owner after: this
  // dialog does not own it (and must not delete it with itself).
  QWidget* owner = css_.parentWidget();
  ParentToOpener(css_, this);
  ui_.runModal(css_);
  // The owner is restored even though runModal returned, so the style dialog never stays parented
  // to this dialog.
  ParentToOpener(css_, owner);
  Edit3->setText(css_.MyStyle);
}

void TFormDIV::SpeedButton1Click() {
  // The id field is looked up as a "#" rule; with it blank, every style block is collected
  // instead.
  LookUpStyle(lookup, ui_, Edit2->text(), QStringLiteral("#"), notFound_);
}

void TFormDIV::SpeedButton2Click() {
  LookUpStyle(lookup, ui_, Edit1->text(), QStringLiteral("."), notFound_);
}

void TFormDIV::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (onHelp) onHelp(kHelpContext);
    return;
  }
  // Escape is swallowed so that it does not reject the dialog.
  if (event->key() == Qt::Key_Escape) return; // only Cancel closes it, with Abort
  QDialog::keyPressEvent(event);
}

void TFormDIV::paintEvent(QPaintEvent*) {
  PaintDialogBackground(this);
}

} // namespace tessaro

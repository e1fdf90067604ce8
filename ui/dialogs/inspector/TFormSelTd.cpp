/*
 * Asks on which side of the current selection a cell goes; the two arrow buttons store 0 or 1 in
 * Position and accept, and Cancel rejects.
 */
#include "ui/dialogs/inspector/TFormSelTd.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

TFormSelTd::TFormSelTd(QWidget* parent) : InsertDialog(int(HelpContext::TablesAndForms), false, parent) {
  setObjectName(QStringLiteral("FormSelTd"));
  Label1 = Named(new QLabel, "Label1");
  BitBtn2 = GlyphButton("BitBtn2", "go-previous");
  BitBtn1 = GlyphButton("BitBtn1", "go-next");
  // Glyph buttons: a theme without the arrows still shows which side is which.
  if (BitBtn2->icon().isNull()) BitBtn2->setText(QStringLiteral("<"));
  if (BitBtn1->icon().isNull()) BitBtn1->setText(QStringLiteral(">"));
  BitBtn3 = GlyphButton("BitBtn3", "dialog-cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(BitBtn3);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Label1);
  main->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormSelTd::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormSelTd::BitBtn2Click);
  // Cancel goes straight to reject and leaves Position untouched, so after Cancel Position still
  // reads 0, the same as "before"; only the dialog's result tells the two apart.
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  FormShow();
}

void TFormSelTd::FormShow() {
  Position = 0;
  setWindowTitle(QStringLiteral("TD"));
  Label1->setText(ByLanguage(Sprache, "Zelle einfügen...", "Insert TD..."));
  // The arrow buttons carry at most "<" or ">", so the words before and behind reach the user only
  // through these tooltips.
  BitBtn1->setToolTip(ByLanguage(Sprache, "Nach aktueller Auswahl", "Behind current selection"));
  BitBtn2->setToolTip(ByLanguage(Sprache, "Vor aktueller Auswahl", "Before current selection"));
  BitBtn3->setText(ByLanguage(Sprache, "Abbrechen", "Cancel"));
}

void TFormSelTd::BitBtn1Click() {
  // BitBtn1 is the right-pointing button, so 1 means behind.
  Position = 1;
  accept();
}

void TFormSelTd::BitBtn2Click() {
  Position = 0;
  accept();
}

} // namespace tessaro

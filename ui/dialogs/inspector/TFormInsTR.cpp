/*
 * Asks where a row or cell goes relative to the current one and reports the answer in Vor and
 * Abbruch; each button sets its field and then closes the dialog.
 */
#include "ui/dialogs/inspector/TFormInsTR.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

TFormInsTR::TFormInsTR(QWidget* parent) : InsertDialog(int(HelpContext::TablesAndForms), false, parent) {
  setObjectName(QStringLiteral("FormInsTR"));
  Label1 = Named(new QLabel, "Label1");
  BitBtn2 = GlyphButton("BitBtn2", "go-up");
  BitBtn1 = GlyphButton("BitBtn1", "go-down");
  BitBtn3 = GlyphButton("BitBtn3", "dialog-cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn3);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Label1);
  main->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormInsTR::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormInsTR::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormInsTR::BitBtn3Click);
  // Sets the captions and the reset results at construction too, so both exist before the first
  // showing.
  FormShow();
}

void TFormInsTR::FormShow() {
  // Closing by the window's close box sets neither field, so the caller then sees Vor -1 with
  // Abbruch false.
  Vor = -1;
  Abbruch = false;
  setWindowTitle(QStringLiteral("TR/TD"));
  Label1->setText(ByLanguage(Sprache, "TR/TD einfügen...", "Insert TR/TD ..."));
  BitBtn2->setText(ByLanguage(Sprache, "Vor akt. Position", "Before current position"));
  BitBtn1->setText(ByLanguage(Sprache, "Nach akt. Position", "Behind current position"));
  BitBtn3->setText(ByLanguage(Sprache, "Abbrechen", "Cancel"));
}

void TFormInsTR::BitBtn1Click() {
  Vor = 1;
  accept();
}

void TFormInsTR::BitBtn2Click() {
  Vor = 0;
  accept();
}

void TFormInsTR::BitBtn3Click() {
  // Vor stays -1 here, so Cancel and the close box both leave no position; only Abbruch tells them
  // apart.
  Abbruch = true;
  reject();
}

} // namespace tessaro

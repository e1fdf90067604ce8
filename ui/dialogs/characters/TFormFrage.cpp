/*
 * Offers two exclusive radio buttons, "<span>" and "<font>", inside one group box, and reports the
 * choice through ItemIndex after the dialog closes. Captions follow Language each time the program
 * shows the dialog, but the checked button is never reset, so the last choice is preselected.
 */
#include "ui/dialogs/characters/TFormFrage.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Swatch.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaro {

TFormFrage::TFormFrage(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormFrage"));
  setModal(true);
  RadioGroup1 = Named(new QGroupBox(QStringLiteral("HTML Tag")), "RadioGroup1");
  RadioSpan = Named(new QRadioButton(QStringLiteral("<span>")), "RadioSpan");
  RadioFont = Named(new QRadioButton(QStringLiteral("<font>")), "RadioFont");
  // Checking one of the two auto-exclusive buttons keeps exactly one checked from the start, which
  // ItemIndex relies on.
  RadioSpan->setChecked(true);
  auto* items = new QHBoxLayout(RadioGroup1); // two columns
  items->addWidget(RadioSpan);
  items->addWidget(RadioFont);
  BitBtn1 = NewOkButton("BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = NewCancelButton("BitBtn2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RadioGroup1);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject); // Escape does the same
}

int TFormFrage::ItemIndex() const {
  // Only RadioFont is tested; since the pair is exclusive, anything else means RadioSpan and gives
  // 0.
  return RadioFont->isChecked() ? 1 : 0;
}

void TFormFrage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as restoring a minimized window, and skip
  // FormShow; only shows made by the program reapply the language.
  if (!event->spontaneous()) FormShow();
}

void TFormFrage::FormShow() {
  const bool german = Language == 0;
  setWindowTitle(german ? QStringLiteral("Auswählen") : QStringLiteral("Select"));
  BitBtn2->setText(german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
}

void TFormFrage::paintEvent(QPaintEvent*) {
  PaintDialogBackground(this);
}

} // namespace tessaro

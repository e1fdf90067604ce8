/*
 * Shows a two-item choice between HTML 5 and HTML 4 and reports it in HtmlVersion. OK maps the
 * selected item through HtmlVersionForItem, while FormShow and every reject path set HtmlVersion
 * back to 0, so a caller reads 0 unless OK closed the dialog. The radio selection itself is never
 * reset here.
 */
#include "ui/dialogs/characters/TFormDocT.h"

#include "core/fragments/characters/Characters.h"
#include "ui/common/DialogLook.h"
#include "ui/common/Page.h"
#include "ui/common/RadioGroup.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

TFormDocT::TFormDocT(QWidget* parent)
    : InsertDialog(int(HelpContext::CssLinkObjectCharacters), true, parent) {
  setObjectName(QStringLiteral("FormDocT"));
  setWindowTitle(QStringLiteral("DocType"));
  RadioGroup1 =
      Named(new RadioGroup(QString(), {QStringLiteral("HTML 5"), QStringLiteral("HTML 4")}), "RadioGroup1");
  RadioGroup1->SetItemIndex(0);
  BitBtn1 = GlyphButton("BitBtn1", "dialog-ok", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = GlyphButton("BitBtn2", "dialog-cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* main = new QVBoxLayout(this);
  main->addWidget(RadioGroup1);
  main->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormDocT::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormDocT::BitBtn2Click);
  // Run once here so the title and the Cancel caption are set before the first showing.
  FormShow();
}

void TFormDocT::FormShow() {
  HtmlVersion = 0;
  RadioGroup1->setTitle(ByLanguage(Sprache, "Auswählen", "Select"));
  BitBtn2->setText(ByLanguage(Sprache, "Abbrechen", "Cancel"));
}

void TFormDocT::BitBtn1Click() {
  HtmlVersion = HtmlVersionForItem(RadioGroup1->ItemIndex());
  accept();
}

void TFormDocT::BitBtn2Click() {
  reject();
}

// Overridden so Escape and closing the window, which also reach reject, clear the result just as
// Cancel does.
void TFormDocT::reject() {
  HtmlVersion = 0;
  InsertDialog::reject();
}

} // namespace tessaro

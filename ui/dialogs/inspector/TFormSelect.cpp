/*
 * Lets the user pick one row of a list the caller fills. The action button or a double click
 * stores the current row in SelectIndex and accepts, while every close that goes through reject
 * sets it to -1.
 */
#include "ui/dialogs/inspector/TFormSelect.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Page.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

TFormSelect::TFormSelect(QWidget* parent) : InsertDialog(int(HelpContext::Properties), true, parent) {
  setObjectName(QStringLiteral("FormSelect"));
  ListBox1 = Named(new QListWidget, "ListBox1");
  ListBox1->setMinimumSize(220, 180);
  BitBtn2 = GlyphButton("BitBtn2", "dialog-ok", QStringLiteral("Property"));
  BitBtn2->setDefault(true);
  BitBtn3 = GlyphButton("BitBtn3", "dialog-cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  auto* main = new QVBoxLayout(this);
  main->addWidget(ListBox1);
  main->addLayout(buttons);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormSelect::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormSelect::reject);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TFormSelect::BitBtn2Click);
  FormShow();
}

void TFormSelect::FormShow() {
  SelectIndex = -1;
  setWindowTitle(ByLanguage(Sprache, "Element auswählen", "Select element"));
  BitBtn3->setText(ByLanguage(Sprache, "Abbrechen", "Cancel"));
  // Preselects the first row, so pressing the action button at once picks it; an empty list keeps
  // currentRow at -1, which BitBtn2Click then passes on as SelectIndex -1.
  if (ListBox1->count() > 0 && ListBox1->currentRow() < 0) ListBox1->setCurrentRow(0);
}

void TFormSelect::BitBtn2Click() {
  SelectIndex = ListBox1->currentRow();
  accept();
}

void TFormSelect::reject() {
  // Cleared here rather than in a Cancel handler, so any close routed through reject reports no
  // choice.
  SelectIndex = -1;
  InsertDialog::reject();
}

} // namespace tessaro

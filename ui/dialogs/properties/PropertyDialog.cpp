/*
 * Base for the element property dialogs. The constructor makes an empty grid and the OK, Cancel
 * and help buttons. A subclass then calls AddRow once per field and FinishLayout last, which is
 * the only place the grid and button row join the dialog's layout. OK goes through the virtual
 * OkClick, so a subclass can record values before accepting.
 */
#include "ui/dialogs/properties/PropertyDialog.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Page.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

PropertyDialog::PropertyDialog(const char* objectName, bool escapeCloses, QWidget* parent)
    : InsertDialog(int(HelpContext::Properties), escapeCloses, parent) {
  setObjectName(QString::fromLatin1(objectName));
  grid_ = new QGridLayout;
  grid_->setColumnStretch(1, 1);
  BitBtn1 = GlyphButton("BitBtn1", "dialog-ok", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = GlyphButton("BitBtn2", "dialog-cancel", QStringLiteral("Abbrechen"));
  SpeedButton1 = HelpButton("SpeedButton1");
  // A lambda calls OkClick virtually, so a subclass override runs instead of a plain accept.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton1, &QToolButton::clicked, this, &PropertyDialog::ShowHelp);
}

QLabel* PropertyDialog::AddRow(const char* labelName, const QString& caption, QWidget* field, QWidget* beside,
                               QWidget* beside2) {
  auto* label = Named(new QLabel(caption), labelName);
  label->setBuddy(field);
  // rows_ counts up from 0, so rows appear in call order; e.g. the third AddRow lands in row 2.
  grid_->addWidget(label, rows_, 0);
  grid_->addWidget(field, rows_, 1);
  if (beside) grid_->addWidget(beside, rows_, 2);
  if (beside2) grid_->addWidget(beside2, rows_, 3);
  ++rows_;
  return label;
}

QLineEdit* PropertyDialog::NewEdit(const char* name) {
  return Named(new QLineEdit, name);
}

void PropertyDialog::FinishLayout(QWidget* above) {
  auto* main = new QVBoxLayout(this);
  if (above) main->addWidget(above);
  main->addLayout(grid_);
  // The stretch below the grid keeps the rows at the top when the dialog grows.
  main->addStretch(1);
  main->addLayout(ButtonRow(SpeedButton1, BitBtn1, BitBtn2));
}

} // namespace tessaro

/*
 * Shows two read-only start tags, an element's and its parent's, which the caller writes into
 * Edit1 and Edit2; OK only accepts, so nothing is read back from it.
 */
#include "ui/dialogs/inspector/TFormProperty.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

TFormProperty::TFormProperty(QWidget* parent) : InsertDialog(int(HelpContext::Properties), true, parent) {
  setObjectName(QStringLiteral("FormProperty"));
  Label1 = Named(new QLabel, "Label1");
  Edit1 = Named(new QLineEdit, "Edit1");
  Label2 = Named(new QLabel, "Label2");
  Edit2 = Named(new QLineEdit, "Edit2");
  // The tags are shown to be read and copied, not changed.
  Edit1->setReadOnly(true);
  Edit2->setReadOnly(true);
  // Both editors sit in grid column 1, so this one width widens Edit2 as well.
  Edit1->setMinimumWidth(360);
  BitBtn1 = GlyphButton("BitBtn1", "dialog-ok", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  FormShow();
}

// Sets only the captions, chosen by Sprache; the tag texts in Edit1 and Edit2 stay as the caller
// set them.
void TFormProperty::FormShow() {
  setWindowTitle(ByLanguage(Sprache, "Elementeigenschaften", "Element properties"));
  Label1->setText(ByLanguage(Sprache, "Element:", "Element:"));
  Label2->setText(ByLanguage(Sprache, "Übergeordnetes Element:", "Parent element:"));
}

} // namespace tessaro

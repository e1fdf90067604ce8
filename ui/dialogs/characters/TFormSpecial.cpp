/*
 * Builds the special-character dialog: one text-only tool button per entry of SpecialEntities
 * split over two bars, a read-only sample text, and an edit that holds the pending code. Entity
 * buttons and the sample button both write into Edit1. OK turns whatever Edit1 then holds into
 * sCode through SpecialCharacterCode, while FormShow and reject empty sCode, so only OK leaves a
 * result.
 */
#include "ui/dialogs/characters/TFormSpecial.h"

#include "core/fragments/characters/Characters.h"
#include "ui/common/DialogLook.h"
#include "ui/common/Page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

TFormSpecial::TFormSpecial(QWidget* parent)
    : InsertDialog(int(HelpContext::CssLinkObjectCharacters), true, parent) {
  setObjectName(QStringLiteral("FormSpecial"));
  ToolBar1 = Named(new QToolBar, "ToolBar1");
  ToolBar2 = Named(new QToolBar, "ToolBar2");
  Label1 = Named(new QLabel, "Label1");
  Edit1 = Named(new QLineEdit, "Edit1");
  for (const SpecialEntity& entity : SpecialEntities()) {
    auto* button = Named(new QToolButton, entity.button);
    button->setText(LiteralCaption(entity.caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    (entity.toolBar == 1 ? ToolBar1 : ToolBar2)->addWidget(button);
    // The entity code is copied into the lambda at construction, so each button keeps its own
    // code; a click only replaces Edit1's text and does not close the dialog.
    connect(button, &QToolButton::clicked, this, [this, code = entity.entity] { Edit1->setText(code); });
    EntityButtons << button;
  }
  SynMemo1 = Named(new QPlainTextEdit(SpecialCharacterSample()), "SynMemo1");
  SynMemo1->setReadOnly(true);
  // Read-only but selectable, so the user can mark a character for BitBtn3 without altering the
  // sample.
  SynMemo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  SynMemo1->setFont(QFont(QStringLiteral("Arial"), 12));
  // Fixed to three text lines plus 12 pixels; with a line spacing of 20 that gives 72.
  SynMemo1->setFixedHeight(SynMemo1->fontMetrics().lineSpacing() * 3 + 12);
  BitBtn3 = GlyphButton("BitBtn3", "insert-text");
  BitBtn3->setToolTip(QStringLiteral("Create character"));
  BitBtnOk = GlyphButton("BitBtnOk", "dialog-ok", QStringLiteral("OK"));
  BitBtnOk->setDefault(true);
  BitBtn2 = GlyphButton("BitBtn2", "dialog-cancel");

  auto* edit = new QHBoxLayout;
  edit->addWidget(Label1);
  edit->addWidget(Edit1);
  auto* sample = new QHBoxLayout;
  sample->addWidget(SynMemo1, 1);
  sample->addWidget(BitBtn3, 0, Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtnOk);
  buttons->addWidget(BitBtn2);
  auto* main = new QVBoxLayout(this);
  main->addWidget(ToolBar1);
  main->addWidget(ToolBar2);
  main->addLayout(edit);
  main->addLayout(sample);
  main->addLayout(buttons);

  connect(BitBtn3, &QPushButton::clicked, this, &TFormSpecial::BitBtn3Click);
  connect(BitBtnOk, &QPushButton::clicked, this, &TFormSpecial::BitBtnOkClick);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormSpecial::reject);
  FormShow();
}

void TFormSpecial::FormShow() {
  sCode.clear();
  Edit1->clear();
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Language, german, english);
  };
  setWindowTitle(t("Sonderzeichen", "Special character"));
  Label1->setText(t("Zeichencode", "Key code"));
  BitBtn3->setText(t("Zeichencode", "Key code"));
  BitBtn2->setText(t("Schliessen", "Close"));
}

void TFormSpecial::BitBtn3Click() {
  const QString reference = NumericCharacterReference(SynMemo1->textCursor().selectedText());
  // An empty reference leaves sCode and Edit1 as they were.
  if (reference.isEmpty()) return;
  // Only provisional: OK recomputes sCode from Edit1, so a later edit of the field wins.
  sCode = reference;
  Edit1->setText(reference);
}

void TFormSpecial::BitBtnOkClick() {
  sCode = SpecialCharacterCode(Edit1->text());
  accept();
}

void TFormSpecial::reject() {
  sCode.clear();
  InsertDialog::reject();
}

} // namespace tessaro

/*
 * Builds the inline-frame dialog: name, width, height and source rows in one group box, a chooser
 * for the source file, and OK, Cancel and help buttons. The fields start from the IFrameFields
 * defaults, and FormShow does not reset them. OK copies the four edits into IFrameFields and
 * stores MakeFrame's result in iFrameSource before accepting. FormShow and reject empty
 * iFrameSource, so only an accepted showing leaves a result.
 */
#include "ui/dialogs/frames/TFormIFrame.h"

#include "core/fragments/frames/FrameHtml.h"
#include "ui/common/DialogLook.h"
#include "ui/common/Page.h"
#include "ui/interaction/UserInteraction.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

TFormIFrame::TFormIFrame(UserInteraction& interaction, QWidget* parent)
    : InsertDialog(int(HelpContext::Frames), true, parent), interaction_(interaction) {
  setObjectName(QStringLiteral("FormIFrame"));
  setWindowTitle(QStringLiteral("iFrame"));
  const IFrameFields initial;
  iFrame = Named(new QGroupBox(QStringLiteral("iFrame")), "iFrame");
  Label1 = Named(new QLabel(QStringLiteral("Name")), "Label1");
  EditName = Named(new QLineEdit(initial.EditName), "EditName");
  Label2 = Named(new QLabel(QStringLiteral("Width")), "Label2");
  EditBreite = Named(new QLineEdit(initial.EditBreite), "EditBreite");
  Label3 = Named(new QLabel(QStringLiteral("Height")), "Label3");
  EditHohe = Named(new QLineEdit(initial.EditHohe), "EditHohe");
  Label4 = Named(new QLabel(QStringLiteral("Quelle/URL")), "Label4");
  EditSource = Named(new QLineEdit(initial.EditSource), "EditSource");
  BitBtn3 = GlyphButton("BitBtn3", "document-open", QStringLiteral("..."));
  auto* grid = new QGridLayout(iFrame);
  grid->addWidget(Label1, 0, 0);
  // Edits span columns 1 and 2. Only the source row splits them, to make room for the chooser
  // button in column 2.
  grid->addWidget(EditName, 0, 1, 1, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(EditBreite, 1, 1, 1, 2);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(EditHohe, 2, 1, 1, 2);
  grid->addWidget(Label4, 3, 0);
  grid->addWidget(EditSource, 3, 1);
  grid->addWidget(BitBtn3, 3, 2);
  BitBtn1 = GlyphButton("BitBtn1", "dialog-ok", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = GlyphButton("BitBtn2", "dialog-cancel");
  SpeedButton1 = HelpButton("SpeedButton1");
  auto* buttons = ButtonRow(SpeedButton1, BitBtn1, BitBtn2);
  auto* main = new QVBoxLayout(this);
  main->addWidget(iFrame);
  main->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormIFrame::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormIFrame::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormIFrame::BitBtn3Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormIFrame::ShowHelp);
  // Captions are set once here, in German while Sprache is still 0.
  FormShow();
}

void TFormIFrame::FormShow() {
  iFrameSource.clear();
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Sprache, german, english);
  };
  Label1->setToolTip(t("Name des iFrames", "Name of the iframe"));
  Label2->setToolTip(t("Breite angeben", "Width"));
  Label3->setToolTip(t("Höhe angeben", "Height"));
  Label4->setToolTip(t("Datei/Url angeben, die im iFrame angezeigt werden soll", "Resource/Url"));
  // Only Label4's caption is translated; the other labels keep their English text.
  Label4->setText(t("Quelle/URL", "Resource/Url"));
  BitBtn2->setText(t("Abbrechen", "Cancel"));
}

void TFormIFrame::BitBtn1Click() {
  IFrameFields fields;
  fields.EditName = EditName->text();
  fields.EditBreite = EditBreite->text();
  fields.EditHohe = EditHohe->text();
  fields.EditSource = EditSource->text();
  iFrameSource = MakeFrame(fields);
  accept();
}

void TFormIFrame::BitBtn3Click() {
  FileRequest request;
  request.filter = QStringLiteral("HTML|*.htm;*.html|All (*.*)|*.*");
  const QString chosen = interaction_.openFileName(request);
  // The chosen file's name goes in without its folder. A cancelled chooser changes nothing.
  if (!chosen.isEmpty()) EditSource->setText(QFileInfo(chosen).fileName());
}

void TFormIFrame::reject() {
  // Cancel, Escape and the close button all arrive here, so iFrameSource is empty unless OK was
  // pressed.
  iFrameSource.clear();
  InsertDialog::reject();
}

} // namespace tessaro

/*
 * Builds the modal about dialog and fills its language-dependent texts. The constructor creates
 * the labels and layouts once and calls FormShow for the default Sprache. FormShow runs again on
 * every non-spontaneous showing, so a Sprache the caller set before showing takes effect. A
 * left-button release on the link label is caught by eventFilter and goes through LabelLinkClick
 * to the replaceable onOpenUrl. F1 goes to onHelp with this dialog's help context, and the
 * background comes from the shared dialog look.
 */
#include "ui/dialogs/TAboutBox.h"
#include "ui/common/DialogLook.h"

#include "core/Version.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

constexpr int kHelpContext = 50;

// The application's icon, or the theme's editor icon, or a drawn one where neither exists.
QPixmap ProgramPixmap() {
  // Every branch gives 48 by 48 pixels. The drawn icon is used only when both icons are null, and
  // it is a blue rounded square with a bold white letter centred on it.
  QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("accessories-text-editor"));
  if (!icon.isNull()) return icon.pixmap(48, 48);
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(56, 96, 160));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(30);
  painter.setFont(font);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("T"));
  return pixmap;
}

} // namespace

// Language 0 gives the German address; every other value gives the English one.
QString TAboutBox::ProductAddress(int language) {
  return language == 0 ? QStringLiteral("https://tessaro.example.org/de/")
                       : QStringLiteral("https://tessaro.example.org/en/");
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setModal(true);
  // The default opener passes the address to the desktop. A caller can replace it, or clear it so
  // that a link click does nothing.
  onOpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };

  ProgramIcon = Named(new QLabel, "ProgramIcon");
  ProgramIcon->setPixmap(ProgramPixmap());
  ProductName = Named(new QLabel(QStringLiteral("Tessaro")), "ProductName");
  QFont big = ProductName->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  ProductName->setFont(big);
  Label1 = Named(new QLabel, "Label1");
  LabelVersion = Named(new QLabel(ProgramFileVersion()), "LabelVersion");
  Label2 = Named(new QLabel(QStringLiteral("x64")), "Label2");
  LabelLink = Named(new QLabel, "LabelLink");
  LabelLink->setCursor(Qt::PointingHandCursor);
  LabelLink->setStyleSheet(QStringLiteral("color: #1a4f9c; text-decoration: underline;"));
  // A plain label sends no click signal, so this dialog watches the label's mouse events in
  // eventFilter.
  LabelLink->installEventFilter(this);
  LabelLicense = Named(new QLabel, "LabelLicense");
  LabelLicense->setTextInteractionFlags(Qt::TextSelectableByMouse);
  OKButton =
      Named(new QPushButton(QIcon::fromTheme(QStringLiteral("dialog-ok")), QStringLiteral("OK")), "OKButton");
  OKButton->setDefault(true);

  auto* details = new QGridLayout;
  details->addWidget(ProductName, 0, 0, 1, 2);
  details->addWidget(Label1, 1, 0);
  details->addWidget(LabelVersion, 1, 1);
  details->addWidget(Label2, 2, 0, 1, 2);
  details->addWidget(LabelLicense, 3, 0, 1, 2);
  details->addWidget(LabelLink, 4, 0, 1, 2);

  auto* top = new QHBoxLayout;
  top->addWidget(ProgramIcon, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(details);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addStretch();

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addLayout(buttons);

  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  // Fills the texts for the Sprache held at construction; showEvent fills them again for the value
  // set before showing.
  FormShow();
}

void TAboutBox::FormShow() {
  const bool german = Sprache == 0;
  setWindowTitle(german ? QStringLiteral("Über...") : QStringLiteral("About..."));
  Label1->setText(german ? QStringLiteral("Version") : QStringLiteral("Release"));
  LabelLink->setText(ProductAddress(Sprache));
  LabelLicense->setText(german ? QStringLiteral("Lizenz: GNU GPL, Version 3 oder neuer (GPL-3.0-or-later)")
                               : QStringLiteral("Licence: GNU GPL, version 3 or later (GPL-3.0-or-later)"));
}

void TAboutBox::LabelLinkClick() {
  if (onOpenUrl) onOpenUrl(QUrl(ProductAddress(Sprache)));
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring a minimised window is spontaneous and keeps the texts as they are.
  if (!event->spontaneous()) FormShow();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release on the link is consumed; every other event goes on to the base
  // filter.
  if (watched == LabelLink && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    LabelLinkClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // F1 asks for help and is not passed on; other keys keep the dialog's usual handling, such as
  // Escape and Enter.
  if (event->key() == Qt::Key_F1) {
    if (onHelp) onHelp(kHelpContext);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TAboutBox::paintEvent(QPaintEvent*) {
  // The whole background is painted by the shared dialog look instead of the default one.
  PaintDialogBackground(this);
}

} // namespace tessaro

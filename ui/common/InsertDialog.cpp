/*
 * Base of the modal insert dialogs. Each showing that is not spontaneous calls the subclass's
 * FormShow, F1 goes to the caller's onHelp with this dialog's context, Escape is swallowed unless
 * the dialog was built to close on it, and painting draws the shared background. The static
 * helpers build the named buttons and the bottom row subclasses lay out.
 */
#include "ui/common/InsertDialog.h"

#include "ui/common/DialogLook.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace tessaro {

InsertDialog::InsertDialog(int helpContext, bool escapeCloses, QWidget* parent)
    : QDialog(parent), helpContext_(helpContext), escapeCloses_(escapeCloses) {
  setModal(true);
}

void InsertDialog::ShowHelp() {
  // No topic opens while onHelp is unset or the context is negative.
  if (onHelp && helpContext_ >= 0) onHelp(helpContext_);
}

QPushButton* InsertDialog::GlyphButton(const char* name, const char* themeIcon, const QString& caption) {
  auto* button = Named(new QPushButton(QIcon::fromTheme(QString::fromLatin1(themeIcon)), caption), name);
  // A focused glyph button does not become the default, so Enter still goes to the dialog's
  // default button.
  button->setAutoDefault(false);
  return button;
}

QToolButton* InsertDialog::HelpButton(const char* name) {
  auto* button = Named(new QToolButton, name);
  button->setIcon(QIcon::fromTheme(QStringLiteral("help-contents")));
  button->setText(QStringLiteral("?"));
  return button;
}

QHBoxLayout* InsertDialog::ButtonRow(QToolButton* help, QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addWidget(help);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

void InsertDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring a minimised window is no new showing.
  if (!event->spontaneous()) FormShow();
}

void InsertDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  // QDialog handles Escape by rejecting, so returning here keeps the dialog open.
  if (event->key() == Qt::Key_Escape && !escapeCloses_) return;
  QDialog::keyPressEvent(event);
}

void InsertDialog::paintEvent(QPaintEvent*) {
  PaintDialogBackground(this);
}

} // namespace tessaro

#include "ui/interaction/UserInteraction.h"

#include "ui/common/DialogLook.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>

namespace tessaro {

QString QtFileFilter(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      // "*.*" means every file where it comes from; here it would hide the names without a dot.
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    }
    patterns.removeDuplicates();
    // A caption that already shows its patterns in brackets shows them once, not twice.
    QString caption = parts[i].trimmed();
    if (caption.endsWith(QLatin1Char(')')) && caption.contains(QLatin1Char('(')))
      caption = caption.left(caption.lastIndexOf(QLatin1Char('('))).trimmed();
    filters << QStringLiteral("%1 (%2)").arg(caption, patterns.join(' '));
  }
  return filters.join(QStringLiteral(";;"));
}

QWidget* QtUserInteraction::owner() const {
  // Asked from inside a dialog, the box belongs to that dialog: parented to the main window, it
  // would bring the main window up over the dialog while it is open.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return parent_;
}

Answer QtUserInteraction::message(const QString& text, const QString& caption, MsgIcon icon,
                                  MsgButtons buttons) {
  QMessageBox box(owner());
  box.setWindowTitle(caption);
  box.setText(text);
  switch (icon) {
  case MsgIcon::None:
    box.setIcon(QMessageBox::NoIcon);
    break;
  case MsgIcon::Information:
    box.setIcon(QMessageBox::Information);
    break;
  case MsgIcon::Warning:
    box.setIcon(QMessageBox::Warning);
    break;
  case MsgIcon::Error:
    box.setIcon(QMessageBox::Critical);
    break;
  case MsgIcon::Question:
    box.setIcon(QMessageBox::Question);
    break;
  }
  switch (buttons) {
  case MsgButtons::Ok:
    box.setStandardButtons(QMessageBox::Ok);
    break;
  case MsgButtons::OkCancel:
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    break;
  case MsgButtons::YesNo:
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    break;
  case MsgButtons::YesNoCancel:
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    break;
  }
  switch (box.exec()) {
  case QMessageBox::Ok:
    return Answer::Ok;
  case QMessageBox::Yes:
    return Answer::Yes;
  case QMessageBox::No:
    return Answer::No;
  default:
    return buttons == MsgButtons::YesNo ? Answer::No : Answer::Cancel;
  }
}

std::optional<QString> QtUserInteraction::inputText(const QString& title, const QString& prompt,
                                                    const QString& value) {
  QInputDialog dialog(owner());
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(value);
  KeepTitleVisible(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

QString QtUserInteraction::openFileName(const FileRequest& r) {
  QString start = r.folder;
  if (!r.fileName.isEmpty()) start = QDir(r.folder).filePath(r.fileName);
  return QFileDialog::getOpenFileName(owner(), r.title, start, QtFileFilter(r.filter));
}

QStringList QtUserInteraction::openFileNames(const FileRequest& r) {
  return QFileDialog::getOpenFileNames(owner(), r.title, r.folder, QtFileFilter(r.filter));
}

QString QtUserInteraction::saveFileName(const FileRequest& r) {
  QString start = r.folder;
  if (!r.fileName.isEmpty()) start = QDir(r.folder).filePath(r.fileName);
  // The program asks its own overwrite question where it wants one.
  return QFileDialog::getSaveFileName(owner(), r.title, start, QtFileFilter(r.filter), nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

QString QtUserInteraction::programFile(const FileRequest& r) {
  return openFileName(r);
}

std::optional<QColor> QtUserInteraction::chooseColor(const QColor& initial) {
  QColor c = QColorDialog::getColor(initial, owner());
  if (!c.isValid()) return std::nullopt;
  return c;
}

std::optional<QFont> QtUserInteraction::chooseFont(const QFont& initial) {
  bool ok = false;
  QFont f = QFontDialog::getFont(&ok, initial, owner());
  if (!ok) return std::nullopt;
  return f;
}

int QtUserInteraction::runModal(QDialog& dialog) {
  ParentToOpener(dialog, owner());
  // A dialog the user never resized opens at the size its layout asks for. The print dialog fills
  // its printer list while it opens and sizes itself after that: sized here, before, it would be
  // cut ("Print to Fil").
  if (!dialog.testAttribute(Qt::WA_Resized) && !qobject_cast<QPrintDialog*>(&dialog)) dialog.adjustSize();
  KeepTitleVisible(dialog);
  return dialog.exec();
}

} // namespace tessaro

namespace tessaro {

namespace {

// Work that ends within half a second shows nothing; longer work shows its bar from then on.
class QtProgressDisplay : public ProgressDisplay {
public:
  QtProgressDisplay(QWidget* parent, const QString& title, const QString& label)
      : parent_(parent), title_(title), label_(label) {
    running_.start();
  }
  ~QtProgressDisplay() override {
    if (dialog_) {
      QApplication::restoreOverrideCursor();
      delete dialog_;
    }
  }

  bool update(qint64 done, qint64 total) override {
    if (cancelled_) return false;
    if (!dialog_ && running_.elapsed() < ShowAfterMs) return true;
    if (!dialog_) show();
    const int steps = dialog_->maximum();
    dialog_->setValue(total > 0 ? int(qBound<qint64>(0, done, total) * steps / total) : 0);
    // The work runs on this thread: between two reports is when the bar is drawn and the Cancel
    // button is heard. The dialog keeps every other window of the program from input meanwhile.
    QCoreApplication::processEvents();
    if (dialog_->wasCanceled()) cancelled_ = true;
    return !cancelled_;
  }

private:
  static constexpr int ShowAfterMs = 500;

  void show() {
    dialog_ = new QProgressDialog(label_, QProgressDialog::tr("Cancel"), 0, 1000, parent_);
    dialog_->setObjectName(QStringLiteral("ProgressDialog"));
    dialog_->setWindowTitle(title_);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->show();
    // The caller's wait cursor would stand over the Cancel button.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
  }

  QWidget* parent_;
  QString title_;
  QString label_;
  QElapsedTimer running_;
  QProgressDialog* dialog_ = nullptr;
  bool cancelled_ = false;
};

} // namespace

std::unique_ptr<ProgressDisplay> QtUserInteraction::beginProgress(const QString& title,
                                                                  const QString& label) {
  return std::make_unique<QtProgressDisplay>(parent_, title, label);
}

} // namespace tessaro

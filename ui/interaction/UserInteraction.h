#pragma once
// The one door through which the program talks to the user modally: message boxes, file
// choosers, input boxes, colour and font choosers and modal dialogs. Production shows the
// real Qt dialogs; tests install a scripted double.
#include "core/Progress.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace tessaro {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct FileRequest {
  QString title;
  QString folder;   // initial folder; empty: the chooser's own choice
  QString fileName; // preselected file-name part
  QString filter;   // in the "Caption|*.a;*.b|Caption2|*.c" form the program's dialogs are described in
  bool mustExist = true;
};

// A long piece of work under way. Shown with a bar and a Cancel button once the work has taken
// longer than a moment; gone when the object is destroyed.
class ProgressDisplay {
public:
  virtual ~ProgressDisplay() = default;
  // How far the work is (done of total, in any unit); false once the user has cancelled.
  virtual bool update(qint64 done, qint64 total) = 0;
  // update() as a callback for the routines that do the work.
  ProgressCallback callback() {
    return [this](qint64 done, qint64 total) { return update(done, total); };
  }
};

class UserInteraction {
public:
  virtual ~UserInteraction() = default;
  virtual Answer message(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons) = 0;
  virtual std::optional<QString> inputText(const QString& title, const QString& prompt,
                                           const QString& value) = 0;
  // Empty result (or list) when the user cancels.
  virtual QString openFileName(const FileRequest& request) = 0;
  virtual QStringList openFileNames(const FileRequest& request) = 0;
  virtual QString saveFileName(const FileRequest& request) = 0;
  virtual QString programFile(const FileRequest& request) = 0;
  virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
  virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
  // Shows the dialog modally and returns its result code (QDialog::Accepted / Rejected or done(n)).
  virtual int runModal(QDialog& dialog) = 0;
  // Starts the display of a long piece of work; title is the window's, label says what is done.
  virtual std::unique_ptr<ProgressDisplay> beginProgress(const QString& title, const QString& label) = 0;
};

// Turns "All (*.*)|*.*|HTML|*.HTML;*.HTM" into the Qt filter "All (*);;HTML (*.HTML *.HTM)": each
// caption shows its patterns once, and "*.*" becomes "*" (every file, also one without a dot).
QString QtFileFilter(const QString& pipeFilter);

// Real Qt dialogs, parented to the window that asks: the dialog open at the time, or the given
// main window. Every window shown here is at least wide enough for its title.
class QtUserInteraction : public UserInteraction {
public:
  explicit QtUserInteraction(QWidget* parent) : parent_(parent) {}
  Answer message(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons) override;
  std::optional<QString> inputText(const QString& title, const QString& prompt,
                                   const QString& value) override;
  QString openFileName(const FileRequest& request) override;
  QStringList openFileNames(const FileRequest& request) override;
  QString saveFileName(const FileRequest& request) override;
  QString programFile(const FileRequest& request) override;
  std::optional<QColor> chooseColor(const QColor& initial) override;
  std::optional<QFont> chooseFont(const QFont& initial) override;
  int runModal(QDialog& dialog) override;
  std::unique_ptr<ProgressDisplay> beginProgress(const QString& title, const QString& label) override;

private:
  // The window a box, chooser or dialog belongs to: the dialog the user is in, else the main window.
  QWidget* owner() const;
  QWidget* parent_;
};

} // namespace tessaro

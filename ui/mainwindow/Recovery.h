#pragma once
// Never losing work to a crash: while the document has unsaved changes, its text (the source view's,
// or in design mode the text the hand-over would give) is kept in a recovery file in the data
// folder, written a few seconds after the last change and whenever the window loses the focus. The
// main thread only copies the text; composing and writing the file happen on a thread of their own.
// A clean close, a save and discarding the changes remove the file. At start-up the recovery files
// of programs that no longer run are offered: Restore, Discard or Later for each.
#include "core/document/RecoveryFile.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QLabel;
class QPushButton;

namespace tessaro {

class TMainForm;
class RecoveryWriter;
class DesignCommands;
class SourceEditor;

// The offer of one recovery file: which document, from when, and what became of its file on disk.
class RecoveryOfferDialog : public QDialog {
  Q_OBJECT
public:
  // The dialog's result; closing it any other way keeps the file for later.
  enum Choice { Later = QDialog::Rejected, Restore = 1, Discard = 2 };

  RecoveryOfferDialog(int language, QWidget* parent = nullptr);
  void SetOffer(const QString& text);
  QString OfferText() const;

  QLabel* LabelOffer;
  QPushButton* ButtonRestore; // the default button
  QPushButton* ButtonDiscard;
  QPushButton* ButtonLater;

protected:
  void paintEvent(QPaintEvent* event) override;
};

class Recovery : public QObject {
  Q_OBJECT
public:
  explicit Recovery(TMainForm& form);
  ~Recovery() override;

  // Once the data folder, the settings and the language are known: takes this program's lock and
  // offers what programs that ended without closing left behind.
  void Start();
  // The window closes, the user having answered for the changes: the recovery file goes, and this
  // program writes none any more.
  void DocumentClosed();
  // The recovery file gets the document's present text now if it has unsaved changes (removed if
  // it has none). What the delay after a change and the loss of the focus do.
  void Flush();
  // Until the writing thread has done everything it was given.
  void WaitIdle();

  // This program's recovery file (empty before Start or without a data folder).
  QString FilePath() const;
  QString Folder() const { return folder_; }
  bool Started() const { return started_; }

signals:
  // The writing thread has stored (or removed) this program's recovery file.
  void Stored();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void NoteChange();
  void Clean();
  void Remove();
  void OfferLeftovers();
  QString OfferText(const ParsedRecovery& parsed, DiskComparison disk) const;
  QString Say(const char* german, const char* english) const;

  TMainForm& form_;
  // The window's parts this watches; they may go before this does while the window is destroyed.
  QPointer<SourceEditor> editor_;
  QPointer<DesignCommands> design_;
  std::unique_ptr<RecoveryWriter> writer_;
  QTimer debounce_;
  // Since the first change not yet written: typing without a pause still gets written.
  QElapsedTimer firstChange_;
  QString folder_;
  QString id_;
  RecoveryLock lock_;
  bool started_ = false;
  bool closed_ = false;
  bool flushing_ = false;
  bool writeFailureTold_ = false;
  // The status line that said a document was restored and not saved yet; it goes with the save.
  QString restoredStatus_;
  // The event loop the user's last input came in: a loop deeper than that is a wait inside a
  // command (for the page, for the engine), where the page is not asked for its text.
  int inputLoopLevel_ = 0;
};

} // namespace tessaro

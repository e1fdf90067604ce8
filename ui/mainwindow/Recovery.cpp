#include "ui/mainwindow/Recovery.h"

#include "core/settings/SettingsFile.h"
#include "core/texttools/ScriptProtection.h"
#include "ui/common/DialogLook.h"
#include "ui/design/DesignCommands.h"
#include "ui/document/Document.h"
#include "ui/commands/EditorCommands.h"
#include "ui/editor/SourceEditor.h"
#include "ui/commands/FileCommands.h"
#include "ui/mainwindow/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace tessaro {

namespace {
// From this size on a text's copy gets a buffer made ready in advance.
constexpr qsizetype kPrepareFrom = 1024 * 1024;
} // namespace

// ---------------------------------------------------------------------------------------------
// The writing thread

// Writes and removes one recovery file on a thread of its own. Only the newest job counts: one
// given while another waits replaces it (the newer text supersedes the older; a removal after a
// write wins, and a write after a removal). A job being carried out is finished first, so the
// order of what reaches the disk is the order of the calls.
//
// The main thread's part of a write is one copy of the text. Copying megabytes into fresh memory
// costs more in page faults than the copy itself, so the thread keeps a buffer ready whose pages
// are touched already: the text of the last write, or one made in advance for a large document.
class RecoveryWriter {
public:
  struct Job {
    enum Kind { Write, Remove } kind = Write;
    QString path;
    RecoveryRecord record;
    QByteArray utf8;             // the text as the source view holds it, or
    std::optional<QString> text; // the text the design view gave
    // Scripts kept aside while protected go back into the text.
    std::optional<ScriptProtection> scripts;
    QString eol;
    // What the document's file held when last read or written (its digest is taken here).
    std::optional<QByteArray> base;
  };
  struct Result {
    Job::Kind kind = Job::Write;
    bool ok = true;
    QString error;
  };

  explicit RecoveryWriter(std::function<void(const Result&)> done)
      : done_(std::move(done)), thread_([this] { Run(); }) {}

  ~RecoveryWriter() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void Submit(Job job) {
    {
      std::lock_guard lock(mutex_);
      pending_ = std::move(job);
    }
    wake_.notify_all();
  }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_ && !preparing_; });
  }

  // A buffer of `size` bytes for the next copy of the text: the one kept ready when it is large
  // enough, otherwise a new one.
  QByteArray TakeBuffer(qsizetype size) {
    QByteArray buffer;
    {
      std::lock_guard lock(mutex_);
      if (spare_.capacity() > size) buffer = std::move(spare_);
      spare_ = QByteArray();
    }
    if (buffer.capacity() <= size) return QByteArray(size, Qt::Uninitialized);
    buffer.resize(size); // within its capacity: no new memory
    return buffer;
  }

  // A text of about this size is coming: a buffer for it is made ready meanwhile.
  void Prepare(qsizetype size) {
    {
      std::lock_guard lock(mutex_);
      if (spare_.capacity() > size) return;
      prepareSize_ = qMax(prepareSize_, size);
    }
    wake_.notify_all();
  }

private:
  static void TouchPages(QByteArray& buffer) {
    char* data = buffer.data();
    for (qsizetype i = 0; i < buffer.size(); i += 4096)
      data[i] = 0;
  }

  void Run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || pending_ || prepareSize_ > 0; });
      if (pending_) {
        Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        QByteArray used;
        const Result result = Carry(job, &used);
        if (done_) done_(result);
        lock.lock();
        busy_ = false;
        // The text just written is the next copy's buffer (its pages are touched).
        if (used.isDetached() && used.capacity() > spare_.capacity()) spare_ = std::move(used);
        idle_.notify_all();
        continue;
      }
      if (prepareSize_ > 0) {
        const qsizetype size = prepareSize_ + prepareSize_ / 8 + 65536; // room for what is typed meanwhile
        prepareSize_ = 0;
        preparing_ = true;
        lock.unlock();
        QByteArray buffer(size, Qt::Uninitialized);
        TouchPages(buffer);
        lock.lock();
        preparing_ = false;
        if (buffer.capacity() > spare_.capacity()) spare_ = std::move(buffer);
        idle_.notify_all();
        continue;
      }
      break; // stopping, nothing left to do
    }
    idle_.notify_all();
  }

  Result Carry(Job& job, QByteArray* used) {
    Result result;
    result.kind = job.kind;
    if (job.kind == Job::Remove) {
      const QByteArray name = QFile::encodeName(job.path);
      if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        result.ok = false;
        result.error = qt_error_string(errno);
      }
      last_.reset();
      return result;
    }
    QByteArray body = job.text ? job.text->toUtf8() : std::move(job.utf8);
    if (job.scripts && job.scripts->scriptsProtected) {
      ScriptProtection scripts = *job.scripts;
      *used = std::move(body);
      body = RestoreScripts(DecodeUtf8KeepingBom(*used), scripts, job.eol).text.toUtf8();
    }
    if (job.base) {
      job.record.hasBase = true;
      job.record.baseSize = job.base->size();
      // The digest of a file's bytes is taken once: the program replaces the bytes it holds when
      // the file is read or written again, never changes them where they are.
      if (!baseDigest_ || baseBytes_.constData() != job.base->constData() ||
          baseBytes_.size() != job.base->size()) {
        baseBytes_ = *job.base;
        baseDigest_ = RecoveryDigest(baseBytes_);
      }
      job.record.baseSha256 = *baseDigest_;
    }
    // The same text as the file already holds needs no second write.
    RecoveryRecord withoutTime = job.record;
    withoutTime.time = {};
    const QByteArray digest = RecoveryDigest(body);
    const bool same =
        last_ && last_->record == withoutTime && last_->digest == digest && QFileInfo::exists(job.path);
    if (!same &&
        !WriteFileAtomicOwnerOnly(job.path, ComposeRecoveryFile(job.record, body, digest), &result.error)) {
      result.ok = false;
      last_.reset();
    } else {
      last_ = Written{withoutTime, digest};
    }
    if (used->isNull()) *used = std::move(body);
    return result;
  }

  std::function<void(const Result&)> done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Job> pending_;
  bool busy_ = false;
  bool stop_ = false;
  bool preparing_ = false;
  qsizetype prepareSize_ = 0;
  QByteArray spare_; // under the mutex
  // Only the thread touches these.
  struct Written {
    RecoveryRecord record; // without its time
    QByteArray digest;
  };
  std::optional<Written> last_;
  QByteArray baseBytes_;
  std::optional<QByteArray> baseDigest_;
  std::thread thread_; // last: started once everything above exists
};

// ---------------------------------------------------------------------------------------------
// The offer

RecoveryOfferDialog::RecoveryOfferDialog(int language, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RecoveryOfferDialog"));
  setModal(true);
  const auto say = [language](const char* german, const char* english) {
    return QString::fromUtf8(language == 0 ? german : english);
  };
  setWindowTitle(say("Tessaro – Wiederherstellung", "Tessaro – Recovery"));
  LabelOffer = Named(new QLabel, "LabelOffer");
  LabelOffer->setWordWrap(true);
  LabelOffer->setTextFormat(Qt::PlainText);
  LabelOffer->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ButtonRestore = Named(new QPushButton(say("Wiederherstellen", "Restore")), "ButtonRestore");
  ButtonDiscard = Named(new QPushButton(say("Verwerfen", "Discard")), "ButtonDiscard");
  ButtonLater = Named(new QPushButton(say("Später", "Later")), "ButtonLater");
  ButtonRestore->setIcon(QIcon::fromTheme(QStringLiteral("document-revert")));
  ButtonDiscard->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));
  ButtonLater->setIcon(QIcon::fromTheme(QStringLiteral("appointment-soon")));
  ButtonRestore->setDefault(true);
  ButtonRestore->setAutoDefault(true);
  ButtonRestore->setToolTip(say("Öffnet das Dokument mit den gesicherten Änderungen; die Datei bleibt "
                                "unverändert, bis Sie speichern.",
                                "Opens the document with the recovered changes; its file stays as it is "
                                "until you save."));
  ButtonDiscard->setToolTip(say("Löscht die gesicherten Änderungen.", "Deletes the recovered changes."));
  ButtonLater->setToolTip(say("Behält die gesicherten Änderungen für den nächsten Start.",
                              "Keeps the recovered changes for the next start."));
  connect(ButtonRestore, &QPushButton::clicked, this, [this] { done(Restore); });
  connect(ButtonDiscard, &QPushButton::clicked, this, [this] { done(Discard); });
  connect(ButtonLater, &QPushButton::clicked, this, [this] { done(Later); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonRestore);
  buttons->addWidget(ButtonDiscard);
  buttons->addWidget(ButtonLater);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelOffer);
  layout->addLayout(buttons);
  setMinimumWidth(460);
}

void RecoveryOfferDialog::SetOffer(const QString& text) {
  LabelOffer->setText(text);
  ButtonRestore->setFocus();
}

QString RecoveryOfferDialog::OfferText() const {
  return LabelOffer->text();
}

void RecoveryOfferDialog::paintEvent(QPaintEvent*) {
  PaintDialogBackground(this);
}

// ---------------------------------------------------------------------------------------------
// Recovery

Recovery::Recovery(TMainForm& form) : QObject(&form), form_(form) {
  setObjectName(QStringLiteral("AutoRecovery"));
  debounce_.setSingleShot(true);
  connect(&debounce_, &QTimer::timeout, this, &Recovery::Flush);
  writer_ = std::make_unique<RecoveryWriter>([this](const RecoveryWriter::Result& result) {
    // Reported on the window's thread.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
          if (!result.ok && result.kind == RecoveryWriter::Job::Write && !writeFailureTold_) {
            // Said once, in the status bar: typing goes on, and a later write may succeed.
            writeFailureTold_ = true;
            form_.ShowStatus(Say("Die Wiederherstellungsdatei kann nicht geschrieben werden: ",
                                 "The recovery file cannot be written: ") +
                             FilePath() + QStringLiteral(" (") + result.error + QLatin1Char(')'));
          }
          if (result.ok && result.kind == RecoveryWriter::Job::Write) writeFailureTold_ = false;
          emit Stored();
        },
        Qt::QueuedConnection);
  });
  editor_ = &form_.Editor();
  design_ = &form_.DesignCmds();
  SourceEditor* editor = &form_.Editor();
  // Any change of the text, also where the editor sends no change notifications (large texts).
  connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    if (updated & QsciScintillaBase::SC_UPDATE_CONTENT) NoteChange();
  });
  connect(&form_.Doc(), &Document::ModifiedChanged, this, [this](bool modified) {
    if (modified)
      NoteChange();
    else
      Clean();
  });
  // Design mode going off: its edits went into the source, or were dropped (the user said No, the
  // page went away). The file then holds the source's changes, or goes; once the command is done.
  if (QAction* designMode = form_.Commands().Action(QStringLiteral("BrowserEditmode1")))
    connect(designMode, &QAction::toggled, this, [this](bool on) {
      if (!on) QTimer::singleShot(0, this, &Recovery::Flush);
    });
  form_.installEventFilter(this);
  // The page in design mode tells nothing of its edits: what the user does there is watched.
  qApp->installEventFilter(this);
}

Recovery::~Recovery() {
  // Whatever was given to the thread still reaches the disk.
  writer_.reset();
  // A recovery file that stays keeps its lock file beside it, with the process id in it.
  if (lock_.Held()) lock_.Release(!QFileInfo::exists(FilePath()));
}

QString Recovery::Say(const char* german, const char* english) const {
  return QString::fromUtf8(form_.Texts().Language() == 0 ? german : english);
}

QString Recovery::FilePath() const {
  return id_.isEmpty() ? QString() : folder_ + id_ + QLatin1String(kRecoverySuffix);
}

void Recovery::WaitIdle() {
  writer_->WaitIdle();
}

void Recovery::Start() {
  if (started_ || form_.DataFolderPath().isEmpty()) return;
  folder_ = RecoveryFolder(form_.DataFolderPath());
  QString error;
  if (!EnsureRecoveryFolder(folder_, &error)) {
    qWarning("tessaro: no recovery folder %s: %s", qPrintable(folder_), qPrintable(error));
    return;
  }
  id_ = NewRecoveryId();
  if (!lock_.TryTake(folder_ + id_ + QLatin1String(kRecoveryLockSuffix), &error)) {
    qWarning("tessaro: no recovery lock in %s: %s", qPrintable(folder_), qPrintable(error));
    id_.clear();
    return;
  }
  started_ = true;
  OfferLeftovers();
  // A document opened before (the command line) that is changed already.
  if (editor_ && editor_->isModified()) NoteChange();
}

void Recovery::DocumentClosed() {
  debounce_.stop();
  if (!started_) return;
  closed_ = true;
  Remove();
  writer_->WaitIdle();
}

bool Recovery::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
  case QEvent::WindowDeactivate:
    // Leaving the window is when the user may not come back: what is there is kept now. (After the
    // event: the design view's page is asked, which must not happen inside it.)
    if (watched == &form_) QTimer::singleShot(0, this, &Recovery::Flush);
    break;
  case QEvent::KeyPress:
  case QEvent::InputMethod:
  case QEvent::MouseButtonRelease:
  case QEvent::Drop:
  case QEvent::Shortcut:
    inputLoopLevel_ = QThread::currentThread()->loopLevel();
    if (design_ && design_->DesignModeOn()) NoteChange();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

void Recovery::NoteChange() {
  if (!started_ || closed_) return;
  const RecoveryOptions options = RecoveryOptionsOf(form_.Settings());
  if (!options.enabled) {
    Remove();
    return;
  }
  const int delay = options.delaySeconds * 1000;
  if (!debounce_.isActive()) {
    firstChange_.start();
    debounce_.start(delay);
    // The buffer for the copy of a large text is made ready while the delay runs.
    if (editor_) {
      const qsizetype size = editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
      if (size >= kPrepareFrom) writer_->Prepare(size);
    }
  } else if (firstChange_.elapsed() < 3 * qint64(delay)) {
    // A few seconds after the last change; but a stream of changes without a pause is written at
    // the latest three delays after its first change.
    debounce_.start(delay);
  }
}

void Recovery::Clean() {
  // Saved, discarded, or undone to what the file holds: nothing to recover. (In design mode the
  // page's edits went into the save that cleaned the source.)
  if (!started_ || closed_) return;
  debounce_.stop();
  Remove();
  // "Restored, not saved yet" is no longer so.
  if (!restoredStatus_.isEmpty() && form_.statusBar()->currentMessage() == restoredStatus_)
    form_.statusBar()->clearMessage();
  restoredStatus_.clear();
}

void Recovery::Remove() {
  if (!started_) return;
  RecoveryWriter::Job job;
  job.kind = RecoveryWriter::Job::Remove;
  job.path = FilePath();
  writer_->Submit(std::move(job));
}

void Recovery::Flush() {
  if (!started_ || closed_ || flushing_) return;
  debounce_.stop();
  if (!RecoveryOptionsOf(form_.Settings()).enabled) {
    Remove();
    return;
  }
  if (!editor_ || !design_) return;
  SourceEditor& editor = *editor_;
  const bool design = design_->DesignModeOn();
  // The page is asked for its text; while a command is busy with it (or waits for it, or one of
  // its dialogs is open), a little later.
  if (design && (form_.Commands().CommandRunning() || QApplication::activeModalWidget() ||
                 QThread::currentThread()->loopLevel() > inputLoopLevel_)) {
    debounce_.start(1000);
    return;
  }
  flushing_ = true;
  RecoveryWriter::Job job;
  if (design && design_->HasUnsavedDesignEdits()) {
    job.text = design_->CurrentDesignText();
    job.record.fromDesignView = job.text.has_value();
  }
  flushing_ = false;
  if (!job.text) {
    if (!editor.isModified() || editor.IsBlank()) {
      Remove();
      return;
    }
    // One copy of the text, taken without moving the editor's gap (where the next key goes).
    const long size = long(editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    job.utf8 = writer_->TakeBuffer(size);
    // A range is copied in blocks (the whole text would be copied a character at a time).
    editor.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, 0L, long(size), job.utf8.data());
  }
  const DocumentState& document = form_.Doc().State();
  RecoveryRecord& record = job.record;
  record.pid = qint64(::getpid());
  record.path = form_.Doc().IsUntitled() ? QString() : document.fileName;
  record.encoding = document.encoding;
  record.codePage = document.codePage;
  record.lineBreak = document.lineBreak;
  record.undecodable = document.undecodable;
  record.looksBinary = document.looksBinary;
  record.time = QDateTime::currentDateTimeUtc();
  if (document.scriptsProtected) {
    job.scripts = form_.EditorCmds().ProtectedScripts();
    job.eol = editor.EolText();
  }
  job.base = form_.Doc().KnownBytesOnDisk();
  job.path = FilePath();
  writer_->Submit(std::move(job));
}

QString Recovery::OfferText(const ParsedRecovery& parsed, DiskComparison disk) const {
  const RecoveryRecord& r = parsed.record;
  const QLocale locale(form_.Texts().Language() == 0 ? QLocale::German : QLocale::English);
  const QString time =
      locale.toString(r.time.toLocalTime(), form_.Texts().Language() == 0 ? QStringLiteral("dd.MM.yyyy HH:mm:ss")
                                                                    : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  QString text = Say("Tessaro wurde nicht ordnungsgemäß beendet. Diese ungespeicherten Änderungen wurden "
                     "gesichert:",
                     "Tessaro did not close properly. These unsaved changes were kept:") +
                 QStringLiteral("\n\n");
  if (r.path.isEmpty()) {
    text += Say("Dokument: (unbenannt)", "Document: (untitled)") + QLatin1Char('\n');
  } else {
    text += Say("Dokument: ", "Document: ") + QFileInfo(r.path).fileName() + QLatin1Char('\n');
    text += Say("Ordner: ", "Folder: ") + QDir::toNativeSeparators(QFileInfo(r.path).absolutePath()) +
            QLatin1Char('\n');
  }
  text += Say("Gesichert: ", "Kept: ") + time;
  switch (disk) {
  case DiskComparison::Changed:
    text += QStringLiteral("\n\n") +
            Say("Die Datei auf dem Datenträger wurde seitdem geändert. Wiederherstellen "
                "zeigt die gesicherte Fassung; die Datei bleibt, wie sie ist, bis Sie "
                "speichern.",
                "The file on disk has changed since. Restore shows the kept version; the "
                "file stays as it is until you save.");
    break;
  case DiskComparison::Missing:
    text += QStringLiteral("\n\n") + Say("Die Datei gibt es nicht mehr; Speichern legt sie wieder an.",
                                         "The file no longer exists; saving writes it again.");
    break;
  case DiskComparison::Appeared:
    text += QStringLiteral("\n\n") + Say("Die Datei gab es damals nicht; inzwischen gibt es sie.",
                                         "The file did not exist then; it does now.");
    break;
  case DiskComparison::Unreadable:
    text += QStringLiteral("\n\n") +
            Say("Die Datei auf dem Datenträger lässt sich nicht lesen.", "The file on disk cannot be read.");
    break;
  case DiskComparison::NoFile:
  case DiskComparison::Unchanged:
    break;
  }
  return text;
}

void Recovery::OfferLeftovers() {
  QStringList setAside;
  for (const RecoveryCandidate& candidate : ListRecoveryFiles(folder_, id_)) {
    // Held: its program still runs (or another program starting just now is offering it).
    RecoveryLock lock;
    if (!lock.TryTake(candidate.lockPath)) continue;
    QByteArray bytes;
    QString error;
    // A recovery file is as large as its document; beyond this it is not one of ours.
    constexpr qint64 kLimit = qint64(1) << 31;
    const SmallFileState read = ReadSmallFile(candidate.recoveryPath, kLimit, &bytes, &error);
    if (read == SmallFileState::Missing) {
      lock.Release(true); // taken care of by someone else meanwhile
      continue;
    }
    ParsedRecovery parsed;
    if (read == SmallFileState::Read) parsed = ParseRecoveryFile(bytes);
    bytes.clear();
    if (read != SmallFileState::Read || parsed.state != RecoveryFileState::Ok) {
      QString why = error;
      switch (parsed.state) {
      case RecoveryFileState::Ok:
        break;
      case RecoveryFileState::NotRecovery:
        if (why.isEmpty()) why = Say("keine Wiederherstellungsdatei", "not a recovery file");
        break;
      case RecoveryFileState::OtherVersion:
        why = Say("Format Version %1", "format version %1").arg(parsed.version);
        break;
      case RecoveryFileState::Truncated:
        why = Say("unvollständig", "incomplete");
        break;
      case RecoveryFileState::Damaged:
        why = Say("beschädigt", "damaged");
        break;
      }
      QString asideError;
      const QString aside = SetRecoveryFileAside(candidate.recoveryPath, &asideError);
      setAside << QDir::toNativeSeparators(candidate.recoveryPath) + QStringLiteral(" (") + why +
                      QStringLiteral(")\n    \u2192 ") +
                      (aside.isEmpty() ? Say("nicht umbenannt: ", "not renamed: ") + asideError
                                       : QDir::toNativeSeparators(aside));
      lock.Release(!aside.isEmpty());
      continue;
    }

    const DiskComparison disk = CompareWithDisk(parsed.record);
    RecoveryOfferDialog dialog(form_.Texts().Language(), &form_);
    dialog.SetOffer(OfferText(parsed, disk));
    const int choice = form_.Texts().Ui().runModal(dialog);
    if (choice == RecoveryOfferDialog::Discard) {
      QFile::remove(candidate.recoveryPath);
      lock.Release(true);
      continue;
    }
    // A second document restored replaces the first one only once that is saved or dropped.
    if (choice != RecoveryOfferDialog::Restore || !form_.Files().MayReplaceDocument()) {
      lock.Release(false); // kept for the next start
      continue;
    }
    form_.Files().OpenRecoveredDocument(parsed.record.path, RecoveredEditorBytes(parsed));
    // The text is this program's now: the file moves under this program's name at once (a crash
    // right now loses nothing), and is written anew with the next change.
    writer_->WaitIdle();
    if (::rename(QFile::encodeName(candidate.recoveryPath).constData(),
                 QFile::encodeName(FilePath()).constData()) == 0) {
      lock.Release(true);
    } else {
      // Left where it is until this program's own file holds the text.
      Flush();
      writer_->WaitIdle();
      if (QFileInfo::exists(FilePath())) QFile::remove(candidate.recoveryPath);
      lock.Release(!QFileInfo::exists(candidate.recoveryPath));
    }
    QString status = Say("Wiederhergestellt, noch nicht gespeichert: ", "Restored, not saved yet: ") +
                     (parsed.record.path.isEmpty() ? Say("(unbenannt)", "(untitled)") : parsed.record.path);
    if (disk == DiskComparison::Changed)
      status += Say(" \u2013 die Datei auf dem Datenträger wurde seitdem geändert",
                    " \u2013 the file on disk has changed since");
    form_.ShowStatus(status);
    restoredStatus_ = status;
  }
  // Lock files of programs that ended before they had anything to keep (or whose file was taken
  // care of) go; those of running programs stay.
  const QDir folder(folder_);
  const QString lockSuffix = QLatin1String(kRecoveryLockSuffix);
  for (const QString& name : folder.entryList({QLatin1Char('*') + lockSuffix}, QDir::Files | QDir::Hidden)) {
    const QString id = name.chopped(lockSuffix.size());
    if (id == id_ || folder.exists(id + QLatin1String(kRecoverySuffix))) continue;
    RecoveryLock orphan;
    if (orphan.TryTake(folder.filePath(name))) orphan.Release(true);
  }
  if (!setAside.isEmpty()) {
    // Said once: the files are renamed, so the next start does not find them again.
    form_.Texts().Ui().message(
        Say("Diese Wiederherstellungsdateien ließen sich nicht verwenden und wurden beiseitegelegt "
            "(nicht gelöscht):",
            "These recovery files could not be used and were set aside (not deleted):") +
            QStringLiteral("\n\n") + setAside.join(QLatin1Char('\n')),
        "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
  }
}

} // namespace tessaro

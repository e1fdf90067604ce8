/*
 * Ties one editor's text to a file on disk: opening, reloading, recovering, saving, exporting and
 * handling backups. A DocumentWatcher holds the bytes last read or written, so a change made by
 * another program can be detected. Open and Reload read the bytes, load the editor, extract the
 * doctype line and hand the same bytes to the watcher. WriteTo asks about outside changes and
 * doubtful content, encodes, writes atomically and then tells the watcher what it wrote. The file
 * name in state_ decides whether the document counts as untitled. checkingDisk_ keeps disk
 * questions from stacking, and lastSaveError_ and saveDeclined_ carry the outcome of the last
 * write to ShowSaveError.
 */
#include "ui/document/Document.h"
#include "core/document/WriteJournal.h"
#include "core/markup/MarkupScan.h"
#include "core/multisearch/MultiSearch.h"
#include "ui/document/DocumentWatcher.h"
#include "ui/editor/SourceEditor.h"
#include "ui/interaction/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace tessaro {

namespace {
// Entries are separated by '|' and come in pairs: a caption, then its patterns.
const char* const kSaveFilter = "All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT";
}

Document::Document(SourceEditor& editor, Messages& messages, QObject* parent)
    : QObject(parent), editor_(editor), messages_(messages), watcher_(new DocumentWatcher(this)) {
  editor_.ShareDocumentState(state_);
  connect(&editor_, &QsciScintilla::modificationChanged, this, &Document::ModifiedChanged);
  connect(watcher_, &DocumentWatcher::Touched, this, &Document::TouchedOnDisk);
}

Document::~Document() = default;

bool Document::IsUntitled() const {
  // The document counts as untitled for an empty or blank name, for "untitled" in any letter case,
  // or for exactly untitledName_. The file actions below check this before touching the disk.
  return state_.fileName.trimmed().isEmpty() ||
         state_.fileName.compare(QLatin1String("untitled"), Qt::CaseInsensitive) == 0 ||
         state_.fileName == untitledName_;
}

QString Document::Folder() const {
  return QFileInfo(state_.fileName).absolutePath();
}

void Document::SetFileName(const QString& name) {
  state_.fileName = name;
  // An untitled name stops watching, since there is no file to compare against; any other name
  // starts watching that path.
  if (IsUntitled())
    watcher_->Forget();
  else
    watcher_->Watch(name);
  emit FileNameChanged(name);
}

bool Document::IsModified() const {
  return editor_.isModified();
}

void Document::SetModified(bool modified) {
  editor_.setModified(modified);
}

bool Document::MayBeAutoSaved() const {
  // A file flagged as binary or undecodable is never a candidate for auto-saving, even when
  // modified, which matches what WarnAboutLoadedFile tells the user.
  return editor_.isModified() && !editor_.LooksBinary() && !editor_.Undecodable();
}

// ---------------------------------------------------------------------------------------------
// Reading

bool Document::Open(const QString& path) {
  // Temporary files an earlier run left beside the document when it ended during a save.
  RemoveLeftoverTemporaryFiles(QFileInfo(path).absolutePath());
  // Cleared before reading, so a failed open leaves no doctype line from the previous file.
  state_.docTypeLine.clear();
  QString error;
  QByteArray onDisk;
  const std::optional<EditorBytes> file = ReadFileForEditor(path, &error, &onDisk);
  if (!file) {
    // On failure the editor text and the file name stay as they were; only the error with the path
    // is shown.
    messages_.Ui().message(messages_.Msg(22) + path, "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return false;
  }
  editor_.LoadFile(*file);
  state_.docTypeLine = ExtractDoctypeUtf8(file->utf8);
  // What was just read is what the file holds: the watcher need not read it a second time.
  watcher_->Watch(path, onDisk);
  SetFileName(path);
  // Cleared after loading, so the text just read counts as unchanged.
  editor_.setModified(false);
  emit TextLoaded();
  WarnAboutLoadedFile();
  // The backup is taken only after a successful open, from the file as it is on disk.
  KeepBackup();
  return true;
}

void Document::OpenRecovered(const QString& path, const EditorBytes& text) {
  // The recovered text goes over the file as it is now as one edit, stored as the text was: the
  // document counts as changed until it is saved, and Undo shows what the file holds.
  EditorBytes onDisk;
  // With no path, or with a file that cannot be read, onDisk.utf8 stays empty and the recovered
  // text replaces an empty base.
  if (!path.isEmpty() && QFileInfo(path).isFile())
    if (std::optional<EditorBytes> file = ReadFileForEditor(path)) onDisk.utf8 = file->utf8;
  // The base takes the recovered text's encoding and flags, so a later save uses the recovered
  // text's settings rather than the file's.
  onDisk.encoding = text.encoding;
  onDisk.codePage = text.codePage;
  onDisk.lineBreak = text.lineBreak;
  onDisk.undecodable = text.undecodable;
  onDisk.looksBinary = text.looksBinary;
  editor_.LoadFile(onDisk);
  // Clearing the flag between loading the base and the replacement makes the replacement the
  // single edit that marks the document changed.
  editor_.setModified(false);
  editor_.ReplaceWholeText(DecodeUtf8KeepingBom(text.utf8));
  state_.docTypeLine = ExtractDoctypeUtf8(text.utf8);
  // Watching starts from the file as it is now: the user was told if it differs from the base of
  // the recovered edits, so saving them does not ask again.
  SetFileName(path.isEmpty() ? untitledName_ : path);
  emit TextLoaded();
}

std::optional<QByteArray> Document::KnownBytesOnDisk() const {
  if (IsUntitled()) return std::nullopt;
  return watcher_->KnownBytes();
}

void Document::KeepBackup() {
  if (IsUntitled()) return;
  QString error;
  const QString backup = BackupPath(state_.fileName);
  // Nothing is written when a backup already exists, or when the backup path is a symbolic link.
  // The second check matters because exists() reports false for a broken link. Only when both
  // checks fail does CopyFileNoOverwrite run, and its success returns silently.
  if (QFileInfo::exists(backup) || QFileInfo(backup).isSymLink() ||
      CopyFileNoOverwrite(state_.fileName, backup, &error))
    return;
  // Every failure is logged, including those the user is not shown again.
  qWarning("tessaro: %s %s", qPrintable(messages_.Msg(23)), qPrintable(error));
  // Said once per backup: opening the file again would only repeat it.
  if (backupFailuresTold_.contains(backup)) return;
  backupFailuresTold_.append(backup);
  messages_.Ui().message(messages_.Msg(23) + "\n" + backup + "\n" + error, "Tessaro", MsgIcon::Warning,
                         MsgButtons::Ok);
}

bool Document::Reload(QString* error) {
  if (IsUntitled()) return false;
  QByteArray onDisk;
  const std::optional<EditorBytes> file = ReadFileForEditor(state_.fileName, error, &onDisk);
  if (!file) {
    // What is there cannot be read: the user keeps the text and is not asked again for this state.
    watcher_->Accept();
    return false;
  }
  // AboutToReload goes out only after the file has been read successfully, so listeners never see
  // it for a reload that does not happen.
  emit AboutToReload();
  int line = 0, index = 0;
  editor_.getCursorPosition(&line, &index);
  const int firstLine = editor_.firstVisibleLine();
  editor_.LoadFile(*file);
  state_.docTypeLine = ExtractDoctypeUtf8(file->utf8);
  editor_.setModified(false);
  editor_.setCursorPosition(qMin(line, qMax(0, editor_.lines() - 1)), index);
  editor_.setFirstVisibleLine(firstLine);
  // The watcher takes the bytes just read as its new base, so the reload itself is not reported as
  // an outside change.
  watcher_->Watch(state_.fileName, onDisk);
  emit TextLoaded();
  emit Reloaded();
  return true;
}

void Document::New(const QString& text, bool modified) {
  // Switching to the untitled name first makes SetFileName stop watching the previous file.
  SetFileName(untitledName_);
  editor_.SetSourceText(QString());
  editor_.setModified(false);
  editor_.setCursorPosition(0, 0);
  // The editor is first made empty and unmodified. Text is loaded only when there is some or when
  // the caller wants it marked modified, so New("", true) gives an empty document that still
  // counts as changed.
  if (!text.isEmpty() || modified) {
    editor_.SetSourceText(text);
    editor_.setModified(modified);
  }
  emit TextLoaded();
}

void Document::WarnAboutLoadedFile() {
  const Messages& m = messages_;
  // The binary check comes first, so a file that is both binary and undecodable gets only the
  // binary warning.
  if (editor_.LooksBinary())
    messages_.Ui().message(
        m.Say("Die Datei sieht nicht wie Text aus (Binärdaten): ", "The file does not look like text (binary "
                                                                   "data): ") +
            state_.fileName + "\n" +
            m.Say("Speichern kann sie verändern; sie wird nicht automatisch gespeichert.",
                  "Saving may change it; it is not saved automatically."),
        "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
  else if (editor_.Undecodable())
    messages_.Ui().message(
        m.Say("Die Datei enthält Bytes, die sich in ihrer Kodierung nicht lesen lassen: ",
              "The file contains bytes that cannot be decoded in its encoding: ") +
            state_.fileName + "\n" +
            m.Say("Sie werden als \uFFFD angezeigt. Die Datei wird nicht automatisch gespeichert, und "
                  "Speichern fragt vorher nach.",
                  "They are shown as \uFFFD. The file is not saved automatically, and saving asks first."),
        "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
}

// ---------------------------------------------------------------------------------------------
// The file on disk

void Document::CheckOnDisk(bool edited) {
  // checkingDisk_ stops a check from starting while another check or the overwrite question is
  // open. The rollback resets it on every way out of the switch.
  if (checkingDisk_ || IsUntitled()) return;
  const QScopedValueRollback<bool> checking(checkingDisk_, true);
  const Messages& m = messages_;
  switch (watcher_->Check()) {
  case DocumentWatcher::State::Unchanged:
    break;
  // A deletion only produces a message: the text stays in the editor and the watcher is not told
  // anything here.
  case DocumentWatcher::State::Deleted:
    messages_.Ui().message(m.Say("Die Datei wurde von einem anderen Programm gelöscht: ",
                                 "The file was deleted by another program: ") +
                               state_.fileName + "\n" +
                               m.Say("Speichern legt sie wieder an.", "Saving will write it again."),
                           "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    break;
  case DocumentWatcher::State::Changed:
    // Without local edits, a changed file is reloaded without asking. With edits the user chooses,
    // and No makes the watcher accept the state on disk so the same change is not asked about
    // again.
    if (!edited ||
        messages_.Ui().message(
            m.Say("Die Datei wurde von einem anderen Programm geändert: ",
                  "The file was changed by another program: ") +
                state_.fileName + "\n" +
                m.Say("Neu laden und die Änderungen hier verwerfen? (Nein behält sie.)",
                      "Reload it and discard the changes made here? (No keeps them.)"),
            "Tessaro", MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes)
      Reload();
    else
      watcher_->Accept();
    break;
  }
}

bool Document::ConfirmOverwriteOfOutsideChange() {
  // Any state other than Changed, including Deleted, lets the write go ahead without a question.
  if (watcher_->Check() != DocumentWatcher::State::Changed) return true;
  // One question about one change: the watcher, whose notice may arrive while this one is open,
  // does not ask a second time on top of it.
  const QScopedValueRollback<bool> asking(checkingDisk_, true);
  const Messages& m = messages_;
  if (messages_.Ui().message(m.Say("Die Datei wurde seit dem Lesen von einem anderen Programm geändert: ",
                                   "The file was changed by another program since it was read: ") +
                                 state_.fileName + "\n" + m.Say("Trotzdem überschreiben?", "Overwrite it anyway?"),
                             "Tessaro", MsgIcon::Warning, MsgButtons::YesNo) != Answer::Yes)
    return false;
  watcher_->Accept();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Writing

std::optional<QByteArray> Document::EncodeForSaving(const QString& fileName, TextEncoding& encoding,
                                                    const QByteArray& codePage, bool plain) {
  const TextKind kind = plain ? TextKind::Plain : TextKindForFile(fileName);
  EncodedText encoded = editor_.EncodedForSaving(encoding, codePage, kind);
  // A count of zero means every character fits the chosen encoding, so those bytes are used as
  // they are.
  if (encoded.unrepresentable == 0) return encoded.bytes;
  // Never a '?' for a character: either the file can hold it, or the user chooses UTF-8.
  const Messages& m = messages_;
  if (messages_.Ui().message(m.Say("Der Text enthält Zeichen, die die Kodierung der Datei nicht darstellen kann: ",
                                   "The text contains characters the file's encoding cannot hold: ") +
                                 fileName + "\n" + m.Say("Als UTF-8 speichern?", "Save it as UTF-8 instead?"),
                             "Tessaro", MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes)
    return std::nullopt;
  // encoding is a reference parameter, so switching it to UTF-8 without BOM tells the caller which
  // encoding the bytes are in. WriteTo passes it on to SetSavedAs.
  encoding = TextEncoding::Utf8NoBom;
  return editor_.EncodedForSaving(encoding, {}, kind).bytes;
}

bool Document::WriteTo(const QString& fileName, bool asAnsiText) {
  lastSaveError_.clear();
  // Both outcome values are reset at each write, so ShowSaveError reports only this attempt.
  saveDeclined_ = false;
  const auto declined = [this] {
    saveDeclined_ = true;
    return false;
  };
  const Messages& m = messages_;
  // Only a write to the document's own file, compared through QFileInfo, runs the outside-change
  // and content checks and updates the watcher. Save As to a different name skips all of this.
  const bool isDocument = !IsUntitled() && QFileInfo(fileName) == QFileInfo(state_.fileName);
  if (isDocument && !ConfirmOverwriteOfOutsideChange()) return declined();
  // A file opened with a warning is never written back without asking.
  if (isDocument && editor_.LooksBinary() &&
      messages_.Ui().message(
          m.Say("Die Datei sieht nicht wie Text aus (Binärdaten): ",
                "The file does not look like text (binary data): ") +
              fileName + "\n" +
              m.Say("Speichern kann sie verändern. Trotzdem speichern?", "Saving may change it. Save anyway?"),
          "Tessaro", MsgIcon::Warning, MsgButtons::YesNo) != Answer::Yes)
    return declined();
  // The undecodable question is skipped for binary files, which were already asked about above.
  if (isDocument && !editor_.LooksBinary() && editor_.Undecodable() &&
      messages_.Ui().message(m.Say("Die Datei enthält Bytes, die sich nicht lesen ließen: ",
                                   "The file contains bytes that could not be decoded: ") +
                                 fileName + "\n" +
                                 m.Say("Beim Speichern werden sie durch \uFFFD ersetzt. Trotzdem speichern?",
                                       "Saving replaces them with \uFFFD. Save anyway?"),
                             "Tessaro", MsgIcon::Warning, MsgButtons::YesNo) != Answer::Yes)
    return declined();
  // A text save uses ANSI with no code page and the plain text kind; otherwise the editor's own
  // encoding and code page are kept.
  TextEncoding encoding = asAnsiText ? TextEncoding::Ansi : editor_.Encoding();
  const std::optional<QByteArray> bytes =
      EncodeForSaving(fileName, encoding, asAnsiText ? QByteArray() : editor_.CodePage(), asAnsiText);
  if (!bytes) return declined();
  // A failed write returns false without setting saveDeclined_, so ShowSaveError shows
  // lastSaveError_.
  if (!WriteFileAtomic(fileName, *bytes, &lastSaveError_)) return false;
  if (isDocument) {
    // Remembering the written bytes keeps the watcher from reporting this save as a change by
    // another program.
    watcher_->Remember(*bytes);
    editor_.SetSavedAs(encoding);
  }
  return true;
}

void Document::ShowSaveError(const QString& name) {
  // The user already answered a question that declined the save, so no error is shown.
  if (saveDeclined_) return;
  // The reason the system gave (disk full, read-only, permission ...) follows the name.
  messages_.Ui().message(messages_.Msg(24) + name + (lastSaveError_.isEmpty() ? QString() : "\n" + lastSaveError_),
                         "Tessaro", MsgIcon::Error, MsgButtons::Ok);
}

bool Document::Save() {
  if (IsUntitled()) return false;
  if (!WriteTo(state_.fileName, false)) {
    ShowSaveError(state_.fileName);
    return false;
  }
  editor_.setModified(false);
  return true;
}

bool Document::SaveNow() {
  // A binary or undecodable file is never saved this way; Save runs only when neither flag is set.
  if (editor_.LooksBinary() || editor_.Undecodable()) return false;
  return Save();
}

bool Document::SaveQuietly() {
  // Unlike Save, a failure here shows no message.
  if (IsUntitled() || !WriteTo(state_.fileName, false)) return false;
  editor_.setModified(false);
  return true;
}

bool Document::SaveAs() {
  FileRequest request;
  request.filter = kSaveFilter;
  // An untitled document starts in the folder last saved to; a named one starts in its own folder
  // with its own name.
  request.folder = IsUntitled() ? lastSaveFolder_ : Folder();
  request.fileName = IsUntitled() ? QString() : FileNamePart(state_.fileName);
  request.mustExist = false;
  const QString chosen = messages_.Ui().saveFileName(request);
  if (chosen.isEmpty()) return false;
  lastSaveFolder_ = QFileInfo(chosen).absolutePath();
  if (QFileInfo::exists(chosen) &&
      messages_.Ui().message(messages_.Msg(25) + FileNamePart(chosen), "Tessaro", MsgIcon::Question,
                             MsgButtons::OkCancel) != Answer::Ok)
    return false;
  // A name whose last three characters are "txt" in any letter case, such as "notes.TXT", is
  // written as ANSI plain text.
  const bool asText = FileNamePart(chosen).right(3).compare("txt", Qt::CaseInsensitive) == 0;
  if (!WriteTo(chosen, asText)) {
    // A failed text save that was not declined gets its own message with the system's reason.
    // Every other case goes through ShowSaveError, which stays silent when the save was declined.
    if (asText && !saveDeclined_)
      messages_.Ui().message(messages_.Msg(24) + " " + chosen + "\n" + lastSaveError_, "Tessaro", MsgIcon::Error,
                             MsgButtons::Ok);
    else
      ShowSaveError(chosen);
    return false;
  }
  SetFileName(chosen);
  QString error;
  // The file just written is read back and loaded, so the editor's text, encoding and flags come
  // from what is now on disk.
  const std::optional<EditorBytes> file = ReadFileForEditor(chosen, &error);
  if (!file) {
    lastSaveError_ = error;
    ShowSaveError(chosen);
    return false;
  }
  editor_.LoadFile(*file);
  editor_.setModified(false);
  emit TextLoaded();
  return true;
}

void Document::Export(TextEncoding encoding) {
  // A blank document exports nothing and asks for no file name.
  if (editor_.IsBlank()) return;
  FileRequest request;
  request.filter = kSaveFilter;
  request.mustExist = false;
  if (!IsUntitled()) {
    request.folder = Folder();
    request.fileName = FileNamePart(state_.fileName);
  } else {
    request.folder = lastSaveFolder_;
  }
  const QString chosen = messages_.Ui().saveFileName(request);
  if (chosen.isEmpty()) return;
  lastSaveFolder_ = QFileInfo(chosen).absolutePath();
  QString error;
  // Export encodes with the given encoding and no code page. If the user turns down the UTF-8
  // fallback, nothing is written.
  const std::optional<QByteArray> bytes = EncodeForSaving(chosen, encoding, {}, false);
  if (!bytes) return;
  if (!WriteFileAtomic(chosen, *bytes, &error))
    messages_.Ui().message("Error saving file: " + chosen + "\n" + error, "Tessaro", MsgIcon::Error,
                           MsgButtons::Ok);
}

bool Document::WriteOtherFile(const QString& fileName, const QByteArray& bytes) {
  // The failure is told with the system's reason, whatever an earlier save left behind.
  saveDeclined_ = false;
  if (WriteFileAtomic(fileName, bytes, &lastSaveError_)) return true;
  ShowSaveError(fileName);
  return false;
}

void Document::DeleteBackupFiles() {
  FileRequest request;
  request.filter = "Backup files (*.bak)|*.bak";
  if (!IsUntitled()) request.folder = Folder();
  const QStringList chosen = messages_.Ui().openFileNames(request);
  if (chosen.isEmpty()) return;
  QStringList names;
  for (const QString& path : chosen)
    names << FileNamePart(path);
  // Only an explicit No cancels; any other answer goes on to delete.
  if (messages_.Ui().message(names.join('\n'), messages_.Msg(53), MsgIcon::Question, MsgButtons::YesNo) ==
      Answer::No)
    return;
  // Every file that stays is named with the system's reason.
  QStringList failed;
  for (const QString& path : chosen) {
    QFile file(path);
    // A failure does not stop the loop, so every other chosen file is still removed.
    if (!file.remove()) failed << FileNamePart(path) + ": " + file.errorString();
  }
  if (!failed.isEmpty())
    messages_.Tell(messages_.Say("Nicht gelöscht:\n", "Not deleted:\n") + failed.join('\n'), MsgIcon::Error);
}

} // namespace tessaro

#include "ui/commands/FileCommands.h"

#include "core/document/TextFile.h"
#include "core/markup/MarkupScan.h"
#include "engine/BrowserEngine.h"
#include "ui/commands/EditorCommands.h"
#include "ui/design/DesignCommands.h"
#include "ui/design/PageLocation.h"
#include "ui/document/Document.h"
#include "ui/editor/SourceEditor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace tessaro {

namespace {

// A file that can be taken into the source view: no zero bytes in its beginning, unless it is
// UTF-16 with its byte-order mark. (An image reached through a link is no document.)
bool LooksLikeText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(64 * 1024);
  if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) return true;
  return !head.contains('\0');
}

QString FileNamePart(const QString& path) {
  return QFileInfo(path).fileName();
}

QString NewDocumentTemplate(const QString& charset) {
  const QStringList lines = {
      "<!DOCTYPE html>",
      "<html>",
      "<head>",
      "<meta http-equiv=\"content-type\" content=\"text/html; charset=" + charset + "\">",
      "<meta name=\"generator\" content=\"Tessaro\">",
      "<title>Untitled</title>",
      "</head>",
      "<body background=\"background.jpg\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#FF9966\" "
      "vlink=\"#FF9900\" alink=\"#800080\">",
      "",
      "</body>",
      "</html>",
  };
  return lines.join("\r\n");
}

} // namespace

FileCommands::FileCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
                           DesignCommands& design, EditorCommands& editor, TextWindow& textWindow,
                           const SettingsValues& settings, Highlighters highlighters, QObject* parent)
    : QObject(parent), msg_(messages), commands_(commands), views_(views), doc_(document), design_(design),
      editor_(editor), textWindow_(textWindow), settings_(settings), highlighters_(highlighters) {
  RegisterCommands();
}

void FileCommands::RegisterCommands() {
  using F = FileCommands;
  static const struct {
    const char* name;
    void (FileCommands::*handler)();
  } commands[] = {
      {"FileNewItem", &F::FileNew},
      {"FileOpenItem", &F::FileOpen},
      {"FileSaveItem", &F::FileSave},
      {"FileSaveAsItem", &F::FileSaveAs},
      {"ASCIITextspeichern1", &F::ASCIITextspeichern1Click},
      {"Utf8speichern1", &F::Utf8speichern1Click},
      {"Deletebackupfiles1", &F::Deletebackupfiles1Click},
      {"ToolButton1", &F::FileNew},
      {"OpenButton", &F::FileOpen},
      {"SaveButton", &F::FileSave},
  };
  for (const auto& entry : commands)
    commands_.RegisterCommand(QString::fromLatin1(entry.name), [this, h = entry.handler] { (this->*h)(); });
}

FileCommands::SaveAnswer FileCommands::AskSaveChanges() {
  const SaveAnswer answer = AskSaveChangesAnswer();
  TabChangeRefused = answer == SaveAnswer::Cancelled; // kept in step for those who read the field
  return answer;
}

FileCommands::SaveAnswer FileCommands::AskSaveChangesAnswer() {
  if (views_.CurrentPage() == Page::Source && (!views_.Editor().isModified() || views_.Editor().IsBlank()))
    return SaveAnswer::Proceed;
  if (doc_.ScriptsProtected()) editor_.RestoreScripts();
  QString name = FileNamePart(doc_.FileName());
  if (name.trimmed().isEmpty()) name = "untitled.html";
  switch (msg_.Ui().message(msg_.Msg(21) + name, "Tessaro", MsgIcon::Question, MsgButtons::YesNoCancel)) {
  case Answer::Yes:
    FileSave();
    // A save that failed or was cancelled must not let the caller discard the changes.
    return doc_.IsModified() && !doc_.ScriptsProtected() ? SaveAnswer::Cancelled : SaveAnswer::Proceed;
  case Answer::No:
    return SaveAnswer::Proceed;
  default:
    return SaveAnswer::Cancelled;
  }
}

bool FileCommands::MayReplaceDocument() {
  TabChangeRefused = false;
  if (views_.CurrentPage() == Page::Browser && views_.DesignModeOn()) {
    // The design view knows whether its page holds edits; it asks about them and leaves design
    // mode, so the source is not asked about a second time.
    TabChangeRefused = !design_.SwitchDesignModeOffForNavigation();
    return !TabChangeRefused;
  }
  if (!views_.Editor().isModified() || views_.Editor().IsBlank()) return true;
  return AskSaveChanges() == SaveAnswer::Proceed;
}

void FileCommands::PerformFileOpen(const QString& AFileName) {
  editor_.ClearBookmarks();
  // Scripts still protected in the old text are dropped with it.
  editor_.ForgetProtectedScripts();
  SetHighlighterFor(AFileName);
  doc_.Open(AFileName);
}

void FileCommands::OpenRecoveredDocument(const QString& path, const EditorBytes& text) {
  if (views_.CurrentPage() != Page::Source) views_.SwitchToPage(Page::Source);
  editor_.ClearBookmarks();
  editor_.ForgetProtectedScripts();
  SetHighlighterFor(path);
  doc_.OpenRecovered(path, text);
  views_.Editor().setCursorPosition(0, 0);
  views_.UpdateCaretStatus();
}

void FileCommands::FileNew() {
  NewDocument(std::nullopt);
}

void FileCommands::NewDocument(const std::optional<QString>& framesetText) {
  if (!MayReplaceDocument()) return;
  textWindow_.ClearPendingTextWindow();
  editor_.ClearBookmarks();
  if (views_.CurrentPage() == Page::Browser) {
    views_.AddressField().setText("about:blank");
    views_.Browser().Navigate("about:blank");
    views_.SwitchToPage(Page::Source);
  }
  if (doc_.ScriptsProtected()) editor_.RestoreScripts();
  views_.Editor().SetHighlighting(highlighters_.html);
  doc_.New(framesetText.value_or(QString()), framesetText.has_value());
  if (!framesetText && msg_.Ui().message(msg_.Msg(198), "Tessaro", MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes)
    doc_.New(NewDocumentTemplate(settings_.DefaultCharset), true);
  views_.UpdateCaretStatus();
}

void FileCommands::FileOpen() {
  textWindow_.ClearPendingTextWindow();
  TabChangeRefused = false;
  FileRequest request;
  // "*" and not "*.*": on this system a name need not have a dot.
  request.filter = msg_.Say("Alle Dateien", "All files") + "|*|HTML|*.HTML;*.HTM;*.html;*.htm|TXT|*.TXT;*.txt|RTF|*.RTF;*.rtf";
  if (!MayReplaceDocument()) return;
  if (views_.CurrentPage() == Page::Browser) {
    design_.SetDesignModeOn(false);
    request.folder = doc_.Folder();
    request.fileName = FileNamePart(doc_.FileName());
    const QString chosen = msg_.Ui().openFileName(request);
    if (!chosen.isEmpty()) {
      if (!views_.Browser().Navigate(chosen)) {
        views_.Browser().Stop();
        msg_.Ui().message(NavigationTimeoutText(), "Browser", MsgIcon::Error, MsgButtons::Ok);
      }
      PerformFileOpen(chosen);
    }
  } else {
    request.folder = !views_.Editor().IsBlank() && !doc_.IsUntitled() ? doc_.Folder() : QDir::homePath();
    const QString chosen = msg_.Ui().openFileName(request);
    if (!chosen.isEmpty()) PerformFileOpen(chosen);
  }
  TabChangeRefused = false;
}

void FileCommands::FileSave() {
  TabChangeRefused = false;
  if (views_.CurrentPage() == Page::Browser && !ShowsDocument(views_.Browser(), doc_)) {
    SaveShownPageAs();
    return;
  }
  if (views_.Editor().IsBlank()) return;
  if (doc_.IsUntitled()) {
    FileSaveAs();
    return;
  }
  if (views_.CurrentPage() == Page::Browser && views_.DesignModeOn()) {
    // The same hand-over as the switch to the source page, then the file.
    if (!design_.DesignIntoSourceForSave()) {
      msg_.Ui().message(msg_.Msg(35), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
      return;
    }
    if (doc_.Save()) design_.NoteSaved();
  } else {
    // Outside design mode the page holds no edits, only what its scripts made: the source is the
    // document.
    doc_.Save();
  }
  if (QAction* a = commands_.Action("ToolButtonShowHtml")) a->setChecked(false);
  // The file lacks the protected scripts: the text still differs from it.
  if (doc_.ScriptsProtected()) doc_.SetModified(true);
}

void FileCommands::SaveShownPageAs() {
  // The page shown is not the document (another file, a web page, a page a script went to): it
  // goes into a file the user names, never into the document's file.
  if (!views_.Browser().HasDocument()) {
    msg_.Ui().message(design_.StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  const std::optional<QString> html = views_.Browser().OuterHtml();
  if (!html) {
    msg_.Ui().message(msg_.Msg(35), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  FileRequest request;
  request.filter = "All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT";
  request.folder = doc_.IsUntitled() ? QString() : doc_.Folder();
  request.mustExist = false;
  const QString chosen = msg_.Ui().saveFileName(request);
  if (chosen.isEmpty()) return;
  if (QFileInfo::exists(chosen) && msg_.Ui().message(msg_.Msg(25) + QFileInfo(chosen).fileName(), "Tessaro",
                                                MsgIcon::Question, MsgButtons::OkCancel) != Answer::Ok)
    return;
  if (doc_.WriteOtherFile(chosen, EncodeText(*html, TextEncoding::Utf8NoBom)) && views_.DesignModeOn())
    design_.MarkSaved(*html);
}

void FileCommands::FileSaveAs() {
  TabChangeRefused = false;
  if (views_.CurrentPage() == Page::Browser) {
    if (views_.Browser().HasDocument() && IsRemoteLocation(views_.Browser())) {
      if (const std::optional<QString> html = views_.Browser().OuterHtml()) views_.Editor().SetSourceText(*html);
    }
    views_.SwitchToPage(Page::Source);
  }
  commands_.Action("Browser1")->setEnabled(false);
  doc_.SaveAs();
}

void FileCommands::ASCIITextspeichern1Click() {
  doc_.Export(TextEncoding::Ansi);
}

void FileCommands::Utf8speichern1Click() {
  doc_.Export(TextEncoding::Utf8);
}

void FileCommands::Deletebackupfiles1Click() {
  doc_.DeleteBackupFiles();
}

void FileCommands::FilesDropped(const QStringList& paths) {
  if (paths.isEmpty() || paths.first().isEmpty()) return;
  const QString path = paths.first(); // only the first file
  if (MayReplaceDocument()) PerformFileOpen(path);
}

void FileCommands::CheckDocumentOnDisk() {
  commands_.NoteHandlerStart("CheckDocumentOnDisk");
  doc_.CheckOnDisk(views_.Editor().isModified() || views_.DesignModeOn());
}

void FileCommands::SetHighlighterFor(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == "css")
    views_.Editor().SetHighlighting(highlighters_.css);
  else if (ext == "js")
    views_.Editor().SetHighlighting(highlighters_.javaScript);
  else if (ext == "xml" || ext == "xsl" || ext == "xsd")
    views_.Editor().SetHighlighting(highlighters_.xml);
  else
    views_.Editor().SetHighlighting(highlighters_.html);
}

QString FileCommands::NavigationTimeoutText() const {
  return settings_.LanguageFlag == 0 ? "Zeitüberschreitung beim Laden der HTML-Datei. Navigation abgebrochen."
                           : "Timeout error loading html file! Navigation cancelled.";
}

void FileCommands::OpenReachedPage(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile() || QFileInfo(path) == QFileInfo(doc_.FileName())) return;
  if (!HasPageExtension(path) || !LooksLikeText(path)) return;
  // The page is shown either way; the document changes only once its own edits are dealt with.
  if (!MayReplaceDocument()) return;
  PerformFileOpen(path);
}

void FileCommands::ShowFileInEditor(const QString& path) {
  views_.SwitchToPage(Page::Source);
  FileSave();
  PerformFileOpen(path);
}

void FileCommands::ReloadDocumentIfChanged(const QStringList& changedPaths) {
  bool mine = false;
  for (const QString& p : changedPaths)
    mine = mine || (!doc_.IsUntitled() && QFileInfo(p) == QFileInfo(doc_.FileName()));
  if (!mine) return;
  // This program's own change: read again without asking, and no notice about it afterwards.
  QString error;
  if (!doc_.Reload(&error) && !error.isEmpty())
    msg_.Ui().message("Systemfehler: " + error, "Tessaro", MsgIcon::Error, MsgButtons::Ok);
}

void FileCommands::ShowHelp(int context) {
  msg_.ShowHelp(context);
}

} // namespace tessaro

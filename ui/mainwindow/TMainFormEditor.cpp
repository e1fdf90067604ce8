// The main window's side of the source editor: what the document lifecycle asks of the editor
// commands, and the multi-file search window's way back into the document.
#include "core/document/TextFile.h"
#include "ui/editor/FindDialogs.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/DocumentWatcher.h"
#include "ui/mainwindow/TMainForm.h"

#include <QFileInfo>
#include <QLabel>

namespace tessaro {

namespace {
constexpr int kSourcePage = 0;
} // namespace

void TMainForm::ClearBookmarks() {
  EditorCmds->ClearBookmarks();
}

void TMainForm::RestoreScripts() {
  EditorCmds->RestoreScripts();
}

void TMainForm::ReplaceWholeText(const QString& text) {
  SynMemo1->ReplaceWholeText(text);
}

QString TMainForm::EditorEol() const {
  return SynMemo1->EolText();
}

void TMainForm::SetStatusText(int panel, const QString& text) {
  if (panel >= 0 && panel < 4 && StatusPanels[panel]) StatusPanels[panel]->setText(text);
}

void TMainForm::ShowFileInEditor(const QString& path) {
  SwitchToPage(kSourcePage);
  FileSave();
  PerformFileOpen(path);
}

void TMainForm::ReloadDocumentIfChanged(const QStringList& changedPaths) {
  bool mine = false;
  for (const QString& p : changedPaths)
    mine = mine || (!FFileName.isEmpty() && QFileInfo(p) == QFileInfo(FFileName));
  if (!mine) return;
  QString error;
  const std::optional<EditorBytes> file = ReadFileForEditor(FFileName, &error);
  if (!file) {
    Ui().message("Systemfehler: " + error, "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  SynMemo1->LoadFile(*file);
  SynMemo1->setModified(false);
  watcher_->Watch(FFileName); // this program's own change: no notice about it
}

void TMainForm::ShowBrowserFind() {
  BrowserFind->SetLanguage(LanguageFlag);
  BrowserFind->Open();
}

} // namespace tessaro

// What the main window offers its command subsystems: the status bar, the two fragment
// placements, the source view's scrolling, what the browser page shows, and the multi-file search
// window's way back into the document.
#include "core/document/TextFile.h"
#include "core/fragments/FixedFragments.h"
#include "ui/editor/FindDialogs.h"
#include "ui/editor/SourceEditor.h"
#include "ui/help/HelpWindow.h"
#include "ui/document/Document.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/settings/SecretStore.h"

#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace tessaro {

namespace {
constexpr int kReloadWaitMs = 8000; // as long as design mode waits for its own reload
}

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

void TMainForm::SetBrowserTabText(const QString& text) {
  PageControl1->setTabText(int(Page::Browser), text);
}

void TMainForm::ShowBrowserFind() {
  BrowserFind->SetLanguage(settings_.LanguageFlag);
  BrowserFind->Open();
}

void TMainForm::InsertSourceFragment(const QString& fragment, Placement placement) {
  if (placement == Placement::TextStart) {
    // As one step the user can undo, so the editing history before it stays.
    SynMemo1->ReplaceWholeText(fragment + SynMemo1->FullText());
    SynMemo1->SetSelection(0, 0);
    return;
  }
  // The selected text stays behind the fragment and the caret ends behind the fragment.
  if (placement == Placement::CollapseThenInsert) SynMemo1->SetSelection(SynMemo1->SelStart(), 0);
  const QString selected = SynMemo1->selectedText();
  SynMemo1->beginUndoAction();
  SynMemo1->replaceSelectedText(PlaceFragment(fragment, selected, placement));
  SynMemo1->endUndoAction();
}

void TMainForm::ScrollSourceToExactLine(int charIndex) {
  ScrollExactLine = true;
  ScrollSourceToChar(charIndex);
  ScrollExactLine = false;
}

void TMainForm::ShowTextWindowLater() {
  PendingTextWindow = true;
  Timer1->start();
}

void TMainForm::ShowHelp(int context) {
  ShowHelpTopic(context, settings_.LanguageFlag);
}

void TMainForm::SetSecretStore(std::unique_ptr<SecretStore> store) {
  ShellCmds->SetSecretStore(std::move(store));
}

bool TMainForm::ShowsDocument() const {
  if (!WebBrowser1->HasDocument() || IsUntitled()) return false;
  const QString path = LocalPathOfLocation();
  return !path.isEmpty() && QFileInfo(path) == QFileInfo(doc_->FileName());
}

QString TMainForm::LocalPathOfLocation() const {
  if (IsRemoteLocation()) return {};
  // The path of the file the page was loaded from, without its fragment; this file system tells
  // letter case apart, so the case stays.
  QUrl url(WebBrowser1->LocationURL());
  url.setFragment(QString());
  return url.toLocalFile();
}

void TMainForm::ShowFileInEditor(const QString& path) {
  SwitchToPage(int(Page::Source));
  FileSave();
  PerformFileOpen(path);
}

void TMainForm::ReloadDocumentIfChanged(const QStringList& changedPaths) {
  bool mine = false;
  for (const QString& p : changedPaths)
    mine = mine || (!IsUntitled() && QFileInfo(p) == QFileInfo(doc_->FileName()));
  if (!mine) return;
  // This program's own change: read again without asking, and no notice about it afterwards.
  QString error;
  if (!doc_->Reload(&error) && !error.isEmpty())
    Ui().message("Systemfehler: " + error, "Tessaro", MsgIcon::Error, MsgButtons::Ok);
}

bool TMainForm::SaveDocumentNow() {
  if (SynMemo1->LooksBinary() || SynMemo1->Undecodable()) return false;
  return doc_->Save();
}

void TMainForm::ReloadDesignView() {
  if (CurrentPage() != Page::Browser || !WebBrowser1->HasDocument()) return;
  Action("ToolButtonShowHtml")->setChecked(false);
  if (!DesignModeOn()) {
    WebBrowser1->Refresh();
    WebBrowser1->WaitForReadyState(BrowserEngine::Complete, kReloadWaitMs);
    return;
  }
  // Design mode comes on again over the file as it now is (with its borders), so the user goes on
  // editing where the page was changed.
  DesignCmds->SetDesignModeOn(false);
  DesignCmds->SetDesignModeOn(true);
}

} // namespace tessaro

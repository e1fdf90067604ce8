// The window as the views role: the status bar, the two fragment placements, the source view's
// scrolling, and what the editor and shell commands need of the window.
#include "core/fragments/FixedFragments.h"
#include "ui/commands/FileCommands.h"
#include "ui/design/DesignCommands.h"
#include "ui/editor/FindDialogs.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/settings/SecretStore.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>

namespace tessaro {

bool TMainForm::DesignModeOn() const {
  return designCmds_ && designCmds_->DesignModeOn();
}

void TMainForm::SetStatusText(int panel, const QString& text) {
  if (panel >= 0 && panel < 4 && StatusPanels[panel]) StatusPanels[panel]->setText(text);
}

void TMainForm::ShowStatus(const QString& text) {
  statusBar()->showMessage(text, 15000);
}

void TMainForm::SetBrowserTabText(const QString& text) {
  PageControl1->setTabText(int(Page::Browser), text);
}

void TMainForm::ShowBrowserFind() {
  BrowserFind->SetLanguage(settings_.LanguageFlag);
  BrowserFind->Open();
}

MultiSearchHost& TMainForm::SearchHost() {
  return *files_;
}

FtpSettings TMainForm::FtpSite() const {
  return {settings_.FtpServer, settings_.FtpUser, settings_.FtpPassword, settings_.FtpLoginMode,
          settings_.FtpClient.trimmed()};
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
  scrollExactLine_ = true;
  ScrollSourceToChar(charIndex);
  scrollExactLine_ = false;
}

void TMainForm::SetSecretStore(std::unique_ptr<SecretStore> store) {
  shellCmds_->SetSecretStore(std::move(store));
}

} // namespace tessaro

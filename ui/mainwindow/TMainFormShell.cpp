// The main window's hand-offs: settings dialog, help, update program, FTP and the about box.
#include "core/Version.h"
#include "ui/common/ColorAdapter.h"
#include "ui/dialogs/TAboutBox.h"
#include "ui/dialogs/TFormSetup.h"
#include "ui/editor/SourceEditor.h"
#include "ui/help/HelpWindow.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/settings/SecretStore.h"
#include "ui/shell/FtpHandOff.h"
#include "ui/shell/Updater.h"

#include <QLabel>
#include <Qsci/qscilexerhtml.h>

namespace tessaro {

// Keeps the store and hands it to the settings dialog if that dialog already exists. A dialog
// created later gets it in Settings2Click.
void TMainForm::SetSecretStore(std::unique_ptr<SecretStore> store) {
  secrets_ = std::move(store);
  if (FormSetup) FormSetup->setSecretStore(secrets_.get());
}

void TMainForm::ShowHelp(int context) {
  ShowHelpTopic(context, LanguageFlag);
}

// On page 1 help opens at topic 70; on any other page it opens at the contents.
void TMainForm::Help1Click() {
  if (ActivePage() == 1)
    ShowHelpTopic(70, LanguageFlag);
  else
    ShowHelpContents(LanguageFlag);
}

// Creates the secret store and the dialog on first use. It prefills the dialog from the editor's
// current font and HTML colours, converted to Windows colour values, and runs it modally.
// Afterwards it always rereads the settings file, whether the dialog was confirmed or cancelled.
void TMainForm::Settings2Click() {
  if (!secrets_) secrets_ = CreateKeychainSecretStore();
  if (!FormSetup) {
    FormSetup = new TFormSetup(Ui(), this);
    FormSetup->onHelp = [this](int context) { ShowHelp(context); };
  }
  FormSetup->setSecretStore(secrets_.get());
  FormSetup->PLanguage = LanguageFlag;
  auto* html = static_cast<QsciLexerHTML*>(SynHTMLSyn1);
  const QFont font = SynMemo1->font();
  FormSetup->PrefillFromEditor(font.family(), font.pointSize(),
                               ToWindowsColor(html->color(QsciLexerHTML::Tag)),
                               ToWindowsColor(html->color(QsciLexerHTML::Attribute)),
                               ToWindowsColor(html->color(QsciLexerHTML::HTMLDoubleQuotedString)),
                               ToWindowsColor(html->color(QsciLexerHTML::HTMLComment)),
                               ToWindowsColor(html->color(QsciLexerHTML::Entity)));
  FormSetup->IniPath = DataFolder;
  Ui().runModal(*FormSetup);
  ReadSettings(); // whatever the user did
}

void TMainForm::NachUpdatesuchen1Click() {
  RunUpdater(Ui(), LanguageFlag, UpdaterMode, UpdaterArgument, false);
}

// The del mode and the path are set only for this one call and cleared right after. A later
// NachUpdatesuchen1Click therefore runs the updater with empty mode and argument.
void TMainForm::RemoveWithUpdater(const QString& path) {
  UpdaterMode = "del";
  UpdaterArgument = path;
  RunUpdater(Ui(), LanguageFlag, UpdaterMode, UpdaterArgument, true);
  UpdaterMode.clear();
  UpdaterArgument.clear();
}

// Without a server name nothing happens. When the hand-off fails, the message names the client
// program, or the server when no client is set.
void TMainForm::FTP1Click() {
  if (FtpServer.trimmed().isEmpty()) return;
  if (!secrets_) secrets_ = CreateKeychainSecretStore();
  if (!OpenFtp(
          {FtpServer, FtpUser, EffectiveFtpPassword(FtpPassword, secrets_.get()), FtpLoginMode, FtpClient}))
    Tell((LanguageFlag == 0 ? "Programm konnte nicht gestartet werden: " : "Could not start program: ") +
             (FtpClient.isEmpty() ? FtpServer : FtpClient),
         MsgIcon::Error);
}

// The about box is made once and reused. Version and language are set again before each showing.
void TMainForm::HelpAbout() {
  if (!AboutBox) {
    AboutBox = new TAboutBox(this);
    AboutBox->onHelp = [this](int context) { ShowHelp(context); };
  }
  AboutBox->LabelVersion->setText(ProgramFileVersion());
  AboutBox->Sprache = LanguageFlag;
  Ui().runModal(*AboutBox);
}

} // namespace tessaro

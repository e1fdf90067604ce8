#include "ui/shell/ShellCommands.h"

#include "core/Version.h"
#include "ui/common/ColorAdapter.h"
#include "ui/dialogs/TAboutBox.h"
#include "ui/dialogs/TFormSetup.h"
#include "ui/editor/SourceEditor.h"
#include "ui/help/HelpWindow.h"
#include "ui/settings/SecretStore.h"
#include "ui/shell/FtpHandOff.h"
#include "ui/shell/Updater.h"
#include "ui/texteditor/TFormText.h"

#include <QLabel>
#include <Qsci/qscilexerhtml.h>

namespace tessaro {

ShellCommands::ShellCommands(ShellHost& host, QObject* parent) : QObject(parent), host_(host) {
  RegisterCommands();
}

ShellCommands::~ShellCommands() = default;

void ShellCommands::RegisterCommands() {
  using S = ShellCommands;
  static const struct {
    const char* name;
    void (ShellCommands::*handler)();
  } commands[] = {
      {"Settings2", &S::Settings2Click},
      {"NachUpdatesuchen1", &S::NachUpdatesuchen1Click},
      {"FTP1", &S::FTP1Click},
      {"ToolButtonFtp", &S::FTP1Click},
      {"Help1", &S::Help1Click},
      {"HelpAboutItem", &S::HelpAbout},
      {"Startsimpletexteditor1", &S::Startsimpletexteditor1Click},
  };
  for (const auto& c : commands)
    host_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
}

void ShellCommands::SetSecretStore(std::unique_ptr<SecretStore> store) {
  secrets_ = std::move(store);
  if (FormSetup) FormSetup->setSecretStore(secrets_.get());
}

void ShellCommands::Help1Click() {
  if (host_.CurrentPage() == Page::Browser)
    ShowHelpTopic(70, host_.Language());
  else
    ShowHelpContents(host_.Language());
}

void ShellCommands::Settings2Click() {
  if (!secrets_) secrets_ = CreateKeychainSecretStore();
  if (!FormSetup) {
    FormSetup = new TFormSetup(host_.Ui(), host_.Window());
    FormSetup->onHelp = [this](int context) { host_.ShowHelp(context); };
  }
  FormSetup->setSecretStore(secrets_.get());
  FormSetup->PLanguage = host_.Language();
  auto* html = static_cast<QsciLexerHTML*>(host_.HtmlHighlighter());
  const QFont font = host_.Editor().font();
  FormSetup->PrefillFromEditor(font.family(), font.pointSize(),
                               ToWindowsColor(html->color(QsciLexerHTML::Tag)),
                               ToWindowsColor(html->color(QsciLexerHTML::Attribute)),
                               ToWindowsColor(html->color(QsciLexerHTML::HTMLDoubleQuotedString)),
                               ToWindowsColor(html->color(QsciLexerHTML::HTMLComment)),
                               ToWindowsColor(html->color(QsciLexerHTML::Entity)));
  FormSetup->IniPath = host_.DataFolderPath();
  host_.Ui().runModal(*FormSetup);
  host_.ReadSettings(); // whatever the user did
}

void ShellCommands::NachUpdatesuchen1Click() {
  RunUpdater(host_.Ui(), host_.Language(), UpdaterMode, UpdaterArgument, false);
}

void ShellCommands::RemoveWithUpdater(const QString& path) {
  UpdaterMode = "del";
  UpdaterArgument = path;
  RunUpdater(host_.Ui(), host_.Language(), UpdaterMode, UpdaterArgument, true);
  UpdaterMode.clear();
  UpdaterArgument.clear();
}

void ShellCommands::FTP1Click() {
  FtpSettings site = host_.FtpSite();
  if (site.server.trimmed().isEmpty()) return;
  if (!secrets_) secrets_ = CreateKeychainSecretStore();
  site.password = EffectiveFtpPassword(site.password, secrets_.get());
  if (!OpenFtp(site))
    host_.Tell(
        (host_.Language() == 0 ? "Programm konnte nicht gestartet werden: " : "Could not start program: ") +
            (site.client.isEmpty() ? site.server : site.client),
        MsgIcon::Error);
}

void ShellCommands::HelpAbout() {
  if (!AboutBox) {
    AboutBox = new TAboutBox(host_.Window());
    AboutBox->onHelp = [this](int context) { host_.ShowHelp(context); };
  }
  AboutBox->LabelVersion->setText(ProgramFileVersion());
  AboutBox->Sprache = host_.Language();
  host_.Ui().runModal(*AboutBox);
}

TFormText& ShellCommands::TextWindow() {
  if (!FormText) {
    FormText = new TFormText(host_.Ui(), host_.Window());
    FormText->onHelp = [this](int context) { host_.ShowHelp(context); };
  }
  FormText->AppLanguage = host_.Language();
  return *FormText;
}

void ShellCommands::ShowTextWindow() {
  TFormText& window = TextWindow();
  // Showing starts anew with the clipboard's text; a window already open keeps what it holds.
  window.show();
  window.raise();
  window.activateWindow();
}

void ShellCommands::ShowTextWindowModally() {
  TextWindow().ShowModally();
}

void ShellCommands::Startsimpletexteditor1Click() {
  ShowTextWindow();
}

} // namespace tessaro

/*
 * Connects the commands around the editor to their handlers and owns the windows they open. The
 * constructor registers each handler by name with the command registry, so commands reach them
 * only through that table. The settings dialog, about box and text window are each made on first
 * use, parented to the main window, and then reused. The keyring store is also made lazily and is
 * shared by the settings dialog and the FTP hand-off. The text window can also be shown later,
 * through a two-second timer that ClearPendingTextWindow can disarm before it fires.
 */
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
#include <QTimer>
#include <Qsci/qscilexerhtml.h>

namespace tessaro {

ShellCommands::ShellCommands(Messages& messages, CommandRegistry& commands, Views& views, ShellHost& host,
                             QObject* parent)
    : QObject(parent), msg_(messages), commands_(commands), views_(views), host_(host) {
  RegisterCommands();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(2000);
  connect(Timer1, &QTimer::timeout, this, &ShellCommands::Timer1Timer);
}

// Calling again before the timer fires restarts the two seconds, so several quick requests show
// the window only once.
void ShellCommands::ShowTextWindowLater() {
  PendingTextWindow = true;
  Timer1->start();
}

void ShellCommands::Timer1Timer() {
  commands_.NoteHandlerStart("Timer1Timer");
  // Stopped first so the repeating timer fires once per request; the flag check lets
  // ClearPendingTextWindow cancel a request that is still waiting.
  Timer1->stop();
  if (!PendingTextWindow) return;
  PendingTextWindow = false;
  ShowTextWindow();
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
  // Each entry becomes a closure over this object and its member pointer; FTP1 and ToolButtonFtp
  // both lead to FTP1Click.
  for (const auto& c : commands)
    commands_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
}

void ShellCommands::SetSecretStore(std::unique_ptr<SecretStore> store) {
  secrets_ = std::move(store);
  // The old store was destroyed by the move above, so an existing dialog must be given the new
  // pointer at once.
  if (FormSetup) FormSetup->setSecretStore(secrets_.get());
}

void ShellCommands::Help1Click() {
  if (views_.CurrentPage() == Page::Browser)
    ShowHelpTopic(70, msg_.Language());
  else
    ShowHelpContents(msg_.Language());
}

void ShellCommands::Settings2Click() {
  if (!secrets_) secrets_ = CreateKeychainSecretStore();
  if (!FormSetup) {
    FormSetup = new TFormSetup(msg_.Ui(), views_.Window());
    FormSetup->onHelp = [this](int context) { msg_.ShowHelp(context); };
  }
  FormSetup->setSecretStore(secrets_.get());
  FormSetup->PLanguage = msg_.Language();
  // The host's highlighter must be a QsciLexerHTML; its current tag, attribute, quoted-string,
  // comment and entity colours prefill the dialog as Windows colour values.
  auto* html = static_cast<QsciLexerHTML*>(host_.HtmlHighlighter());
  const QFont font = views_.Editor().font();
  FormSetup->PrefillFromEditor(font.family(), font.pointSize(),
                               ToWindowsColor(html->color(QsciLexerHTML::Tag)),
                               ToWindowsColor(html->color(QsciLexerHTML::Attribute)),
                               ToWindowsColor(html->color(QsciLexerHTML::HTMLDoubleQuotedString)),
                               ToWindowsColor(html->color(QsciLexerHTML::HTMLComment)),
                               ToWindowsColor(html->color(QsciLexerHTML::Entity)));
  FormSetup->IniPath = host_.DataFolderPath();
  msg_.Ui().runModal(*FormSetup);
  // Read back after every run of the dialog, whether saved or cancelled.
  host_.ReadSettings(); // whatever the user did
}

void ShellCommands::NachUpdatesuchen1Click() {
  // Uses whatever mode and argument the fields hold; RemoveWithUpdater empties both after its own
  // run.
  RunUpdater(msg_.Ui(), msg_.Language(), UpdaterMode, UpdaterArgument, false);
}

void ShellCommands::RemoveWithUpdater(const QString& path) {
  UpdaterMode = "del";
  UpdaterArgument = path;
  // Waits for the helper, so the file is gone, or the wait has ended, before the caller tries the
  // write again.
  RunUpdater(msg_.Ui(), msg_.Language(), UpdaterMode, UpdaterArgument, true);
  UpdaterMode.clear();
  UpdaterArgument.clear();
}

void ShellCommands::FTP1Click() {
  FtpSettings site = host_.FtpSite();
  if (site.server.trimmed().isEmpty()) return;
  if (!secrets_) secrets_ = CreateKeychainSecretStore();
  // A password still written in the settings file wins over the keyring's.
  site.password = EffectiveFtpPassword(site.password, secrets_.get());
  // Language 0 gets the German text; the message names the client, or the server when no client is
  // set.
  if (!OpenFtp(site))
    msg_.Tell(
        (msg_.Language() == 0 ? "Programm konnte nicht gestartet werden: " : "Could not start program: ") +
            (site.client.isEmpty() ? site.server : site.client),
        MsgIcon::Error);
}

void ShellCommands::HelpAbout() {
  if (!AboutBox) {
    AboutBox = new TAboutBox(views_.Window());
    AboutBox->onHelp = [this](int context) { msg_.ShowHelp(context); };
  }
  AboutBox->LabelVersion->setText(ProgramFileVersion());
  AboutBox->Sprache = msg_.Language();
  msg_.Ui().runModal(*AboutBox);
}

TFormText& ShellCommands::KeptTextWindow() {
  if (!FormText) {
    FormText = new TFormText(msg_.Ui(), views_.Window());
    FormText->onHelp = [this](int context) { msg_.ShowHelp(context); };
  }
  // Updated on every use so the texts set when the window is shown follow the current language.
  FormText->AppLanguage = msg_.Language();
  return *FormText;
}

void ShellCommands::ShowTextWindow() {
  TFormText& window = KeptTextWindow();
  // Showing starts anew with the clipboard's text; a window already open keeps what it holds.
  window.show();
  window.raise();
  window.activateWindow();
}

void ShellCommands::ShowTextWindowModally() {
  KeptTextWindow().ShowModally();
}

void ShellCommands::Startsimpletexteditor1Click() {
  ShowTextWindow();
}

} // namespace tessaro

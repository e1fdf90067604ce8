#pragma once
// The programs and windows around the editor: the settings dialog, help, the update program, the
// FTP hand-off, the about box and the simple text window.
#include "core/ftp/FtpLaunch.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/TextWindow.h"
#include "ui/roles/Views.h"

#include <QObject>
#include <QString>
#include <memory>

class QsciLexer;
class QWidget;
class QTimer;

namespace tessaro {

class SecretStore;
class TFormSetup;
class TFormText;
class TAboutBox;

// What the shell commands need of the window beyond the roles.
class ShellHost {
public:
  virtual ~ShellHost() = default;
  // The source view's HTML highlighter, whose colours the settings dialog starts from.
  virtual QsciLexer* HtmlHighlighter() = 0;
  // The folder of the settings file.
  virtual QString DataFolderPath() const = 0;
  // Takes up what the settings file holds now.
  virtual void ReadSettings() = 0;
  // The FTP site as the settings file gave it (the password as written there).
  virtual FtpSettings FtpSite() const = 0;
};

class ShellCommands : public QObject, public TextWindow {
  Q_OBJECT
public:
  ShellCommands(Messages& messages, CommandRegistry& commands, Views& views, ShellHost& host, QObject* parent);
  ~ShellCommands() override;

  // Made at their first use and kept.
  TFormSetup* FormSetup = nullptr;
  TFormText* FormText = nullptr;
  TAboutBox* AboutBox = nullptr;
  // What the update program is asked to do ("check", "del") and with which argument.
  QString UpdaterMode;
  QString UpdaterArgument;

  // The keyring for the FTP password; tests put an in-memory store here.
  void SetSecretStore(std::unique_ptr<SecretStore> store);
  // Removes a file through the update program before a failed write is tried once more.
  void RemoveWithUpdater(const QString& path);
  // The simple text window with the clipboard's text.
  void ShowTextWindow() override;
  void ShowTextWindowModally() override;
  // The page's text is copied by the engine and the text window is still to be shown (Timer1, or
  // the switch to the source page, shows it).
  void ShowTextWindowLater() override;
  void ClearPendingTextWindow() override { PendingTextWindow = false; }
  bool PendingTextWindow = false;
  QTimer* Timer1 = nullptr;
  void Timer1Timer();

  // Handlers.
  void Settings2Click();
  void Help1Click();
  void HelpAbout();
  void FTP1Click();
  void NachUpdatesuchen1Click();
  void Startsimpletexteditor1Click();

private:
  void RegisterCommands();
  TFormText& KeptTextWindow();

  Messages& msg_;
  CommandRegistry& commands_;
  Views& views_;
  ShellHost& host_;
  std::unique_ptr<SecretStore> secrets_;
};

} // namespace tessaro

#pragma once
// The programs and windows around the editor: the settings dialog, help, the update program, the
// FTP hand-off, the about box and the simple text window.
#include "core/ftp/FtpLaunch.h"
#include "ui/roles/CommandContext.h"

#include <QObject>
#include <QString>
#include <memory>

class QsciLexer;
class QWidget;

namespace tessaro {

class SecretStore;
class TFormSetup;
class TFormText;
class TAboutBox;

// What the shell commands need of the window beyond the common context.
class ShellHost : public virtual CommandContext {
public:
  // The main window, the parent of the dialogs and the text window.
  virtual QWidget* Window() = 0;
  // The source view's HTML highlighter, whose colours the settings dialog starts from.
  virtual QsciLexer* HtmlHighlighter() = 0;
  // The folder of the settings file.
  virtual QString DataFolderPath() const = 0;
  // Takes up what the settings file holds now.
  virtual void ReadSettings() = 0;
  // The FTP site as the settings file gave it (the password as written there).
  virtual FtpSettings FtpSite() const = 0;
};

class ShellCommands : public QObject {
  Q_OBJECT
public:
  ShellCommands(ShellHost& host, QObject* parent);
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
  // The simple text window with the clipboard's text, modeless; an open one comes to the front
  // with what it holds.
  void ShowTextWindow();
  // The same window over everything else; the windows behind it take no input until it closes.
  void ShowTextWindowModally();

  // Handlers.
  void Settings2Click();
  void Help1Click();
  void HelpAbout();
  void FTP1Click();
  void NachUpdatesuchen1Click();
  void Startsimpletexteditor1Click();

private:
  void RegisterCommands();
  TFormText& TextWindow();

  ShellHost& host_;
  std::unique_ptr<SecretStore> secrets_;
};

} // namespace tessaro

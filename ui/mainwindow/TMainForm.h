#pragma once
// The main window: it builds the menus, bars, the two views and the status bar, makes the command
// classes and hands each the roles it uses, changes pages, and runs start-up and shutdown. The
// window is the views role; what the commands do lives in their classes.
#include "core/document/WriteJournal.h"
#include "core/settings/SettingsFile.h"
#include "engine/BrowserEngine.h"
#include "ui/commands/EditorCommands.h"
#include "ui/mainwindow/BrowserHandle.h"
#include "ui/mainwindow/CommandDispatcher.h"
#include "ui/mainwindow/WindowMessages.h"
#include "ui/roles/ElementRecords.h"
#include "ui/roles/Views.h"
#include "ui/shell/ShellCommands.h"

#include <QMainWindow>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

class QKeyEvent;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QComboBox;
class QFontComboBox;
class QsciLexer;
class QTranslator;

namespace tessaro {

class SourceEditor;
class DesignDocument;
class Document;
class BrowserFindBar;
class FileCommands;
class InsertionCommands;
class FormattingCommands;
class DesignCommands;
class BrowseCommands;
class InspectorCommands;
class TableCommands;
class PagePropertiesCommands;
class SecretStore;
class Recovery;
class OwnFiles;
class RecentFilesMenu;
class RecentFiles;

class TMainForm : public QMainWindow, public Views, public EditorHost, public ShellHost {
  Q_OBJECT
public:
  explicit TMainForm(QStringList arguments = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The seam for every prompt; tests replace it before the window is shown.
  void SetUserInteraction(std::unique_ptr<UserInteraction> interaction);
  // The keyring for the FTP password; tests put an in-memory store here.
  void SetSecretStore(std::unique_ptr<SecretStore> store);

  // The roles and the command classes, as the window wired them.
  Messages& Texts() { return messages_; }
  CommandDispatcher& Commands() { return dispatcher_; }
  Document& Doc() const { return *doc_; }
  FileCommands& Files() { return *files_; }
  EditorCommands& EditorCmds() { return *editorCmds_; }
  FormattingCommands& Formatting() { return *formatting_; }
  InsertionCommands& Insertion() { return *insertion_; }
  DesignCommands& DesignCmds() { return *designCmds_; }
  BrowseCommands& BrowseCmds() { return *browseCmds_; }
  ShellCommands& ShellCmds() { return *shellCmds_; }
  InspectorCommands& Inspector() { return *inspector_; }
  TableCommands& Tables() { return *tables_; }
  Recovery& AutoRecovery() { return *recovery_; }
  // What the element commands last located and copied (kept for the whole run).
  ElementRecords& Records() { return records_; }

  // The engine, made after the window's first paint or by the first command that needs it.
  BrowserEngine& EnsureBrowser();
  bool BrowserCreated() const { return engine_ != nullptr; }
  // The major version of the engine, known once the start-up steps that wait for it have run.
  int BrowserEngineVersion() const { return engineVersion_; }
  bool StartUpFinished() const { return startUpFinished_; }
  // Files with lines too long for the usual line layout are shown in a plainer view.
  bool LongLineMode() const { return longLineMode_; }
  const SettingsValues& Settings() const { return settings_; }
  const RecentFiles& Recent() const;
  bool WriteSettings();

  int ActivePage() const;
  // Changes the page the way a click on its tab does: the leaving page may refuse.
  bool SwitchToPage(int page);

  // Views
  Page CurrentPage() const override { return Page(ActivePage()); }
  bool SwitchToPage(Page page) override { return SwitchToPage(int(page)); }
  SourceEditor& Editor() override { return *SynMemo1; }
  BrowserEngine& Browser() override { return EnsureBrowser(); }
  DesignDocument& Design() override;
  bool DesignModeOn() const override;
  void InsertSourceFragment(const QString& fragment, Placement placement) override;
  void ScrollSourceToChar(int charIndex) override;
  void ScrollSourceToExactLine(int charIndex) override;
  void UpdateCaretStatus() override;
  void SetStatusText(int panel, const QString& text) override;
  void ShowStatus(const QString& text) override;
  void SetBrowserTabText(const QString& text) override;
  QLineEdit& AddressField() override { return *EditUrl; }
  QWidget* Window() override { return this; }
  // EditorHost
  void ShowBrowserFind() override;
  MultiSearchHost& SearchHost() override;
  // ShellHost
  QsciLexer* HtmlHighlighter() override { return SynHTMLSyn1; }
  QString DataFolderPath() const override { return DataFolder; }
  void ReadSettings() override;
  FtpSettings FtpSite() const override;

public slots:
  void FileExit();
  void Timer2Timer();
  void Englisch1Click();
  void Deutsch1Click();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Menus and bars from the action table (TMainFormActions.cpp).
  void CreateActions();
  // Access keys for every menu and item in the current language, and the shortcut a caption names
  // in its text moved to the menu's shortcut column.
  void RefreshMenuTexts();
  QWidget* CreateBarWidget(const QString& name, QToolBar* bar);
  void BindOwnCommands();
  void CreatePages();
  void CreateCommands();
  void CreateStatusBar();
  void CreateBrowser();
  // The window inside the screen's free area; tool bars on as many lines as its width needs; the
  // bars as the user left them (their own file in the data folder).
  void FitWindowToScreen();
  void ArrangeToolBars();
  bool RestoreBarLayout();
  void SaveBarLayout();
  // "name.html — Tessaro" with the modified mark; the page-properties command's caption takes the
  // place of the program's name.
  void UpdateWindowTitle();
  void DocumentFileNameChanged(const QString& name);
  void FormCreate();
  void FormShow();
  // The start-up steps from the engine check on; they run once the engine exists.
  void FinishStartUp();
  // The file named on the command line; a missing one, a folder and files beyond the first are
  // told, not passed over in silence.
  void OpenCommandLineDocuments();
  // Says what became of the files whose save an earlier run did not finish.
  void TellRepairedWrites(const QList<RepairedWrite>& repaired);
  void EngineAfterFirstPaint();
  void UpdateLongLineMode();
  QString LongLineNoticeText() const;
  bool FormCloseQuery();
  void FormClose();
  void FormResize();
  void PopupMenu1Popup();
  void SelectFontInCombo(const QString& name);
  void StartUpdateCheck();

  // Page changes. The page a page key (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgUp, Ctrl+PgDn) goes to;
  // -1 for other keys.
  int PageForKey(const QKeyEvent& key) const;
  bool PageControl1Changing(int from);
  void PageControl1Change(int page);
  void WebBrowser1BeforeNavigate2(const QUrl& url);
  void WebBrowser1DocumentComplete(const QUrl& url);

  // Language and settings (TMainFormSettings.cpp).
  void ApplyLanguage();
  // Qt's own texts (standard buttons, file dialogs, key names) in the program's language.
  void UseQtTranslation();
  void ApplyHighlighterColors(const SettingsValues& values);

  // Widgets.
  SourceEditor* SynMemo1 = nullptr;
  BrowserHandle WebBrowser1{engine_, [this] { EnsureBrowser(); }};
  QLabel* LongLineNotice = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet3 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QList<QToolBar*> toolBars_;
  QFontComboBox* ComboFont1 = nullptr;
  QComboBox* ComboBoxSize = nullptr;
  QComboBox* ComboColor = nullptr;
  QLineEdit* EditUrl = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QMenu* PopupMenu2 = nullptr;
  QLabel* StatusPanels[4] = {};
  QTimer* Timer2 = nullptr;
  BrowserFindBar* BrowserFind = nullptr;
  QsciLexer* SynHTMLSyn1 = nullptr;
  QsciLexer* SynCssSyn1 = nullptr;
  QsciLexer* SynJScriptSyn1 = nullptr;
  QsciLexer* SynXMLSyn1 = nullptr;
  std::unique_ptr<QTranslator> qtTranslator_;

  // Roles, the document and the command classes.
  SettingsValues settings_;
  WindowMessages messages_{this, settings_};
  CommandDispatcher dispatcher_{messages_, *this};
  Document* doc_ = nullptr;
  ElementRecords records_;
  EditorCommands* editorCmds_ = nullptr;
  FormattingCommands* formatting_ = nullptr;
  InsertionCommands* insertion_ = nullptr;
  DesignCommands* designCmds_ = nullptr;
  BrowseCommands* browseCmds_ = nullptr;
  ShellCommands* shellCmds_ = nullptr;
  InspectorCommands* inspector_ = nullptr;
  TableCommands* tables_ = nullptr;
  PagePropertiesCommands* pageProperties_ = nullptr;
  FileCommands* files_ = nullptr;
  Recovery* recovery_ = nullptr;
  std::unique_ptr<BrowserEngine> engine_;
  std::unique_ptr<DesignDocument> design_;

  // Window state.
  QString DataFolder;
  std::unique_ptr<OwnFiles> ownFiles_;
  std::unique_ptr<RecentFilesMenu> recentMenu_;
  SettingsFileState settingsFileState_ = SettingsFileState::Missing;
  bool settingsUnreadableTold_ = false;
  QStringList arguments_;
  QString programFolder_;
  QString pageCaption_;
  QString shownFileName_;
  int engineVersion_ = 0;
  bool startUpWaiting_ = false;
  bool startUpFinished_ = false;
  bool firstPaintSeen_ = false;
  bool tearingDown_ = false;
  bool longLineMode_ = false;
  bool shown_ = false;
  bool exitConfirmed_ = false;
  // Set while the window closes: the answer of the save prompt decides every write of the close.
  bool closing_ = false;
  // Scrolling to a character puts its line in the middle, or exactly there while this is set.
  bool scrollExactLine_ = false;
  // Address of the load the navigation watchdog is watching.
  QUrl watchdogUrl_;
  bool allowPageChange_ = false;
  int currentPage_ = 0;
};

} // namespace tessaro

#pragma once
// The main window: menus, toolbars, the two views of the document, the status bar, start-up and
// shutdown, and the document lifecycle commands.
#include "core/actions/ActionTable.h"
#include "core/design/DesignSync.h"
#include "core/document/DocumentState.h"
#include "core/document/RecentFiles.h"
#include "core/document/TextFile.h"
#include "core/document/WriteJournal.h"
#include "core/editor/BookmarkSet.h"
#include "core/find/FindReplace.h"
#include "core/settings/SettingsFile.h"
#include "core/texttools/ScriptProtection.h"
#include "core/texttools/Selection.h"
#include "engine/BrowserEngine.h"
#include "ui/browse/BrowseCommands.h"
#include "ui/roles/CommandContext.h"
#include "ui/common/Page.h"
#include "ui/design/DesignCommands.h"
#include "ui/document/Document.h"
#include "ui/commands/EditorCommands.h"
#include "ui/interaction/UserInteraction.h"
#include "ui/mainwindow/BrowserHandle.h"
#include "ui/multisearch/MultiSearchHost.h"
#include "ui/shell/ShellCommands.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <QUrl>
#include <functional>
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
class QLineEdit;
class QsciLexer;
class QTranslator;

namespace tessaro {

class SourceEditor;
class DesignDocument;

class TFindDialog;
class TReplaceDialog;
class BrowserFindBar;
class TFormFiles;
class InsertionCommands;
class FormattingCommands;
class InspectorCommands;
class TableCommands;
class PagePropertiesCommands;
class SecretStore;
class Recovery;

class TMainForm : public QMainWindow,
                  public EditorHost,
                  public DesignHost,
                  public BrowseHost,
                  public ShellHost,
                  public MultiSearchHost {
  Q_OBJECT
public:
  explicit TMainForm(QStringList arguments = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The seam for every prompt; tests replace it before the window is shown.
  void SetUserInteraction(std::unique_ptr<UserInteraction> interaction);
  UserInteraction& Ui() override { return *interaction_; }
  // The keyring for the FTP password; tests put an in-memory store here.
  void SetSecretStore(std::unique_ptr<SecretStore> store);

  // Components the commands and tests reach by name.
  QAction* Action(const QString& name) const override { return actions_.value(name); }
  SourceEditor* SynMemo1 = nullptr;
  // Made after the window's first paint, or by the first command that needs it.
  BrowserHandle WebBrowser1{engine_, [this] { EnsureBrowser(); }};
  BrowserEngine& EnsureBrowser();
  QLabel* LongLineNotice = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet3 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QToolBar* StandardToolBar = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QFontComboBox* ComboFont1 = nullptr;
  QComboBox* ComboBoxSize = nullptr;
  QComboBox* ComboColor = nullptr;
  QLineEdit* EditUrl = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QMenu* PopupMenu2 = nullptr;
  QLabel* StatusPanels[4] = {};
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;
  BrowserFindBar* BrowserFind = nullptr;

  // The command subsystems.
  EditorCommands* EditorCmds = nullptr;     // source editor, find/replace, text tools, scripts
  FormattingCommands* Formatting = nullptr; // formatting and the dialogs it shares
  // The insertion commands and their dialogs (the link dialog also edits existing links).
  InsertionCommands& Insertion() { return *insertion_; }
  DesignCommands* DesignCmds = nullptr; // design mode, design aids, hand-over to the source
  BrowseCommands* BrowseCmds = nullptr; // browsing, zoom, printing, page dialogs
  ShellCommands* ShellCmds = nullptr;   // settings, help, updates, FTP, about, text window
  // The element commands (locating, selecting, properties) and the table structure commands.
  InspectorCommands* Inspector = nullptr;
  TableCommands* Tables = nullptr;
  // The recovery file of the document's unsaved changes, and the offer of those left by a crash.
  Recovery* AutoRecovery = nullptr;

  // Every command the dispatcher starts and every event handler that changes the window's state
  // (page loaded, navigation watchdog, text-window timer, file check) reports its name here as it
  // starts, with the number of commands running at that moment. Nothing listens in the program;
  // tests and debugging do.
  std::function<void(const QString& handler, int runningCommands)> OnHandlerStart;
  // Commands that started while another one was running (each also noted on the debug output).
  int NestedCommands() const { return nestedCommands_; }
  // A command of the dispatcher is running (and may be waiting for the page).
  bool CommandRunning() const { return commandDepth_ > 0; }

  // The start-up steps that follow the engine check have run.
  bool StartUpFinished() const { return startUpFinished_; }
  // Files with lines too long for the usual line layout are shown in a plainer view.
  bool LongLineMode() const { return longLineMode_; }

  // The document: its file, doctype line, script protection, how it is stored, whether it changed.
  tessaro::Document& Doc() const override { return *doc_; }
  const QString& FFileName() const { return doc_->FileName(); }
  const QString& DocTypeLine() const { return doc_->DocTypeLine(); }
  bool ScriptsProtected() const { return doc_->ScriptsProtected(); }
  bool TabChangeRefused = false;
  // The page text was copied by the engine and the text window is still to be shown.
  bool PendingTextWindow = false;

  // Main-window globals.
  QString DataFolder;
  int BrowserEngineVersion = 0;
  bool DesignModeAvailable = true;
  QString TempStyleTitle;

  // Page control.
  int ActivePage() const;
  // Changes the page the way a click on its tab does: the leaving page may refuse.
  bool SwitchToPage(int page);

  // Document lifecycle.
  void SetDocumentFileName(const QString& name);
  // Asks whether to save a modified document: Proceed when the caller may go on (saved, or the
  // user chose not to), Cancelled when it must stop. TabChangeRefused mirrors the answer.
  enum class SaveAnswer { Proceed, Cancelled };
  SaveAnswer AskSaveChanges();
  // Before anything replaces the document (new, open, a recent file, a frameset, a drop, a page
  // reached in the browser): a modified document, or unsaved design edits, are the user's to save,
  // drop or keep. False when the user chose Cancel (TabChangeRefused is then set).
  bool MayReplaceDocument();
  void PerformFileOpen(const QString& AFileName);
  // A document brought back from a recovery file: under its own name (untitled without one), with
  // the text the lost session had, modified; the file on disk is not written.
  void OpenRecoveredDocument(const QString& path, const EditorBytes& text);
  // Compares the document's file with what was last read or written: reloads an unchanged
  // document, asks about a changed one, says once that the file is gone.
  void CheckDocumentOnDisk();
  // New document; with a frameset text (the frameset command) that text becomes the document.
  void NewDocument(const std::optional<QString>& framesetText);
  // Files dropped on the window: the first one is opened after the save prompt.
  void FilesDropped(const QStringList& paths);
  QString LocalPathOfLocation() const;
  bool IsFramesetSource() const override;
  void SetDesignModeOn(bool on) { DesignCmds->SetDesignModeOn(on); }

  // Language, settings and recent files.
  void ApplyLanguage();
  bool WriteSettings();
  void AddRecentFile(const QString& path);
  void LoadRecentFiles();
  void ClearRecentFiles();
  bool SaveRecentFiles();
  const RecentFiles& Recent() const { return recent_; }
  const SettingsValues& Settings() const { return settings_; }
  void SelectFontInCombo(const QString& name);

  // CommandContext
  Page CurrentPage() const override { return Page(ActivePage()); }
  bool SwitchToPage(Page page) override { return SwitchToPage(int(page)); }
  SourceEditor& Editor() override { return *SynMemo1; }
  BrowserEngine& Browser() override { return EnsureBrowser(); }
  DesignDocument& Design() override;
  bool DesignModeOn() const override { return DesignCmds && DesignCmds->DesignModeOn(); }
  int Language() const override { return settings_.LanguageFlag; }
  // Text of row `row` of the language table in the current language.
  QString Msg(int row) const override;
  void Tell(const QString& text, MsgIcon icon = MsgIcon::Information) override;
  void ShowHelp(int context) override;
  QString DocumentFileName() const override { return doc_->FileName(); }
  void UpdateCaretStatus() override;
  void InsertSourceFragment(const QString& fragment, Placement placement) override;
  void ScrollSourceToExactLine(int charIndex) override;
  void ShowTextWindowModally() override { ShellCmds->ShowTextWindowModally(); }
  void NewFramesetDocument(const QString& text) override { NewDocument(text); }
  ElementRecords& Records() override { return records_; }
  void SetMainCaption(const QString& caption) override {
    pageCaption_ = caption;
    UpdateWindowTitle();
  }
  bool SaveDocumentNow() override;
  void ReloadDesignView() override;
  // Binds a command to the action of that objectName and enables it; the dispatcher checks what the
  // action table says the command needs before it runs.
  void RegisterCommand(const QString& objectName, std::function<void()> handler) override;
  // EditorHost
  void SetStatusText(int panel, const QString& text) override;
  void ShowBrowserFind() override;
  QLineEdit& AddressField() override { return *EditUrl; }
  MultiSearchHost& SearchHost() override { return *this; }
  void SetScriptsProtected(bool on) override { doc_->SetScriptsProtected(on); }
  // DesignHost
  // The browser page shows the document's own file, completely loaded: only then may what it
  // holds go into the document.
  bool ShowsDocument() const override;
  bool IsRemoteLocation() const override;
  bool IsUntitled() const override;
  // Whether the automatic saves (page switch, leaving design mode) may write the document: only
  // a changed document, and never one whose file looked binary or had bytes that did not decode.
  bool DocumentMayBeAutoSaved() const override;
  void MakeDocumentUntitled() override { SetDocumentFileName(doc_->UntitledName()); }
  QString DocumentDocType() const override { return doc_->DocTypeLine(); }
  bool DesignAvailable() const override { return DesignModeAvailable; }
  void SetBrowserTabText(const QString& text) override;
  void ClearPendingTextWindow() override { PendingTextWindow = false; }
  void ScrollSourceToChar(int CharIndex) override;
  bool RewriteSourceOnSwitch() const override;
  void ShowStatus(const QString& text) override;
  // BrowseHost
  bool LeaveDesignModeForNavigation() override { return DesignCmds->SwitchDesignModeOffForNavigation(); }
  void ShowTextWindowLater() override;
  void ShowTextWindow() override { ShellCmds->ShowTextWindow(); }
  QString ExternalBrowserProgram() const override { return settings_.ExternalBrowser; }
  QWidget* Window() override { return this; }
  // ShellHost
  QsciLexer* HtmlHighlighter() override { return SynHTMLSyn1; }
  QString DataFolderPath() const override { return DataFolder; }
  void ReadSettings() override;
  FtpSettings FtpSite() const override {
    return {settings_.FtpServer, settings_.FtpUser, settings_.FtpPassword, settings_.FtpLoginMode,
            settings_.FtpClient.trimmed()};
  }
  // MultiSearchHost
  void ShowFileInEditor(const QString& path) override;
  void ReloadDocumentIfChanged(const QStringList& changedPaths) override;

public slots:
  void FileNew();
  void FileOpen();
  void FileSave() override;
  void FileSaveAs();
  void FileExit();
  void ASCIITextspeichern1Click();
  void Utf8speichern1Click();
  void Deletebackupfiles1Click();
  void Timer1Timer();
  void Timer2Timer();
  void PopupMenu1Popup();
  void Englisch1Click();
  void Deutsch1Click();
  void file11Click() { OpenRecentSlot(0); }
  void file21Click() { OpenRecentSlot(1); }
  void file31Click() { OpenRecentSlot(2); }
  void file41Click() { OpenRecentSlot(3); }
  void DelLastClick();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Menus, bars and the command dispatcher (TMainFormActions.cpp).
  void CreateActions();
  // Access keys for every menu and item in the current language, and the shortcut a caption names
  // in its text moved to the menu's shortcut column.
  void RefreshMenuTexts();
  // Qt's own texts (standard buttons, file dialogs, key names) in the program's language.
  void UseQtTranslation();
  std::unique_ptr<QTranslator> qtTranslator_;
  QWidget* CreateBarWidget(const QString& name, QToolBar* bar);
  void BindOwnCommands();
  bool CommandAllowed(ActionNeeds needs);
  void RunAction(const ActionRow& row);
  QHash<QString, std::function<void()>> handlers_;
  int commandDepth_ = 0;
  int nestedCommands_ = 0;
  void NoteHandlerStart(const char* name);
  // Command subsystems.
  InsertionCommands* insertion_ = nullptr;
  PagePropertiesCommands* pageProperties_ = nullptr;
  void CreatePages();
  void CreateStatusBar();
  // The window inside the screen's free area: no larger than it, and nowhere outside it.
  void FitWindowToScreen();
  // Tool bars on as many lines as the window's width needs, so that every control shows.
  void ArrangeToolBars();
  QList<QToolBar*> toolBars_;
  // The tool bars as the user left them (their own file in the data folder).
  bool RestoreBarLayout();
  void SaveBarLayout();
  // "name.html — Tessaro" with the modified mark; the page-properties command's caption takes the
  // place of the program's name.
  void UpdateWindowTitle();
  QString pageCaption_;
  void FormCreate();
  void FormShow();
  // The start-up steps from the engine check on; they run once the engine exists.
  void FinishStartUp();
  // The file named on the command line; a missing one, a folder and files beyond the first are
  // told, not passed over in silence.
  void OpenCommandLineDocuments();
  // Says what became of the files whose save an earlier run did not finish.
  void TellRepairedWrites(const QList<RepairedWrite>& repaired);
  void CreateBrowser();
  void EngineAfterFirstPaint();
  void UpdateLongLineMode();
  QString LongLineNoticeText() const;
  bool FormCloseQuery();
  void FormClose();
  void ShowHint(const QString& hint);
  void FormKeyDown();
  void FormResize();
  void StartUpdateCheck();
  void RestoreScripts();
  void ClearBookmarks();
  void ReplaceWholeText(const QString& text);
  QString EditorEol() const;
  // Scrolling to a character puts its line in the middle, or exactly there while this is set.
  bool ScrollExactLine = false;
  void SetHighlighterFor(const QString& fileName);
  void SetHighlighter(QsciLexer* lexer);
  // The window title, the status bar and the recent files follow the document's name.
  void DocumentFileNameChanged(const QString& name);
  QString shownFileName_;
  QString NavigationTimeoutText() const;

  // Page changes.
  // The page a page key (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgUp, Ctrl+PgDn) goes to; -1 for other keys.
  int PageForKey(const QKeyEvent& key) const;
  bool PageControl1Changing(int from);
  void PageControl1Change(int page);
  void WebBrowser1BeforeNavigate2(const QUrl& url);
  void WebBrowser1DocumentComplete(const QUrl& url);

  void OpenRecentSlot(int slot);
  SaveAnswer AskSaveChangesAnswer();
  void SaveShownPageAs();
  void ShowRecentFiles();
  void ApplyHighlighterColors(const SettingsValues& values);
  QString RecentFilesPath() const { return DataFolder + QString::fromLatin1(RecentFilesFileName); }
  // Renames a file of the program's own that it did not understand to "<name>.bad" (or .bad2 ...);
  // its new name, or nothing when it could not be moved.
  static std::optional<QString> PutAside(const QString& path);
  void TellBadFileOnce(const QString& path, const std::optional<QString>& aside);
  void TellWriteFailureOnce(const QString& path, const QString& error);
  bool MayRemoveAndRetry(const QString& path, int errorCode) const;
  QStringList badFilesTold_;
  bool writeFailureTold_ = false;
  bool recentFilesKept_ = false; // files.txt was not understood and could not be put aside

  tessaro::Document* doc_ = nullptr;
  std::unique_ptr<UserInteraction> interaction_;
  ElementRecords records_;
  RecentFiles recent_;
  SettingsFileState settingsFileState_ = SettingsFileState::Missing;
  bool settingsUnreadableTold_ = false;
  SettingsValues settings_;
  std::unique_ptr<BrowserEngine> engine_;
  bool startUpWaiting_ = false;
  bool startUpFinished_ = false;
  bool firstPaintSeen_ = false;
  bool tearingDown_ = false;
  bool longLineMode_ = false;
  std::unique_ptr<DesignDocument> design_;
  QHash<QString, QAction*> actions_;
  QStringList arguments_;
  QsciLexer* SynHTMLSyn1 = nullptr;
  QsciLexer* SynCssSyn1 = nullptr;
  QsciLexer* SynJScriptSyn1 = nullptr;
  QsciLexer* SynXMLSyn1 = nullptr;
  QString programFolder_;
  bool shown_ = false;
  bool exitConfirmed_ = false;
  // Set while the window closes: the answer of the save prompt decides every write of the close.
  bool closing_ = false;
  // Address of the load the navigation watchdog is watching.
  QUrl watchdogUrl_;
  bool allowPageChange_ = false;
  int currentPage_ = 0;
};

} // namespace tessaro

#pragma once
// The main window: menus, toolbars, the two views of the document, the status bar, start-up and
// shutdown, and the document lifecycle commands.
#include "core/actions/ActionTable.h"
#include "core/design/DesignSync.h"
#include "core/document/RecentFiles.h"
#include "core/document/TextFile.h"
#include "core/editor/BookmarkSet.h"
#include "core/find/FindReplace.h"
#include "core/settings/SettingsFile.h"
#include "core/texttools/ScriptProtection.h"
#include "core/texttools/Selection.h"
#include "engine/BrowserEngine.h"
#include "ui/commands/CommandContext.h"
#include "ui/common/Page.h"
#include "ui/editor/EditorCommands.h"
#include "ui/interaction/UserInteraction.h"
#include "ui/mainwindow/BrowserHandle.h"
#include "ui/multisearch/MultiSearchHost.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QsciLexer;

namespace tessaro {

class SourceEditor;
class DesignDocument;

class TFindDialog;
class TReplaceDialog;
class BrowserFindBar;
class TFormFiles;
class TFormText;
class TFormSetup;
class TAboutBox;
class InsertionCommands;
class FormattingCommands;
class PagePropertiesCommands;
class SecretStore;
class DocumentWatcher;

class TMainForm : public QMainWindow, public EditorHost, public MultiSearchHost, public PageDialogHandler {
  Q_OBJECT
public:
  explicit TMainForm(QStringList arguments = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The seam for every prompt; tests replace it before the window is shown.
  void SetUserInteraction(std::unique_ptr<UserInteraction> interaction);
  UserInteraction& Ui() override { return *interaction_; }

  // CommandContext
  Page CurrentPage() const override { return Page(ActivePage()); }
  SourceEditor& Editor() override { return *SynMemo1; }
  BrowserEngine& Browser() override { return EnsureBrowser(); }
  DesignDocument& Design() override;
  int Language() const override { return LanguageFlag; }
  bool SwitchToPage(Page page) override { return SwitchToPage(int(page)); }
  QString DocumentFileName() const override { return FFileName; }
  // EditorHost
  void SetStatusText(int panel, const QString& text) override;
  void ShowBrowserFind() override;
  QLineEdit& AddressField() override { return *EditUrl; }
  MultiSearchHost& SearchHost() override { return *this; }
  void SetScriptsProtected(bool on) override { ScriptsProtected = on; }

  // Text of row `row` of the language table in the current language.
  QString Msg(int row) const override;

  // Components the commands and tests reach by name.
  QAction* Action(const QString& name) const override { return actions_.value(name); }
  // Binds a command to the action of that objectName and enables it; the dispatcher checks what the
  // action table says the command needs before it runs.
  void RegisterCommand(const QString& objectName, std::function<void()> handler) override;
  // A message box with an OK button and the program's name as caption.
  void Tell(const QString& text, MsgIcon icon = MsgIcon::Information) override;
  SourceEditor* SynMemo1 = nullptr;
  // Made after the window's first paint, or by the first command that needs it.
  BrowserHandle WebBrowser1{engine_, [this] { EnsureBrowser(); }};
  BrowserEngine& EnsureBrowser();
  // The start-up steps that follow the engine check have run.
  bool StartUpFinished() const { return startUpFinished_; }
  // Files with lines too long for the usual line layout are shown in a plainer view.
  bool LongLineMode() const { return longLineMode_; }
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

  // Document state.
  QString FFileName;
  QString DocTypeLine;
  bool ScriptsProtected = false;
  bool TabChangeRefused = false;
  bool DesignModeUsed = false;

  // Main-window globals.
  int LanguageFlag = 0;
  QString DataFolder;
  QString UntitledName;
  bool CheckUpdatesAtStart = true;
  int BrowserEngineVersion = 0;
  bool DesignModeAvailable = true;
  QString TempStyleTitle;
  QString DefaultCharset = QStringLiteral("ISO-8859-1");
  double ZoomFactor = 1;
  bool CanGoBack = false;
  bool CanGoForward = false;

  int ActivePage() const;
  // Changes the page the way a click on its tab does: the leaving page may refuse.
  bool SwitchToPage(int page);

  // Document lifecycle.
  void SetDocumentFileName(const QString& name);
  // Asks whether to save a modified document: Proceed when the caller may go on (saved, or the
  // user chose not to), Cancelled when it must stop. TabChangeRefused mirrors the answer.
  enum class SaveAnswer { Proceed, Cancelled };
  SaveAnswer AskSaveChanges();
  void PerformFileOpen(const QString& AFileName);
  bool IsUntitled() const;
  // Whether the automatic saves (page switch, leaving design mode) may write the document: only
  // a changed document, and never one whose file looked binary or had bytes that did not decode.
  bool DocumentMayBeAutoSaved() const;
  // Compares the document's file with what was last read or written: reloads an unchanged
  // document, asks about a changed one, says once that the file is gone.
  void CheckDocumentOnDisk();
  // New document; with a frameset text (the frameset command) that text becomes the document.
  void NewDocument(const std::optional<QString>& framesetText);
  void NewFramesetDocument(const QString& text) override { NewDocument(text); }

  // Source and design view hand-over.
  void ToggleDesignMode();
  // Switches design mode on or off; a call for the state it is in already does nothing. The
  // engine's document is the one source of truth: designOn_ follows what was switched there.
  void SetDesignModeOn(bool on);
  void DesignToSource();
  QString CaptureDesignSelection() override;
  void LocateSelectionInSource();
  void ShowBrowserSource();
  QString LocalPathOfLocation() const;
  // The browser page shows the document's own file, completely loaded: only then may what it
  // holds go into the document.
  bool ShowsDocument() const;
  bool DesignModeOn() const override;
  void ShowDesignState();
  // Design-time borders around tables, cells, images, forms and divisions.
  void ShowBorders(bool on);
  void ShowTextWindow();
  // The fragment goes in where the design-view selection begins; the selection stays.
  void InsertDesignFragment(const QString& fragment) override;
  void InsertSourceFragment(const QString& fragment, Placement placement) override;
  std::optional<DesignRange> DesignSelectionRange() override;
  bool ReplaceDesignSelection(const QString& html) override;
  void ScrollSourceToExactLine(int charIndex) override;
  void ShowTextWindowModally() override;
  bool BordersShown = false;
  DesignSelection DesignSel; // what the design view had selected when it was left
  ElementRecords& Records() override { return records_; }
  void SetMainCaption(const QString& caption) override { setWindowTitle(caption); }

  // Markup helpers that read the editor or the browser.
  bool IsFramesetSource() const;
  bool IsRemoteLocation() const;
  void ScrollSourceToChar(int CharIndex);
  bool ScrollExactLine = false;

  // Language, settings and recent files.
  void ApplyLanguage();
  void ReadSettings();
  bool WriteSettings();
  void AddRecentFile(const QString& path);
  void LoadRecentFiles();
  void ClearRecentFiles();
  bool SaveRecentFiles();
  const RecentFiles& Recent() const { return recent_; }
  const SettingsValues& Settings() const { return settings_; }
  QString FtpUser, FtpPassword, FtpServer, FtpLoginMode = QStringLiteral("Anonymous"), FtpClient,
                                           ExternalBrowser;

  // Files dropped on the window: the first one is opened after the save prompt.
  void FilesDropped(const QStringList& paths);

  // The source editor's commands (find and replace, bookmarks, text tools, script protection).
  EditorCommands* EditorCmds = nullptr;
  // The formatting commands and the dialogs they share (style, div/span, cell, font form).
  FormattingCommands* Formatting = nullptr;
  // The insertion commands and their dialogs (the link dialog also edits existing links).
  InsertionCommands& Insertion() { return *insertion_; }
  void ClearBookmarks();
  void ReplaceWholeText(const QString& text);
  QString EditorEol() const;
  BrowserFindBar* BrowserFind = nullptr;

  TFormSetup* FormSetup = nullptr;
  TFormText* FormText = nullptr;
  bool PendingTextWindow = false;
  TAboutBox* AboutBox = nullptr;
  QString UpdaterMode;
  QString UpdaterArgument;
  // The keyring for the FTP password; tests put an in-memory store here.
  void SetSecretStore(std::unique_ptr<SecretStore> store);

  // Dialogs of the page shown (alert, confirm, prompt).
  PageDialogAnswer AnswerPageDialog(const PageDialog& dialog) override;

  // MultiSearchHost
  void ShowFileInEditor(const QString& path) override;
  void ReloadDocumentIfChanged(const QStringList& changedPaths) override;
  void ShowHelp(int context) override;

  // Start-up pieces other modules fill in.
  void SelectFontInCombo(const QString& name);
  void UpdateCaretStatus() override;

public slots:
  void FileNew();
  void FileOpen();
  void FileSave();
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
  void BrowserEditmode1Click();
  // Browse mode, zoom, printing, external browser.
  void ButtonUrlClick();
  void Back1Click();
  void Back2Click();
  void Refresh1Click();
  void ButtonZoomPlusClick();
  void ButtonZoomMinusClick();
  void FilePrint();
  void Printpreview1Click();
  void ToolButtonBrowserClick();
  void Startsimpletexteditor1Click();
  void GetText1Click();
  // Design aids.
  void ToolButtonBordersClick();
  void ToolButtonShowHtmlClick();
  void MessagesClick();
  void ToolButtonSourceClick();
  void Showsourcecode1Click() { ShowBrowserSource(); }
  // Shell: settings dialog, help, update program, FTP, about box.
  void Settings2Click();
  void Help1Click();
  void HelpAbout();
  void FTP1Click();
  void NachUpdatesuchen1Click();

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
  QWidget* CreateBarWidget(const QString& name, QToolBar* bar);
  void BindOwnCommands();
  bool CommandAllowed(ActionNeeds needs);
  void RunAction(const ActionRow& row);
  QHash<QString, std::function<void()>> handlers_;
  int commandDepth_ = 0;
  // Command subsystems.
  InsertionCommands* insertion_ = nullptr;
  PagePropertiesCommands* pageProperties_ = nullptr;
  void CreatePages();
  void CreateStatusBar();
  void FormCreate();
  void FormShow();
  // The start-up steps from the engine check on; they run once the engine exists.
  void FinishStartUp();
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
  // Routines of modules that arrive later; until then they have nothing to do.
  void RestoreScripts();
  void SetHighlighterFor(const QString& fileName);
  void SetHighlighter(QsciLexer* lexer);
  bool WriteSourceTo(const QString& fileName, bool asAnsiText, QString* error);
  void ExportSource(TextEncoding encoding);
  // Row 24 with the name and the reason of the last failed WriteSourceTo; nothing when the user
  // declined the save in one of its questions.
  void ShowSaveError(const QString& name);
  // The text in the encoding it is saved in; characters that encoding cannot hold in plain text
  // make it ask whether to write UTF-8 instead (nothing when declined). `encoding` is updated.
  std::optional<QByteArray> EncodeForSaving(const QString& fileName, TextEncoding& encoding,
                                            const QByteArray& codePage, bool plain);
  bool ConfirmOverwriteOfOutsideChange();
  void ReloadFromDisk();
  void WarnAboutLoadedFile();
  QString Say(const char* german, const char* english) const;
  QString NavigationTimeoutText() const;
  QString DocumentFolder() const;

  // Page changes.
  bool PageControl1Changing(int from);
  void PageControl1Change(int page);
  void WebBrowser1BeforeNavigate2(const QUrl& url);
  void WebBrowser1DocumentComplete(const QUrl& url);

  void OpenRecentSlot(int slot);
  // Before the browser page leaves a page in design mode: unsaved design edits are saved, dropped
  // or kept (false: the user cancelled, the command stops).
  bool AskSaveDesignEdits();
  SaveAnswer AskSaveChangesAnswer();
  bool SwitchDesignModeOffForNavigation();
  void SaveShownPageAs();
  bool ReloadWithoutPageScripts();
  void LeaveDesignStateForNewPage();
  QString StillLoadingText() const;
  void ApplyZoom();
  void WebBrowser1CommandStateChange(int command, bool enable);
  // Removes a file through the update program before a failed write is tried once more.
  void RemoveWithUpdater(const QString& path);
  std::unique_ptr<SecretStore> secrets_;
  bool designOn_ = false;
  void ShowRecentFiles();
  void ApplyHighlighterColors(const SettingsValues& values);
  QString RecentFilesPath() const { return DataFolder + QString::fromLatin1(RecentFilesFileName); }

  std::unique_ptr<UserInteraction> interaction_;
  ElementRecords records_;
  RecentFiles recent_;
  SettingsFileState settingsFileState_ = SettingsFileState::Missing;
  DocumentWatcher* watcher_ = nullptr;
  QString lastSaveError_;
  bool saveDeclined_ = false;
  bool checkingDisk_ = false;
  QStringList backupFailuresTold_;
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
  QString lastSaveFolder_;
  bool shown_ = false;
  bool exitConfirmed_ = false;
  // Set while the window closes: the answer of the save prompt decides every write of the close.
  bool closing_ = false;
  // The markup the design view held when it was last saved into the document.
  QString designSavedHtml_;
  // Address of the load the navigation watchdog is watching.
  QUrl watchdogUrl_;
  bool allowPageChange_ = false;
  int currentPage_ = 0;
};

} // namespace tessaro

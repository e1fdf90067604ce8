#include "ui/mainwindow/TMainForm.h"

#include "core/document/TextFile.h"
#include "core/document/WriteJournal.h"
#include "core/language/LanguageTable.h"
#include "core/markup/MarkupScan.h"
#include "core/texttools/TextTools.h"
#include "engine/DesignDocument.h"
#include "ui/common/RunCommand.h"
#include "ui/browse/BrowseCommands.h"
#include "ui/commands/FileCommands.h"
#include "ui/commands/FormattingCommands.h"
#include "ui/design/DesignCommands.h"
#include "ui/design/PageLocation.h"
#include "ui/commands/InsertionCommands.h"
#include "ui/common/GlyphIcon.h"
#include "ui/commands/PagePropertiesCommands.h"
#include "ui/editor/FindDialogs.h"
#include "ui/editor/SourceEditor.h"
#include "ui/inspector/InspectorCommands.h"
#include "ui/inspector/TableCommands.h"
#include "ui/document/Document.h"
#include "ui/help/HelpWindow.h"
#include "ui/mainwindow/RecentFilesMenu.h"
#include "ui/mainwindow/Recovery.h"
#include "ui/settings/OwnFiles.h"
#include "ui/settings/SecretStore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerxml.h>

namespace tessaro {

namespace {

constexpr int kSourcePage = 0;
constexpr int kBrowserPage = 1;

// Major version number at the start of a version string ("102.0.5005.177" gives 102).
int LeadingNumber(const QString& version) {
  int value = 0;
  for (QChar c : version.trimmed()) {
    if (!c.isDigit()) break;
    value = value * 10 + c.digitValue();
  }
  return value;
}

} // namespace

TMainForm::TMainForm(QStringList arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments)) {
  FormCreate();
}

TMainForm::~TMainForm() {
  tearingDown_ = true;
  qApp->removeEventFilter(this);
  // The view belongs to the page widget; the engine must go before the widgets it refers to.
  design_.reset();
  engine_.reset();
}

void TMainForm::SetUserInteraction(std::unique_ptr<UserInteraction> interaction) {
  messages_.SetUserInteraction(std::move(interaction));
}

// ---------------------------------------------------------------------------------------------
// Component tree

void TMainForm::CreatePages() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setTabPosition(QTabWidget::South);
  PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
  PageControl1->tabBar()->installEventFilter(this);

  TabSheet3 = new QWidget;
  TabSheet3->setObjectName("TabSheet3");
  auto* sourceLayout = new QVBoxLayout(TabSheet3);
  sourceLayout->setContentsMargins(0, 0, 0, 0);
  SynMemo1 = new SourceEditor(TabSheet3);
  SynMemo1->setObjectName("SynMemo1");
  doc_ = new tessaro::Document(*SynMemo1, messages_, this);
  connect(doc_, &Document::TouchedOnDisk, this,
          [this] { RunCommand("DocumentWatcher", [this] { files_->CheckDocumentOnDisk(); }); });
  connect(doc_, &Document::FileNameChanged, this, &TMainForm::DocumentFileNameChanged);
  connect(doc_, &Document::ModifiedChanged, this, &QWidget::setWindowModified);
  connect(doc_, &Document::TextLoaded, this, [this] { UpdateLongLineMode(); });
  connect(doc_, &Document::AboutToReload, this, [this] { designCmds_->SetDesignModeOn(false); });
  connect(doc_, &Document::Reloaded, this, [this] {
    if (ActivePage() == kBrowserPage && !WebBrowser1->Navigate(doc_->FileName())) WebBrowser1->Stop();
  });
  sourceLayout->addWidget(SynMemo1);
  QFont font("Courier New", 10);
  font.setStyleHint(QFont::Monospace);
  SynMemo1->setFont(font);
  SynMemo1->setMarginLineNumbers(0, true);
  SynMemo1->setMarginWidth(0, "00000");
  SynMemo1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SynMemo1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu2->popup(SynMemo1->mapToGlobal(pos)); });
  connect(SynMemo1, &SourceEditor::Clicked, this, &TMainForm::UpdateCaretStatus);
  // Row and column follow the caret however it moves (keys, commands, clicks).
  connect(SynMemo1, &QsciScintilla::cursorPositionChanged, this, &TMainForm::UpdateCaretStatus);
  SynMemo1->viewport()->installEventFilter(this);
  SynMemo1->setAcceptDrops(true);

  SynHTMLSyn1 = new QsciLexerHTML(this);
  SynHTMLSyn1->setObjectName("SynHTMLSyn1");
  SynCssSyn1 = new QsciLexerCSS(this);
  SynCssSyn1->setObjectName("SynCssSyn1");
  SynJScriptSyn1 = new QsciLexerJavaScript(this);
  SynJScriptSyn1->setObjectName("SynJScriptSyn1");
  SynXMLSyn1 = new QsciLexerXML(this);
  SynXMLSyn1->setObjectName("SynXMLSyn1");
  for (QsciLexer* lexer : {SynHTMLSyn1, SynCssSyn1, SynJScriptSyn1, SynXMLSyn1}) {
    lexer->setDefaultFont(font);
    lexer->setFont(font); // every style, so that text and tags line up in columns
  }

  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  auto* browserLayout = new QVBoxLayout(TabSheet2);
  browserLayout->setContentsMargins(0, 0, 0, 0);
  BrowserFind = new BrowserFindBar(TabSheet2);
  browserLayout->addWidget(BrowserFind);
  connect(BrowserFind, &BrowserFindBar::Find, this,
          [this](const QString& text, bool caseSensitive, bool backward) {
            WebBrowser1->FindText(text, caseSensitive, backward);
          });

  PageControl1->addTab(TabSheet3, "Quellcode");
  PageControl1->addTab(TabSheet2, "Browser");
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == currentPage_) return;
    if (!allowPageChange_) {
      // A change that did not come through SwitchToPage (the widget's own keys or wheel, an
      // assistive technology): the page it leaves comes back first, so that the hand-over sees
      // the state it expects, and then the change goes the one way every change goes.
      {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(currentPage_);
      }
      SwitchToPage(page);
      return;
    }
    currentPage_ = page;
    PageControl1Change(page);
  });
  setCentralWidget(PageControl1);
}

BrowserEngine& TMainForm::EnsureBrowser() {
  if (!engine_ && !tearingDown_) CreateBrowser();
  return *engine_;
}

DesignDocument& TMainForm::Design() {
  EnsureBrowser();
  return *design_;
}

void TMainForm::CreateBrowser() {
  engine_ = CreateWebEngineBrowser(TabSheet2);
  BrowserEngine* browser = engine_.get();
  design_ = std::make_unique<DesignDocument>(*browser);
  QWidget* view = browser->view();
  TabSheet2->layout()->addWidget(view);
  connect(browser, &BrowserEngine::FindTextResult, BrowserFind, &BrowserFindBar::SetResult);
  view->setContextMenuPolicy(Qt::NoContextMenu); // the page gets PopupMenu1 instead
  // Keys and clicks inside the page go to the engine's own child widgets: watch them all (the page
  // keys too, wherever the focus is; before the engine exists the tab widget's own Ctrl+Tab goes the
  // same way through currentChanged).
  qApp->installEventFilter(this);
  connect(browser, &BrowserEngine::BeforeNavigate2, this, &TMainForm::WebBrowser1BeforeNavigate2);
  connect(browser, &BrowserEngine::DocumentComplete, this, &TMainForm::WebBrowser1DocumentComplete);
  connect(browser, &BrowserEngine::CommandStateChange, browseCmds_,
          &BrowseCommands::WebBrowser1CommandStateChange);
  browser->SetPageDialogHandler(browseCmds_);
  // A page that stopped answering was taken away; the next visit of the browser page loads it anew.
  connect(browser, &BrowserEngine::PageUnresponsive, this,
          [this] { designCmds_->LeaveDesignStateForNewPage(); });
  // The start-up steps that wait for the engine follow at once, whoever asked for it first.
  if (startUpWaiting_) FinishStartUp();
}

void TMainForm::EngineAfterFirstPaint() {
  if (tearingDown_) return;
  RunCommand("StartUp", [this] { EnsureBrowser(); });
}

void TMainForm::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  const int widths[4] = {120, 120, 60, 450};
  for (int i = 0; i < 4; ++i) {
    StatusPanels[i] = new QLabel(bar);
    StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    // At least the classic widths; wider where the desktop font needs room for the text.
    StatusPanels[i]->setMinimumWidth(widths[i]);
    StatusPanels[i]->setFrameShape(QFrame::StyledPanel);
    // Added as normal widgets: while the status bar shows a hint it hides them and shows one panel.
    bar->addWidget(StatusPanels[i], i == 3 ? 1 : 0);
  }
  StatusPanels[1]->setAlignment(Qt::AlignCenter);
  LongLineNotice = new QLabel(bar);
  LongLineNotice->setObjectName("LongLineNotice");
  bar->addPermanentWidget(LongLineNotice);
  LongLineNotice->hide();
  // QStatusBar hides the four panels itself while a message is shown.
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void TMainForm::FormCreate() {
  setObjectName("MainForm");
  setWindowTitle("Tessaro");
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(241, 240, 237));
  setPalette(pal);
  programFolder_ = QCoreApplication::applicationDirPath();

  CreateActions();
  CreatePages();
  doc_->SetLastSaveFolder(programFolder_);
  BindOwnCommands();
  CreateCommands();
  CreateStatusBar();

  // F1 reaches the window whichever control has the focus.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this,
          [this] { messages_.ShowHelp(ActivePage() == int(Page::Source) ? 60 : 70); });

  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(2000);
  connect(Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);

  doc_->SetFileName(doc_->UntitledName());
  UpdateCaretStatus();
  PageControl1->setTabText(kSourcePage, "Quellcode");
  PageControl1->setCurrentIndex(kSourcePage);

  const QRect screen = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
  const int width = screen.width() <= 1000 ? screen.width() - 20 : 1000;
  resize(width, 607 + 140);
  move(screen.center() - rect().center());
  FitWindowToScreen();
  setAcceptDrops(true);
}

// Each command class gets the roles it uses, and the sibling it works with.
void TMainForm::CreateCommands() {
  shellCmds_ = new ShellCommands(messages_, dispatcher_, *this, *this, this);
  designCmds_ = new DesignCommands(messages_, dispatcher_, *this, *doc_, *shellCmds_, settings_,
                                   [this] { files_->FileSave(); }, this);
  browseCmds_ = new BrowseCommands(messages_, dispatcher_, *this, *doc_, *shellCmds_, settings_,
                                   [this] { return designCmds_->SwitchDesignModeOffForNavigation(); }, this);
  editorCmds_ = new EditorCommands(messages_, dispatcher_, *this, *doc_, *this, this);
  files_ = new FileCommands(messages_, dispatcher_, *this, *doc_, *designCmds_, *editorCmds_, *shellCmds_, settings_,
                            {SynHTMLSyn1, SynCssSyn1, SynJScriptSyn1, SynXMLSyn1}, this);
  insertion_ = new InsertionCommands(messages_, dispatcher_, *this, *doc_, records_, *designCmds_,
                                     [this](const QString& text) { files_->NewDocument(text); }, this);
  formatting_ = new FormattingCommands(messages_, dispatcher_, *this, *shellCmds_, *designCmds_, this,
                                       {ComboFont1, ComboBoxSize, ComboColor});
  inspector_ = new InspectorCommands(messages_, dispatcher_, *this, records_, *designCmds_, *formatting_, *insertion_,
                                     this);
  tables_ = new TableCommands(messages_, dispatcher_, *this, *doc_, records_, *designCmds_, *inspector_, this);
  pageProperties_ = new PagePropertiesCommands(messages_, dispatcher_, *this, this);
  connect(pageProperties_, &PagePropertiesCommands::MainCaptionChanged, this, [this](const QString& caption) {
    pageCaption_ = caption;
    UpdateWindowTitle();
  });
  ownFiles_ = std::make_unique<OwnFiles>(messages_, [this](const QString& path) { shellCmds_->RemoveWithUpdater(path); });
  recentMenu_ = std::make_unique<RecentFilesMenu>(dispatcher_, messages_, *this, *files_, *ownFiles_,
                                                  [this] { RefreshMenuTexts(); });
  recovery_ = new Recovery(*this);
}

const RecentFiles& TMainForm::Recent() const {
  return recentMenu_->Files();
}

void TMainForm::FitWindowToScreen() {
  QScreen* screen = windowHandle() && windowHandle()->screen() ? windowHandle()->screen()
                                                                 : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Title bar and borders are the window manager's: known once the window shows, guessed before.
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                 outer.bottom() - inner.bottom());
  if (frame.isNull() && !isVisible()) frame = QMargins(0, 32, 0, 0);
  const QSize room = area.size().shrunkBy(frame);
  const QSize fitted = size().boundedTo(room);
  if (fitted != size()) resize(fitted);
  const QSize outerSize = fitted.grownBy(frame);
  const int x = qBound(area.left(), pos().x(), qMax(area.left(), area.right() + 1 - outerSize.width()));
  const int y = qBound(area.top(), pos().y(), qMax(area.top(), area.bottom() + 1 - outerSize.height()));
  if (QPoint(x, y) != pos()) move(x, y);
}

void TMainForm::ArrangeToolBars() {
  // The bars in their order, a new line wherever the next one would not fit beside the others.
  const int room = width();
  int used = 0;
  for (QToolBar* bar : toolBars_) {
    removeToolBarBreak(bar);
    if (bar->isHidden()) continue;
    const int need = bar->sizeHint().width();
    if (used > 0 && used + need > room) {
      insertToolBarBreak(bar);
      used = 0;
    }
    used += need;
  }
}

namespace {
constexpr int kBarLayoutVersion = 1;
constexpr char kBarLayoutFile[] = "bars.dat";
} // namespace

bool TMainForm::RestoreBarLayout() {
  QByteArray bytes;
  if (DataFolder.isEmpty() ||
      ReadSmallFile(DataFolder + QLatin1String(kBarLayoutFile), 64 * 1024, &bytes) != SmallFileState::Read)
    return false;
  return restoreState(bytes, kBarLayoutVersion);
}

void TMainForm::SaveBarLayout() {
  if (!DataFolder.isEmpty())
    WriteFileAtomicOwnerOnly(DataFolder + QLatin1String(kBarLayoutFile), saveState(kBarLayoutVersion));
}

void TMainForm::UpdateWindowTitle() {
  const QString program = pageCaption_.isEmpty() ? QStringLiteral("Tessaro") : pageCaption_;
  const QString name = QFileInfo(doc_->FileName()).fileName();
  setWindowTitle(name.isEmpty() ? program + QStringLiteral("[*]") : name + QStringLiteral("[*] \u2014 ") + program);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
  // Now the window manager's frame is known.
  QTimer::singleShot(0, this, &TMainForm::FitWindowToScreen);
  // Where the window never paints (minimised, no screen), the engine comes all the same.
  QTimer::singleShot(1500, this, &TMainForm::EngineAfterFirstPaint);
}

void TMainForm::FormShow() {
  Timer2->stop();
  doc_->SetScriptsProtected(false);
  doc_->SetDocTypeLine(QString());
  designCmds_->DesignModeUsed = false;
  browseCmds_->ZoomFactor = 1;
  engineVersion_ = 0;
  designCmds_->DesignModeAvailable = true;
  editorCmds_->ClearBookmarks();
  recentMenu_->Clear();

  DataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/";
  if (!QDir().mkpath(DataFolder)) {
    // Without a data folder the start-up ends here; the window stays usable.
    qWarning("tessaro: cannot create the data folder %s", qPrintable(DataFolder));
    return;
  }
  recentMenu_->SetFolder(DataFolder);
  // A save cut short by the end of an earlier run is finished (or undone) before anything is read:
  // the settings file may be among its files.
  SetWriteJournalFolder(DataFolder + QStringLiteral("journal"));
  const QList<RepairedWrite> repaired = RepairInterruptedWrites(WriteJournalFolder());
  RemoveLeftoverTemporaryFiles(DataFolder);
  SynMemo1->SetHighlighting(SynHTMLSyn1);
  ReadSettings();
  ApplyLanguage();
  if (!RestoreBarLayout()) ArrangeToolBars();
  TellRepairedWrites(repaired);

  UpdateCaretStatus();
  SynMemo1->setFocus();

  OpenCommandLineDocuments();
  // The work a crash took away is offered back; from now on this program keeps its own.
  recovery_->Start();

  SelectFontInCombo("Arial");

  // The rest needs the browser engine, which is made once the window has painted (or by the first
  // command that needs it, whichever comes first).
  startUpWaiting_ = true;
  if (engine_) FinishStartUp();
}

void TMainForm::OpenCommandLineDocuments() {
  if (arguments_.isEmpty()) return;
  const QFileInfo first(arguments_.first());
  if (first.isFile())
    files_->PerformFileOpen(first.absoluteFilePath());
  else if (first.isDir())
    messages_.Ui().message(messages_.Say("Das ist ein Ordner, keine Datei: ", "This is a folder, not a file: ") + arguments_.first(),
                 "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
  else
    messages_.Ui().message(messages_.Say("Die Datei gibt es nicht: ", "There is no such file: ") + arguments_.first(), "Tessaro",
                 MsgIcon::Warning, MsgButtons::Ok);
  // One document at a time: the others are named, not dropped in silence.
  if (arguments_.size() > 1)
    messages_.Ui().message(messages_.Say("Es ist immer ein Dokument offen; nur die erste Datei wurde geöffnet. Nicht geöffnet:\n",
                     "One document is open at a time; only the first file was opened. Not opened:\n") +
                     arguments_.mid(1).join(QLatin1Char('\n')),
                 "Tessaro", MsgIcon::Information, MsgButtons::Ok);
}

void TMainForm::FinishStartUp() {
  startUpWaiting_ = false;
  // The engine's own version takes the place of the installed-browser check.
  const QString version = WebBrowser1->EngineVersion().trimmed();
  engineVersion_ = LeadingNumber(version);
  if (engineVersion_ < 5) {
    designCmds_->DesignModeAvailable = false;
    messages_.Ui().message(messages_.Msg(27) + version.left(1), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
  }
  if (QAction* comment = dispatcher_.Action("Kommentar1"); comment && comment->property("built").toBool())
    comment->setEnabled(ActivePage() == kSourcePage);
  recentMenu_->Load();
  startUpFinished_ = true;
  if (settings_.CheckUpdatesAtStart) StartUpdateCheck();
}

void TMainForm::TellRepairedWrites(const QList<RepairedWrite>& repaired) {
  for (const RepairedWrite& r : repaired) {
    QString text = messages_.Say("Das Speichern von ", "Saving ") + r.path +
                   messages_.Say(" wurde unterbrochen (das Programm endete dabei).\n",
                       " was interrupted (the program ended during it).\n");
    switch (r.outcome) {
    case RepairedWrite::Outcome::CompletedNew:
      text += messages_.Say("Es ist jetzt abgeschlossen: Die Datei enthält den Text, der gespeichert werden sollte.",
                  "It has now been completed: the file holds the text that was being saved.");
      break;
    case RepairedWrite::Outcome::RestoredOld:
      text += messages_.Say("Die Datei enthält wieder ihren ganzen Text von vor diesem Speichern.",
                  "The file holds its whole text from before that save again.");
      break;
    case RepairedWrite::Outcome::Failed:
      text += messages_.Say("Die Datei konnte nicht wiederhergestellt werden: ", "The file could not be repaired: ") +
              r.error;
      break;
    }
    messages_.Ui().message(text, "Tessaro",
                 r.outcome == RepairedWrite::Outcome::Failed ? MsgIcon::Error : MsgIcon::Warning,
                 MsgButtons::Ok);
  }
}

void TMainForm::SelectFontInCombo(const QString& name) {
  int chosen = 0;
  for (int i = 0; i < ComboFont1->count(); ++i) {
    const QString entry = ComboFont1->itemText(i);
    if (entry == name) {
      chosen = i;
      break;
    }
    if (entry.contains(name, Qt::CaseInsensitive)) chosen = i;
  }
  if (ComboFont1->count() > 0) ComboFont1->setCurrentIndex(chosen);
}

void TMainForm::StartUpdateCheck() {
  shellCmds_->UpdaterMode = "check";
  shellCmds_->UpdaterArgument = "default";
  shellCmds_->NachUpdatesuchen1Click();
  shellCmds_->UpdaterMode.clear();
  shellCmds_->UpdaterArgument.clear();
}

void TMainForm::FileExit() {
  if (ActivePage() == kBrowserPage && DesignModeOn()) designCmds_->DesignToSource();
  if (files_->AskSaveChanges() == FileCommands::SaveAnswer::Cancelled) return;
  // The question has just been answered; the close that follows must not ask it a second time,
  // nor write what the answer kept from the file.
  exitConfirmed_ = true;
  close();
  exitConfirmed_ = false;
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

bool TMainForm::FormCloseQuery() {
  const bool german = settings_.LanguageFlag == 0;
  const QString warning =
      german ? "Scripte wurden entfernt. Beim Beenden gehen diese verloren. Trotzdem fortfahren?"
             : "Scripts removed. They will be lost if you quit the application. Continue anyway?";
  const QString caption = german ? "Achtung" : "Attention";
  if (ActivePage() == kBrowserPage) {
    if (doc_->ScriptsProtected() &&
        messages_.Ui().message(warning, caption, MsgIcon::Warning, MsgButtons::YesNo) == Answer::No)
      return false;
    if (!WebBrowser1->HasDocument() || !designCmds_->DesignModeUsed) return true;
    // The design edits come into the source; whether they reach the file is the save prompt's
    // answer (asked below, or already by the exit command).
    closing_ = true;
    SwitchToPage(kSourcePage);
    closing_ = false;
  }
  if (SynMemo1->IsBlank()) return true;
  using Answer = FileCommands::SaveAnswer;
  const Answer answer = exitConfirmed_ ? Answer::Proceed : files_->AskSaveChanges();
  WriteSettings();
  return answer == Answer::Proceed;
}

void TMainForm::FormClose() {
  // The user has answered for the changes: kept in the file or dropped, they need no recovery.
  recovery_->DocumentClosed();
  WriteSettings();
  SaveBarLayout();
  recentMenu_->Save();
}

void TMainForm::Timer2Timer() {
  dispatcher_.NoteHandlerStart("Timer2Timer");
  // A local file does not hang on the network; stopping it would only cut its document short.
  if (!watchdogUrl_.isLocalFile()) {
    WebBrowser1->Stop();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  Timer2->stop();
  QApplication::restoreOverrideCursor();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainForm::PopupMenu1Popup() {
  const bool design = DesignModeOn();
  for (const char* name : {"Kopieren1", "Einfuegen1"})
    dispatcher_.Action(name)->setEnabled(design && dispatcher_.Action(name)->property("built").toBool());
}

void TMainForm::UpdateCaretStatus() {
  if (!SynMemo1 || !StatusPanels[0]) return;
  const QByteArray format = messages_.Msg(2).toUtf8();
  StatusPanels[0]->setText(
      QString::asprintf(format.constData(), SynMemo1->CaretLine(), SynMemo1->CaretColumn()));
  const int selStart = SynMemo1->SelStart();
  if (selStart >= 0) StatusPanels[1]->setText(QString::number(selStart));
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  UpdateCaretStatus();
}

void TMainForm::FormResize() {
  // The plain view for very long lines draws no right-margin line.
  if (SynMemo1->PlainForLongLines()) return;
  // The right-margin line stands one column before the last fully visible one.
  const int charWidth =
      int(SynMemo1->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, long(QsciScintilla::STYLE_DEFAULT), "0"));
  const int textWidth =
      SynMemo1->viewport()->width() - int(SynMemo1->SendScintilla(QsciScintilla::SCI_GETMARGINLEFT));
  int margins = 0;
  for (int m = 0; m < 5; ++m)
    margins += SynMemo1->marginWidth(m);
  const int visibleColumns = charWidth > 0 ? (textWidth - margins) / charWidth : 0;
  SynMemo1->setEdgeColumn(qMax(0, visibleColumns - 1));
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  files_->FilesDropped(paths);
}

int TMainForm::PageForKey(const QKeyEvent& key) const {
  // Ctrl+Tab and Ctrl+PgDn go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one before,
  // round the end as the tabs do.
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  int step = 0;
  if (modifiers == Qt::ControlModifier && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_PageDown))
    step = 1;
  else if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_PageUp)
    step = -1;
  else if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) &&
           (key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Tab))
    step = -1;
  if (step == 0) return -1;
  const int count = PageControl1->count();
  return (ActivePage() + step + count) % count;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PageControl1->tabBar() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int page = PageControl1->tabBar()->tabAt(mouse->position().toPoint());
    if (page >= 0 && page != ActivePage()) SwitchToPage(page);
    return true;
  }
  if (watched == PageControl1->tabBar() && event->type() == QEvent::Wheel) return true; // no page by wheel
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    // The keys that change pages, wherever the focus is in this window (the page itself, the
    // editor, a tool bar), change them here, before any widget or shortcut takes them: the
    // engine would hand them back only after the page had seen them.
    auto* key = static_cast<QKeyEvent*>(event);
    QWidget* w = qobject_cast<QWidget*>(watched);
    if (w && w->window() == this && PageForKey(*key) >= 0) {
      if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // the key press follows and comes here
        return true;
      }
      const int page = PageForKey(*key);
      RunCommand("PageControl1", [this, page] { SwitchToPage(page); });
      return true;
    }
  }
  if (SynMemo1 && watched == SynMemo1 && event->type() == QEvent::Resize)
    QTimer::singleShot(0, this, &TMainForm::FormResize); // once the editor has laid out its viewport
  if (SynMemo1 && watched == SynMemo1->viewport()) {
    if (event->type() == QEvent::Paint && !firstPaintSeen_ && shown_) {
      // The document is on screen: now the engine may take its time.
      firstPaintSeen_ = true;
      QTimer::singleShot(0, this, &TMainForm::EngineAfterFirstPaint);
    }
    // Files dropped on the editor open as documents; dragged text is the editor's business.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (drag->mimeData()->hasUrls()) {
        drag->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (drop->mimeData()->hasUrls()) {
        dropEvent(drop);
        return true;
      }
    }
  }
  if (WebBrowser1 && event->type() == QEvent::ContextMenu) {
    QWidget* w = qobject_cast<QWidget*>(watched);
    if (w && (w == WebBrowser1->view() || WebBrowser1->view()->isAncestorOf(w))) {
      // The browser's own context menu never shows; ours does.
      PopupMenu1->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  }
  if (WebBrowser1 && event->type() == QEvent::KeyPress) {
    // Outside design mode Backspace never navigates back.
    auto* key = static_cast<QKeyEvent*>(event);
    QWidget* w = qobject_cast<QWidget*>(watched);
    if (key->key() == Qt::Key_Backspace && w &&
        (w == WebBrowser1->view() || WebBrowser1->view()->isAncestorOf(w)) && !DesignModeOn())
      return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Pages

int TMainForm::ActivePage() const {
  return PageControl1->currentIndex();
}

bool TMainForm::SwitchToPage(int page) {
  if (page == ActivePage()) return true;
  if (!PageControl1Changing(ActivePage())) return false;
  allowPageChange_ = true;
  PageControl1->setCurrentIndex(page);
  allowPageChange_ = false;
  return true;
}

void TMainForm::ScrollSourceToChar(int CharIndex) {
  if (CharIndex <= 0) return;
  const int bytePos = SynMemo1->CharToBytePos(CharIndex);
  const int charLine = int(SynMemo1->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, long(bytePos))) + 1;
  const int line = ScrollTargetLine(charLine, SynMemo1->lines(), scrollExactLine_);
  SynMemo1->setCursorPosition(line - 1, 0);
  // Centre the line, as the editor's go-to-line-and-centre does.
  const int visible = int(SynMemo1->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
  SynMemo1->setFirstVisibleLine(qMax(0, line - 1 - visible / 2));
}

bool TMainForm::PageControl1Changing(int from) {
  if (from == kSourcePage) {
    WebBrowser1->Stop();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    doc_->SetDocTypeLine(ExtractDoctype(SynMemo1->text()));
    if (!doc_->IsUntitled()) {
      // The browser would show a stale file: keep the source page and say why.
      if (doc_->MayBeAutoSaved() && !doc_->Save()) return false;
    } else if (files_->AskSaveChanges() == FileCommands::SaveAnswer::Cancelled) {
      return false;
    }
    return true;
  }
  // Leaving the browser page: design-view edits come back into the source. Those made on another
  // page (one a script went to) cannot: the user says whether they are saved elsewhere or dropped.
  const bool showsDocument = ShowsDocument(*WebBrowser1, *doc_);
  if (DesignModeOn() && WebBrowser1->HasDocument() && !showsDocument && !closing_ &&
      !designCmds_->AskSaveDesignEdits())
    return false;
  const bool handOver =
      WebBrowser1->HasDocument() && !IsRemoteLocation(*WebBrowser1) && HasPageExtension(WebBrowser1->LocationName());
  if (handOver) designCmds_->CaptureDesignSelection();
  if (handOver && DesignModeOn() && WebBrowser1->DesignMode().value_or(QString()) == QLatin1String("On")) {
    // Only the document's own page comes back into the source and its file.
    if (showsDocument) {
      designCmds_->LeaveDesignIntoSource();
      // The file gets what the design view holds, as the browser would have saved it; while the
      // window closes the save prompt decides.
      if (!closing_ && !doc_->IsUntitled() && doc_->MayBeAutoSaved()) doc_->SaveQuietly();
      if (IsFramesetText(SynMemo1->text())) {
        SynMemo1->ReplaceWholeText(BreakAfterTags(SynMemo1->text(), SynMemo1->EolText()));
        designCmds_->ForgetMappedSelection();
      }
    }
  }
  designCmds_->SetDesignModeOn(false);
  return true;
}

void TMainForm::PageControl1Change(int page) {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (page == kBrowserPage) {
    shellCmds_->ClearPendingTextWindow();
    // What the element commands copied belongs to the page as it was shown before.
    records_ = ElementRecords{};
    // The tag glyphs are off whenever the browser page is reached.
    dispatcher_.Action("ToolButtonShowHtml")->setChecked(false);
    dispatcher_.Action("Browser1")->setEnabled(true);
    dispatcher_.Action("Kommentar1")->setEnabled(false);
    dispatcher_.Action("Messages")->setChecked(!WebBrowser1->Silent());
    if (const QString& file = doc_->FileName(); !file.isEmpty() && QFileInfo(file).isFile()) {
      // Design mode will want the source read with positions: that starts now, beside the load.
      if (HasPageExtension(file) && SynMemo1->length() <= 8 * 1024 * 1024)
        designCmds_->PrepareSourceTie(SynMemo1->FullText());
      if (!WebBrowser1->Navigate(file)) {
        WebBrowser1->Stop();
        messages_.Ui().message(files_->NavigationTimeoutText(), "Browser", MsgIcon::Error, MsgButtons::Ok);
      }
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } else {
    for (const char* name : {"Printpreview1", "ToolButtonZoomIn", "ToolButtonZoomOut"})
      dispatcher_.Action(name)->setEnabled(false);
    dispatcher_.Action("Browser1")->setEnabled(false);
    dispatcher_.Action("Kommentar1")->setEnabled(true);
    BrowserFind->hide();
    if (!IsRemoteLocation(*WebBrowser1)) designCmds_->LocateSelectionInSource();
    designCmds_->DesignSel = DesignSelection{};
    if (shellCmds_->PendingTextWindow) {
      shellCmds_->ClearPendingTextWindow();
      shellCmds_->ShowTextWindow();
    }
    WebBrowser1->Stop();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

void TMainForm::WebBrowser1BeforeNavigate2(const QUrl& url) {
  dispatcher_.NoteHandlerStart("WebBrowser1BeforeNavigate2");
  watchdogUrl_ = url;
  Timer2->start();
  // A newly loaded page shows at normal size until the next zoom click.
  WebBrowser1->SetZoomFactor(1.0);
}

void TMainForm::WebBrowser1DocumentComplete(const QUrl&) {
  dispatcher_.NoteHandlerStart("WebBrowser1DocumentComplete");
  Timer2->stop();
  QApplication::restoreOverrideCursor();
  dispatcher_.Action("ToolButtonSource")->setEnabled(true);
  for (const char* name : {"Printpreview1", "ToolButtonZoomIn", "ToolButtonZoomOut"})
    dispatcher_.Action(name)->setEnabled(true);
  // A new page always arrives in browse state; the borders button shows what the page has.
  designCmds_->LeaveDesignStateForNewPage();
  dispatcher_.Action("ToolButtonBorders")->setChecked(!designCmds_->BordersShown);
  // A local page the user went to (a followed link, a typed address) becomes the document; one a
  // script, a redirect, the history or a reload brought does not, nor a file that is no page.
  const BrowserEngine::NavigationKind kind = WebBrowser1->DocumentNavigationKind();
  if (kind != BrowserEngine::NavigationKind::Link && kind != BrowserEngine::NavigationKind::Typed) return;
  files_->OpenReachedPage(LocalPathOfLocation(*WebBrowser1));
}

// ---------------------------------------------------------------------------------------------
// Document lifecycle

void TMainForm::DocumentFileNameChanged(const QString& name) {
  // The page title shown by the page-properties command belongs to the document it came from.
  if (name != shownFileName_) pageCaption_.clear();
  shownFileName_ = name;
  UpdateWindowTitle();
  if (StatusPanels[3]) StatusPanels[3]->setText(name);
  if (name != doc_->UntitledName()) recentMenu_->Add(name);
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Coming back to the window is when the user expects to see what other programs did.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    QTimer::singleShot(0, this, [this] { RunCommand("WindowActivate", [this] { files_->CheckDocumentOnDisk(); }); });
}

QString TMainForm::LongLineNoticeText() const {
  return settings_.LanguageFlag == 0 ? QStringLiteral("Sehr lange Zeilen: Zeilenumbruch und Randlinie sind für diese Datei aus")
                         : QStringLiteral("Very long lines: word wrap and the margin line are off for this file");
}

void TMainForm::UpdateLongLineMode() {
  longLineMode_ = SynMemo1->LongestLine() > SourceEditor::kLongLineBytes;
  SynMemo1->SetPlainForLongLines(longLineMode_);
  // The word-wrap button cannot bring wrap back while the plain view is on, and shows the restored
  // state after it.
  if (QAction* wrap = dispatcher_.Action("ToolButton3")) {
    wrap->setEnabled(!longLineMode_ && wrap->property("built").toBool());
    wrap->setChecked(SynMemo1->wrapMode() != QsciScintilla::WrapNone);
  }
  LongLineNotice->setText(longLineMode_ ? LongLineNoticeText() : QString());
  LongLineNotice->setVisible(longLineMode_);
  if (!longLineMode_) FormResize();
}

} // namespace tessaro

#include "ui/mainwindow/TMainForm.h"

#include "core/document/TextFile.h"
#include "core/document/WriteJournal.h"
#include "core/language/LanguageTable.h"
#include "core/markup/MarkupScan.h"
#include "core/texttools/TextTools.h"
#include "engine/DesignDocument.h"
#include "ui/common/RunCommand.h"
#include "ui/commands/FormattingCommands.h"
#include "ui/commands/InsertionCommands.h"
#include "ui/common/GlyphIcon.h"
#include "ui/commands/PagePropertiesCommands.h"
#include "ui/editor/FindDialogs.h"
#include "ui/editor/SourceEditor.h"
#include "ui/inspector/InspectorCommands.h"
#include "ui/inspector/TableCommands.h"
#include "ui/document/Document.h"
#include "ui/mainwindow/Recovery.h"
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
// A file that can be taken into the source view: no zero bytes in its beginning, unless it is
// UTF-16 with its byte-order mark. (An image reached through a link is no document.)
bool LooksLikeText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(64 * 1024);
  if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) return true;
  return !head.contains('\0');
}

QString FileNamePart(const QString& path) {
  return QFileInfo(path).fileName();
}

QString NewDocumentTemplate(const QString& charset) {
  const QStringList lines = {
      "<!DOCTYPE html>",
      "<html>",
      "<head>",
      "<meta http-equiv=\"content-type\" content=\"text/html; charset=" + charset + "\">",
      "<meta name=\"generator\" content=\"Tessaro\">",
      "<title>Untitled</title>",
      "</head>",
      "<body background=\"background.jpg\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#FF9966\" "
      "vlink=\"#FF9900\" alink=\"#800080\">",
      "",
      "</body>",
      "</html>",
  };
  return lines.join("\r\n");
}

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
  interaction_ = std::make_unique<QtUserInteraction>(this);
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
  interaction_ = std::move(interaction);
}

QString TMainForm::Msg(int row) const {
  return LanguageTable::instance().text(row, settings_.LanguageFlag);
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
  doc_ = new tessaro::Document(*SynMemo1, *this, this);
  connect(doc_, &Document::TouchedOnDisk, this,
          [this] { RunCommand("DocumentWatcher", [this] { CheckDocumentOnDisk(); }); });
  connect(doc_, &Document::FileNameChanged, this, &TMainForm::DocumentFileNameChanged);
  connect(doc_, &Document::ModifiedChanged, this, &QWidget::setWindowModified);
  connect(doc_, &Document::TextLoaded, this, [this] { UpdateLongLineMode(); });
  connect(doc_, &Document::AboutToReload, this, [this] { SetDesignModeOn(false); });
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
  connect(browser, &BrowserEngine::CommandStateChange, BrowseCmds,
          &BrowseCommands::WebBrowser1CommandStateChange);
  browser->SetPageDialogHandler(BrowseCmds);
  // A page that stopped answering was taken away; the next visit of the browser page loads it anew.
  connect(browser, &BrowserEngine::PageUnresponsive, this,
          [this] { DesignCmds->LeaveDesignStateForNewPage(); });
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
  connect(bar, &QStatusBar::messageChanged, this, &TMainForm::ShowHint);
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
  DesignCmds = new DesignCommands(*this, this);
  BrowseCmds = new BrowseCommands(*this, this);
  ShellCmds = new ShellCommands(*this, this);
  EditorCmds = new EditorCommands(*this, this);
  insertion_ = new InsertionCommands(*this, *DesignCmds, this);
  Formatting = new FormattingCommands(*this, *DesignCmds, this, {ComboFont1, ComboBoxSize, ComboColor});
  Inspector = new InspectorCommands(*this, *DesignCmds, *Formatting, *insertion_, this);
  Tables = new TableCommands(*this, *DesignCmds, *Inspector, this);
  pageProperties_ = new PagePropertiesCommands(*this, this);
  AutoRecovery = new Recovery(*this);
  CreateStatusBar();

  // F1 reaches the window whichever control has the focus.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, &TMainForm::FormKeyDown);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(2000);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(2000);
  connect(Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);

  SetDocumentFileName(doc_->UntitledName());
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
  const QString name = FileNamePart(doc_->FileName());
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
  DesignCmds->DesignModeUsed = false;
  BrowseCmds->ZoomFactor = 1;
  TempStyleTitle = QStringLiteral("tmpie8style");
  BrowserEngineVersion = 0;
  DesignModeAvailable = true;
  ClearBookmarks();
  ClearRecentFiles();

  DataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/";
  if (!QDir().mkpath(DataFolder)) {
    // Without a data folder the start-up ends here; the window stays usable.
    qWarning("tessaro: cannot create the data folder %s", qPrintable(DataFolder));
    return;
  }
  // A save cut short by the end of an earlier run is finished (or undone) before anything is read:
  // the settings file may be among its files.
  SetWriteJournalFolder(DataFolder + QStringLiteral("journal"));
  const QList<RepairedWrite> repaired = RepairInterruptedWrites(WriteJournalFolder());
  RemoveLeftoverTemporaryFiles(DataFolder);
  SetHighlighter(SynHTMLSyn1);
  ReadSettings();
  ApplyLanguage();
  if (!RestoreBarLayout()) ArrangeToolBars();
  TellRepairedWrites(repaired);

  UpdateCaretStatus();
  SynMemo1->setFocus();

  OpenCommandLineDocuments();
  // The work a crash took away is offered back; from now on this program keeps its own.
  AutoRecovery->Start();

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
    PerformFileOpen(first.absoluteFilePath());
  else if (first.isDir())
    Ui().message(Say("Das ist ein Ordner, keine Datei: ", "This is a folder, not a file: ") + arguments_.first(),
                 "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
  else
    Ui().message(Say("Die Datei gibt es nicht: ", "There is no such file: ") + arguments_.first(), "Tessaro",
                 MsgIcon::Warning, MsgButtons::Ok);
  // One document at a time: the others are named, not dropped in silence.
  if (arguments_.size() > 1)
    Ui().message(Say("Es ist immer ein Dokument offen; nur die erste Datei wurde geöffnet. Nicht geöffnet:\n",
                     "One document is open at a time; only the first file was opened. Not opened:\n") +
                     arguments_.mid(1).join(QLatin1Char('\n')),
                 "Tessaro", MsgIcon::Information, MsgButtons::Ok);
}

void TMainForm::FinishStartUp() {
  startUpWaiting_ = false;
  // The engine's own version takes the place of the installed-browser check.
  const QString version = WebBrowser1->EngineVersion().trimmed();
  BrowserEngineVersion = LeadingNumber(version);
  if (BrowserEngineVersion < 5) {
    DesignModeAvailable = false;
    Ui().message(Msg(27) + version.left(1), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
  }
  if (QAction* comment = Action("Kommentar1"); comment && comment->property("built").toBool())
    comment->setEnabled(ActivePage() == kSourcePage);
  LoadRecentFiles();
  startUpFinished_ = true;
  if (settings_.CheckUpdatesAtStart) StartUpdateCheck();
}

void TMainForm::TellRepairedWrites(const QList<RepairedWrite>& repaired) {
  for (const RepairedWrite& r : repaired) {
    QString text = Say("Das Speichern von ", "Saving ") + r.path +
                   Say(" wurde unterbrochen (das Programm endete dabei).\n",
                       " was interrupted (the program ended during it).\n");
    switch (r.outcome) {
    case RepairedWrite::Outcome::CompletedNew:
      text += Say("Es ist jetzt abgeschlossen: Die Datei enthält den Text, der gespeichert werden sollte.",
                  "It has now been completed: the file holds the text that was being saved.");
      break;
    case RepairedWrite::Outcome::RestoredOld:
      text += Say("Die Datei enthält wieder ihren ganzen Text von vor diesem Speichern.",
                  "The file holds its whole text from before that save again.");
      break;
    case RepairedWrite::Outcome::Failed:
      text += Say("Die Datei konnte nicht wiederhergestellt werden: ", "The file could not be repaired: ") +
              r.error;
      break;
    }
    Ui().message(text, "Tessaro",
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
  ShellCmds->UpdaterMode = "check";
  ShellCmds->UpdaterArgument = "default";
  ShellCmds->NachUpdatesuchen1Click();
  ShellCmds->UpdaterMode.clear();
  ShellCmds->UpdaterArgument.clear();
}

void TMainForm::FileExit() {
  if (ActivePage() == kBrowserPage && DesignModeOn()) DesignCmds->DesignToSource();
  if (AskSaveChanges() == SaveAnswer::Cancelled) return;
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
        Ui().message(warning, caption, MsgIcon::Warning, MsgButtons::YesNo) == Answer::No)
      return false;
    if (!WebBrowser1->HasDocument() || !DesignCmds->DesignModeUsed) return true;
    // The design edits come into the source; whether they reach the file is the save prompt's
    // answer (asked below, or already by the exit command).
    closing_ = true;
    SwitchToPage(kSourcePage);
    closing_ = false;
  }
  if (SynMemo1->IsBlank()) return true;
  const SaveAnswer answer = exitConfirmed_ ? SaveAnswer::Proceed : AskSaveChanges();
  WriteSettings();
  return answer == SaveAnswer::Proceed;
}

void TMainForm::FormClose() {
  // The user has answered for the changes: kept in the file or dropped, they need no recovery.
  AutoRecovery->DocumentClosed();
  WriteSettings();
  SaveBarLayout();
  SaveRecentFiles();
}

void TMainForm::Timer1Timer() {
  NoteHandlerStart("Timer1Timer");
  Timer1->stop();
  if (!PendingTextWindow) return;
  PendingTextWindow = false;
  ShowTextWindow();
}

void TMainForm::Timer2Timer() {
  NoteHandlerStart("Timer2Timer");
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
    Action(name)->setEnabled(design && Action(name)->property("built").toBool());
}

void TMainForm::ShowHint(const QString& hint) {
  // QStatusBar hides the four panels itself while a message is shown.
  Q_UNUSED(hint);
}

void TMainForm::UpdateCaretStatus() {
  if (!SynMemo1 || !StatusPanels[0]) return;
  const QByteArray format = Msg(2).toUtf8();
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

void TMainForm::FormKeyDown() {
  ShowHelp(ActivePage() == kSourcePage ? 60 : 70);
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
  FilesDropped(paths);
}

void TMainForm::FilesDropped(const QStringList& paths) {
  if (paths.isEmpty() || paths.first().isEmpty()) return;
  const QString path = paths.first(); // only the first file
  if (MayReplaceDocument()) PerformFileOpen(path);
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

bool TMainForm::IsRemoteLocation() const {
  return IsRemoteUrl(WebBrowser1->LocationURL());
}

bool TMainForm::IsFramesetSource() const {
  return IsFramesetText(SynMemo1->text());
}

void TMainForm::ScrollSourceToChar(int CharIndex) {
  if (CharIndex <= 0) return;
  const int bytePos = SynMemo1->CharToBytePos(CharIndex);
  const int charLine = int(SynMemo1->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, long(bytePos))) + 1;
  const int line = ScrollTargetLine(charLine, SynMemo1->lines(), ScrollExactLine);
  SynMemo1->setCursorPosition(line - 1, 0);
  // Centre the line, as the editor's go-to-line-and-centre does.
  const int visible = int(SynMemo1->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
  SynMemo1->setFirstVisibleLine(qMax(0, line - 1 - visible / 2));
}

bool TMainForm::RewriteSourceOnSwitch() const {
  return tessaro::RewriteSourceOnSwitch(settings_);
}

void TMainForm::ShowStatus(const QString& text) {
  statusBar()->showMessage(text, 15000);
}

bool TMainForm::PageControl1Changing(int from) {
  if (from == kSourcePage) {
    WebBrowser1->Stop();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    doc_->SetDocTypeLine(ExtractDoctype(SynMemo1->text()));
    if (!doc_->IsUntitled()) {
      // The browser would show a stale file: keep the source page and say why.
      if (doc_->MayBeAutoSaved() && !doc_->Save()) return false;
    } else if (AskSaveChanges() == SaveAnswer::Cancelled) {
      return false;
    }
    return true;
  }
  // Leaving the browser page: design-view edits come back into the source. Those made on another
  // page (one a script went to) cannot: the user says whether they are saved elsewhere or dropped.
  if (DesignModeOn() && WebBrowser1->HasDocument() && !ShowsDocument() && !closing_ &&
      !DesignCmds->AskSaveDesignEdits())
    return false;
  const bool handOver =
      WebBrowser1->HasDocument() && !IsRemoteLocation() && HasPageExtension(WebBrowser1->LocationName());
  if (handOver) DesignCmds->CaptureDesignSelection();
  if (handOver && DesignModeOn() && WebBrowser1->DesignMode().value_or(QString()) == QLatin1String("On")) {
    // Only the document's own page comes back into the source and its file.
    if (ShowsDocument()) {
      DesignCmds->LeaveDesignIntoSource();
      // The file gets what the design view holds, as the browser would have saved it; while the
      // window closes the save prompt decides.
      if (!closing_ && !IsUntitled() && doc_->MayBeAutoSaved()) doc_->SaveQuietly();
      if (IsFramesetSource()) {
        ReplaceWholeText(BreakAfterTags(SynMemo1->text(), EditorEol()));
        DesignCmds->ForgetMappedSelection();
      }
    }
  }
  SetDesignModeOn(false);
  return true;
}

void TMainForm::PageControl1Change(int page) {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (page == kBrowserPage) {
    PendingTextWindow = false;
    // What the element commands copied belongs to the page as it was shown before.
    records_ = ElementRecords{};
    // The tag glyphs are off whenever the browser page is reached.
    Action("ToolButtonShowHtml")->setChecked(false);
    Action("Browser1")->setEnabled(true);
    Action("Kommentar1")->setEnabled(false);
    Action("Messages")->setChecked(!WebBrowser1->Silent());
    if (const QString& file = doc_->FileName(); !file.isEmpty() && QFileInfo(file).isFile()) {
      // Design mode will want the source read with positions: that starts now, beside the load.
      if (HasPageExtension(file) && SynMemo1->length() <= 8 * 1024 * 1024)
        DesignCmds->PrepareSourceTie(SynMemo1->FullText());
      if (!WebBrowser1->Navigate(file)) {
        WebBrowser1->Stop();
        Ui().message(NavigationTimeoutText(), "Browser", MsgIcon::Error, MsgButtons::Ok);
      }
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } else {
    for (const char* name : {"Printpreview1", "ToolButtonZoomIn", "ToolButtonZoomOut"})
      Action(name)->setEnabled(false);
    Action("Browser1")->setEnabled(false);
    Action("Kommentar1")->setEnabled(true);
    BrowserFind->hide();
    if (!IsRemoteLocation()) DesignCmds->LocateSelectionInSource();
    DesignCmds->DesignSel = DesignSelection{};
    if (PendingTextWindow) {
      PendingTextWindow = false;
      ShowTextWindow();
    }
    WebBrowser1->Stop();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

void TMainForm::WebBrowser1BeforeNavigate2(const QUrl& url) {
  NoteHandlerStart("WebBrowser1BeforeNavigate2");
  watchdogUrl_ = url;
  Timer2->start();
  // A newly loaded page shows at normal size until the next zoom click.
  WebBrowser1->SetZoomFactor(1.0);
}

void TMainForm::WebBrowser1DocumentComplete(const QUrl&) {
  NoteHandlerStart("WebBrowser1DocumentComplete");
  Timer2->stop();
  QApplication::restoreOverrideCursor();
  Action("ToolButtonSource")->setEnabled(true);
  for (const char* name : {"Printpreview1", "ToolButtonZoomIn", "ToolButtonZoomOut"})
    Action(name)->setEnabled(true);
  // A new page always arrives in browse state; the borders button shows what the page has.
  DesignCmds->LeaveDesignStateForNewPage();
  Action("ToolButtonBorders")->setChecked(!DesignCmds->BordersShown);
  // A local page the user went to (a followed link, a typed address) becomes the document; one a
  // script, a redirect, the history or a reload brought does not, nor a file that is no page.
  const BrowserEngine::NavigationKind kind = WebBrowser1->DocumentNavigationKind();
  if (kind != BrowserEngine::NavigationKind::Link && kind != BrowserEngine::NavigationKind::Typed) return;
  const QString path = LocalPathOfLocation();
  if (path.isEmpty() || !QFileInfo(path).isFile() || QFileInfo(path) == QFileInfo(doc_->FileName())) return;
  if (!HasPageExtension(path) || !LooksLikeText(path)) return;
  // The page is shown either way; the document changes only once its own edits are dealt with.
  if (!MayReplaceDocument()) return;
  PerformFileOpen(path);
}

QString TMainForm::NavigationTimeoutText() const {
  return settings_.LanguageFlag == 0 ? "Zeitüberschreitung beim Laden der HTML-Datei. Navigation abgebrochen."
                           : "Timeout error loading html file! Navigation cancelled.";
}

// ---------------------------------------------------------------------------------------------
// Document lifecycle

bool TMainForm::IsUntitled() const {
  return doc_->IsUntitled();
}

void TMainForm::SetDocumentFileName(const QString& name) {
  doc_->SetFileName(name);
}

void TMainForm::DocumentFileNameChanged(const QString& name) {
  // The page title shown by the page-properties command belongs to the document it came from.
  if (name != shownFileName_) pageCaption_.clear();
  shownFileName_ = name;
  UpdateWindowTitle();
  if (StatusPanels[3]) StatusPanels[3]->setText(name);
  if (name != doc_->UntitledName()) AddRecentFile(name);
}

bool TMainForm::DocumentMayBeAutoSaved() const {
  return doc_->MayBeAutoSaved();
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Coming back to the window is when the user expects to see what other programs did.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    QTimer::singleShot(0, this, [this] { RunCommand("WindowActivate", [this] { CheckDocumentOnDisk(); }); });
}

void TMainForm::CheckDocumentOnDisk() {
  NoteHandlerStart("CheckDocumentOnDisk");
  doc_->CheckOnDisk(SynMemo1->isModified() || DesignModeOn());
}

void TMainForm::SetHighlighter(QsciLexer* lexer) {
  SynMemo1->SetHighlighting(lexer);
}

void TMainForm::UpdateLongLineMode() {
  longLineMode_ = SynMemo1->LongestLine() > SourceEditor::kLongLineBytes;
  SynMemo1->SetPlainForLongLines(longLineMode_);
  // The word-wrap button cannot bring wrap back while the plain view is on, and shows the restored
  // state after it.
  if (QAction* wrap = Action("ToolButton3")) {
    wrap->setEnabled(!longLineMode_ && wrap->property("built").toBool());
    wrap->setChecked(SynMemo1->wrapMode() != QsciScintilla::WrapNone);
  }
  LongLineNotice->setText(longLineMode_ ? LongLineNoticeText() : QString());
  LongLineNotice->setVisible(longLineMode_);
  if (!longLineMode_) FormResize();
}

QString TMainForm::LongLineNoticeText() const {
  return Say("Sehr lange Zeilen: Zeilenumbruch und Randlinie sind für diese Datei aus",
             "Very long lines: word wrap and the margin line are off for this file");
}

void TMainForm::SetHighlighterFor(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == "css")
    SetHighlighter(SynCssSyn1);
  else if (ext == "js")
    SetHighlighter(SynJScriptSyn1);
  else if (ext == "xml" || ext == "xsl" || ext == "xsd")
    SetHighlighter(SynXMLSyn1);
  else
    SetHighlighter(SynHTMLSyn1);
}

TMainForm::SaveAnswer TMainForm::AskSaveChanges() {
  const SaveAnswer answer = AskSaveChangesAnswer();
  TabChangeRefused = answer == SaveAnswer::Cancelled; // kept in step for those who read the field
  return answer;
}

TMainForm::SaveAnswer TMainForm::AskSaveChangesAnswer() {
  if (ActivePage() == kSourcePage && (!SynMemo1->isModified() || SynMemo1->IsBlank()))
    return SaveAnswer::Proceed;
  if (doc_->ScriptsProtected()) RestoreScripts();
  QString name = FileNamePart(doc_->FileName());
  if (name.trimmed().isEmpty()) name = "untitled.html";
  switch (Ui().message(Msg(21) + name, "Tessaro", MsgIcon::Question, MsgButtons::YesNoCancel)) {
  case Answer::Yes:
    FileSave();
    // A save that failed or was cancelled must not let the caller discard the changes.
    return doc_->IsModified() && !doc_->ScriptsProtected() ? SaveAnswer::Cancelled : SaveAnswer::Proceed;
  case Answer::No:
    return SaveAnswer::Proceed;
  default:
    return SaveAnswer::Cancelled;
  }
}

bool TMainForm::MayReplaceDocument() {
  TabChangeRefused = false;
  if (ActivePage() == kBrowserPage && DesignModeOn()) {
    // The design view knows whether its page holds edits; it asks about them and leaves design
    // mode, so the source is not asked about a second time.
    TabChangeRefused = !DesignCmds->SwitchDesignModeOffForNavigation();
    return !TabChangeRefused;
  }
  if (!SynMemo1->isModified() || SynMemo1->IsBlank()) return true;
  return AskSaveChanges() == SaveAnswer::Proceed;
}

void TMainForm::PerformFileOpen(const QString& AFileName) {
  ClearBookmarks();
  // Scripts still protected in the old text are dropped with it.
  EditorCmds->ForgetProtectedScripts();
  SetHighlighterFor(AFileName);
  doc_->Open(AFileName);
}

void TMainForm::OpenRecoveredDocument(const QString& path, const EditorBytes& text) {
  if (ActivePage() != kSourcePage) SwitchToPage(kSourcePage);
  ClearBookmarks();
  EditorCmds->ForgetProtectedScripts();
  SetHighlighterFor(path);
  doc_->OpenRecovered(path, text);
  SynMemo1->setCursorPosition(0, 0);
  UpdateCaretStatus();
}

void TMainForm::FileNew() {
  NewDocument(std::nullopt);
}

void TMainForm::NewDocument(const std::optional<QString>& framesetText) {
  if (!MayReplaceDocument()) return;
  PendingTextWindow = false;
  ClearBookmarks();
  if (ActivePage() == kBrowserPage) {
    EditUrl->setText("about:blank");
    WebBrowser1->Navigate("about:blank");
    SwitchToPage(kSourcePage);
  }
  if (doc_->ScriptsProtected()) RestoreScripts();
  SetHighlighter(SynHTMLSyn1);
  doc_->New(framesetText.value_or(QString()), framesetText.has_value());
  if (!framesetText && Ui().message(Msg(198), "Tessaro", MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes)
    doc_->New(NewDocumentTemplate(settings_.DefaultCharset), true);
  UpdateCaretStatus();
}

void TMainForm::FileOpen() {
  PendingTextWindow = false;
  TabChangeRefused = false;
  FileRequest request;
  // "*" and not "*.*": on this system a name need not have a dot.
  request.filter = Say("Alle Dateien", "All files") + "|*|HTML|*.HTML;*.HTM;*.html;*.htm|TXT|*.TXT;*.txt|RTF|*.RTF;*.rtf";
  if (!MayReplaceDocument()) return;
  if (ActivePage() == kBrowserPage) {
    SetDesignModeOn(false);
    request.folder = doc_->Folder();
    request.fileName = FileNamePart(doc_->FileName());
    const QString chosen = Ui().openFileName(request);
    if (!chosen.isEmpty()) {
      if (!WebBrowser1->Navigate(chosen)) {
        WebBrowser1->Stop();
        Ui().message(NavigationTimeoutText(), "Browser", MsgIcon::Error, MsgButtons::Ok);
      }
      PerformFileOpen(chosen);
    }
  } else {
    request.folder = !SynMemo1->IsBlank() && !IsUntitled() ? doc_->Folder() : QDir::homePath();
    const QString chosen = Ui().openFileName(request);
    if (!chosen.isEmpty()) PerformFileOpen(chosen);
  }
  TabChangeRefused = false;
}

void TMainForm::FileSave() {
  TabChangeRefused = false;
  if (ActivePage() == kBrowserPage && !ShowsDocument()) {
    SaveShownPageAs();
    return;
  }
  if (SynMemo1->IsBlank()) return;
  if (doc_->IsUntitled()) {
    FileSaveAs();
    return;
  }
  if (ActivePage() == kBrowserPage && DesignModeOn()) {
    // The same hand-over as the switch to the source page, then the file.
    if (!DesignCmds->DesignIntoSourceForSave()) {
      Ui().message(Msg(35), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
      return;
    }
    if (doc_->Save()) DesignCmds->NoteSaved();
  } else {
    // Outside design mode the page holds no edits, only what its scripts made: the source is the
    // document.
    doc_->Save();
  }
  if (QAction* a = Action("ToolButtonShowHtml")) a->setChecked(false);
  // The file lacks the protected scripts: the text still differs from it.
  if (doc_->ScriptsProtected()) doc_->SetModified(true);
}

void TMainForm::SaveShownPageAs() {
  // The page shown is not the document (another file, a web page, a page a script went to): it
  // goes into a file the user names, never into the document's file.
  if (!WebBrowser1->HasDocument()) {
    Ui().message(DesignCmds->StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  const std::optional<QString> html = WebBrowser1->OuterHtml();
  if (!html) {
    Ui().message(Msg(35), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  FileRequest request;
  request.filter = "All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT";
  request.folder = IsUntitled() ? QString() : doc_->Folder();
  request.mustExist = false;
  const QString chosen = Ui().saveFileName(request);
  if (chosen.isEmpty()) return;
  if (QFileInfo::exists(chosen) && Ui().message(Msg(25) + QFileInfo(chosen).fileName(), "Tessaro",
                                                MsgIcon::Question, MsgButtons::OkCancel) != Answer::Ok)
    return;
  if (doc_->WriteOtherFile(chosen, EncodeText(*html, TextEncoding::Utf8NoBom)) && DesignModeOn())
    DesignCmds->MarkSaved(*html);
}

void TMainForm::FileSaveAs() {
  TabChangeRefused = false;
  if (ActivePage() == kBrowserPage) {
    if (WebBrowser1->HasDocument() && IsRemoteLocation()) {
      if (const std::optional<QString> html = WebBrowser1->OuterHtml()) SynMemo1->SetSourceText(*html);
    }
    SwitchToPage(kSourcePage);
  }
  Action("Browser1")->setEnabled(false);
  doc_->SaveAs();
}

void TMainForm::ASCIITextspeichern1Click() {
  doc_->Export(TextEncoding::Ansi);
}

void TMainForm::Utf8speichern1Click() {
  doc_->Export(TextEncoding::Utf8);
}

void TMainForm::Deletebackupfiles1Click() {
  doc_->DeleteBackupFiles();
}

} // namespace tessaro

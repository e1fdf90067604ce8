#include "ui/mainwindow/TMainForm.h"

#include "core/document/TextFile.h"
#include "core/language/LanguageTable.h"
#include "core/markup/MarkupScan.h"
#include "core/texttools/TextTools.h"
#include "engine/DesignDocument.h"
#include "ui/app/TessaroApplication.h"
#include "ui/commands/FormattingCommands.h"
#include "ui/commands/InsertionCommands.h"
#include "ui/common/GlyphIcon.h"
#include "ui/dialogs/pageprops/PagePropertiesCommands.h"
#include "ui/editor/FindDialogs.h"
#include "ui/editor/SourceEditor.h"
#include "ui/inspector/InspectorCommands.h"
#include "ui/inspector/TableCommands.h"
#include "ui/mainwindow/DocumentWatcher.h"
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
  watcher_ = new DocumentWatcher(this);
  connect(watcher_, &DocumentWatcher::Touched, this,
          [this] { RunCommand("DocumentWatcher", [this] { CheckDocumentOnDisk(); }); });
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
  return LanguageTable::instance().text(row, LanguageFlag);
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
  SynMemo1->ShareDocumentState(document_);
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
    if (!allowPageChange_ && !PageControl1Changing(currentPage_)) {
      // A change that did not come through SwitchToPage (keyboard) was refused: go back quietly.
      QSignalBlocker block(PageControl1);
      PageControl1->setCurrentIndex(currentPage_);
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
  // Keys and clicks inside the page go to the engine's own child widgets: watch them all.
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
  lastSaveFolder_ = programFolder_;

  CreateActions();
  CreatePages();
  BindOwnCommands();
  DesignCmds = new DesignCommands(*this, this);
  BrowseCmds = new BrowseCommands(*this, this);
  ShellCmds = new ShellCommands(*this, this);
  EditorCmds = new EditorCommands(*this, this);
  insertion_ = new InsertionCommands(*this, this);
  Formatting = new FormattingCommands(*this, this);
  if (SynMemo1->IsBlank()) return;
  if (document_.fileName == UntitledName || document_.fileName.trimmed().isEmpty()) {
    FileSaveAs();
    return;
  }
  QString error;
  if (ActivePage() == kBrowserPage && DesignModeOn()) {
    const std::optional<QString> html = WebBrowser1->OuterHtml();
    if (!html) {
      Ui().message(Msg(35), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
      return;
    }
    const QString text = DesignSourceText(document_.docTypeLine, *html);
    if (!text.trimmed().isEmpty()) {
      SynMemo1->SetTextKeepingLineBreak(text);
      if (WriteSourceTo(document_.fileName, false, &error)) {
        SynMemo1->setModified(false);
        DesignCmds->MarkSaved(*html);
      } else {
        ShowSaveError(document_.fileName);
      }
    }
  } else {
    // Outside design mode the page holds no edits, only what its scripts made: the source is the
    // document.
    if (WriteSourceTo(document_.fileName, false, &error))
      SynMemo1->setModified(false);
    else
      ShowSaveError(document_.fileName);
  }
  if (QAction* a = Action("ToolButtonShowHtml")) a->setChecked(false);
  if (document_.scriptsProtected) SynMemo1->setModified(true);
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
  request.folder = IsUntitled() ? QString() : QFileInfo(document_.fileName).absolutePath();
  request.mustExist = false;
  const QString chosen = Ui().saveFileName(request);
  if (chosen.isEmpty()) return;
  if (QFileInfo::exists(chosen) && Ui().message(Msg(25) + QFileInfo(chosen).fileName(), "Tessaro",
                                                MsgIcon::Question, MsgButtons::OkCancel) != Answer::Ok)
    return;
  // The failure is told with the system's reason, whatever an earlier save left behind.
  saveDeclined_ = false;
  if (!WriteFileAtomic(chosen, EncodeText(*html, TextEncoding::Utf8NoBom), &lastSaveError_))
    ShowSaveError(chosen);
}

void TMainForm::FileSaveAs() {
  TabChangeRefused = false;
  if (ActivePage() == kBrowserPage) {
    if (WebBrowser1->HasDocument() && IsRemoteLocation()) {
      if (const std::optional<QString> html = WebBrowser1->OuterHtml()) SynMemo1->SetSourceText(*html);
    }
    SwitchToPage(kSourcePage);
  }
  FileRequest request;
  request.filter = "All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT";
  request.folder = IsUntitled() ? lastSaveFolder_ : DocumentFolder();
  request.fileName = IsUntitled() ? QString() : FileNamePart(document_.fileName);
  request.mustExist = false;
  Action("Browser1")->setEnabled(false);
  const QString chosen = Ui().saveFileName(request);
  if (chosen.isEmpty()) return;
  lastSaveFolder_ = QFileInfo(chosen).absolutePath();
  if (QFileInfo::exists(chosen) && Ui().message(Msg(25) + FileNamePart(chosen), "Tessaro", MsgIcon::Question,
                                                MsgButtons::OkCancel) != Answer::Ok)
    return;
  const bool asText = FileNamePart(chosen).right(3).compare("txt", Qt::CaseInsensitive) == 0;
  QString error;
  if (!WriteSourceTo(chosen, asText, &error)) {
    if (asText && !saveDeclined_)
      Ui().message(Msg(24) + " " + chosen + "\n" + lastSaveError_, "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    else
      ShowSaveError(chosen);
    return;
  }
  SetDocumentFileName(chosen);
  const std::optional<EditorBytes> file = ReadFileForEditor(chosen, &error);
  if (!file) {
    lastSaveError_ = error;
    ShowSaveError(chosen);
    return;
  }
  SynMemo1->LoadFile(*file);
  UpdateLongLineMode();
  SynMemo1->setModified(false);
}

void TMainForm::ExportSource(TextEncoding encoding) {
  if (SynMemo1->IsBlank()) return;
  FileRequest request;
  request.filter = "All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT";
  request.mustExist = false;
  if (!IsUntitled() && !document_.fileName.trimmed().isEmpty()) {
    request.folder = DocumentFolder();
    request.fileName = FileNamePart(document_.fileName);
  } else {
    request.folder = lastSaveFolder_;
  }
  const QString chosen = Ui().saveFileName(request);
  if (chosen.isEmpty()) return;
  lastSaveFolder_ = QFileInfo(chosen).absolutePath();
  QString error;
  const std::optional<QByteArray> bytes = EncodeForSaving(chosen, encoding, {}, false);
  if (!bytes) return;
  if (!WriteFileAtomic(chosen, *bytes, &error))
    Ui().message("Error saving file: " + chosen + "\n" + error, "Tessaro", MsgIcon::Error, MsgButtons::Ok);
}

void TMainForm::ASCIITextspeichern1Click() {
  ExportSource(TextEncoding::Ansi);
}

void TMainForm::Utf8speichern1Click() {
  ExportSource(TextEncoding::Utf8);
}

void TMainForm::Deletebackupfiles1Click() {
  FileRequest request;
  request.filter = "Backup files (*.bak)|*.bak";
  if (document_.fileName.compare("untitled", Qt::CaseInsensitive) != 0 && !document_.fileName.isEmpty())
    request.folder = DocumentFolder();
  const QStringList chosen = Ui().openFileNames(request);
  if (chosen.isEmpty()) return;
  QStringList names;
  for (const QString& path : chosen)
    names << FileNamePart(path);
  if (Ui().message(names.join('\n'), Msg(53), MsgIcon::Question, MsgButtons::YesNo) == Answer::No) return;
  // Every file that stays is named with the system's reason.
  QStringList failed;
  for (const QString& path : chosen) {
    QFile file(path);
    if (!file.remove()) failed << FileNamePart(path) + ": " + file.errorString();
  }
  if (!failed.isEmpty())
    Tell((LanguageFlag == 0 ? "Nicht gelöscht:\n" : "Not deleted:\n") + failed.join('\n'), MsgIcon::Error);
}

} // namespace tessaro

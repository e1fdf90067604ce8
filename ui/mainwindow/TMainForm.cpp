#include "ui/mainwindow/TMainForm.h"

#include "core/document/TextFile.h"
#include "core/language/LanguageTable.h"
#include "core/markup/MarkupScan.h"
#include "core/texttools/TextTools.h"
#include "ui/app/TessaroApplication.h"
#include "ui/editor/FindDialogs.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/DocumentWatcher.h"
#include "ui/mainwindow/GlyphIcon.h"
#include "ui/settings/SecretStore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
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
// Bound of the wait for the browser before the design view is saved: the navigation watchdog stops
// loads after two seconds, this only guards against a page that never reports completion.
constexpr int kSaveWaitMs = 10000;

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
  qApp->removeEventFilter(this);
  // The view belongs to the page widget; the engine must go before the widgets it refers to.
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

QAction* TMainForm::AddItem(QMenu* menu, const char* name, const QString& caption, Handler handler,
                            const QKeySequence& shortcut) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  if (handler)
    connect(action, &QAction::triggered, this, [this, handler, id = QByteArray(name)] {
      RunCommand(id.constData(), [this, handler] { (this->*handler)(); });
    });
  else
    action->setEnabled(false); // the command is not available in this version
  action->setProperty("built", handler != nullptr);
  if (menu) menu->addAction(action);
  actions_.insert(action->objectName(), action);
  return action;
}

QAction* TMainForm::AddButton(QToolBar* bar, const char* name, const QString& hint, const QString& glyph,
                              const char* themeIcon, Handler handler, bool checkable) {
  auto* action = AddItem(nullptr, name, hint.isEmpty() ? QString::fromLatin1(name) : hint, handler);
  action->setToolTip(hint);
  action->setStatusTip(hint);
  action->setCheckable(checkable);
  action->setIcon(ThemeOrGlyphIcon(themeIcon, glyph));
  bar->addAction(action);
  return action;
}

void TMainForm::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu");
  auto menu = [&](const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    actions_.insert(m->objectName(), m->menuAction());
    return m;
  };
  auto sub = [&](QMenu* parentMenu, const char* name, const QString& caption) {
    QMenu* m = parentMenu->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
  };
  using T = TMainForm;

  QMenu* file = menu("FileMenu", "Datei");
  AddItem(file, "FileNewItem", "Neu", &T::FileNew, QKeySequence("Ctrl+N"));
  AddItem(file, "FileOpenItem", "Öffnen...", &T::FileOpen, QKeySequence("Ctrl+O"));
  AddItem(file, "FileSaveItem", "Speichern", &T::FileSave, QKeySequence("Ctrl+S"));
  AddItem(file, "FileSaveAsItem", "Speichern unter...", &T::FileSaveAs);
  file->addSeparator();
  AddItem(file, "ASCIITextspeichern1", "ASCII Text speichern", &T::ASCIITextspeichern1Click);
  AddItem(file, "Utf8speichern1", "Utf-8 speichern", &T::Utf8speichern1Click);
  file->addSeparator();
  AddItem(file, "Deletebackupfiles1", "Bak Dateien löschen", &T::Deletebackupfiles1Click);
  file->addSeparator();
  AddItem(file, "Printpreview1", "Druckvorschau...", &T::Printpreview1Click)->setEnabled(false);
  AddItem(file, "FilePrintItem", "Drucken", &T::FilePrint, QKeySequence("Ctrl+P"));
  file->addSeparator();
  AddItem(file, "FileExitItem", "Exit", &T::FileExit, QKeySequence("Alt+X"));
  file->addSeparator();
  AddItem(file, "DelLast", "Delete last file", &T::DelLastClick)->setVisible(false);
  AddItem(file, "file11", "file11", &T::file11Click)->setVisible(false);
  AddItem(file, "file21", "file21", &T::file21Click)->setVisible(false);
  AddItem(file, "file31", "file31", &T::file31Click)->setVisible(false);
  AddItem(file, "file41", "file41", &T::file41Click)->setVisible(false);

  QMenu* edit = menu("EditMenu", "Bearbeiten");
  AddItem(edit, "EditUndoItem", "Rückgängig           STRG+Z", &T::EditUndo);
  AddItem(edit, "Selectall1", "Alles auswählen    STRG+A", &T::Selectall1Click);
  AddItem(edit, "EditCutItem", "Ausschneiden       STRG+X", &T::EditCut);
  AddItem(edit, "EditCopyItem", "Kopieren              STRG+C", &T::EditCopy);
  AddItem(edit, "EditPasteItem", "Einfügen              STRG+V", &T::EditPaste);
  edit->addSeparator();
  AddItem(edit, "Find1", "Suchen...", &T::Find1Click, QKeySequence("Ctrl+F"));
  AddItem(edit, "Findnext1", "Weitersuchen", &T::Findnext1Click, QKeySequence("F3"));
  AddItem(edit, "Replace1", "Ersetzen...", &T::Replace1Click, QKeySequence("Ctrl+R"));
  AddItem(edit, "MultiReplace1", "Multi Suchen/Ersetzen...", &T::MultiReplace1Click, QKeySequence("Ctrl+M"));
  AddItem(edit, "GoToLine1", "Gehe zu Zeile...", &T::GoToLine1Click, QKeySequence("Ctrl+G"));
  edit->addSeparator();
  AddItem(edit, "NoLineFeed1", "Zeilenumbrüche entfernen", &T::NoLineFeed1Click);
  AddItem(edit, "InsertLineFeeds1", "Zeilenumbrüche einfügen", &T::InsertLineFeeds1Click);
  AddItem(edit, "RemoveHyphenation1", "Silbentrennung entfernen", &T::RemoveHyphenation1Click);
  AddItem(edit, "UppertoLower1", "Groß- zu Kleinschreibung", &T::UppertoLower1Click);
  AddItem(edit, "LowertoUpper1", "Klein- zu Großschreibung", &T::LowertoUpper1Click);

  QMenu* html = menu("AG1", "HTML");
  AddItem(html, "Div1", "Div", nullptr, QKeySequence("Ctrl+Alt+V"));
  AddItem(html, "Span1", "Span", nullptr, QKeySequence("Ctrl+Alt+A"));
  AddItem(html, "Script1", "Script", &T::Script1Click, QKeySequence("Ctrl+Alt+C"));
  AddItem(html, "Link1", "Link...", nullptr, QKeySequence("Ctrl+Alt+L"));
  AddItem(html, "Image1", "Image...", nullptr, QKeySequence("Ctrl+Alt+M"));
  AddItem(html, "Color1", "Color...", nullptr, QKeySequence("Ctrl+Alt+R"));
  AddItem(html, "Linebreak1", "Linebreak", &T::Linebreak1Click, QKeySequence("Ctrl+Alt+K"));
  AddItem(html, "Font2", "Style...", nullptr, QKeySequence("Ctrl+Alt+Y"));
  AddItem(html, "Horizontalline1", "Horizontal line", &T::Horizontalline1Click, QKeySequence("Ctrl+Alt+H"));
  AddItem(html, "Doctype1", "Doctype", nullptr, QKeySequence("Ctrl+Alt+D"));
  AddItem(html, "Object1", "Object...");
  QMenu* forms = sub(html, "Formular1", "Forms...");
  AddItem(forms, "Form1", "Form");
  AddItem(forms, "Button1", "Button");
  AddItem(forms, "Inputbox1", "Input box");
  AddItem(forms, "Textarea1", "Textarea");
  AddItem(forms, "Radiobutton1", "Radio button");
  AddItem(forms, "CheckBox1", "Check box");
  AddItem(forms, "Selectbox1", "Select box", &T::Selectbox1Click);
  AddItem(forms, "Dropdownlist1", "Drop down list", &T::Dropdownlist1Click);
  QMenu* frames = sub(html, "Frames1", "Frames...");
  AddItem(frames, "iFrame1", "iFrame");
  AddItem(frames, "Frameset1", "Frameset");
  QMenu* table = sub(html, "heTable1", "Table...");
  AddItem(table, "Table1", "Neue Tabelle erstellen");
  AddItem(table, "InsertRow1", "Tabellenzeile (TR) einfügen");
  AddItem(table, "InsertColumn1", "Tabellenzelle (TD) einfügen");
  AddItem(table, "Mergecells1", "Zellen zusammenfügen");
  AddItem(table, "Splitcell1", "Zelle splitten");
  AddItem(table, "Extendedmerge1", "Spalten zusammenfügen");
  AddItem(table, "Spaltensplitten1", "Spalten splitten");
  QMenu* format = sub(html, "Format1", "Format");
  AddItem(format, "Font3", "Font...", nullptr, QKeySequence("Ctrl+Alt+F"));
  AddItem(format, "bold1", "Bold", nullptr, QKeySequence("Ctrl+Alt+B"));
  AddItem(format, "italic1", "Italic", nullptr, QKeySequence("Ctrl+Alt+I"));
  AddItem(format, "underline1", "Underline", nullptr, QKeySequence("Ctrl+Alt+U"));
  AddItem(format, "Sup1", "Sup", nullptr, QKeySequence("Ctrl+Alt+P"));
  AddItem(format, "Sub1", "Sub", nullptr, QKeySequence("Ctrl+Alt+S"));
  AddItem(format, "bulletlist1", "Unordered List", nullptr, QKeySequence("Ctrl+Alt+N"));
  AddItem(format, "OrderedList1", "Ordered List", nullptr, QKeySequence("Ctrl+Alt+O"));
  html->addSeparator();
  AddItem(html, "RemoveFormat1", "Schriftformatierung entfernen");
  AddItem(html, "Replace3", "Ersetze Umlaute...", &T::Replace3Click);
  AddItem(html, "MakeEntitie1", "Zeichencode erstellen", &T::MakeEntitie1Click);
  AddItem(html, "Paragraph1", "Prüfe HTML", &T::Paragraph1Click);
  AddItem(html, "MakeStringVariable1", "Erstelle Javascript String Variable", &T::MakeStringVariable1Click);
  AddItem(html, "Kommentar1", "Kommentar", &T::Kommentar1Click);
  AddItem(html, "Scriptesichern1", "Scripte sichern", &T::Scriptesichern1Click);
  AddItem(html, "Scriptewiederherstellen1", "Scripte wiederherstellen", &T::Scriptewiederherstellen1Click);
  AddItem(html, "Sonderzeichen1", "Sonderzeichen");

  QMenu* browser = menu("Browser1", "Browser/Designer");
  AddItem(browser, "BrowserEditmode1", "Designmodus ein/aus", &T::BrowserEditmode1Click)->setCheckable(true);
  AddItem(browser, "Messages", "Browsermeldungen einschalten", &T::MessagesClick)->setCheckable(true);
  browser->addSeparator();
  AddItem(browser, "Refresh1", "Aktualisieren", &T::Refresh1Click);
  AddItem(browser, "Back1", "Zurück", &T::Back1Click);
  AddItem(browser, "Back2", "Vorwärts", &T::Back2Click);
  AddItem(browser, "NavigatetoURL1", "Gehe zu URL", &T::ButtonUrlClick);
  browser->addSeparator();
  AddItem(browser, "GetHTMLSource1", "HTML Quellcode", &T::ToolButtonSourceClick);
  AddItem(browser, "GetText1", "Text ausfiltern", &T::GetText1Click);
  AddItem(browser, "Zoom1", "Hinein zoomen", &T::ButtonZoomPlusClick);
  AddItem(browser, "ZoomOut1", "Heraus zoomen", &T::ButtonZoomMinusClick);
  browser->menuAction()->setEnabled(false);

  QMenu* extras = menu("Settings1", "Extras");
  QMenu* language = sub(extras, "Sprache1", "Sprache");
  AddItem(language, "Englisch1", "Englisch", &T::Englisch1Click);
  AddItem(language, "Deutsch1", "Deutsch", &T::Deutsch1Click);
  AddItem(extras, "Settings2", "Einstellungen", &T::Settings2Click);
  AddItem(extras, "NachUpdatesuchen1", "Nach Update suchen", &T::NachUpdatesuchen1Click);
  AddItem(extras, "FTP1", "FTP", &T::FTP1Click);
  AddItem(extras, "Startsimpletexteditor1", "Einfachen Texteditor starten", &T::Startsimpletexteditor1Click);

  QMenu* help = menu("HelpMenu", "Hilfe");
  AddItem(help, "Help1", "Inhalt", &T::Help1Click);
  AddItem(help, "HelpAboutItem", "&Info...", &T::HelpAbout);
}

void TMainForm::CreateContextMenus() {
  using T = TMainForm;
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  AddItem(PopupMenu1, "Kopieren1", "Kopieren", &T::EditCopy);
  AddItem(PopupMenu1, "Einfuegen1", "Einfügen", &T::EditPaste);
  AddItem(PopupMenu1, "Print1", "Drucken", &T::FilePrint);
  AddItem(PopupMenu1, "Zoomin1", "Zoom in", &T::ButtonZoomPlusClick);
  AddItem(PopupMenu1, "Zoomout2", "Zoom out", &T::ButtonZoomMinusClick);
  AddItem(PopupMenu1, "Showsourcecode1", "Quellcode", &T::Showsourcecode1Click);
  AddItem(PopupMenu1, "Gettext2", "Text extrahieren", &T::GetText1Click);
  AddItem(PopupMenu1, "Showproperties1", "Eigenschaften");
  connect(PopupMenu1, &QMenu::aboutToShow, this, &T::PopupMenu1Popup);

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  AddItem(PopupMenu2, "Rckgngig1", "Rückgängig", &T::EditUndo);
  AddItem(PopupMenu2, "Kopieren2", "Kopieren", &T::EditCopy);
  AddItem(PopupMenu2, "Ausschneiden1", "Ausschneiden", &T::EditCut);
  AddItem(PopupMenu2, "Einfgen1", "Einfügen", &T::EditPaste);
  PopupMenu2->addSeparator();
  AddItem(PopupMenu2, "Suchen1", "Suchen", &T::Find1Click);
  AddItem(PopupMenu2, "Weitersuchen1", "Weitersuchen", &T::Findnext1Click);
  AddItem(PopupMenu2, "Ersetzen1", "Ersetzen", &T::Replace1Click);
  PopupMenu2->addSeparator();
  QMenu* set = PopupMenu2->addMenu("Lesezeichen setzen...");
  set->setObjectName("Lesezeichensetzen1");
  set->menuAction()->setObjectName("Lesezeichensetzen1");
  QMenu* go = PopupMenu2->addMenu("Gehe zu Lesezeichen");
  go->setObjectName("GehezuLesezeichen1");
  go->menuAction()->setObjectName("GehezuLesezeichen1");
  for (int i = 0; i <= 9; ++i) {
    const QString caption = QStringLiteral("Lesezeichen %1").arg(i);
    const QByteArray setName = "Lesezeichen" + QByteArray::number(i) + "1";
    const QByteArray goName = "Lesezeichen" + QByteArray::number(i) + "2";
    AddItem(set, setName.constData(), caption)->setCheckable(true);
    AddItem(go, goName.constData(), caption)->setCheckable(true);
  }
  AddItem(PopupMenu2, "AlleLesezeichenlschen1", "Alle Lesezeichen löschen", &T::AlleLesezeichenlschen1Click);
}

void TMainForm::CreateToolBars() {
  using T = TMainForm;
  StandardToolBar = addToolBar("StandardToolBar");
  StandardToolBar->setObjectName("StandardToolBar");
  auto* b = StandardToolBar;
  AddButton(b, "ToolButton1", "Neue Datei erstellen", "N", "document-new", &T::FileNew);
  AddButton(b, "OpenButton", "Datei öffnen", "O", "document-open", &T::FileOpen);
  AddButton(b, "SaveButton", "Aktuelle Datei speichern", "S", "document-save", &T::FileSave);
  b->addSeparator();
  AddButton(b, "ToolButton3", "Zeilenbegrenzung ein/aus", "WW", "format-text-wrap", &T::ToolButton3Click,
            true);
  b->addSeparator();
  AddButton(b, "BoldButton", "Fett (Bold)", "B", "format-text-bold", nullptr, true);
  AddButton(b, "ItalicButton", "Kursiv (Italic)", "I", "format-text-italic", nullptr, true);
  AddButton(b, "UnderlineButton", "Unterstrichen", "U", "format-text-underline", nullptr, true);
  AddButton(b, "ToolButton7", "Durchgestrichen", "S̶", "format-text-strikethrough");
  AddButton(b, "BulletsButton", "Unsortierte Liste", "•", "format-list-unordered");
  AddButton(b, "ToolButton4", "Nummerierte Liste", "1.", "format-list-ordered");
  AddButton(b, "LeftAlign", "Linksbündig", "⇤", "format-justify-left")->setData(0);
  AddButton(b, "CenterAlign", "Zentriert", "≡", "format-justify-center")->setData(3);
  AddButton(b, "ButtonJustify", "Blocksatz", "☰", "format-justify-fill")->setData(2);
  AddButton(b, "RightAlign", "Rechtsbündig", "⇥", "format-justify-right")->setData(1);
  AddButton(b, "ToolButtonIndent", "Einrücken", "→", "format-indent-more");
  AddButton(b, "ToolButton14", "Einrückung aufheben", "←", "format-indent-less");
  b->addSeparator();
  AddButton(b, "ToolButtonSource", "HTMl Quellcode anzeigen", "</>", "text-html", &T::ToolButtonSourceClick);
  AddButton(b, "ToolButtonText", "Text der Seite extrahieren", "T", "text-plain", &T::GetText1Click);
  AddButton(b, "ToolButtonEdit", "Designmodus ein/aus", "✎", "document-edit", &T::BrowserEditmode1Click,
            true);
  AddButton(b, "ButtonUrl", "Gehe zu URL", "Go", "go-jump", &T::ButtonUrlClick);
  EditUrl = new QLineEdit("http://www.", b);
  EditUrl->setObjectName("EditUrl");
  EditUrl->setMinimumWidth(160);
  EditUrl->setMaximumWidth(260);
  connect(EditUrl, &QLineEdit::returnPressed, this,
          [this] { RunCommand("EditUrlKeyDown", [this] { ButtonUrlClick(); }); });
  b->addWidget(EditUrl);
  AddButton(b, "ButtonBack", "History back", "◀", "go-previous", &T::Back1Click);
  AddButton(b, "ToolButtonForward", "History forward", "▶", "go-next", &T::Back2Click);
  AddButton(b, "ToolButtonFtp", "Open FTP", "FTP", "folder-remote", &T::FTP1Click);
  AddButton(b, "ToolButtonFind1", "Find", "?", "edit-find", &T::Find1Click);
  AddButton(b, "ToolButtonBrowser1", "Externer Browser", "W", "internet-web-browser",
            &T::ToolButtonBrowserClick);
  AddButton(b, "ToolButtonZoomIn", "Zoom in", "+", "zoom-in", &T::ButtonZoomPlusClick)->setEnabled(false);
  AddButton(b, "ToolButtonZoomOut", "Zoom out", "−", "zoom-out", &T::ButtonZoomMinusClick)->setEnabled(false);
  AddButton(b, "ToolButtonBR", "Linebreak", "BR", "", &T::Linebreak1Click);
  AddButton(b, "ToolButtonStyle1", "Style", "St", "");
  AddButton(b, "ToolButtonSup1", "Sup", "x²", "format-text-superscript");
  AddButton(b, "ToolButtonSub1", "Sub", "x₂", "format-text-subscript");
  AddButton(b, "ToolButtonLine1", "Horizontal line", "HR", "", &T::Horizontalline1Click);
  AddButton(b, "ToolButtonColor1", "Color", "C", "color-picker");
  AddButton(b, "ToolButtonFormat", "Schriftformatierung entfernen", "Tx", "edit-clear");
  AddButton(b, "ToolButtonLink1", "Link", "A", "insert-link");
  AddButton(b, "ToolButtonImg", "Image", "Img", "insert-image");

  addToolBarBreak();
  ToolBar1 = addToolBar("ToolBar1");
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->addSeparator();
  ToolBar1->hide(); // an empty bar: kept for its place in the layout

  ToolBar2 = addToolBar("ToolBar2");
  ToolBar2->setObjectName("ToolBar2");
  b = ToolBar2;
  AddButton(b, "ToolButton8", "Zelle (TD) auswählen", "TD", "");
  AddButton(b, "ToolButton11", "Zeile (TR) auswählen", "TR", "");
  AddButton(b, "ToolButton12", "Tabelle auswählen (und kopieren)", "Tb", "");
  AddButton(b, "ToolButton19", "Formular auswählen", "Fm", "");
  b->addSeparator();
  AddButton(b, "ToolButtonInsTable", "Neue Tabelle erstellen", "+T", "insert-table");
  AddButton(b, "ToolButtonDelTable", "Tabelle löschen/ausschneiden", "−T", "");
  AddButton(b, "ToolButtonInsRow", "Zeile (TR) einfügen", "+R", "");
  AddButton(b, "ToolButtonDelRow", "Zeile (TR) löschen/ausschneiden", "−R", "");
  AddButton(b, "ToolButtonInsTD", "Zelle (TD) einfügen", "+C", "");
  AddButton(b, "ToolButtonDelTD", "Zelle (TD) entfernen/ausschneiden", "−C", "");
  AddButton(b, "ToolButtonMerge", "Zellen zusammenfügen", "⊞", "");
  AddButton(b, "ToolButtonSplit", "Zellen splitten", "⊟", "");
  AddButton(b, "ButtonColMerge", "Spalten zusammenfügen", "|+|", "");
  AddButton(b, "ButtonColSplit", "Spalten splitten", "|−|", "");
  b->addSeparator();
  AddButton(b, "ToolButtonForm", "Formular einfügen", "F", "");
  AddButton(b, "ToolButtonInput", "Textzeile einfügen", "ab", "");
  AddButton(b, "ToolButtonPassword", "Passwortfeld einfügen", "**", "");
  AddButton(b, "ToolButtonUpload", "Dateiupload einfügen", "↑", "");
  AddButton(b, "ToolButtonHidden", "Verdecktes Feld einfügen", "h", "");
  AddButton(b, "ToolButtonArea", "Textfeld einfügen", "¶", "");
  AddButton(b, "ToolButtonList", "Auswahlliste einfügen", "≣", "", &T::Selectbox1Click);
  AddButton(b, "ToolButtonDropdown", "Aufklappliste einfügen", "▾", "", &T::Dropdownlist1Click);
  AddButton(b, "ToolButtonButton", "Schaltfläche einfügen", "OK", "");
  AddButton(b, "ToolButtonRadio", "Radiobutton einfügen", "◉", "");
  AddButton(b, "ToolButtonCheck", "Auswahlbox einfügen", "☑", "");
  b->addSeparator();
  AddButton(b, "ToolButtonProperty", "Eigenschaften des aktuellen HTML Elementes anzeigen", "i",
            "document-properties");
  AddButton(b, "ToolButton20", "Seiteneigenschaften anzeigen", "P", "");
  AddButton(b, "ToolButtonShowHtml", "Zeige HTML Tags", "<>", "", &T::ToolButtonShowHtmlClick, true);
  AddButton(b, "ToolButtonBorders", "Hilfslinien im Designmodus ein-/ausschalten", "▢", "",
            &T::ToolButtonBordersClick, true);
  AddButton(b, "ToolButtonNoDiv", "Entferne DIV, SPAN, P", "/D", "");
  AddButton(b, "ToolButtonFont1", "Span", "Sp", "");

  ComboFont1 = new QFontComboBox(b);
  ComboFont1->setObjectName("ComboFont1");
  ComboFont1->setEnabled(false);
  b->addWidget(ComboFont1);
  ComboBoxSize = new QComboBox(b);
  ComboBoxSize->setObjectName("ComboBoxSize");
  ComboBoxSize->setEditable(true);
  ComboBoxSize->addItems({"8", "9", "10", "11", "12", "14", "16", "18", "20", "24", ""});
  ComboBoxSize->setCurrentText("10");
  ComboBoxSize->setEnabled(false);
  b->addWidget(ComboBoxSize);
  ComboColor = new QComboBox(b);
  ComboColor->setObjectName("ComboColor");
  for (const char* c : {"black", "maroon", "green", "olive", "navy", "purple", "teal", "gray", "silver",
                        "red", "lime", "yellow", "blue", "fuchsia", "aqua", "white"}) {
    QPixmap swatch(12, 12);
    swatch.fill(QColor(QString::fromLatin1(c)));
    ComboColor->addItem(QIcon(swatch), QString::fromLatin1(c), QColor(QString::fromLatin1(c)));
  }
  ComboColor->addItem("Custom...");
  ComboColor->setEnabled(false);
  b->addWidget(ComboColor);

  const QString gradient = QStringLiteral("QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                          "stop:0 #FFFBF0, stop:1 rgb(189,191,202)); "
                                          "border: none; spacing: 1px; }");
  StandardToolBar->setStyleSheet(gradient);
  ToolBar2->setStyleSheet(gradient);
  for (QToolBar* t : {StandardToolBar, ToolBar2}) {
    t->setIconSize(QSize(20, 20));
    t->setMovable(false);
  }
}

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
  engine_ = CreateWebEngineBrowser(TabSheet2);
  WebBrowser1 = engine_.get();
  QWidget* view = WebBrowser1->view();
  BrowserFind = new BrowserFindBar(TabSheet2);
  browserLayout->addWidget(BrowserFind);
  browserLayout->addWidget(view);
  connect(BrowserFind, &BrowserFindBar::Find, this,
          [this](const QString& text, bool caseSensitive, bool backward) {
            WebBrowser1->FindText(text, caseSensitive, backward);
          });
  connect(WebBrowser1, &BrowserEngine::FindTextResult, BrowserFind, &BrowserFindBar::SetResult);
  view->setContextMenuPolicy(Qt::NoContextMenu); // the page gets PopupMenu1 instead
  // Keys and clicks inside the page go to the engine's own child widgets: watch them all.
  qApp->installEventFilter(this);
  connect(WebBrowser1, &BrowserEngine::BeforeNavigate2, this, &TMainForm::WebBrowser1BeforeNavigate2);
  connect(WebBrowser1, &BrowserEngine::DocumentComplete, this, &TMainForm::WebBrowser1DocumentComplete);
  connect(WebBrowser1, &BrowserEngine::CommandStateChange, this, &TMainForm::WebBrowser1CommandStateChange);

  ConfigureSourceEditor();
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

  CreateMenus();
  CreateContextMenus();
  CreateToolBars();
  CreatePages();
  CreateStatusBar();

  FindDialog1 = new TFindDialog(this);
  connect(FindDialog1, &TFindDialog::FindNext, this,
          [this] { RunCommand("FindDialog1Find", [this] { FindFromDialog(); }); });
  ReplaceDialog1 = new TReplaceDialog(this);
  connect(ReplaceDialog1, &TReplaceDialog::FindNext, this,
          [this] { RunCommand("ReplaceDialog1Find", [this] { FindForReplace(); }); });
  connect(ReplaceDialog1, &TReplaceDialog::Replace, this,
          [this] { RunCommand("ReplaceDialog1Replace", [this] { ReplaceDialog1Replace(false); }); });
  connect(ReplaceDialog1, &TReplaceDialog::ReplaceAll, this,
          [this] { RunCommand("ReplaceDialog1Replace", [this] { ReplaceDialog1Replace(true); }); });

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

  SetDocumentFileName(UntitledName);
  UpdateCaretStatus();
  PageControl1->setTabText(kSourcePage, "Quellcode");
  PageControl1->setCurrentIndex(kSourcePage);

  const QRect screen = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
  const int width = screen.width() <= 1000 ? screen.width() - 20 : 1000;
  resize(width, 607 + 140);
  move(screen.center() - rect().center());
  setAcceptDrops(true);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TMainForm::FormShow() {
  CheckUpdatesAtStart = true;
  Timer2->stop();
  ScriptsProtected = false;
  DocTypeLine.clear();
  DesignModeUsed = false;
  ZoomFactor = 1;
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
  SetHighlighter(SynHTMLSyn1);
  ReadSettings();
  ApplyLanguage();

  UpdateCaretStatus();
  SynMemo1->setFocus();

  if (!arguments_.isEmpty() && QFileInfo(arguments_.first()).isFile())
    PerformFileOpen(QFileInfo(arguments_.first()).absoluteFilePath());

  SelectFontInCombo("Arial");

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
  if (CheckUpdatesAtStart) StartUpdateCheck();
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
  UpdaterMode = "check";
  UpdaterArgument = "default";
  NachUpdatesuchen1Click();
  UpdaterMode.clear();
  UpdaterArgument.clear();
}

void TMainForm::FileExit() {
  TabChangeRefused = false;
  if (ActivePage() == kBrowserPage && DesignModeOn()) DesignToSource();
  AskSaveChanges();
  if (TabChangeRefused) return;
  // The question has just been answered; the close that follows must not ask it a second time.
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
  const bool german = LanguageFlag == 0;
  const QString warning =
      german ? "Scripte wurden entfernt. Beim Beenden gehen diese verloren. Trotzdem fortfahren?"
             : "Scripts removed. They will be lost if you quit the application. Continue anyway?";
  const QString caption = german ? "Achtung" : "Attention";
  if (ActivePage() == kBrowserPage) {
    if (ScriptsProtected && Ui().message(warning, caption, MsgIcon::Warning, MsgButtons::YesNo) == Answer::No)
      return false;
    if (!WebBrowser1->HasDocument() || !DesignModeUsed) return true;
    SwitchToPage(kSourcePage);
  }
  if (SynMemo1->text().trimmed().isEmpty()) return true;
  if (!exitConfirmed_) {
    TabChangeRefused = false;
    AskSaveChanges();
  }
  WriteSettings();
  return !TabChangeRefused;
}

void TMainForm::FormClose() {
  WriteSettings();
  SaveRecentFiles();
}

void TMainForm::Timer1Timer() {
  Timer1->stop();
  if (!PendingTextWindow) return;
  PendingTextWindow = false;
  ShowTextWindow();
}

void TMainForm::Timer2Timer() {
  WebBrowser1->Stop();
  QCoreApplication::processEvents();
  Timer2->stop();
  QApplication::restoreOverrideCursor();
  QCoreApplication::processEvents();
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
  TabChangeRefused = false;
  AskSaveChanges();
  if (!TabChangeRefused) PerformFileOpen(path);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PageControl1->tabBar() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int page = PageControl1->tabBar()->tabAt(mouse->position().toPoint());
    if (page >= 0 && page != ActivePage()) SwitchToPage(page);
    return true;
  }
  if (SynMemo1 && watched == SynMemo1 && event->type() == QEvent::Resize)
    QTimer::singleShot(0, this, &TMainForm::FormResize); // once the editor has laid out its viewport
  if (SynMemo1 && watched == SynMemo1->viewport()) {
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

bool TMainForm::PageControl1Changing(int from) {
  TabChangeRefused = false;
  if (from == kSourcePage) {
    WebBrowser1->Stop();
    QCoreApplication::processEvents();
    DocTypeLine = ExtractDoctype(SynMemo1->text());
    if (!FFileName.isEmpty() && FFileName != UntitledName) {
      QString error;
      if (DocumentMayBeAutoSaved()) {
        if (!WriteSourceTo(FFileName, false, &error)) {
          // The browser would show a stale file: keep the source page and say why.
          ShowSaveError(FFileName);
          return false;
        }
        SynMemo1->setModified(false);
      }
    } else {
      AskSaveChanges();
    }
    return !TabChangeRefused;
  }
  // Leaving the browser page: design-view edits come back into the source.
  if (!WebBrowser1->HasDocument() || IsRemoteLocation()) return true;
  if (!HasPageExtension(WebBrowser1->LocationName())) return true;
  CaptureDesignSelection();
  if (WebBrowser1->DesignMode().value_or(QString()) == QLatin1String("On")) {
    DesignToSource();
    // The file gets what the design view holds, as the browser would have saved it.
    QString error;
    if (!FFileName.isEmpty() && FFileName != UntitledName && DocumentMayBeAutoSaved() &&
        WriteSourceTo(FFileName, false, &error))
      SynMemo1->setModified(false);
    if (IsFramesetSource()) ReplaceWholeText(BreakAfterTags(SynMemo1->text(), EditorEol()));
    ToggleDesignMode();
  }
  return !TabChangeRefused;
}

void TMainForm::PageControl1Change(int page) {
  QCoreApplication::processEvents();
  if (page == kBrowserPage) {
    PendingTextWindow = false;
    Action("Browser1")->setEnabled(true);
    Action("Kommentar1")->setEnabled(false);
    Action("Messages")->setChecked(!WebBrowser1->Silent());
    if (!FFileName.isEmpty() && QFileInfo(FFileName).isFile()) {
      if (!WebBrowser1->Navigate(FFileName)) {
        WebBrowser1->Stop();
        Ui().message(NavigationTimeoutText(), "Browser", MsgIcon::Error, MsgButtons::Ok);
      }
    }
    QCoreApplication::processEvents();
  } else {
    for (const char* name : {"Printpreview1", "ToolButtonZoomIn", "ToolButtonZoomOut"})
      Action(name)->setEnabled(false);
    Action("Browser1")->setEnabled(false);
    Action("Kommentar1")->setEnabled(true);
    BrowserFind->hide();
    if (!IsRemoteLocation()) LocateSelectionInSource();
    DesignSel = DesignSelection{};
    if (PendingTextWindow) {
      PendingTextWindow = false;
      ShowTextWindow();
    }
    WebBrowser1->Stop();
    QCoreApplication::processEvents();
  }
}

void TMainForm::WebBrowser1BeforeNavigate2(const QUrl&) {
  Timer2->start();
  // A newly loaded page shows at normal size until the next zoom click.
  WebBrowser1->SetZoomFactor(1.0);
}

void TMainForm::WebBrowser1DocumentComplete(const QUrl&) {
  Timer2->stop();
  QApplication::restoreOverrideCursor();
  Action("ToolButtonSource")->setEnabled(true);
  for (const char* name : {"Printpreview1", "ToolButtonZoomIn", "ToolButtonZoomOut"})
    Action(name)->setEnabled(true);
  // A new page always arrives in browse state.
  if (designOn_) {
    designOn_ = false;
    BordersShown = false;
    Action("ToolButtonShowHtml")->setChecked(false);
    ShowDesignState();
    PageControl1->setTabText(kBrowserPage, "Browser");
  }
  // A local page reached through a link becomes the document.
  const QString path = LocalPathOfLocation();
  if (!path.isEmpty() && QFileInfo(path).isFile() && QFileInfo(path) != QFileInfo(FFileName)) {
    if (const std::optional<EditorBytes> file = ReadFileForEditor(path)) {
      SetDocumentFileName(path);
      SynMemo1->LoadFile(*file);
      DocTypeLine = ExtractDoctypeUtf8(file->utf8);
      SynMemo1->setModified(false);
    }
  }
}

QString TMainForm::NavigationTimeoutText() const {
  return LanguageFlag == 0 ? "Zeitüberschreitung beim Laden der HTML-Datei. Navigation abgebrochen."
                           : "Timeout error loading html file! Navigation cancelled.";
}

// ---------------------------------------------------------------------------------------------
// Document lifecycle

bool TMainForm::IsUntitled() const {
  return FFileName.isEmpty() || FFileName.compare("untitled", Qt::CaseInsensitive) == 0;
}

QString TMainForm::DocumentFolder() const {
  return QFileInfo(FFileName).absolutePath();
}

void TMainForm::SetDocumentFileName(const QString& name) {
  FFileName = name;
  if (StatusPanels[3]) StatusPanels[3]->setText(name);
  if (name != UntitledName) AddRecentFile(name);
  if (name.isEmpty() || name == UntitledName || IsUntitled())
    watcher_->Forget();
  else
    watcher_->Watch(name);
}

QString TMainForm::Say(const char* german, const char* english) const {
  return LanguageFlag == 0 ? QString::fromUtf8(german) : QString::fromUtf8(english);
}

bool TMainForm::DocumentMayBeAutoSaved() const {
  return SynMemo1->isModified() && !SynMemo1->LooksBinary() && !SynMemo1->Undecodable();
}

void TMainForm::WarnAboutLoadedFile() {
  if (SynMemo1->LooksBinary())
    Ui().message(Say("Die Datei sieht nicht wie Text aus (Binärdaten): ",
                     "The file does not look like text (binary "
                     "data): ") +
                     FFileName + "\n" +
                     Say("Speichern kann sie verändern; sie wird nicht automatisch gespeichert.",
                         "Saving may change it; it is not saved automatically."),
                 "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
  else if (SynMemo1->Undecodable())
    Ui().message(
        Say("Die Datei enthält Bytes, die sich in ihrer Kodierung nicht lesen lassen: ",
            "The file contains bytes that cannot be decoded in its encoding: ") +
            FFileName + "\n" +
            Say("Sie werden als \uFFFD angezeigt. Die Datei wird nicht automatisch gespeichert, und "
                "Speichern fragt vorher nach.",
                "They are shown as \uFFFD. The file is not saved automatically, and saving asks first."),
        "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Coming back to the window is when the user expects to see what other programs did.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    QTimer::singleShot(0, this, [this] { RunCommand("WindowActivate", [this] { CheckDocumentOnDisk(); }); });
}

void TMainForm::CheckDocumentOnDisk() {
  if (checkingDisk_ || IsUntitled() || FFileName == UntitledName) return;
  checkingDisk_ = true;
  switch (watcher_->Check()) {
  case DocumentWatcher::State::Unchanged:
    break;
  case DocumentWatcher::State::Deleted:
    Ui().message(Say("Die Datei wurde von einem anderen Programm gelöscht: ",
                     "The file was deleted by another program: ") +
                     FFileName + "\n" + Say("Speichern legt sie wieder an.", "Saving will write it again."),
                 "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    break;
  case DocumentWatcher::State::Changed: {
    const bool edited = SynMemo1->isModified() || DesignModeOn();
    if (!edited || Ui().message(Say("Die Datei wurde von einem anderen Programm geändert: ",
                                    "The file was changed by another program: ") +
                                    FFileName + "\n" +
                                    Say("Neu laden und die Änderungen hier verwerfen? (Nein behält sie.)",
                                        "Reload it and discard the changes made here? (No keeps them.)"),
                                "Tessaro", MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes)
      ReloadFromDisk();
    else
      watcher_->Accept();
    break;
  }
  }
  checkingDisk_ = false;
}

void TMainForm::ReloadFromDisk() {
  const std::optional<EditorBytes> file = ReadFileForEditor(FFileName);
  if (!file) {
    watcher_->Accept();
    return;
  }
  if (DesignModeOn()) ToggleDesignMode();
  int line = 0, index = 0;
  SynMemo1->getCursorPosition(&line, &index);
  const int firstLine = SynMemo1->firstVisibleLine();
  SynMemo1->LoadFile(*file);
  DocTypeLine = ExtractDoctypeUtf8(file->utf8);
  SynMemo1->setModified(false);
  SynMemo1->setCursorPosition(qMin(line, qMax(0, SynMemo1->lines() - 1)), index);
  SynMemo1->setFirstVisibleLine(firstLine);
  watcher_->Watch(FFileName);
  if (ActivePage() == kBrowserPage && !WebBrowser1->Navigate(FFileName)) WebBrowser1->Stop();
}

bool TMainForm::ConfirmOverwriteOfOutsideChange() {
  if (watcher_->Check() != DocumentWatcher::State::Changed) return true;
  if (Ui().message(Say("Die Datei wurde seit dem Lesen von einem anderen Programm geändert: ",
                       "The file was changed by another program since it was read: ") +
                       FFileName + "\n" + Say("Trotzdem überschreiben?", "Overwrite it anyway?"),
                   "Tessaro", MsgIcon::Warning, MsgButtons::YesNo) != Answer::Yes)
    return false;
  watcher_->Accept();
  return true;
}

void TMainForm::SetHighlighter(QsciLexer* lexer) {
  if (SynMemo1->lexer() != lexer) SynMemo1->setLexer(lexer);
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

void TMainForm::AskSaveChanges() {
  if (ActivePage() == kSourcePage && (SynMemo1->text().trimmed().isEmpty() || !SynMemo1->isModified()))
    return;
  if (ScriptsProtected) RestoreScripts();
  QString name = FileNamePart(FFileName);
  if (name.trimmed().isEmpty()) name = "untitled.html";
  switch (Ui().message(Msg(21) + name, "Tessaro", MsgIcon::Question, MsgButtons::YesNoCancel)) {
  case Answer::Yes:
    FileSave();
    // A save that failed or was cancelled must not let the caller discard the changes.
    TabChangeRefused = SynMemo1->isModified() && !ScriptsProtected;
    break;
  case Answer::No:
    TabChangeRefused = false;
    break;
  default:
    TabChangeRefused = true;
    break;
  }
}

void TMainForm::PerformFileOpen(const QString& AFileName) {
  DocTypeLine.clear();
  ClearBookmarks();
  // Scripts still protected in the old text are dropped with it.
  scripts_ = ScriptProtection{};
  ScriptsProtected = false;
  SetHighlighterFor(AFileName);
  QString error;
  const std::optional<EditorBytes> file = ReadFileForEditor(AFileName, &error);
  if (!file) {
    Ui().message(Msg(22) + AFileName, "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  SynMemo1->LoadFile(*file);
  DocTypeLine = ExtractDoctypeUtf8(file->utf8);
  SetDocumentFileName(AFileName);
  SynMemo1->setModified(false);
  WarnAboutLoadedFile();

  if (!FFileName.isEmpty() && FFileName != "untitled") {
    const QString backup = BackupPath(FFileName);
    if (!QFileInfo::exists(backup) && !QFileInfo(backup).isSymLink() &&
        !CopyFileNoOverwrite(FFileName, backup, &error)) {
      qWarning("tessaro: %s %s", qPrintable(Msg(23)), qPrintable(error));
      // Said once per backup: opening the file again would only repeat it.
      if (!backupFailuresTold_.contains(backup)) {
        backupFailuresTold_.append(backup);
        Ui().message(Msg(23) + "\n" + backup + "\n" + error, "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
      }
    }
  }
}

void TMainForm::FileNew() {
  NewDocument(std::nullopt);
}

void TMainForm::NewDocument(const std::optional<QString>& framesetText) {
  ClearBookmarks();
  if (ActivePage() == kBrowserPage) {
    EditUrl->setText("about:blank");
    WebBrowser1->Navigate("about:blank");
    SwitchToPage(kSourcePage);
  }
  if (ScriptsProtected) RestoreScripts();
  SetHighlighter(SynHTMLSyn1);
  SetDocumentFileName(UntitledName);
  SynMemo1->SetSourceText(QString());
  SynMemo1->setModified(false);
  SynMemo1->setCursorPosition(0, 0);
  if (framesetText) {
    SynMemo1->SetSourceText(*framesetText);
    SynMemo1->setModified(true);
  } else if (Ui().message(Msg(198), "Tessaro", MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes) {
    SynMemo1->SetSourceText(NewDocumentTemplate(DefaultCharset));
    SynMemo1->setModified(true);
  }
  UpdateCaretStatus();
}

void TMainForm::FileOpen() {
  TabChangeRefused = false;
  FileRequest request;
  request.filter = "All (*.*)|*.*|HTML|*.HTML;*.HTM|TXT|*.TXT|RTF|*.RTF";
  if (ActivePage() == kBrowserPage) {
    if (DesignModeOn()) ToggleDesignMode();
    request.folder = DocumentFolder();
    request.fileName = FileNamePart(FFileName);
    const QString chosen = Ui().openFileName(request);
    if (!chosen.isEmpty()) {
      if (!WebBrowser1->Navigate(chosen)) {
        WebBrowser1->Stop();
        Ui().message(NavigationTimeoutText(), "Browser", MsgIcon::Error, MsgButtons::Ok);
      }
      PerformFileOpen(chosen);
    }
  } else {
    if (!SynMemo1->text().isEmpty() && SynMemo1->isModified()) {
      AskSaveChanges();
      if (TabChangeRefused) return;
    }
    request.folder =
        !SynMemo1->text().trimmed().isEmpty() && !IsUntitled() ? DocumentFolder() : QDir::homePath();
    const QString chosen = Ui().openFileName(request);
    if (!chosen.isEmpty()) PerformFileOpen(chosen);
  }
  TabChangeRefused = false;
}

std::optional<QByteArray> TMainForm::EncodeForSaving(const QString& fileName, TextEncoding& encoding,
                                                     const QByteArray& codePage, bool plain) {
  const QString text = SynMemo1->TextForSaving();
  const TextKind kind = plain ? TextKind::Plain : TextKindForFile(fileName);
  EncodedText encoded = EncodeForFile(text, encoding, codePage, kind);
  if (encoded.unrepresentable == 0) return encoded.bytes;
  // Never a '?' for a character: either the file can hold it, or the user chooses UTF-8.
  if (Ui().message(Say("Der Text enthält Zeichen, die die Kodierung der Datei nicht darstellen kann: ",
                       "The text contains characters the file's encoding cannot hold: ") +
                       fileName + "\n" + Say("Als UTF-8 speichern?", "Save it as UTF-8 instead?"),
                   "Tessaro", MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes)
    return std::nullopt;
  encoding = TextEncoding::Utf8NoBom;
  return EncodeForFile(text, encoding, {}, kind).bytes;
}

bool TMainForm::WriteSourceTo(const QString& fileName, bool asAnsiText, QString* error) {
  lastSaveError_.clear();
  saveDeclined_ = false;
  const auto declined = [this, error] {
    saveDeclined_ = true;
    if (error) error->clear();
    return false;
  };
  const bool isDocument = !IsUntitled() && QFileInfo(fileName) == QFileInfo(FFileName);
  if (isDocument && !ConfirmOverwriteOfOutsideChange()) return declined();
  if (isDocument && SynMemo1->Undecodable() &&
      Ui().message(Say("Die Datei enthält Bytes, die sich nicht lesen ließen: ",
                       "The file contains bytes that could not be decoded: ") +
                       fileName + "\n" +
                       Say("Beim Speichern werden sie durch \uFFFD ersetzt. Trotzdem speichern?",
                           "Saving replaces them with \uFFFD. Save anyway?"),
                   "Tessaro", MsgIcon::Warning, MsgButtons::YesNo) != Answer::Yes)
    return declined();
  TextEncoding encoding = asAnsiText ? TextEncoding::Ansi : SynMemo1->Encoding();
  const std::optional<QByteArray> bytes =
      EncodeForSaving(fileName, encoding, asAnsiText ? QByteArray() : SynMemo1->CodePage(), asAnsiText);
  if (!bytes) return declined();
  if (!WriteFileAtomic(fileName, *bytes, &lastSaveError_)) {
    if (error) *error = lastSaveError_;
    return false;
  }
  if (isDocument) {
    watcher_->Remember(*bytes);
    SynMemo1->SetSavedAs(encoding);
  }
  return true;
}

void TMainForm::ShowSaveError(const QString& name) {
  if (saveDeclined_) return;
  // The reason the system gave (disk full, read-only, permission ...) follows the name.
  Ui().message(Msg(24) + name + (lastSaveError_.isEmpty() ? QString() : "\n" + lastSaveError_), "Tessaro",
               MsgIcon::Error, MsgButtons::Ok);
}

void TMainForm::FileSave() {
  TabChangeRefused = false;
  if (SynMemo1->text().trimmed().isEmpty()) return;
  if (FFileName == UntitledName || FFileName.trimmed().isEmpty()) {
    FileSaveAs();
    return;
  }
  QString error;
  if (ActivePage() == kBrowserPage) {
    if (!WebBrowser1->HasDocument()) return;
    WebBrowser1->WaitForReadyState(BrowserEngine::Complete, kSaveWaitMs);
    const std::optional<QString> html = WebBrowser1->OuterHtml();
    if (!html) {
      Ui().message(Msg(35), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
      return;
    }
    const QString text = DocTypeLine.trimmed() + "\r\n" + *html;
    if (!text.trimmed().isEmpty()) {
      SynMemo1->SetSourceText(text);
      if (WriteSourceTo(FFileName, false, &error))
        SynMemo1->setModified(false);
      else
        ShowSaveError(FFileName);
    }
  } else {
    if (WriteSourceTo(FFileName, false, &error))
      SynMemo1->setModified(false);
    else
      ShowSaveError(FFileName);
  }
  if (QAction* a = Action("ToolButtonShowHtml")) a->setChecked(false);
  if (ScriptsProtected) SynMemo1->setModified(true);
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
  request.fileName = IsUntitled() ? QString() : FileNamePart(FFileName);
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
  SynMemo1->setModified(false);
}

void TMainForm::ExportSource(TextEncoding encoding) {
  if (SynMemo1->text().trimmed().isEmpty()) return;
  FileRequest request;
  request.filter = "All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT";
  request.mustExist = false;
  if (!IsUntitled() && !FFileName.trimmed().isEmpty()) {
    request.folder = DocumentFolder();
    request.fileName = FileNamePart(FFileName);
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
  if (FFileName.compare("untitled", Qt::CaseInsensitive) != 0 && !FFileName.isEmpty())
    request.folder = DocumentFolder();
  const QStringList chosen = Ui().openFileNames(request);
  if (chosen.isEmpty()) return;
  QStringList names;
  for (const QString& path : chosen)
    names << FileNamePart(path);
  if (Ui().message(names.join('\n'), Msg(53), MsgIcon::Question, MsgButtons::YesNo) == Answer::No) return;
  for (const QString& path : chosen)
    QFile::remove(path);
}

} // namespace tessaro

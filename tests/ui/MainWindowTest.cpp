// The main window's frame: components, status bar, drops, the two pages and the browser page's
// save.
#include "core/actions/MenuText.h"
#include "support/PageScript.h"
#include "core/settings/SettingsCipher.h"
#include "core/settings/SettingsFile.h"
#include "support/MainFormFixture.h"

#include <Qsci/qscilexer.h>

#include <QComboBox>
#include <QDropEvent>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

using namespace tessaro;
using namespace tessaro::test;

// Adds two helpers to the shared fixture: Drop feeds paths straight to the file handler's drop
// entry without building a QDropEvent, and PageShows polls the browser until its serialised page
// holds some text.
class MainWindow : public MainFormFixture {
protected:
  void Drop(const QStringList& paths) { form->Files().FilesDropped(paths); }
  // Returns WaitFor's result, so it is false if the text never appears; OuterHtml gives an
  // optional, which is empty while no page can be serialised.
  bool PageShows(const QString& text) {
    return WaitFor([&] {
      // Asking for the HTML only once a document exists keeps the poll from reading a page that is
      // not loaded yet.
      if (!form->Browser().HasDocument()) return false;
      const auto html = form->Browser().OuterHtml();
      return html && html->contains(text);
    });
  }
};

TEST_F(MainWindow, HasTheComponentsByName) {
  // The form and its commands look these objects up by name, so a renamed widget shows here as a
  // null child.
  for (const char* name : {"MainMenu", "StandardToolBar", "ToolBar1", "ToolBar2", "PageControl1", "TabSheet3",
                           "TabSheet2", "SynMemo1", "WebBrowser1", "StatusBar", "ComboFont1", "ComboBoxSize",
                           "ComboColor", "EditUrl", "PopupMenu1", "PopupMenu2"})
    EXPECT_NE(form->findChild<QObject*>(name), nullptr) << name;
  // Each of these commands must exist and be usable right after start, before any file is open.
  for (const char* name :
       {"FileNewItem", "FileOpenItem", "FileSaveItem", "FileSaveAsItem", "ASCIITextspeichern1",
        "Utf8speichern1", "Deletebackupfiles1", "FileExitItem", "ToolButton1", "OpenButton", "SaveButton",
        "ToolButtonInsTable", "Link1", "ToolButtonMerge"}) {
    ASSERT_NE(Act(name), nullptr) << name;
    EXPECT_TRUE(Act(name)->isEnabled()) << name;
  }
  // A command that waits for a loaded page is present but cannot be used yet.
  for (const char* name : {"Printpreview1"}) {
    ASSERT_NE(Act(name), nullptr) << name;
    EXPECT_FALSE(Act(name)->isEnabled()) << name;
  }
  EXPECT_EQ(Act("FileSaveItem")->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(Act("FileExitItem")->shortcut(), QKeySequence("Alt+X"));
  // The page tabs sit at the bottom, and tab 1 is the browser page that SwitchToPage(1) selects.
  EXPECT_EQ(Widget<QTabWidget>("PageControl1")->tabPosition(), QTabWidget::South);
  EXPECT_EQ(Widget<QTabWidget>("PageControl1")->tabText(1), "Browser");
  EXPECT_EQ(Widget<QComboBox>("ComboBoxSize")->currentText(), "10");
  // The size combo starts at 10 and offers 11 sizes.
  EXPECT_EQ(Widget<QComboBox>("ComboBoxSize")->count(), 11);
  // Browser1 stays disabled while the source page is shown; it is enabled only on the browser
  // page.
  EXPECT_FALSE(Act("Browser1")->isEnabled());
}

TEST_F(MainWindow, WidthFollowsTheScreen) {
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
  // A narrow screen leaves a 20-pixel margin: 900 gives 880, exactly 1000 gives 980, and 1920 is
  // capped at 1000.
  EXPECT_EQ(form->width(), screen <= 1000 ? screen - 20 : 1000);
}

TEST_F(MainWindow, StatusBarShowsCaretAndSelectionStart) {
  form->Editor().setText("abc\r\nde\u00fcf");
  // Counting one character per letter, a0 b1 c2 CR3 LF4 d5 e6 ü7 f8 puts the selection on f, with
  // the umlaut as a single character.
  form->Editor().SetSelection(8, 1); // the f after the umlaut
  form->UpdateCaretStatus();
  // Msg(2) is a printf template for row and column; the caret after f is row 2, column 5 (d1 e2 ü3
  // f4, caret 5).
  EXPECT_EQ(Panel(0)->text(), QString::asprintf(Msg(2).toUtf8().constData(), 2, 5));
  EXPECT_EQ(Panel(1)->text(), "8");
  EXPECT_EQ(Panel(1)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_GE(Panel(0)->width(), 120);
  EXPECT_GE(Panel(2)->width(), 60);
}

TEST_F(MainWindow, DropOpensOnlyTheFirstFileAndCancelKeepsTheDocument) {
  const QString a = Write("a.htm", "<p>A</p>");
  const QString b = Write("b.htm", "<p>B</p>");
  const QString c = Write("c.htm", "<p>C</p>");
  // Of three dropped paths only the first is opened; the others are ignored.
  Drop({a, b, c});
  EXPECT_EQ(form->Doc().FileName(), a);
  form->Editor().append("changed");
  // The prompt is queued before the drop that raises it, and the fixture answers Cancel, so the
  // modified a.htm must stay loaded with its edit.
  user->expectMessage(Msg(21) + "a.htm", Answer::Cancel);
  Drop({b});
  EXPECT_EQ(form->Doc().FileName(), a);
  EXPECT_TRUE(EditorText().contains("changed"));
}

TEST_F(MainWindow, BrowserContextMenuOffersCopyAndPasteOnlyInDesignMode) {
  // Emitting aboutToShow runs the menu's enabling logic; outside design mode Copy and Paste stay
  // disabled.
  emit Widget<QMenu>("PopupMenu1")->aboutToShow();
  EXPECT_FALSE(Act("Kopieren1")->isEnabled());
  EXPECT_FALSE(Act("Einfuegen1")->isEnabled());
}

TEST_F(MainWindow, BrowserPageShowsTheSavedFileAndSavesTheSerialisedPage) {
  const QString page = Write("page.htm", "<!DOCTYPE html>\r\n<html><body><p>Hallo</p></body></html>");
  form->Files().PerformFileOpen(page);
  form->Editor().append("<p>Neu</p>");
  // Leaving the source page saves silently; the browser shows the file.
  ASSERT_TRUE(form->SwitchToPage(1));
  EXPECT_FALSE(form->Editor().isModified());
  EXPECT_TRUE(ReadBytes(page).endsWith("<p>Neu</p>"));
  ASSERT_TRUE(PageShows("Neu"));
  EXPECT_TRUE(Act("Browser1")->isEnabled());
  EXPECT_TRUE(form->Browser().LocationURL().startsWith("file:///"));

  // On the browser page, Save writes the browser's serialised page back to the file and the
  // editor; the doctype and its CRLF must survive the round trip.
  Act("FileSaveItem")->trigger();
  const QByteArray saved = ReadBytes(page);
  EXPECT_TRUE(saved.startsWith("<!DOCTYPE html>\r\n<html>")) << saved.constData();
  EXPECT_TRUE(saved.contains("<p>Hallo</p>"));
  EXPECT_TRUE(EditorText().startsWith("<!DOCTYPE html>\r\n<html>"));

  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_FALSE(Act("Browser1")->isEnabled());
}

TEST_F(MainWindow, EventsDuringASlowPageCallRunOnceAndNoCommandRunsInsideAnother) {
  // Records, for every handler start, its name and how many commands were already running, to show
  // which events ran nested.
  const QString page = OpenOnBrowserPage("<!DOCTYPE html>\r\n<html><body><p>slow page</p></body></html>");
  struct Started {
    QString name;
    int runningCommands;
  };
  QList<Started> started;
  form->Commands().OnHandlerStart = [&](const QString& name, int running) { started.append({name, running}); };
  // The page keeps its renderer busy for a while (well inside the time a page may take to answer),
  // so the command's first page call waits, and the window's events go on meanwhile.
  ASSERT_TRUE(PageEval(form->Browser(), 
      "(setTimeout(function () { const t = Date.now(); while (Date.now() - t < 1200) {} }, 0), 1)"));
  // The navigation watchdog fires first (a completed page would stop it), then the page completes.
  form->findChild<QTimer*>("Timer2")->start(150);
  QTimer::singleShot(450, form.get(),
                     [&] { emit form->Browser().DocumentComplete(QUrl::fromLocalFile(page)); });
  Act("ToolButtonSource")->trigger();
  // Clearing the hook stops later handler starts from appending to the local list once this test
  // has ended.
  form->Commands().OnHandlerStart = nullptr;

  // Lists the running-command count of each start of one handler; {1} means it started exactly
  // once, nested inside one command.
  const auto runs = [&](const char* name) {
    QList<int> running;
    for (const Started& s : started)
      if (s.name == QLatin1String(name)) running << s.runningCommands;
    return running;
  };
  EXPECT_EQ(runs("ToolButtonSource"), QList<int>{0});
  EXPECT_EQ(runs("WebBrowser1DocumentComplete"), QList<int>{1}) << "once, while the page call waited";
  EXPECT_EQ(runs("Timer2Timer"), QList<int>{1}) << "once, while the page call waited";
  EXPECT_FALSE(form->findChild<QTimer*>("Timer2")->isActive());
  // After the nested events the command count is back to zero, so nothing is left marked as
  // running.
  EXPECT_EQ(form->Commands().NestedCommands(), 0);
  // The command finished as it would have without the events.
  EXPECT_EQ(form->ActivePage(), 0);
  EXPECT_TRUE(EditorText().contains("slow page"));
  EXPECT_EQ(form->Doc().FileName(), page);
}

TEST_F(MainWindow, UntitledTextAsksBeforeTheBrowserPageAndCancelStays) {
  form->Editor().setText("<p>draft</p>");
  // Unsaved text without a file is named untitled.html in the prompt; Cancel makes SwitchToPage
  // return false and keeps page 0.
  user->expectMessage(Msg(21) + "untitled.html", Answer::Cancel);
  EXPECT_FALSE(form->SwitchToPage(1));
  EXPECT_EQ(form->ActivePage(), 0);
}

// A page that was only browsed has nothing to save, so no message is queued and close succeeds.
TEST_F(MainWindow, ClosingOnTheBrowserPageWithoutDesignAsksNothing) {
  const QString page = Write("page.htm", "<p>x</p>");
  form->Files().PerformFileOpen(page);
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageShows("x"));
  EXPECT_TRUE(form->close());
}

// Opening a file while the browser page is active loads it into the editor and shows it in the
// browser as well.
TEST_F(MainWindow, OpeningOnTheBrowserPageShowsTheFileThereToo) {
  const QString first = Write("first.htm", "<p>first</p>");
  form->Files().PerformFileOpen(first);
  ASSERT_TRUE(form->SwitchToPage(1));
  const QString second = Write("second.htm", "<p>second page</p>");
  user->expectOpenFile(second);
  Act("FileOpenItem")->trigger();
  EXPECT_EQ(form->Doc().FileName(), second);
  EXPECT_TRUE(EditorText().contains("second page"));
  EXPECT_TRUE(PageShows("second page"));
}

TEST_F(MainWindow, SwitchingToEnglishAndBackRestoresEveryText) {
  // Keeps each named action's text and tooltip so the round trip through English can be compared
  // one by one.
  QHash<QString, QPair<QString, QString>> before;
  for (QAction* a : form->findChildren<QAction*>())
    if (!a->objectName().isEmpty()) before.insert(a->objectName(), {a->text(), a->toolTip()});

  Act("Englisch1")->trigger();
  EXPECT_EQ(PlainCaption(Act("FileMenu")->text()), "File");
  EXPECT_EQ(Widget<QTabWidget>("PageControl1")->tabText(0), "Source");
  form->UpdateCaretStatus();
  EXPECT_TRUE(Panel(0)->text().startsWith("Row"));
  // Bookmark captions are built from Msg(213) plus the bookmark number, here 3.
  EXPECT_EQ(PlainCaption(Act("Lesezeichen31")->text()), Msg(213) + "3");

  Act("Deutsch1")->trigger();
  EXPECT_EQ(Widget<QTabWidget>("PageControl1")->tabText(0), "Quellcode");
  for (QAction* a : form->findChildren<QAction*>()) {
    if (!before.contains(a->objectName())) continue;
    EXPECT_EQ(a->text(), before[a->objectName()].first) << a->objectName().toStdString();
    EXPECT_EQ(a->toolTip(), before[a->objectName()].second) << a->objectName().toStdString();
  }
}

TEST_F(MainWindow, RecentFilesFillFromTheBottomAndSurviveARestart) {
  QStringList paths;
  for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm", "e.htm"}) {
    paths << Write(name, "<p>x</p>");
    form->Files().PerformFileOpen(paths.last());
  }
  // Four recent-file slots, newest first: after opening a to e, e.htm is in file11 and a.htm has
  // been dropped.
  const char* items[] = {"file11", "file21", "file31", "file41"};
  const QStringList expected = {"e.htm", "d.htm", "c.htm", "b.htm"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Act(items[i])->isVisible());
    EXPECT_EQ(PlainCaption(Act(items[i])->text()), expected[i]);
  }
  EXPECT_TRUE(form->close());
  // Start({}) opens a new window without arguments, which reads the list saved at close.
  Start({});
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(PlainCaption(Act(items[i])->text()), expected[i]) << "after restart";
  Act("file41")->trigger();
  // file41 holds b.htm, the second file opened, hence paths[1].
  EXPECT_EQ(form->Doc().FileName(), paths[1]);
  Act("DelLast")->trigger();
  // After DelLast, both the first slot and DelLast itself are hidden.
  EXPECT_FALSE(Act("file11")->isVisible());
  EXPECT_FALSE(Act("DelLast")->isVisible());
}

TEST_F(MainWindow, SettingsWrittenAtExitAreEncipheredAndKeepTheLanguage) {
  Act("Englisch1")->trigger();
  EXPECT_TRUE(form->close());
  const QString path = SettingsFilePath(form->DataFolderPath());
  const QByteArray bytes = ReadBytes(path);
  EXPECT_TRUE(LooksEnciphered(bytes));
  // The settings file must not be readable by group or others.
  EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
  Start({});
  // Language 1 is the English chosen before closing, read back from the enciphered file.
  EXPECT_EQ(form->Texts().Language(), 1);
  EXPECT_EQ(PlainCaption(Act("FileMenu")->text()), "File");
}

TEST_F(MainWindow, APlainSettingsFileIsAppliedAndStoredEnciphered) {
  const QString path = SettingsFilePath(form->DataFolderPath());
  // The window is destroyed first, so the plain file written next is what the new window reads at
  // start.
  form.reset();
  // Line 2 "false": no line numbers; line 7 charset; line 15 German; line 18 no update check.
  WriteBytes(
      path,
      "Courier New\r\n14\r\nfalse\r\n\r\n\r\n\r\nAnonymous\r\nWindows-1251\r\n\r\n255\r\n\r\n\r\n\r\n\r\n"
      "\r\n0\r\n500;700\r\n\r\nfalse\r\n");
  Start({});
  EXPECT_EQ(form->Settings().DefaultCharset, "Windows-1251");
  EXPECT_EQ(form->Editor().marginWidth(0), 0);
  ASSERT_NE(form->Editor().lexer(), nullptr);
  EXPECT_EQ(form->Editor().lexer()->font(0).pointSize(), 14);
  // The new-page prompt is answered Yes so the template is written using the charset read from the
  // plain file.
  user->expectMessage("Neue HTML-Seite?", Answer::Yes);
  Act("FileNewItem")->trigger();
  EXPECT_TRUE(EditorText().contains("charset=Windows-1251\""));
  // Clearing the modified flag lets close pass without a save prompt, so the settings are written
  // enciphered at exit.
  form->Editor().setModified(false);
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(LooksEnciphered(ReadBytes(path)));
}

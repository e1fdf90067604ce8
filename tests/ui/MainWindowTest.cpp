// The main window's frame: components, status bar, drops, the two pages and the browser page's
// save.
#include "support/MainFormFixture.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFontComboBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

using namespace tessaro;
using namespace tessaro::test;

class MainWindow : public MainFormFixture {
protected:
  void Drop(const QStringList& paths) { form->FilesDropped(paths); }
  bool PageShows(const QString& text) {
    return WaitFor([&] {
      if (!form->WebBrowser1->HasDocument()) return false;
      const auto html = form->WebBrowser1->OuterHtml();
      return html && html->contains(text);
    });
  }
};

TEST_F(MainWindow, HasTheComponentsByName) {
  for (const char* name : {"MainMenu", "StandardToolBar", "ToolBar1", "ToolBar2", "PageControl1", "TabSheet3",
                           "TabSheet2", "SynMemo1", "WebBrowser1", "StatusBar", "ComboFont1", "ComboBoxSize",
                           "ComboColor", "EditUrl", "PopupMenu1", "PopupMenu2"})
    EXPECT_NE(form->findChild<QObject*>(name), nullptr) << name;
  for (const char* name : {"FileNewItem", "FileOpenItem", "FileSaveItem", "FileSaveAsItem", "ASCIITextspeichern1",
                           "Utf8speichern1", "Deletebackupfiles1", "FileExitItem", "ToolButton1", "OpenButton",
                           "SaveButton"}) {
    ASSERT_NE(Act(name), nullptr) << name;
    EXPECT_TRUE(Act(name)->isEnabled()) << name;
  }
  // Commands of modules still to come are present but cannot be used.
  for (const char* name : {"BoldButton", "ToolButtonInsTable", "Link1", "Printpreview1"}) {
    ASSERT_NE(Act(name), nullptr) << name;
    EXPECT_FALSE(Act(name)->isEnabled()) << name;
  }
  EXPECT_EQ(Act("FileSaveItem")->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(Act("FileExitItem")->shortcut(), QKeySequence("Alt+X"));
  EXPECT_EQ(form->PageControl1->tabPosition(), QTabWidget::South);
  EXPECT_EQ(form->PageControl1->tabText(1), "Browser");
  EXPECT_EQ(form->ComboBoxSize->currentText(), "10");
  EXPECT_EQ(form->ComboBoxSize->count(), 11);
  EXPECT_FALSE(Act("Browser1")->isEnabled());
}

TEST_F(MainWindow, WidthFollowsTheScreen) {
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
  EXPECT_EQ(form->width(), screen <= 1000 ? screen - 20 : 1000);
}

TEST_F(MainWindow, StatusBarShowsCaretAndSelectionStart) {
  form->SynMemo1->setText("abc\r\nde\u00fcf");
  form->SynMemo1->SetSelection(8, 1); // the f after the umlaut
  form->UpdateCaretStatus();
  EXPECT_EQ(form->StatusPanels[0]->text(), QString::asprintf(Msg(2).toUtf8().constData(), 2, 5));
  EXPECT_EQ(form->StatusPanels[1]->text(), "8");
  EXPECT_EQ(form->StatusPanels[1]->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_GE(form->StatusPanels[0]->width(), 120);
  EXPECT_GE(form->StatusPanels[2]->width(), 60);
}

TEST_F(MainWindow, DropOpensOnlyTheFirstFileAndCancelKeepsTheDocument) {
  const QString a = Write("a.htm", "<p>A</p>");
  const QString b = Write("b.htm", "<p>B</p>");
  const QString c = Write("c.htm", "<p>C</p>");
  Drop({a, b, c});
  EXPECT_EQ(form->FFileName, a);
  form->SynMemo1->append("changed");
  user->expectMessage(Msg(21) + "a.htm", Answer::Cancel);
  Drop({b});
  EXPECT_EQ(form->FFileName, a);
  EXPECT_TRUE(EditorText().contains("changed"));
}

TEST_F(MainWindow, BrowserContextMenuOffersCopyAndPasteOnlyInDesignMode) {
  emit form->PopupMenu1->aboutToShow();
  EXPECT_FALSE(Act("Kopieren1")->isEnabled());
  EXPECT_FALSE(Act("Einfuegen1")->isEnabled());
}

TEST_F(MainWindow, BrowserPageShowsTheSavedFileAndSavesTheSerialisedPage) {
  const QString page = Write("page.htm", "<!DOCTYPE html>\r\n<html><body><p>Hallo</p></body></html>");
  form->PerformFileOpen(page);
  form->SynMemo1->append("<p>Neu</p>");
  // Leaving the source page saves silently; the browser shows the file.
  ASSERT_TRUE(form->SwitchToPage(1));
  EXPECT_FALSE(form->SynMemo1->isModified());
  EXPECT_TRUE(ReadBytes(page).endsWith("<p>Neu</p>"));
  ASSERT_TRUE(PageShows("Neu"));
  EXPECT_TRUE(Act("Browser1")->isEnabled());
  EXPECT_TRUE(form->WebBrowser1->LocationURL().startsWith("file:///"));

  Act("FileSaveItem")->trigger();
  const QByteArray saved = ReadBytes(page);
  EXPECT_TRUE(saved.startsWith("<!DOCTYPE html>\r\n<html>")) << saved.constData();
  EXPECT_TRUE(saved.contains("<p>Hallo</p>"));
  EXPECT_TRUE(EditorText().startsWith("<!DOCTYPE html>\r\n<html>"));

  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_FALSE(Act("Browser1")->isEnabled());
}

TEST_F(MainWindow, UntitledTextAsksBeforeTheBrowserPageAndCancelStays) {
  form->SynMemo1->setText("<p>draft</p>");
  user->expectMessage(Msg(21) + "untitled.html", Answer::Cancel);
  EXPECT_FALSE(form->SwitchToPage(1));
  EXPECT_EQ(form->ActivePage(), 0);
}

TEST_F(MainWindow, ClosingOnTheBrowserPageWithoutDesignAsksNothing) {
  const QString page = Write("page.htm", "<p>x</p>");
  form->PerformFileOpen(page);
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageShows("x"));
  EXPECT_TRUE(form->close());
}

TEST_F(MainWindow, OpeningOnTheBrowserPageShowsTheFileThereToo) {
  const QString first = Write("first.htm", "<p>first</p>");
  form->PerformFileOpen(first);
  ASSERT_TRUE(form->SwitchToPage(1));
  const QString second = Write("second.htm", "<p>second page</p>");
  user->expectOpenFile(second);
  Act("FileOpenItem")->trigger();
  EXPECT_EQ(form->FFileName, second);
  EXPECT_TRUE(EditorText().contains("second page"));
  EXPECT_TRUE(PageShows("second page"));
}

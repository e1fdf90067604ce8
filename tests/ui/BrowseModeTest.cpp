// The browser page as a browser: address field, history, zoom, printing, external browser.
#include "core/actions/ActionTable.h"
#include "core/actions/PageChangingCommands.h"
#include "core/settings/SettingsFile.h"
#include "engine/DesignDocument.h"
#include "support/MainFormFixture.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

using namespace tessaro;
using namespace tessaro::test;

class BrowseMode : public MainFormFixture {
protected:
  // Polls through WaitFor until the ready state is 4 and the outer markup contains the text. A
  // page that gives no markup counts as not showing it yet.
  bool Shows(const QString& text) {
    return WaitFor([&] {
      const auto html = form->Browser().OuterHtml();
      return form->Browser().ReadyState() == 4 && html && html->contains(text);
    });
  }
};

TEST_F(BrowseMode, TheUnfinishedAddressIsRefusedAndAnAddressIsVisited) {
  // Triggered while the source page is shown, the address button answers only with this message.
  user->expectMessage(Msg(36), Answer::Ok);
  Act("ButtonUrl")->trigger(); // on the source page

  OpenOnBrowserPage("<p>first</p>");
  user->expectMessage(Msg(33), Answer::Ok);
  // Emitting the signal acts as Enter without needing keyboard focus. The field still holds its
  // unfinished default address.
  emit Widget<QLineEdit>("EditUrl")->returnPressed(); // still "http://www."

  const QString second = Write("second.htm", "<p>second</p>");
  Widget<QLineEdit>("EditUrl")->setText(QUrl::fromLocalFile(second).toString());
  Act("ButtonUrl")->trigger();
  EXPECT_TRUE(Shows("second"));

  // The history flags are polled, so the back action is triggered only once it is available.
  EXPECT_TRUE(WaitFor([&] { return form->BrowseCmds().CanGoBack; }));
  Act("Back1")->trigger();
  EXPECT_TRUE(Shows("first"));
  EXPECT_TRUE(WaitFor([&] { return form->BrowseCmds().CanGoForward; }));
  // Back2 is the forward step here, as the CanGoForward wait before it shows.
  Act("Back2")->trigger();
  EXPECT_TRUE(Shows("second"));
}

TEST_F(BrowseMode, ZoomStepsByHalvesAndNeverBelowAHalf) {
  OpenOnBrowserPage("<p>large</p>");
  // From factor 1, each step adds 0.5.
  const double in[] = {1.5, 2.0, 2.5};
  for (double expected : in) {
    Act("ToolButtonZoomIn")->trigger();
    EXPECT_DOUBLE_EQ(form->BrowseCmds().ZoomFactor, expected);
    EXPECT_DOUBLE_EQ(form->Browser().ZoomFactor(), expected);
  }
  // Sets the command's factor directly, so the next step starts from 1 whatever the view shows.
  form->BrowseCmds().ZoomFactor = 1;
  Act("ToolButtonZoomOut")->trigger();
  // 1 − 0.5 gives 0.5, and a further step is held at 0.5. The view follows the held value too.
  EXPECT_DOUBLE_EQ(form->BrowseCmds().ZoomFactor, 0.5);
  Act("ToolButtonZoomOut")->trigger();
  EXPECT_DOUBLE_EQ(form->BrowseCmds().ZoomFactor, 0.5);
  EXPECT_DOUBLE_EQ(form->Browser().ZoomFactor(), 0.5);
  const auto html = form->Browser().OuterHtml();
  ASSERT_TRUE(html);
  // Zoom is applied by the view, never written into the page as a style.
  EXPECT_FALSE(html->contains("zoom")) << "zooming never changes the document";
}

TEST_F(BrowseMode, ZoomStopsWhereTheViewStops) {
  OpenOnBrowserPage("<p>large</p>");
  // Twelve steps of 0.5 from 1 would give 7.0. The factor stays at 5.0, and one step back gives
  // 4.5.
  for (int i = 0; i < 12; ++i)
    Act("ToolButtonZoomIn")->trigger();
  EXPECT_DOUBLE_EQ(form->BrowseCmds().ZoomFactor, 5.0);
  EXPECT_DOUBLE_EQ(form->Browser().ZoomFactor(), 5.0);
  Act("ToolButtonZoomOut")->trigger();
  EXPECT_DOUBLE_EQ(form->BrowseCmds().ZoomFactor, 4.5);
  EXPECT_DOUBLE_EQ(form->Browser().ZoomFactor(), 4.5);
}

TEST_F(BrowseMode, PrintingTheSourceKeepsThePageRangeOfTheDialog) {
  QStringList lines;
  // 400 paragraphs joined by CRLF, enough to fill several printed pages.
  for (int i = 1; i <= 400; ++i)
    lines << QStringLiteral("<p>line %1</p>").arg(i);
  form->Files().PerformFileOpen(Write("long.htm", lines.join("\r\n").toUtf8()));
  const auto pagesOf = [](const QByteArray& pdf) {
    // Counts "/Type /Page" entries of a PDF. The [^s] excludes the "/Pages" tree node.
    return int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
  };
  const QString all = Path("all.pdf");
  const QString second = Path("second.pdf");
  // The same print action runs twice: once for all pages, once limited to page 2 only. The lambda
  // reads target while the action runs, inside this iteration.
  for (const QString& target : {all, second}) {
    user->expectModal<QPrintDialog>([&](QPrintDialog& d) {
      d.printer()->setOutputFormat(QPrinter::PdfFormat);
      d.printer()->setOutputFileName(target);
      if (target == second) {
        d.printer()->setPrintRange(QPrinter::PageRange);
        d.printer()->setFromTo(2, 2);
      }
      d.done(QDialog::Accepted);
    });
    Act("FilePrintItem")->trigger();
  }
  EXPECT_GT(pagesOf(ReadBytes(all)), 2);
  EXPECT_EQ(pagesOf(ReadBytes(second)), 1);
}

TEST_F(BrowseMode, PrintingTheSourceAndThePageGivesDocuments) {
  form->Files().PerformFileOpen(Write("page.htm", "<p>printed text</p>"));
  const QString sourcePdf = Path("source.pdf");
  user->expectModal<QPrintDialog>([&](QPrintDialog& d) {
    d.printer()->setOutputFormat(QPrinter::PdfFormat);
    d.printer()->setOutputFileName(sourcePdf);
    // Accepting with a file name makes the printer write a PDF; "%PDF" is the header every PDF
    // file starts with.
    d.done(QDialog::Accepted); // as "print to file" would leave the printer
  });
  Act("FilePrintItem")->trigger();
  EXPECT_TRUE(ReadBytes(sourcePdf).startsWith("%PDF"));

  // Page 1 is the browser page, so this print takes the rendered page rather than the source.
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(Shows("printed text"));
  const QString pagePdf = Path("page.pdf");
  user->expectModal<QPrintDialog>([&](QPrintDialog& d) {
    d.printer()->setOutputFormat(QPrinter::PdfFormat);
    d.printer()->setOutputFileName(pagePdf);
    d.done(QDialog::Accepted);
  });
  Act("FilePrintItem")->trigger();
  EXPECT_TRUE(ReadBytes(pagePdf).startsWith("%PDF"));

  // A rejected dialog prints nothing. The test passes as long as no other prompt comes.
  user->expectModal<QPrintDialog>([](QPrintDialog& d) { d.reject(); });
  Act("FilePrintItem")->trigger();
}

TEST_F(BrowseMode, TheExternalBrowserNeedsAFile) {
  // With no document file open, the external browser button only shows this message.
  user->expectMessage(Msg(20), Answer::Ok);
  Act("ToolButtonBrowser1")->trigger();
}

// A page that is only browsed is shown, not edited: every command that would change it says that
// design mode is needed and changes nothing, neither the page nor (after the switch) the source.
// From the menu or tool bar and by its shortcut alike.
TEST_F(BrowseMode, CommandsThatChangeThePageAskForDesignModeInstead) {
  OpenOnBrowserPage("<html><head><title>t</title></head><body><p>Hello world</p>"
                    "<table><tr><td>a1</td><td>b1</td></tr></table></body></html>");
  ASSERT_FALSE(form->DesignModeOn());
  const QString source = EditorText();
  const QString shown = form->Browser().OuterHtml().value_or(QString());
  int asked = 0;
  for (const ActionRow& row : ActionTable()) {
    QAction* action = Act(row.name);
    // Only actions that change the page and are enabled in this state are tried.
    if (!ChangesPage(row.name) || !action || !action->isEnabled()) continue;
    SCOPED_TRACE(row.name);
    // Selected again before each action, since an earlier one may have moved the selection.
    ASSERT_TRUE(form->Design().SelectText("a1b1")); // a selection over two cells, as for a merge
    user->expectMessage(Msg(51), Answer::Ok);
    action->trigger();
    // Checked per row, so a missing message is blamed on this row through SCOPED_TRACE.
    user->verify();
    ++asked;
  }
  // A floor on the count keeps the loop from passing by skipping almost every action.
  EXPECT_GE(asked, 70);

  form->activateWindow();
  // The key click goes through the window, which has to be active for the shortcut to fire.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  user->expectMessage(Msg(51), Answer::Ok);
  QTest::keyClick(form->windowHandle(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier); // line break
  user->verify();

  EXPECT_EQ(form->Browser().OuterHtml().value_or(QString()), shown);
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_EQ(EditorText(), source);
}

// The set browser program gets the document's address as a file URL that names the file exactly,
// also for a name with blanks, "#", "?" and letters beyond ASCII (a browser reads "#" and "?" of a
// bare path as the start of a fragment or query).
TEST_F(BrowseMode, TheExternalBrowserGetsTheFileAddressOfAnyName) {
  // The script writes each argument it gets, one per line, into "<script>.args".
  const QString launcher = Write("browser.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
  QFile::setPermissions(launcher, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString name = QString::fromUtf8("Seite #1 ?a=b Grüße ü.htm");
  const QString page = Write(name, "<p>x</p>");
  form->Files().PerformFileOpen(page);
  // As the settings dialog leaves it: the file written, then read again.
  SettingsValues values = form->Settings();
  values.ExternalBrowser = launcher;
  ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(form->DataFolderPath()), values));
  form->ReadSettings();
  Act("ToolButtonBrowser1")->trigger();
  const QString written = launcher + ".args";
  // Polled until the launcher has written its file.
  ASSERT_TRUE(WaitFor([&] { return QFileInfo(written).size() > 0; }));
  QFile file(written);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString address = QString::fromUtf8(file.readAll()).trimmed();
  // Blank → %20, # → %23, ? → %3F, ü → %C3%BC, ß → %C3%9F, and "=" stays as it is. The folder's
  // path is encoded with "/" kept.
  EXPECT_EQ(address, "file://" + QString::fromLatin1(QUrl::toPercentEncoding(dir.path(), "/")) +
                         "/Seite%20%231%20%3Fa=b%20Gr%C3%BC%C3%9Fe%20%C3%BC.htm");
  // A strict parse with no fragment and no query shows that "#" and "?" stayed part of the path.
  const QUrl url(address, QUrl::StrictMode);
  EXPECT_TRUE(url.isValid());
  EXPECT_TRUE(url.fragment().isNull());
  EXPECT_TRUE(url.query().isNull());
  EXPECT_EQ(url.toLocalFile(), page);
}

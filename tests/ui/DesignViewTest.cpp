// The document between the source page and the browser page: design mode, edits coming back into
// the source with doctype and generator entry, the selection found again, the page's own markup.
#include "support/MainFormFixture.h"
#include "support/PageScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTabWidget>

using namespace tessaro;
using namespace tessaro::test;

// Fixture helpers: SelectOnPage marks text on the rendered page, and SelectedSource reads back
// what the source editor then has selected.
class DesignView : public MainFormFixture {
protected:
  // The text is turned into a safe script literal by wrapping it in a one-element JSON array,
  // serializing it compactly and cutting off the brackets. For example, world becomes ["world"]
  // and then "world", so quotes or backslashes in the text arrive escaped. The assertion fails
  // when the evaluation gives no result, and it returns only from this helper.
  void SelectOnPage(const QString& text) {
    ASSERT_TRUE(PageEval(form->Browser(), 
        QStringLiteral("window.__tessaro.selectText(%1)")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
                     .mid(1)
                     .chopped(1))));
  }
  // This is meaningful only after switching to page 0, when the page selection has been carried
  // into the source.
  QString SelectedSource() const { return form->Editor().selectedText(); }
};

TEST_F(DesignView, DesignEditsComeBackWithDoctypeGeneratorAndSelection) {
  const QString page = OpenOnBrowserPage("<!DOCTYPE html>\r\n<html><head><title>t</title></head>"
                                         "<body><p>Hello world</p><p>second world</p></body></html>");
  Act("BrowserEditmode1")->trigger();
  EXPECT_TRUE(form->DesignModeOn());
  EXPECT_TRUE(Act("BrowserEditmode1")->isChecked());
  EXPECT_EQ(Widget<QTabWidget>("PageControl1")->tabText(1), "Designer");
  EXPECT_EQ(form->Browser().DesignMode().value_or(""), "On");
  EXPECT_TRUE(form->DesignCmds().DesignModeUsed);

  // The edit acts on the page selection, so the selection must be made before Bold is applied.
  SelectOnPage("world");
  ASSERT_TRUE(form->Design().Edit(DesignDocument::EditCommand::Bold));
  // Switching to the source page writes the design edits back, saves the file and leaves design
  // mode, as the checks below show.
  ASSERT_TRUE(form->SwitchToPage(0));
  const QString text = EditorText();
  EXPECT_TRUE(text.startsWith("<!DOCTYPE html>\r\n<html>")) << text.toStdString();
  EXPECT_TRUE(text.contains("<b>world</b>"));
  // The CRLF after the doctype and the rest of the head stay as written. Only the generator line
  // and its line breaks are added.
  EXPECT_TRUE(text.contains("<title>t</title>\r\n<META content=Tessaro name=GENERATOR>\r\n</head>"))
      << "the generator entry on a line of its own at the end of the head, the rest as written";
  // The saved file and the editor text must match byte for byte, including the CRLF line ends.
  EXPECT_EQ(ReadBytes(page), text.toUtf8()) << "the file holds what the design view held";
  EXPECT_FALSE(form->DesignModeOn());
  EXPECT_EQ(Widget<QTabWidget>("PageControl1")->tabText(1), "Browser");
  EXPECT_EQ(SelectedSource(), "world");
  EXPECT_EQ(form->Doc().FileName(), page);
}

// A page without a head of its own: the entry takes the line where the head would be, with no
// empty line in front of it.
TEST_F(DesignView, TheGeneratorEntryOfAPageWithoutHeadTakesNoEmptyLine) {
  // There is no head element here, so the entry goes directly after the html line.
  const QString page = OpenOnBrowserPage("<HTML>\r\n<BODY BGCOLOR=white>\r\n<P>a</P>\r\n</BODY>\r\n</HTML>\r\n");
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_EQ(ReadBytes(page).toStdString(),
            "<HTML>\r\n<META content=Tessaro name=GENERATOR>\r\n<BODY BGCOLOR=white>\r\n<P>a</P>\r\n</BODY>\r\n"
            "</HTML>\r\n");
}

// An existing entry is found only when its name matches GENERATOR in exactly that letter case. The
// lower-case name below is left alone and gets a second entry of its own.
TEST_F(DesignView, AnExistingGeneratorEntryIsUpdatedNotDoubled) {
  OpenOnBrowserPage("<html><head><meta name=\"GENERATOR\" content=\"X\"></head><body><p>a</p></body></html>");
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_TRUE(EditorText().contains("content=\"Tessaro\""));
  EXPECT_FALSE(EditorText().contains("<META content=Tessaro name=GENERATOR>"));

  // A different file name, so this is a separate document, not a reload of the first.
  OpenOnBrowserPage("<html><head><meta name=\"generator\" content=\"X\"></head><body><p>a</p></body></html>",
                    "lower.htm");
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_TRUE(EditorText().contains("content=\"X\""));
  EXPECT_TRUE(EditorText().contains("<META content=Tessaro name=GENERATOR>"));
}

TEST_F(DesignView, DesignModeNeedsTheBrowserPage) {
  // No page is open in the browser, so message 36 comes up and design mode stays off.
  user->expectMessage(Msg(36), Answer::Ok);
  Act("BrowserEditmode1")->trigger();
  EXPECT_FALSE(form->DesignModeOn());
  EXPECT_FALSE(Act("BrowserEditmode1")->isChecked());
}

TEST_F(DesignView, BrowseModeLeavesTheSourceAsItWas) {
  // The CRLF inside the markup shows whether the source text is rewritten when only the browse
  // view was used.
  const QByteArray bytes = "<html><body><p>Hello</p>\r\n</body></html>";
  OpenOnBrowserPage(bytes);
  SelectOnPage("Hello");
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_EQ(EditorText().toUtf8(), bytes);
  EXPECT_FALSE(form->Editor().isModified());
  EXPECT_EQ(SelectedSource(), "Hello") << "the selection is carried over in browse mode too";
}

TEST_F(DesignView, ShowSourcePutsThePagesMarkupIntoTheEditor) {
  OpenOnBrowserPage("<p>Hello</p>");
  Act("ToolButtonSource")->trigger();
  EXPECT_EQ(form->ActivePage(), 0);
  // The editor shows the browser's parsed markup, so the bare fragment arrives wrapped in html,
  // head and body.
  EXPECT_TRUE(EditorText().startsWith("<html><head></head><body><p>Hello</p>")) << EditorText().toStdString();
}

TEST_F(DesignView, ALocalPageReachedInTheBrowserBecomesTheDocument) {
  const QString other = Write("other.htm", "<p>other page</p>");
  OpenOnBrowserPage("<a href=\"other.htm\">link</a>");
  // Navigation is asynchronous, so the document change is polled for rather than checked at once.
  ASSERT_TRUE(form->Browser().Navigate(other));
  EXPECT_TRUE(WaitFor([&] { return form->Doc().FileName() == other; }));
  EXPECT_TRUE(EditorText().contains("other page"));
}

// The design aids live in adopted style sheets, which are not part of the serialized markup. That
// is why none of them reach the source.
TEST_F(DesignView, DesignAidsShowOnThePageButNeverInTheSource) {
  OpenOnBrowserPage(
      "<html><head></head><body><div><p>text</p></div><table><tr><td>c</td></tr></table></body></html>");
  const auto adopted = [&] {
    return PageEval(form->Browser(), "document.adoptedStyleSheets.length").value_or("?");
  };
  // Message 51 answers the glyph button outside design mode, and the button stays up.
  user->expectMessage(Msg(51), Answer::Ok);
  Act("ToolButtonShowHtml")->trigger(); // glyphs need design mode
  EXPECT_FALSE(Act("ToolButtonShowHtml")->isChecked());

  // Design mode brings one sheet of its own (frames let clicks through to the page), and the borders.
  Act("BrowserEditmode1")->trigger();
  // Two sheets: one for design mode and one for the borders. The glyphs add a third.
  EXPECT_EQ(adopted(), "2") << "borders come with design mode";
  EXPECT_FALSE(Act("ToolButtonBorders")->isChecked());
  Act("ToolButtonShowHtml")->trigger();
  EXPECT_EQ(adopted(), "3");
  Act("ToolButtonBorders")->trigger();
  EXPECT_EQ(adopted(), "2");
  // The button is inverted: it is down while the borders are off, and their sheet is removed.
  EXPECT_TRUE(Act("ToolButtonBorders")->isChecked()) << "down while the borders are hidden";
  Act("ToolButtonBorders")->trigger();
  EXPECT_EQ(adopted(), "3");

  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_FALSE(EditorText().contains("outline"));
  EXPECT_FALSE(EditorText().contains("::before"));
  EXPECT_FALSE(EditorText().contains("<style"));
  // Leaving design mode for the source page also lifts the glyph button.
  EXPECT_FALSE(Act("ToolButtonShowHtml")->isChecked());
}

TEST_F(DesignView, BrowserMessagesFollowTheMenuItem) {
  OpenOnBrowserPage("<p>x</p>");
  const bool silent = form->Browser().Silent();
  // The menu item is checked exactly when the browser is not silent. Triggering it flips both.
  EXPECT_EQ(Act("Messages")->isChecked(), !silent);
  Act("Messages")->trigger();
  EXPECT_EQ(form->Browser().Silent(), !silent);
  EXPECT_EQ(Act("Messages")->isChecked(), silent);
}

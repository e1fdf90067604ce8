// The link, image and table commands as a user meets them: what the source view's selection
// pre-fills in the dialog, where the result lands, and what the design view inserts, each
// insertion on the page taken back by one Undo.
#include "engine/DesignDocument.h"
#include "support/PageScript.h"
#include "support/MainFormFixture.h"
#include "ui/dialogs/image/TFormImage.h"
#include "ui/dialogs/link/TFormSettings.h"
#include "ui/dialogs/table/TFormTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// The markup that the commands insert breaks lines with CRLF, so the expected strings are joined
// with this constant.
const QString kCrLf = QStringLiteral("\r\n");

// Each test either selects text in the source view or opens a page in design mode, then triggers a
// command and checks the editor text or the page body.
class LinkImageTableCommands : public MainFormFixture {
protected:
  // The whole text, with `selected` selected in it.
  void SelectInSource(const QString& before, const QString& selected, const QString& after) {
    form->Editor().setText(before + selected + after);
    // SetSelection takes a start and a length. The selection begins right after `before` and
    // covers exactly `selected`.
    form->Editor().SetSelection(int(before.size()), int(selected.size()));
  }
  // A page in design mode with the caret in front of "world".
  void CaretOnPage() {
    form->Files().PerformFileOpen(Write("page.htm", "<html><body><p id=\"p\">Hello world</p></body></html>"));
    // The page is opened into the browser tab, index 1, and must finish loading before design mode
    // can be switched on.
    ASSERT_TRUE(form->SwitchToPage(1));
    ASSERT_TRUE(PageLoaded());
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
    PlaceCaretBefore("world");
  }
  void PlaceCaretBefore(const QString& text) { PutDesignCaretBefore(text); }
  QString Body() {
    DesignDocument& doc = form->Design();
    // A failed read yields "?" rather than an empty string, so it never matches a real body.
    return doc.InnerHtml(doc.Body()).value_or("?");
  }
};

TEST_F(LinkImageTableCommands, TheSelectionChoosesTheLinkModeAndTheLinkReplacesIt) {
  const struct {
    const char* selected;
    const char* checked; // the mode the dialog opens in
    QString expected;    // the editor text after OK
  } cases[] = {
      {"www.example.org", "RadioButton1",
       "see <a  href=\"http://www.example.org\" target=\"_blank\">www.example.org</a> now"},
      {"info@example.org#x", "RadioButton2",
       "see <a href=\"mailto:info@example.org#x\">info@example.org#x</a> now"},
      // A single character is no address: the field keeps what it had, the mode is the address.
      {"x", "RadioButton1", "see <a  href=\"http://example.org\" target=\"_blank\">x</a> now"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    SelectInSource("see ", c.selected, " now");
    user->expectModal<TFormSettings>([&c](TFormSettings& d) {
      d.show();
      EXPECT_TRUE(d.findChild<QRadioButton*>(c.checked)->isChecked());
      // EditColor is pre-filled with the selection as the link text, and EditName with the same
      // selection as the address.
      EXPECT_EQ(d.EditColor->text(), c.selected);
      // A selection shorter than two characters leaves EditName empty, so the test types an
      // address itself before pressing OK.
      if (QString(c.selected).size() < 2) {
        EXPECT_EQ(d.EditName->text(), "");
        d.EditName->setText("example.org");
      } else {
        EXPECT_EQ(d.EditName->text(), c.selected);
      }
      // BitBtn1 is OK. BitBtn2, used further down, is Cancel and inserts nothing.
      d.BitBtn1->click();
    });
    Act("Link1")->trigger();
    EXPECT_EQ(EditorText(), c.expected);
  }
}

TEST_F(LinkImageTableCommands, AnAnchorSelectionGivesTheLinkAndTheChapterMarkAndCancelInsertsNothing) {
  SelectInSource("a ", "#top", " b");
  user->expectModal<TFormSettings>([](TFormSettings& d) {
    d.show();
    // A selection starting with "#" opens the dialog in the anchor mode, RadioButton3.
    EXPECT_TRUE(d.RadioButton3->isChecked());
    d.EditName->setText("top");
    d.EditColor->setText("Go up");
    d.BitBtn1->click();
  });
  // The tool button opens the same dialog as the Link1 menu item.
  Act("ToolButtonLink1")->trigger();
  // In anchor mode the link goes where the selection was, followed by a CRLF, the anchor element
  // and another CRLF, all placed before " b".
  EXPECT_EQ(EditorText(),
            "a <a  href=\"#top\">Go up</a>" + kCrLf +
                "<a id=\"top\" name=\"top\">[plazieren Sie diesen Anchor irgendwo auf Ihrer Seite]</a>" +
                kCrLf + " b");

  SelectInSource("a ", "www.x.org", " b");
  user->expectModal<TFormSettings>([](TFormSettings& d) {
    d.show();
    d.BitBtn2->click();
  });
  Act("Link1")->trigger();
  EXPECT_EQ(EditorText(), "a www.x.org b");
}

TEST_F(LinkImageTableCommands,
       AnImgTagsBareSourceIsLookedForBesideTheDocumentAndTheNewImgGoesBehindTheSelection) {
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(Path("pic.png"), "PNG"));
  // Opening page.htm in the fixture's folder gives the document a folder, and the bare "pic.png"
  // source is looked for in that folder.
  form->Files().PerformFileOpen(Write("page.htm", "x"));
  const QString tag = "<img src=\"pic.png\" alt=\"old\">";
  SelectInSource("a ", tag, " b");
  user->expectModal<TFormImage>([](TFormImage& d) {
    d.show();
    // The dialog has already loaded the 30 x 20 picture named in the selected tag, so it shows its
    // width. The queued expectOpenFile answers the file request that the dialog makes when it
    // shows.
    EXPECT_EQ(d.LabelWidth->text(), "30");
    d.ButtonOnly->click();
  });
  user->expectOpenFile(Path("pic.png"));
  Act("Image1")->trigger();
  ASSERT_FALSE(user->fileRequests().isEmpty());
  EXPECT_EQ(QDir(user->fileRequests().last().folder), QDir(dir.path()));
  EXPECT_EQ(user->fileRequests().last().fileName, "pic.png");
  // The new img follows the selected tag instead of replacing it, and takes its style size from
  // the decoded 30 x 20 picture.
  EXPECT_EQ(EditorText(),
            "a " + tag +
                "<img src=\"pic.png\" style=\"width:30px; height:20px; border: 0; float: left\" "
                "title=\"Title\" alt=\"Comment\" /> b");

  // A source with a folder goes into the full-path field; Cancel inserts nothing.
  SelectInSource("", "<IMG SRC=\"img/pic.gif\" >", "");
  user->expectModal<TFormImage>([](TFormImage& d) {
    d.show();
    // A source with a folder goes into EditComplete, the full-path field, rather than the
    // file-only field.
    EXPECT_EQ(d.EditComplete->text(), "img/pic.gif");
    d.BitBtn3->click();
  });
  Act("ToolButtonImg")->trigger();
  EXPECT_EQ(EditorText(), "<IMG SRC=\"img/pic.gif\" >");
}

TEST_F(LinkImageTableCommands, TheTableFromTheDialogIsWrittenInLowerCaseInPlaceOfTheSelection) {
  SelectInSource("a ", "SEL", " b");
  user->expectModal<TFormTable>([](TFormTable& d) {
    d.show();
    d.EditZeile->setText("3");
    d.EditSpalte->setText("2");
    d.EditFarbe->setText("#FF00AA");
    d.BitBtn1->click();
  });
  Act("Table1")->trigger();
  // The command writes the dialog's upper-case markup in lower case, the colour included: #FF00AA
  // becomes #ff00aa. Three rows of two cells each come from the two fields.
  const QString cell = "<td align=\"left\" valign=\"top\" >&nbsp;</td>" + kCrLf;
  const QString row = "<tr>" + kCrLf + cell + cell + "</tr>" + kCrLf;
  EXPECT_EQ(EditorText(),
            "a " + kCrLf + "<table cellspacing=\"0\" cellpadding=\"0\" border=\"0\" bgcolor=\"#ff00aa\" >" +
                kCrLf + kCrLf + kCrLf + kCrLf + row + row + row + "</table>" + kCrLf + " b");
  form->Editor().undo();
  // One undo brings back "a SEL b", so removing the selection and inserting the table form a
  // single undo step.
  EXPECT_EQ(EditorText(), "a SEL b");

  // The tool button shows the same dialog; Cancel after an OK inserts nothing.
  user->expectModal<TFormTable>([](TFormTable& d) {
    d.show();
    // The dialog keeps the row count from the earlier OK, because a showing keeps the fields.
    EXPECT_EQ(d.EditZeile->text(), "3");
    d.BitBtn2->click();
  });
  Act("ToolButtonInsTable")->trigger();
  EXPECT_EQ(EditorText(), "a SEL b");
}

TEST_F(LinkImageTableCommands, InDesignModeEachInsertionGoesInAtTheCaretAndOneUndoTakesItBack) {
  CaretOnPage();
  const QString before = Body();
  const struct {
    const char* action;
    // `script` queues the prompts a command asks, together with their answers. The table and
    // line-break commands ask nothing.
    std::function<void()> script;
    const char* inserted;
  } cases[] = {
      {"Table1", [] {}, "Hello <table><tbody><tr><td>New Table</td></tr></tbody></table>world"},
      {"ToolButtonInsTable", [] {}, "Hello <table><tbody><tr><td>New Table</td></tr></tbody></table>world"},
      {"Link1",
       [this] { user->expectInput("Adresse (URL) des Links", QStringLiteral("http://example.org/")); },
       "Hello <a href=\"http://example.org/\">http://example.org/</a>world"},
      {"Image1",
       [this] {
         user->expectInput("Adresse (URL) des Bildes", QStringLiteral("pic.png"));
         user->expectInput("Alternativtext", QStringLiteral("A picture"));
       },
       "Hello <img src=\"pic.png\" alt=\"A picture\">world"},
      {"Linebreak1", [] {}, "Hello <br>world"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // Each case places the caret before "world" again, whatever the previous case and its undo did
    // to it.
    PlaceCaretBefore("world");
    c.script();
    Act(c.action)->trigger();
    // The check uses contains, so markup the page adds elsewhere does not matter. The undo after
    // it must restore the body exactly.
    EXPECT_TRUE(Body().contains(c.inserted)) << Body().toStdString();
    Act("EditUndoItem")->trigger();
    EXPECT_EQ(Body(), before);
  }

  // A cancelled prompt inserts nothing.
  PlaceCaretBefore("world");
  // std::nullopt answers the prompt as cancelled.
  user->expectInput("Adresse (URL) des Links", std::nullopt);
  Act("ToolButtonLink1")->trigger();
  EXPECT_EQ(Body(), before);
}

TEST_F(LinkImageTableCommands, TheDesignTableCommandOffersOnlyAStoredTable) {
  CaretOnPage();
  const struct {
    const char* stored;
    // Without an answer no question is queued, so the command must not ask one, or verify fails.
    std::optional<Answer> answer; // no question when empty
    const char* inserted;
  } cases[] = {
      {"  <table border=\"1\"><tr><td>Kept</td></tr></table>", Answer::Yes, "<td>Kept</td>"},
      {"<TABLE><tr><td>Kept</td></tr></TABLE>", Answer::No, "<td>New Table</td>"},
      {"<tr><td>Row</td></tr>", std::nullopt, "<td>New Table</td>"},
      {"", std::nullopt, "<td>New Table</td>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The stored markup is set before each trigger and the insertion is undone after it, so every
    // case starts from the same body.
    form->Records().CopiedElementHtml = c.stored;
    if (c.answer) user->expectMessage("Vorher gelöschte oder kopierte Tabelle/TR/TD einfügen?", *c.answer);
    PlaceCaretBefore("world");
    Act("Table1")->trigger();
    EXPECT_TRUE(Body().contains(c.inserted)) << Body().toStdString();
    Act("EditUndoItem")->trigger();
  }
}

TEST_F(LinkImageTableCommands, ASelectionAcrossTableRowsOrASelectedImageTakesNoFragment) {
  form->Files().PerformFileOpen(Write("page.htm",
                              "<html><body><table><tr><td id=\"a\">one</td></tr><tr><td id=\"b\">two</td>"
                              "</tr></table><p><img id=\"i\" src=\"x.png\"></p></body></html>"));
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageLoaded());
  Act("BrowserEditmode1")->trigger();
  const QString before = Body();
  // The range runs from offset 1 in the first cell of row one to offset 1 in the cell of row two,
  // so it spans two table rows.
  ASSERT_TRUE(PageEval(form->Browser(), 
      "(() => { const r = document.createRange();"
      " r.setStart(document.getElementById('a').firstChild, 1);"
      " r.setEnd(document.getElementById('b').firstChild, 1);"
      " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()"));
  user->expectMessage(
      "Fehler Auswahl! Bitte markieren Sie keinen Bereich, der mehrere Tabellenzeilen umfasst.", Answer::Ok);
  Act("Linebreak1")->trigger();
  // The refusal is shown with the error icon, and the body is left as it was.
  EXPECT_EQ(user->messages().last().icon, MsgIcon::Error);
  EXPECT_EQ(Body(), before);

  DesignDocument& doc = form->Design();
  // With the image selected as a control, the table command inserts nothing, and no message is
  // queued for it.
  ASSERT_TRUE(doc.SelectAsControl(doc.ElementById("i")));
  Act("Table1")->trigger();
  EXPECT_EQ(Body(), before);

  // Within one cell the fragment goes in where the selection begins.
  ASSERT_TRUE(doc.SelectText("two"));
  Act("Linebreak1")->trigger();
  // Inside one cell the line break goes in at the selection's start, in front of "two".
  EXPECT_TRUE(Body().contains("<td id=\"b\"><br>two</td>")) << Body().toStdString();
}

TEST_F(LinkImageTableCommands, OnAPageThatIsOnlyBrowsedLinkAndImageSayDesignModeIsNeeded) {
  OpenOnBrowserPage("<html><body><p>Hello world</p></body></html>");
  ASSERT_FALSE(form->DesignModeOn());
  for (const char* action : {"Link1", "ToolButtonLink1", "Image1", "ToolButtonImg"}) {
    // Each of the four commands, menu item or tool button, shows Msg(51) on a page that is only
    // browsed.
    user->expectMessage(Msg(51), Answer::Ok);
    Act(action)->trigger();
  }
  // The page kept its paragraph, so none of the commands changed it.
  EXPECT_TRUE(form->Browser().OuterHtml().value_or("").contains("<p>Hello world</p>"));
}

} // namespace

// The page-properties command as a user gives it: the dialog shows the page's title, colours,
// margins, counts and linked style sheets; OK changes the page and the window caption as one undo
// step; the jump finds a style sheet's name in the source.
#include "engine/DesignDocument.h"
#include "support/MainFormFixture.h"
#include "ui/dialogs/pageprops/TfrmPageProp.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gmock/gmock.h>

using namespace tessaro;
using namespace tessaro::test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const char* const kPage = R"(<html><head><title>Old title</title>
<link rel="stylesheet" type="text/css" href="css/site.css">
<link rel=stylesheet href=print.css>
<script>var x = 1;</script></head>
<body bgcolor="#ffffff" link="#0000ff" leftmargin="3">
<p><a href="a.htm">a</a> <a href="b.htm">b</a> <img src="p.png"></p>
<form action="x"></form>
</body></html>)";

class PagePropertiesTest : public MainFormFixture {
protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    QDir(dir.path()).mkpath("css");
    Write("css/site.css", "p { color: green; }");
    Write("print.css", "p { color: black; }");
  }
  QString PageHtml() const { return form->Browser().OuterHtml().value_or(QString()); }
};

TEST_F(PagePropertiesTest, OkChangesThePageAndTheCaptionAsOneUndoStep) {
  OpenOnBrowserPage(kPage);
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  const QString before = PageHtml();

  user->expectModal<TfrmPageProp>([](TfrmPageProp& d) {
    d.show();
    EXPECT_EQ(d.windowTitle(), "Seiteneigenschaften");
    EXPECT_EQ(d.GroupBox1->title(), "Anzahl...");
    EXPECT_EQ(d.edTitle->text(), "Old title");
    EXPECT_EQ(d.cmbBackColor->text(), "#ffffff");
    EXPECT_EQ(d.cmbLinkColor->text(), "#0000ff");
    EXPECT_EQ(d.Panel4->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(d.EditLeft->text(), "3");
    EXPECT_EQ(d.EditTop->text(), "");
    EXPECT_EQ(d.EditLinks->text(), "2");
    EXPECT_EQ(d.EditImages->text(), "1");
    EXPECT_EQ(d.EditScript->text(), "1");
    EXPECT_EQ(d.EditForms->text(), "1");
    EXPECT_EQ(d.EditFrames->text(), "0");
    EXPECT_EQ(d.EditStyles->text(), "2");
    ASSERT_EQ(d.ComboBox1->count(), 2);
    EXPECT_EQ(d.ComboBox1->itemText(0), "css/site.css");
    EXPECT_EQ(d.ComboBox1->itemText(1), "print.css");
    EXPECT_TRUE(d.BitBtn8->isHidden()) << "no jump to the source while design mode is on";
    d.edTitle->setText("New title");
    d.BitBtn3->click(); // the colour chooser for the background
    EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QColor(0, 255, 0));
    d.EditLeft->setText("7");
    d.BitBtn1->click();
  });
  user->expectColor(QColor(0, 255, 0));
  Act("ToolButton20")->trigger();
  EXPECT_TRUE(form->windowTitle().endsWith("Tessaro [New title]")) << form->windowTitle().toStdString();
  EXPECT_EQ(form->Design().Title(), "New title");
  const QString changed = PageHtml();
  EXPECT_THAT(changed.toStdString(), HasSubstr("bgcolor=\"#00FF00\""));
  EXPECT_THAT(changed.toStdString(), HasSubstr("leftmargin=\"7\""));
  EXPECT_THAT(changed.toStdString(), Not(HasSubstr("topmargin"))) << "unchanged empty margins stay absent";

  Act("EditUndoItem")->trigger();
  EXPECT_EQ(PageHtml(), before) << "one Undo takes the whole dialog back";
  ASSERT_TRUE(form->Design().Redo());
  EXPECT_EQ(PageHtml(), changed);

  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_THAT(EditorText().toStdString(), HasSubstr("<title>New title</title>"));
  EXPECT_THAT(EditorText().toStdString(), HasSubstr("bgcolor=\"#00FF00\""));
}

TEST_F(PagePropertiesTest, CancelWritesNothingAndABackgroundImageOnlyWhenGiven) {
  OpenOnBrowserPage(kPage);
  const QString before = PageHtml();
  const QString caption = form->windowTitle();
  user->expectModal<TfrmPageProp>([](TfrmPageProp& d) {
    d.edTitle->setText("ignored");
    d.BitBtn2->click();
  });
  Act("ToolButton20")->trigger();
  EXPECT_EQ(PageHtml(), before);
  EXPECT_EQ(form->windowTitle(), caption);

  Act("BrowserEditmode1")->trigger(); // the page's properties are written in design mode
  ASSERT_TRUE(form->DesignModeOn());
  const QString image = Write("back.png", "not really a picture");
  user->expectModal<TfrmPageProp>([](TfrmPageProp& d) {
    d.show();
    EXPECT_EQ(d.bgImage->text(), "");
    d.BitBtn7->click();
    d.BitBtn1->click();
  });
  user->expectOpenFile(image);
  Act("ToolButton20")->trigger();
  EXPECT_EQ(form->Design().Properties()->background, image);
  EXPECT_TRUE(form->windowTitle().endsWith("Tessaro [Old title]")) << form->windowTitle().toStdString();

  // An emptied image field leaves the background as it is.
  user->expectModal<TfrmPageProp>([&](TfrmPageProp& d) {
    EXPECT_EQ(d.bgImage->text(), image);
    d.bgImage->clear();
    d.BitBtn1->click();
  });
  Act("ToolButton20")->trigger();
  EXPECT_EQ(form->Design().Properties()->background, image);
}

// A page that is only browsed shows its properties (and offers the jump to a style sheet), but a
// change there would be gone at the next switch to the source view: the user is told instead, and
// neither the page nor the window's caption changes.
TEST_F(PagePropertiesTest, APageThatIsOnlyBrowsedIsNotChanged) {
  OpenOnBrowserPage(kPage);
  ASSERT_FALSE(form->DesignModeOn());
  const QString before = PageHtml();
  const QString caption = form->windowTitle();
  user->expectModal<TfrmPageProp>([](TfrmPageProp& d) {
    d.show();
    d.edTitle->setText("New title");
    d.EditLeft->setText("9");
    d.BitBtn1->click();
  });
  user->expectMessage(Msg(51), Answer::Ok);
  Act("ToolButton20")->trigger();
  EXPECT_EQ(PageHtml(), before);
  EXPECT_EQ(form->Design().Title(), "Old title");
  EXPECT_EQ(form->windowTitle(), caption);

  // Looking only, without a change, is no edit.
  user->expectModal<TfrmPageProp>([](TfrmPageProp& d) { d.BitBtn1->click(); });
  Act("ToolButton20")->trigger();
  EXPECT_EQ(PageHtml(), before);
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_THAT(EditorText().toStdString(), HasSubstr("<title>Old title</title>"));
}

TEST_F(PagePropertiesTest, TheJumpSelectsTheStyleSheetNameInTheSource) {
  OpenOnBrowserPage(kPage); // browse mode: the jump is offered
  user->expectModal<TfrmPageProp>([](TfrmPageProp& d) {
    d.show();
    ASSERT_FALSE(d.BitBtn8->isHidden());
    EXPECT_TRUE(d.BitBtn8->isEnabled());
    d.ComboBox1->setCurrentText("");
    d.BitBtn8->click();
    d.ComboBox1->setCurrentText("Print.css"); // the letter case must match
    d.BitBtn8->click();
    d.ComboBox1->setCurrentIndex(1);
    d.BitBtn8->click();
  });
  user->expectMessage("Bitte zuerst einen Dateinamen auswählen.", Answer::Ok);
  user->expectMessage("Datei  nicht gefunden!", Answer::Ok);
  Act("ToolButton20")->trigger();
  EXPECT_EQ(form->ActivePage(), 0);
  EXPECT_EQ(form->Editor().selectedText(), "print.css");
  EXPECT_EQ(form->Editor().SelStart(), EditorText().indexOf("print.css"));
  EXPECT_TRUE(form->windowTitle().endsWith("Tessaro")) << "the jump is no OK";
}

TEST_F(PagePropertiesTest, NoStyleSheetDisablesTheJumpAndEnglishTexts) {
  Act("Englisch1")->trigger();
  OpenOnBrowserPage("<html><head><title>Plain</title></head><body><p>x</p></body></html>");
  user->expectModal<TfrmPageProp>([](TfrmPageProp& d) {
    d.show();
    EXPECT_EQ(d.windowTitle(), "Page properties");
    EXPECT_EQ(d.BitBtn2->text(), "Cancel");
    EXPECT_EQ(d.ComboBox1->count(), 0);
    EXPECT_FALSE(d.BitBtn8->isEnabled());
    d.BitBtn2->click();
  });
  Act("ToolButton20")->trigger();
}

TEST_F(PagePropertiesTest, SourceViewAndFramesetsAreRefused) {
  form->Files().PerformFileOpen(Write("page.htm", kPage));
  ASSERT_EQ(form->ActivePage(), 0);
  user->expectMessage(Msg(36), Answer::Ok);
  Act("ToolButton20")->trigger();

  // A frameset has no page properties: the element properties are shown instead.
  bool propertyCommand = false;
  OpenOnBrowserPage("<html><frameset cols=\"50%,50%\"><frame src=\"about:blank\"><frame src=\"about:blank\">"
                    "</frameset></html>",
                    "frames.htm");
  form->Commands().RegisterCommand("ToolButtonProperty", [&] { propertyCommand = true; });
  // The element properties change the page: on a page that is only browsed they ask for design
  // mode first.
  user->expectMessage("Nicht verfügbar bei Framesets!", Answer::Ok);
  user->expectMessage(Msg(51), Answer::Ok);
  Act("ToolButton20")->trigger();
  EXPECT_FALSE(propertyCommand);
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  user->expectMessage("Nicht verfügbar bei Framesets!", Answer::Ok);
  Act("ToolButton20")->trigger();
  EXPECT_TRUE(propertyCommand);
}

} // namespace

// The form, frame, object, character and document-type commands as a user meets them: the dialog
// each one shows, where its fragment lands in the source, and what the design view gets.
#include "engine/DesignDocument.h"
#include "support/PageScript.h"
#include "support/MainFormFixture.h"
#include "ui/common/RadioGroup.h"
#include "ui/dialogs/characters/TFormDocT.h"
#include "ui/dialogs/characters/TFormSpecial.h"
#include "ui/dialogs/forms/TFormFormular.h"
#include "ui/dialogs/forms/TFormInput.h"
#include "ui/dialogs/frames/TFormFrames.h"
#include "ui/dialogs/frames/TFormIFrame.h"
#include "ui/dialogs/object/TFormObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace tessaro;
using namespace tessaro::test;

namespace {

const char* const kCrLf = "\r\n";

// Fixture whose helpers give each test a known source selection or a design-mode caret, so the
// expected editor and page texts can be written out in full.
class FormFrameObjectCommands : public MainFormFixture {
protected:
  // "a SEL b" with "SEL" selected in the source view.
  void SelectInSource() {
    form->Editor().setText("a SEL b");
    // Start 2 and length 3 cover characters 2 to 4 of "a SEL b", which are "SEL". Fragments that
    // go in front of the selection are therefore expected right after "a ", with "SEL b" still
    // behind them.
    form->Editor().SetSelection(2, 3);
  }
  // A page in design mode with the caret in front of "world".
  void CaretOnPage() {
    // The page is opened from a file and loaded on page 1. Design mode has to be on before
    // PlaceCaretBefore can put a caret into editable content.
    form->Files().PerformFileOpen(Write("page.htm", "<html><body><p id=\"p\">Hello world</p></body></html>"));
    ASSERT_TRUE(form->SwitchToPage(1));
    ASSERT_TRUE(PageLoaded());
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
    PlaceCaretBefore("world");
  }
  void PlaceCaretBefore(const QString& text) { PutDesignCaretBefore(text); }
  // value_or("?") makes a failed lookup compare unequal to every paragraph text the tests expect,
  // instead of yielding an empty string.
  QString Paragraph() { return form->Design().InnerHtml(form->Design().ElementById("p")).value_or("?"); }
};

TEST_F(FormFrameObjectCommands, FormWithUploadPostsMultipartAndListsTheFieldsInOrder) {
  SelectInSource();
  // expectModal queues the scripted user's steps for the next TFormFormular shown modally, so it
  // has to be set up before the action is triggered.
  user->expectModal<TFormFormular>([](TFormFormular& d) {
    d.show();
    // The method and encoding are checked after ticking the upload box and before OK, so they test
    // the dialog's own reaction to that box.
    d.CheckUpload->click();
    EXPECT_EQ(d.Method->currentText(), "post");
    EXPECT_EQ(d.EncType->currentText(), "multipart/form-data");
    d.BitBtn1->click();
  });
  Act("ToolButtonForm")->trigger();
  const QString text = EditorText();
  // The "a \r\n" prefix shows the form starts on its own line in front of the selection, and the
  // selection follows the closing tag.
  ASSERT_TRUE(text.startsWith("a \r\n<form name=\"MyForm\" ")) << text.toStdString();
  EXPECT_TRUE(text.contains("method=\"post\" enctype=\"multipart/form-data\" >\r\n"));
  EXPECT_TRUE(text.endsWith("</form>\r\nSEL b"));
  // indexOf gives -1 for a missing field. With input > 0 and the chained comparisons, any missing
  // or misordered field makes the check fail.
  const int input = text.indexOf("name=\"MyInput\""), upload = text.indexOf("name=\"Upload\" type=\"file\""),
            submit = text.indexOf("type=\"submit\""), reset = text.indexOf("type=\"reset\"");
  EXPECT_TRUE(input > 0 && input < upload && upload < submit && submit < reset);
  // A single undo restores the text, so the whole form went in as one undo step.
  form->Editor().undo();
  EXPECT_EQ(EditorText(), "a SEL b");
}

TEST_F(FormFrameObjectCommands, EachFieldCommandPreselectsItsTypeAndPlacesTheField) {
  const struct {
    const char* action;
    const char* type;   // preselected in the dialog
    const char* result; // the start of what goes in front of "SEL"
  } cases[] = {
      {"ToolButtonInput", "text", "<br>Enter text:<br><input name=\"input1\" type=\"text\""},
      {"ToolButtonPassword", "password",
       "<br>Enter password:<br><input name=\"password1\" type=\"password\""},
      {"ToolButtonUpload", "file", "<br>File:<br><input name=\"file1\" type=\"file\""},
      {"ToolButtonHidden", "hidden", "<br><input name=\"hidden1\" type=\"hidden\""},
      {"Inputbox1", "hidden", "<br><input name=\"hidden1\" type=\"hidden\""}, // the type chosen last
      {"Radiobutton1", "radio", "<br><input name=\"radiobutton1\" type=\"radio\""},
      {"ToolButtonCheck", "checkbox", "<br><input name=\"checkbox1\" type=\"checkbox\""},
      {"ToolButtonButton", "button", "<br><button name=\"button1\" type=\"button\""},
      {"Inputbox1", "button", "<br><input name=\"button1\" type=\"button\""}, // no button element here
      {"Textarea1", "textarea", "<br><textarea name=\"textarea1\" cols=\"50\" rows=\"5\" wrap=\"hard\">"},
  };
  // The table relies on row order. Each Inputbox1 row preselects the type accepted last, so it has
  // to follow the row whose type it repeats: hidden after ToolButtonHidden, button after
  // ToolButtonButton.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    SelectInSource();
    user->expectModal<TFormInput>([&c](TFormInput& d) {
      d.show();
      EXPECT_EQ(d.ComboBoxType->currentText(), c.type);
      // In TFormInput, BitBtn2 accepts. The cancel test closes this dialog with BitBtn3.
      d.BitBtn2->click();
    });
    Act(c.action)->trigger();
    // Only the start is compared, because the attributes after the type differ from one field to
    // the next. endsWith shows the selection was kept, not replaced.
    EXPECT_TRUE(EditorText().startsWith(QString("a ") + c.result)) << EditorText().toStdString();
    EXPECT_TRUE(EditorText().endsWith("SEL b"));
  }
}

TEST_F(FormFrameObjectCommands, TypeTypedWithACapitalIsWrittenAsTyped) {
  SelectInSource();
  user->expectModal<TFormInput>([](TFormInput& d) {
    d.show();
    // setEditText writes into the editable combo field instead of picking an entry. "Text"
    // therefore reaches the output with its capital, without matching the "text" entry.
    d.ComboBoxType->setEditText("Text");
    d.BitBtn2->click();
  });
  Act("ToolButtonInput")->trigger();
  EXPECT_EQ(EditorText(),
            "a <br>Enter text:<br><input name=\"input1\" type=\"Text\" size=\"50\" maxlength=\"50\" "
            "value=\"Default text\" />SEL b");
}

TEST_F(FormFrameObjectCommands, CancelInAnyDialogInsertsNothing) {
  const struct {
    const char* action;
    // The callback receives the scripted user, so each row can queue the steps for its own dialog
    // type.
    std::function<void(ScriptedInteraction&)> cancel;
  } cases[] = {
      {"ToolButtonInput",
       [](ScriptedInteraction& u) { u.expectModal<TFormInput>([](TFormInput& d) { d.BitBtn3->click(); }); }},
      {"Form1",
       [](ScriptedInteraction& u) {
         u.expectModal<TFormFormular>([](TFormFormular& d) { d.BitBtn2->click(); });
       }},
      {"iFrame1",
       [](ScriptedInteraction& u) {
         u.expectModal<TFormIFrame>([](TFormIFrame& d) { d.BitBtn2->click(); });
       }},
      {"Frameset1",
       [](ScriptedInteraction& u) {
         u.expectModal<TFormFrames>([](TFormFrames& d) { d.BitBtn2->click(); });
       }},
      {"Sonderzeichen1",
       [](ScriptedInteraction& u) {
         u.expectModal<TFormSpecial>([](TFormSpecial& d) {
           d.show();
           // Some rows make a choice before cancelling. This shows that cancel also drops a
           // pending choice, not only an untouched dialog.
           d.EntityButtons[0]->click();
           d.BitBtn2->click();
         });
       }},
      {"Object1",
       [](ScriptedInteraction& u) {
         u.expectModal<TFormObject>([](TFormObject& d) {
           d.show();
           d.ComboBox1->setCurrentIndex(3);
           // setCurrentIndex does not emit activated, so the dialog's selection handler is called
           // directly, the way a user's pick would reach it.
           d.ComboBox1Select();
           d.BitBtn2->click();
         });
       }},
      {"Doctype1",
       [](ScriptedInteraction& u) { u.expectModal<TFormDocT>([](TFormDocT& d) { d.BitBtn2->click(); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    SelectInSource();
    // SelectInSource's setText marks the editor modified. Clearing the flag lets isModified below
    // reflect only this row's command.
    form->Editor().setModified(false);
    c.cancel(*user);
    Act(c.action)->trigger();
    EXPECT_EQ(EditorText(), "a SEL b");
    EXPECT_FALSE(form->Editor().isModified());
  }
}

TEST_F(FormFrameObjectCommands, IFrameGoesInFrontOfTheSelection) {
  SelectInSource();
  user->expectModal<TFormIFrame>([](TFormIFrame& d) {
    d.show();
    // The source name appears twice in the expected text: in src and in the fallback link.
    d.EditSource->setText("news.htm");
    d.BitBtn1->click();
  });
  Act("iFrame1")->trigger();
  EXPECT_EQ(EditorText(), "a <iframe src=\"news.htm\" width=\"400\" height=\"400\" name=\"Inline Page\">\r\n"
                          "<p>Your browser is unable to display inline frames:\r\n"
                          "Use a simple link instead:<a href=\"news.htm\">Inline Page</a></p>\r\n"
                          "</iframe>\r\nSEL b");
}

TEST_F(FormFrameObjectCommands, ThreeFrameFramesetBecomesANewDocumentThatTheBrowserShows) {
  // The three frame pages are written first so that the browser finds a page for each frame when
  // the frameset is shown.
  for (const char* name : {"Frame1.htm", "Frame2.htm", "Frame3.htm"})
    Write(name, QByteArray("<html><body><p>") + name + "</p></body></html>");
  // A named document is opened first. The frameset command then leaves it for a new, unsaved
  // document called "Untitled".
  form->Files().PerformFileOpen(Write("old.htm", "<p>old</p>"));
  user->expectModal<TFormFrames>([](TFormFrames& d) {
    d.show();
    d.Frames3->setChecked(true);
    d.BitBtn1->click();
  });
  Act("Frameset1")->trigger();
  const QString text = EditorText();
  EXPECT_TRUE(text.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\""));
  EXPECT_TRUE(
      text.contains("<frameset rows=\"20%,80%\" frameborder=\"1\" framespacing=\"1\" border=\"1\">\r\n"
                    "<frame src=\"Frame1.htm\" name=\"Top\""));
  EXPECT_TRUE(text.contains("<p>Wird angezeigt, wenn der Browser keine Frames darstellen kann.</p>"));
  EXPECT_TRUE(text.endsWith("</noframes>\r\n</frameset></html>"));
  EXPECT_EQ(form->Doc().FileName(), "Untitled");
  EXPECT_TRUE(form->Editor().isModified());

  const QString page = Path("frames.htm");
  // Switching to the browser with the unsaved Untitled document brings up Msg(21) followed by the
  // name, and then a save dialog. Answering Yes and giving frames.htm lets the page load.
  user->expectMessage(Msg(21) + "Untitled", Answer::Yes).expectSaveFile(page);
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageLoaded());
  // The frames load asynchronously, so the count is polled. Three frames in all, with two of them
  // inside a nested frameset, matching the rows="20%,80%" outer split.
  EXPECT_TRUE(WaitFor([&] { return PageEval(form->Browser(), "window.frames.length") == QString("3"); }));
  EXPECT_EQ(PageEval(form->Browser(), "document.querySelectorAll('frameset > frameset > frame').length"),
            QString("2"));
}

TEST_F(FormFrameObjectCommands, ObjectFromTheActiveXPresetGoesInFrontOfTheSelection) {
  SelectInSource();
  user->expectModal<TFormObject>([](TFormObject& d) {
    d.show();
    d.ComboBox1->setCurrentIndex(d.ComboBox1->findText("ActiveX"));
    // Setting the index alone does not emit activated. The signal is emitted by hand so the dialog
    // reacts as it would to a user's pick.
    emit d.ComboBox1->activated(d.ComboBox1->currentIndex());
    d.BitBtn1->click();
  });
  Act("Object1")->trigger();
  EXPECT_EQ(EditorText(),
            "a \r\n<object name=\"Mediaplayer\" classid=\"CLSID:05589FA1-C356-11CE-BF01-00AA0055595A\" "
            "width=\"300\" height=\"300\">\r\n<param name=\"filename\" value=\"MyVideo.mpg\">\r\n"
            "</object>\r\nSEL b");
}

TEST_F(FormFrameObjectCommands, SpecialCharacterGoesIntoTheViewThatShowsIt) {
  SelectInSource();
  user->expectModal<TFormSpecial>([](TFormSpecial& d) {
    d.show();
    // The entity buttons are found by object name. Edit1 shows the entity before OK, and that text
    // is what gets inserted.
    d.findChild<QToolButton*>("ToolButton11")->click();
    EXPECT_EQ(d.Edit1->text(), "&euro;");
    d.BitBtnOk->click();
  });
  Act("Sonderzeichen1")->trigger();
  EXPECT_EQ(EditorText(), "a &euro;SEL b");

  // In design mode the character goes into the page where the selection begins, as one step of
  // the page's undo history, and the source view has it after the switch back.
  CaretOnPage();
  // The character goes where the selection begins, so "world" stays and the result is "Hello
  // Äworld".
  ASSERT_TRUE(form->Design().SelectText("world"));
  user->expectModal<TFormSpecial>([](TFormSpecial& d) {
    d.show();
    // QTest::mouseClick sends real press and release events rather than calling click(), and the
    // dialog must react the same way.
    QTest::mouseClick(d.findChild<QToolButton*>("ToolButton2"), Qt::LeftButton); // "Ä"
    EXPECT_EQ(d.Edit1->text(), "&Auml;");
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
  });
  Act("Sonderzeichen1")->trigger();
  EXPECT_EQ(Paragraph(), "Hello \u00C4world");
  // One EditUndoItem restores the paragraph, so the insertion was a single step of the page's
  // history.
  Act("EditUndoItem")->trigger();
  EXPECT_EQ(Paragraph(), "Hello world");
  PlaceCaretBefore("world");
  user->expectModal<TFormSpecial>([](TFormSpecial& d) {
    d.show();
    // Edit1 is typed with spaces around the entity. The expected "Hello ©world" has none, so the
    // inserted text is trimmed.
    d.Edit1->setText("  &copy; ");
    d.BitBtnOk->click();
  });
  Act("Sonderzeichen1")->trigger();
  ASSERT_TRUE(form->SwitchToPage(0));
  // Both the character and its entity are accepted, since the source is written back from the
  // page's markup.
  EXPECT_TRUE(EditorText().contains("Hello \u00A9world") || EditorText().contains("Hello &copy;world"))
      << EditorText().toStdString();

  // A page that is only browsed is not edited: the command says design mode is needed and shows
  // no dialog, and neither the page nor the source changes.
  OpenOnBrowserPage("<html><body><p>x</p></body></html>", "shown.htm");
  const QString before = EditorText();
  // Only the message is queued for this trigger, with no TFormSpecial session.
  user->expectMessage(Msg(51), Answer::Ok);
  Act("Sonderzeichen1")->trigger();
  EXPECT_EQ(EditorText(), before);
  EXPECT_TRUE(form->Browser().OuterHtml().value_or("").contains("<p>x</p>"));
}

TEST_F(FormFrameObjectCommands, DoctypeGoesInFrontOfTheWholeTextAsOneUndoStep) {
  form->Editor().setText("<html>\r\n<p>x</p>\r\n</html>");
  // Start 9 and length 3 put the selection inside the second line. The declaration still goes in
  // front of the whole text.
  form->Editor().SetSelection(9, 3);
  user->expectModal<TFormDocT>([](TFormDocT& d) {
    d.show();
    // Index 1 gives the HTML 4.01 Transitional declaration; index 0 gives "<!DOCTYPE html>", as
    // the expectations below show.
    d.RadioGroup1->SetItemIndex(1);
    d.BitBtn1->click();
  });
  Act("Doctype1")->trigger();
  EXPECT_EQ(
      EditorText(),
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<p>x</p>\r\n</html>");
  // The choice stays for the next showing; a second declaration goes in front of the first.
  user->expectModal<TFormDocT>([](TFormDocT& d) {
    d.show();
    EXPECT_EQ(d.RadioGroup1->ItemIndex(), 1);
    d.RadioGroup1->SetItemIndex(0);
    d.BitBtn1->click();
  });
  Act("Doctype1")->trigger();
  EXPECT_TRUE(EditorText().startsWith("<!DOCTYPE html>\r\n<!DOCTYPE HTML PUBLIC"));
  form->Editor().undo();
  // Two undos, one for each declaration, bring back the original text.
  form->Editor().undo();
  EXPECT_EQ(EditorText(), "<html>\r\n<p>x</p>\r\n</html>");
}

TEST_F(FormFrameObjectCommands, SourceOnlyCommandsWarnOnTheBrowserPage) {
  OpenOnBrowserPage("<html><body><p>x</p></body></html>");
  for (const char* action : {"Frameset1", "Doctype1", "Object1"}) {
    SCOPED_TRACE(action);
    user->expectMessage(Msg(28), Answer::Ok);
    Act(action)->trigger();
    // The last recorded message is the one just expected. Its icon marks it as a warning.
    EXPECT_EQ(user->messages().last().icon, MsgIcon::Warning);
  }
}

TEST_F(FormFrameObjectCommands, InDesignModeEachFieldButtonInsertsAtTheCaretAndOneUndoRemovesIt) {
  CaretOnPage();
  const struct {
    const char* action;
    const char* markup; // "" when nothing goes in
  } cases[] = {
      {"ToolButtonInput", "<input id=\"Text1\">"},
      {"ToolButtonPassword", "<input id=\"Password1\" type=\"password\">"},
      {"ToolButtonUpload", "<input id=\"File1\" type=\"file\">"},
      {"ToolButtonHidden", "<input id=\"Hidden\" type=\"hidden\">"},
      {"ToolButtonRadio", "<input type=\"radio\">"},
      {"ToolButtonCheck", "<input type=\"checkbox\">"},
      {"ToolButtonButton", "<input type=\"button\">"},
      {"ToolButtonArea", "<textarea></textarea>"},
      {"ToolButtonList", "<select size=\"3\"></select>"},
      {"ToolButtonDropdown", "<select></select>"},
      {"iFrame1", "<iframe id=\"MyFrame\"></iframe>"},
      {"Inputbox1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // The caret is reset on every row, because insertion and undo can move it.
    PlaceCaretBefore("world");
    Act(c.action)->trigger();
    EXPECT_EQ(Paragraph(), QString("Hello ") + c.markup + "world");
    // The Inputbox1 row inserts nothing on the page, so no undo is triggered for it.
    if (*c.markup) Act("EditUndoItem")->trigger();
    EXPECT_EQ(Paragraph(), "Hello world");
  }

  PlaceCaretBefore("world");
  user->expectModal<TFormFormular>([](TFormFormular& d) {
    d.show();
    d.EditName->setText("OnPage");
    d.BitBtn1->click();
  });
  Act("ToolButtonForm")->trigger();
  // The form is looked for in the whole page's outer HTML, not through Paragraph().
  EXPECT_TRUE(form->Browser().OuterHtml().value_or("").contains("<form name=\"OnPage\""));
}

} // namespace

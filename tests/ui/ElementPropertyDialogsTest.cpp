// The property dialogs of tables, images, form fields, fonts and frames on a page in design mode:
// each is filled from the element, writes back what the user confirmed, and one Undo takes the
// whole dialog back.
#include "engine/DesignDocument.h"
#include "support/MainFormFixture.h"
#include "ui/inspector/ElementPropertyEditors.h"
#include "ui/dialogs/properties/TFormFInfo.h"
#include "ui/dialogs/properties/TFormImgInfo.h"
#include "ui/dialogs/properties/TFormPropFont.h"
#include "ui/dialogs/properties/TFormPropInp.h"
#include "ui/dialogs/properties/TFormTable2.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gmock/gmock.h>

using namespace tessaro;
using namespace tessaro::test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Sample page with one element for each dialog kind plus a paragraph that has none; the ids are
// what Element looks up, and each attribute value is what the matching case expects its dialog to
// show.
const char* const kElements = R"(<html><head><title>Elements</title></head><body>
<table id="t" border="1" cellpadding="2" width="50%"><tr><td>cell</td></tr></table>
<img id="i" src="a.png" alt="A" width="10" border="1" style="color: red;">
<form><input id="in" name="n" type="text" size="5" value="v">
<button id="b" name="bn" type="submit" value="go">Go</button>
<textarea id="ta" name="t" cols="4" rows="3" wrap="soft">words</textarea>
<select id="s" name="s"><option>one</option><option>two</option></select></form>
<font id="f" face="Arial" size="3" color="#ff0000">red</font>
<iframe id="if" name="ifr" src="about:blank" width="30" height="40"></iframe>
<p id="p">text</p>
</body></html>)";

// Frameset page where the left frame carries scrolling, noresize and marginheight so the frame
// case can change or remove each of them.
const char* const kFrameset = R"(<html><head><title>Frames</title></head>
<frameset id="set" cols="30%,70%" border="2" bordercolor="#ff0000">
<frame id="left" name="nav" src="about:blank" scrolling="no" noresize marginheight="5">
<frame id="right" name="main" src="about:blank">
</frameset></html>)";

class ElementPropertyDialogsTest : public MainFormFixture {
protected:
  // Loads the page and then triggers the edit-mode action, because the property dialogs are tested
  // on a page in design mode.
  void OpenInDesignMode(const char* page) {
    OpenOnBrowserPage(page);
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
  }
  // Looks the element up by id on every call instead of keeping a handle, so each lookup sees the
  // document as the last edit or Undo left it.
  ElementHandle Element(const char* id) { return form->Design().ElementById(QString::fromLatin1(id)); }
  std::string Outer(const char* id) {
    // A missing element turns into "<gone>", so a comparison with the markup fails with a readable
    // value.
    return form->Design().OuterHtml(Element(id)).value_or("<gone>").toStdString();
  }
  // Runs the whole dialog round for the element under the given tag name; the result says whether
  // it wrote, failed or was cancelled, and is empty when the tag has no dialog.
  std::optional<PropertyEdit> Edit(const char* id, const char* tag) {
    return EditWithPropertyDialog(form->Texts(), *form, Element(id), QString::fromLatin1(tag));
  }
  // The tests rely on a confirmed dialog being exactly one step for this action.
  void Undo() { Act("EditUndoItem")->trigger(); }
};

struct DialogCase {
  const char* id;
  const char* tag;
  // Called before Edit so that the scripted answer is registered by the time the modal dialog
  // opens inside Edit.
  std::function<void(ScriptedInteraction&)> user; // checks what the dialog shows and changes it
  std::vector<const char*> written;               // in the element's markup afterwards
  // Substrings that must not appear in the element's markup after the dialog.
  std::vector<const char*> absent;
};

// Each case records the markup, scripts the dialog, checks the written and absent substrings, and
// then undoes. Because every case ends with Undo, a later case on the same id, such as the second
// SELECT, starts from the page's original markup.
TEST_F(ElementPropertyDialogsTest, EachDialogShowsTheElementAndWritesItBackAsOneUndoStep) {
  OpenInDesignMode(kElements);
  const DialogCase cases[] = {
      {"t",
       "TABLE",
       [](ScriptedInteraction& u) {
         // The table has no height attribute, so EditHoehe starts empty and none is written.
         // NeueTabelle is false because an existing table is being edited. BitBtn1 confirms the
         // dialog, and BitBtn2 cancels it, as in the Cancel check below.
         u.expectModal<TFormTable2>([](TFormTable2& d) {
           EXPECT_EQ(d.EditBorder->text(), "1");
           EXPECT_EQ(d.Editpadding->text(), "2");
           EXPECT_EQ(d.EditBreite->text(), "50%");
           EXPECT_EQ(d.EditHoehe->text(), "");
           EXPECT_FALSE(d.NeueTabelle);
           d.EditBorder->setText("3");
           d.EditBgColor->setText("#00FF00");
           d.ComboBoxAlign->setCurrentText("center");
           d.BitBtn1->click();
         });
       },
       {"border=\"3\"", "bgcolor=\"#00FF00\"", "align=\"center\"", "width=\"50%\"", "cellpadding=\"2\""},
       {"height="}},
      {"i",
       "IMG",
       [](ScriptedInteraction& u) {
         // Untouched fields (hspace, align) add nothing. A cleared Edit3 or Edit5 keeps width="10"
         // and border="1". " 4" with a leading space still comes out as vspace="4".
         u.expectModal<TFormImgInfo>([](TFormImgInfo& d) {
           EXPECT_EQ(d.Edit1->text(), "a.png");
           EXPECT_EQ(d.Edit2->text(), "A");
           EXPECT_EQ(d.Edit5->text(), "1");
           EXPECT_EQ(d.EditStyle->text(), "color: red;");
           d.Edit2->setText("B");
           d.Edit3->clear(); // blank: the width stays
           d.Edit5->clear(); // blank: the border stays
           d.Edit6->setText(" 4");
           d.EditStyle->setText("color: blue;");
           d.BitBtn1->click();
         });
       },
       {"alt=\"B\"", "width=\"10\"", "border=\"1\"", "vspace=\"4\"", "color: blue;"},
       {"hspace", "align"}},
      {"in",
       "INPUT",
       [](ScriptedInteraction& u) {
         // The labels are set per tag: for INPUT, Label4 reads Size and Label5 reads MaxLength.
         // Edit3 therefore ends up as maxlength="12", while size="5" stays as it was.
         u.expectModal<TFormPropInp>([](TFormPropInp& d) {
           EXPECT_EQ(d.Label1->text(), "<INPUT>");
           EXPECT_EQ(d.Label4->text(), "Size");
           EXPECT_EQ(d.Label5->text(), "MaxLength");
           EXPECT_EQ(d.Edit6->text(), "text");
           EXPECT_EQ(d.Edit2->text(), "5");
           d.Edit1->setText("m");
           d.Edit3->setText("12");
           d.Edit5->setText("w");
           d.BitBtn1->click();
         });
       },
       {"name=\"m\"", "maxlength=\"12\"", "value=\"w\"", "size=\"5\""},
       {"width="}},
      {"b",
       "BUTTON",
       [](ScriptedInteraction& u) {
         // TFormPropInp is used again here, and Edit3 is empty even though the INPUT case typed 12
         // into it. For BUTTON, Label4 reads Status, so Edit2 writes status="on".
         u.expectModal<TFormPropInp>([](TFormPropInp& d) {
           EXPECT_EQ(d.Label1->text(), "<BUTTON>");
           EXPECT_EQ(d.Label4->text(), "Status");
           EXPECT_EQ(d.Edit3->text(), "") << "the fields of the previous element are emptied";
           EXPECT_EQ(d.Edit5->text(), "go");
           d.Edit2->setText("on");
           d.Edit5->setText("run");
           d.BitBtn1->click();
         });
       },
       {"status=\"on\"", "value=\"run\"", "name=\"bn\""},
       {}},
      {"ta",
       "TEXTAREA",
       [](ScriptedInteraction& u) {
         // Edit2 holds cols and Edit5 holds the text between the tags. Clearing Edit3 leaves
         // rows="3" in place.
         u.expectModal<TFormPropInp>([](TFormPropInp& d) {
           EXPECT_EQ(d.Label1->text(), "<TEXTAREA>");
           EXPECT_EQ(d.Label6->text(), "Wrap");
           EXPECT_EQ(d.Edit2->text(), "4");
           EXPECT_EQ(d.Edit4->text(), "soft");
           EXPECT_EQ(d.Edit5->text(), "words");
           d.Edit2->setText("40");
           d.Edit3->clear();
           d.Edit4->setText("hard");
           d.Edit5->setText("new text");
           d.BitBtn1->click();
         });
       },
       {"cols=\"40\"", "rows=\"3\"", "wrap=\"hard\"", ">new text</textarea>"},
       {}},
      {"s",
       "SELECT",
       [](ScriptedInteraction& u) {
         // A list without a size attribute shows 0, and writing it back adds no size attribute.
         // Renaming a list item rewrites the matching option's text.
         u.expectModal<TFormPropInp>([](TFormPropInp& d) {
           EXPECT_EQ(d.Label1->text(), "<SELECT>");
           EXPECT_EQ(d.Edit2->text(), "0") << "a list without a size has the size 0";
           ASSERT_EQ(d.ListBox1->count(), 2);
           EXPECT_EQ(d.ListBox1->item(0)->text(), "one");
           d.ListBox1->item(1)->setText("zwei");
           d.Edit1->setText("s2");
           d.BitBtn1->click();
         });
       },
       {"name=\"s2\"", "<option>one</option><option>zwei</option>"},
       {"size="}},
      {"s",
       "SELECT",
       [](ScriptedInteraction& u) {
         // Runs on the undone list, so the options are one and two again. Edit5 picks the option
         // to mark as selected.
         u.expectModal<TFormPropInp>([](TFormPropInp& d) {
           EXPECT_EQ(d.Edit5->text(), "one") << "the value of the option shown";
           d.Edit5->setText("two"); // the option with this value becomes the selected one
           d.BitBtn1->click();
         });
       },
       {"<option>one</option><option selected=\"\">two</option>"},
       {}},
      {"f",
       "FONT",
       [](ScriptedInteraction& u) {
         // Panel1's background shows the colour from Edit3, here #ff0000 as red.
         u.expectModal<TFormPropFont>([](TFormPropFont& d) {
           EXPECT_EQ(d.Edit1->text(), "Arial");
           EXPECT_EQ(d.Edit3->text(), "#ff0000");
           EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QColor(255, 0, 0));
           d.Edit2->setText("5");
           d.Edit3->setText("#0000ff");
           d.BitBtn1->click();
         });
       },
       {"face=\"Arial\"", "size=\"5\"", "color=\"#0000ff\""},
       {}},
      {"if",
       "IFRAME",
       [](ScriptedInteraction& u) {
         // For IFRAME, Edit4 is the height and Edit5 the width (40 and 30). The src field Edit9 is
         // shown and the colour button is hidden.
         u.expectModal<TFormFInfo>([](TFormFInfo& d) {
           EXPECT_EQ(d.Label7->text(), "<IFrame>");
           EXPECT_EQ(d.Label4->text(), "Height");
           EXPECT_EQ(d.Edit6->text(), "ifr");
           EXPECT_EQ(d.Edit9->text(), "about:blank");
           EXPECT_EQ(d.Edit4->text(), "40");
           EXPECT_EQ(d.Edit5->text(), "30");
           EXPECT_FALSE(d.Edit9->isHidden());
           EXPECT_TRUE(d.BtnColor->isHidden());
           d.Edit6->setText("x");
           d.Edit5->setText("300");
           d.BitBtn1->click();
         });
       },
       {"name=\"x\"", "width=\"300\"", "height=\"40\""},
       {}},
  };
  // SCOPED_TRACE tags any failure with the case's tag, since several cases share one loop.
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::string before = Outer(c.id);
    c.user(*user);
    EXPECT_EQ(Edit(c.id, c.tag), PropertyEdit::Written);
    const std::string after = Outer(c.id);
    for (const char* text : c.written)
      EXPECT_THAT(after, HasSubstr(text));
    for (const char* text : c.absent)
      EXPECT_THAT(after, Not(HasSubstr(text)));
    Undo();
    EXPECT_EQ(Outer(c.id), before) << "one Undo takes the whole dialog back";
  }
  EXPECT_EQ(Edit("p", "P"), std::nullopt) << "a paragraph has no dialog of its own";
}

// Fields are written in a fixed order and the first field that is not a number stops the writing.
// Here alt is written first, "thick" for the border fails, and the alignment after it is never
// reached. One Undo then removes even the partial change.
TEST_F(ElementPropertyDialogsTest, ANonNumberStopsTheWritingAndKeepsWhatCameBefore) {
  OpenInDesignMode(kElements);
  const std::string image = Outer("i");
  user->expectModal<TFormImgInfo>([](TFormImgInfo& d) {
    d.Edit2->setText("new alt");         // written before the border
    d.Edit5->setText("thick");           // no number
    d.ComboBox1->setCurrentText("left"); // would come after it
    d.BitBtn1->click();
  });
  EXPECT_EQ(Edit("i", "IMG"), PropertyEdit::Failed);
  EXPECT_THAT(Outer("i"), HasSubstr("alt=\"new alt\""));
  EXPECT_THAT(Outer("i"), HasSubstr("border=\"1\""));
  EXPECT_THAT(Outer("i"), Not(HasSubstr("align")));
  Undo();
  EXPECT_EQ(Outer("i"), image);

  // A list's size is always written as a number: an emptied size fails after the name.
  user->expectModal<TFormPropInp>([](TFormPropInp& d) {
    d.Edit1->setText("renamed");
    d.Edit2->clear();
    d.BitBtn1->click();
  });
  // With the size emptied, the name written before it stays, but the whole edit reports Failed.
  EXPECT_EQ(Edit("s", "SELECT"), PropertyEdit::Failed);
  EXPECT_THAT(Outer("s"), HasSubstr("name=\"renamed\""));

  // Cancel changes nothing, whatever the fields hold.
  const std::string table = Outer("t");
  user->expectModal<TFormTable2>([](TFormTable2& d) {
    d.EditBorder->setText("9");
    // BitBtn2 cancels, so the 9 typed into EditBorder never reaches the table.
    d.BitBtn2->click();
  });
  EXPECT_EQ(Edit("t", "TABLE"), PropertyEdit::Cancelled);
  EXPECT_EQ(Outer("t"), table);
}

// The frameset page is opened without triggering the edit-mode action before its dialogs run.
TEST_F(ElementPropertyDialogsTest, FramesAndFramesets) {
  OpenOnBrowserPage(kFrameset);
  // For a frame, Label4 reads MarginHeight and Label8 reads Scrolling. ComboBox1 shows True for
  // the noresize attribute, and choosing False removes it. Edit1 "2" becomes border="2". Unlike
  // the image fields, an emptied Edit4 removes marginheight.
  user->expectModal<TFormFInfo>([](TFormFInfo& d) {
    EXPECT_EQ(d.Label7->text(), "<Frame>");
    EXPECT_EQ(d.Label4->text(), "MarginHeight");
    EXPECT_EQ(d.Label8->text(), "Scrolling");
    EXPECT_EQ(d.Edit6->text(), "nav");
    EXPECT_EQ(d.Edit4->text(), "5");
    EXPECT_EQ(d.Edit8->text(), "no");
    EXPECT_EQ(d.ComboBox1->currentText(), "True");
    EXPECT_FALSE(d.ComboBox1->isHidden());
    EXPECT_TRUE(d.Panel1->isHidden());
    d.ComboBox1->setCurrentText("False");
    d.Edit8->setText("auto");
    d.Edit1->setText("2");
    d.Edit4->clear(); // an emptied field takes the attribute away
    d.BitBtn1->click();
  });
  EXPECT_EQ(Edit("left", "FRAME"), PropertyEdit::Written);
  EXPECT_THAT(Outer("left"), HasSubstr("scrolling=\"auto\""));
  EXPECT_THAT(Outer("left"), HasSubstr("border=\"2\""));
  EXPECT_THAT(Outer("left"), Not(HasSubstr("noresize")));
  EXPECT_THAT(Outer("left"), Not(HasSubstr("marginheight")));

  // For a frameset, Edit4 holds cols and Edit8 holds bordercolor, and the colour button replaces
  // the src field. The blue read back from Panel1 after BtnColor is clicked is the answer scripted
  // by expectColor below.
  user->expectModal<TFormFInfo>([](TFormFInfo& d) {
    EXPECT_EQ(d.Label7->text(), "<Frameset>");
    EXPECT_EQ(d.Label4->text(), "Cols");
    EXPECT_EQ(d.Label8->text(), "Bordercolor");
    EXPECT_EQ(d.Edit4->text(), "30%,70%");
    EXPECT_EQ(d.Edit8->text(), "#ff0000");
    EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(d.Edit9->isHidden());
    EXPECT_FALSE(d.BtnColor->isHidden());
    d.Edit4->setText("50%,50%");
    d.BtnColor->click();
    EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QColor(0, 0, 255));
    d.BitBtn1->click();
  });
  // Registered after the dialog script but before Edit, because the colour picker opens only while
  // the dialog runs. The colour chosen with BtnColor is written as uppercase hex, #0000FF.
  user->expectColor(QColor(0, 0, 255));
  EXPECT_EQ(Edit("set", "FRAMESET"), PropertyEdit::Written);
  EXPECT_THAT(Outer("set"), HasSubstr("cols=\"50%,50%\""));
  EXPECT_THAT(Outer("set"), HasSubstr("bordercolor=\"#0000FF\""));
}

} // namespace

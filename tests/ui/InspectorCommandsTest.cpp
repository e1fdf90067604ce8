// The element commands as a user meets them: selecting the cell, row, table or form around the
// caret in both views, the messages when there is none, the chooser and the property dialogs of
// the inspector, and removing a block while keeping its content.
#include "ui/inspector/InspectorCommands.h"
#include "engine/DesignDocument.h"
#include "support/MainFormFixture.h"
#include "ui/dialogs/forms/TFormFormular.h"
#include "ui/dialogs/link/TFormSettings.h"
#include "ui/dialogs/inspector/TFormDIV.h"
#include "ui/dialogs/inspector/TFormProperty.h"
#include "ui/dialogs/inspector/TFormSelect.h"
#include "ui/dialogs/inspector/TFormTD.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// A table nested in the first cell of another, a form and a few blocks.
const char* const kPage =
    "<html><head><title>t</title></head><body>\n"
    "<p id=\"intro\">plain <b>bold words</b> and <span class=\"note\">spanned</span></p>\n"
    "<table id=\"outer\" border=\"1\"><tr id=\"or1\"><td id=\"o1\">outer one"
    "<table id=\"inner\"><tr id=\"ir1\"><td id=\"i1\">inner one</td><td id=\"i2\">inner two</td>"
    "</tr></table>after inner</td><td id=\"o2\">outer two</td></tr>\n"
    "<tr id=\"or2\"><td id=\"o3\">outer three</td><td id=\"o4\">outer four</td></tr></table>\n"
    "<form id=\"f\" name=\"old\" action=\"old.php\" method=\"get\"><p>form text</p></form>\n"
    "<div id=\"d\"><b>kept</b> content</div>\n"
    "</body></html>";

// Each test opens a page on the browser page in design mode and reads elements back by id. Missing
// results become "?" or "(none)", so a failed lookup shows up in the comparison.
class InspectorCommands : public MainFormFixture {
protected:
  DesignDocument& Page() { return form->Design(); }

  void OpenInDesignMode(const char* markup = kPage) {
    // The saved path is kept so a test can check the bytes written to disk.
    page = OpenOnBrowserPage(markup);
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
  }
  void CaretIn(const QString& text) { PutDesignCaretBefore(text); }
  QString Outer(const char* id) { return Page().OuterHtml(Page().ElementById(id)).value_or("?"); }
  QString Attribute(const char* id, const char* name) {
    return Page().GetAttribute(Page().ElementById(id), name).value_or("(none)");
  }
  QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
      items << list->item(i)->text();
    return items;
  }
  // The chooser shows `expected` and the user takes item `pick`.
  void ExpectChooser(const QStringList& expected, int pick) {
    // The handler runs when the command opens TFormSelect as a modal dialog. In property mode the
    // chooser's action button reads "Property".
    user->expectModal<TFormSelect>([this, expected, pick](TFormSelect& d) {
      d.show();
      EXPECT_EQ(Items(d.ListBox1), expected);
      EXPECT_EQ(d.BitBtn2->text(), "Property");
      d.ListBox1->setCurrentRow(pick);
      d.BitBtn2->click();
    });
  }

  QString page;
};

// In the design view the cell command selects the innermost cell's text. It stores that cell's
// HTML both as the copied element and as the copied table, and it marks a cell as selected.
TEST_F(InspectorCommands, SelectCellFindsTheInnerCellOfANestedTableInBothViews) {
  OpenInDesignMode();
  CaretIn("inner one");
  Act("ToolButton8")->trigger();
  EXPECT_EQ(Page().SelectedText().value_or("?"), "inner one");
  const ElementRecords& records = form->Records();
  EXPECT_EQ(records.CopiedElementHtml, "<td id=\"i1\">inner one</td>");
  EXPECT_EQ(records.CopiedTableHtml, records.CopiedElementHtml);
  EXPECT_TRUE(records.CellSelected);

  // The source view: the same cell's whole text; the table command from behind the inner table
  // takes the outer table up to its own end.
  ASSERT_TRUE(form->SwitchToPage(0));
  // The commands below change only the selection, not the text, so offsets taken from this copy
  // stay valid.
  const QString text = form->Editor().FullText();
  const struct {
    const char* caretBefore;
    const char* action;
    const char* selected;
    bool cell, rowOrTable;
  } cases[] = {
      {"inner one", "ToolButton8", "<td id=\"i1\">inner one</td>", true, false},
      {"inner two", "ToolButton11",
       "<tr id=\"ir1\"><td id=\"i1\">inner one</td><td id=\"i2\">inner two</td></tr>", false, true},
      {"after inner", "ToolButton12", nullptr, false, true},
      {"form text", "ToolButton19",
       "<form id=\"f\" name=\"old\" action=\"old.php\" method=\"get\"><p>form text</p></form>", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    const int caret = text.indexOf(c.caretBefore);
    // Offset 0 is excluded because a caret at the very start produces a message instead of a
    // selection.
    ASSERT_GT(caret, 0);
    form->Editor().SetSelection(caret, 0);
    Act(c.action)->trigger();
    const QString selected = text.mid(form->Editor().SelStart(), form->Editor().SelLength());
    if (c.selected) {
      EXPECT_EQ(selected, c.selected);
    } else {
      EXPECT_TRUE(selected.startsWith("<table id=\"outer\"")) << selected.toStdString();
      EXPECT_TRUE(selected.endsWith("outer four</td></tr></table>")) << selected.toStdString();
    }
    EXPECT_EQ(form->Records().CellSelected, c.cell);
    EXPECT_EQ(form->Records().RowOrTableSelected, c.rowOrTable);
  }
}

// The caret is in bold text inside a paragraph, outside any table or form. The messages are
// recorded exactly as written. The TD and TABLE messages stay German even in English mode, and the
// German TR and FORM messages have no space before "nicht".
TEST_F(InspectorCommands, NotFoundMessagesFollowTheTagAsWrittenInEachLanguage) {
  OpenInDesignMode();
  const struct {
    bool english;
    const char* action;
    const char* message;
  } cases[] = {
      {false, "ToolButton8", "TD nicht gefunden"},     {false, "ToolButton11", "TRnicht gefunden!"},
      {false, "ToolButton12", "TABLE nicht gefunden"}, {false, "ToolButton19", "FORMnicht gefunden!"},
      {true, "ToolButton8", "TD nicht gefunden"},      {true, "ToolButton11", "TR not found!"},
      {true, "ToolButton12", "TABLE nicht gefunden"},  {true, "ToolButton19", "FORM not found!"},
      {true, "ToolButtonDelRow", "TR not found!"},     {true, "ToolButtonInsTD", "TD not found!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Act(c.english ? "Englisch1" : "Deutsch1")->trigger();
    CaretIn("bold words");
    user->expectMessage(c.message, Answer::Ok);
    Act(c.action)->trigger();
    ASSERT_FALSE(user->messages().isEmpty());
    EXPECT_EQ(user->messages().last().text, c.message);
    EXPECT_EQ(user->messages().last().icon, MsgIcon::None);
  }
  // None of the failed commands changed the paragraph.
  EXPECT_EQ(Outer("intro"),
            "<p id=\"intro\">plain <b>bold words</b> and <span class=\"note\">spanned</span></p>");
}

// In the source view a caret at offset 0 asks for a caret inside a table, even though the text is
// a cell, and nothing gets selected.
TEST_F(InspectorCommands, SourceSelectWithTheCaretAtTheVeryStartAsksForACaretInATable) {
  form->Editor().setText("<td>x</td>");
  form->Editor().SetSelection(0, 0);
  user->expectMessage("Bitte plazieren Sie den Cursor innerhalb einer Tabelle", Answer::Ok);
  Act("ToolButton8")->trigger();
  EXPECT_EQ(form->Editor().SelLength(), 0);
  EXPECT_FALSE(form->Records().CellSelected);
}

TEST_F(InspectorCommands, PropertyOfACellListsCellRowAndTableAndWritesItsColourAndSpan) {
  OpenInDesignMode();
  CaretIn("outer three");
  // The chooser lists the ancestors from the cell up to the table, including the TBODY the browser
  // adds. Row 0 picks the cell.
  ExpectChooser({"<TD>", "<TR>", "<TBODY>", "<TABLE>"}, 0);
  user->expectModal<TFormTD>([](TFormTD& d) {
    d.show();
    EXPECT_EQ(d.Edit3->text(), "1");
    EXPECT_EQ(d.Edit4->text(), "1");
    EXPECT_EQ(d.EditColor->text(), "");
    d.EditColor->setText("#FF0000");
    d.Edit3->setText("2");
    d.EditTDClass->setText("hot");
    d.BitBtn1->click();
  });
  Act("ToolButtonProperty")->trigger();
  EXPECT_EQ(Attribute("o3", "bgcolor"), "#FF0000");
  EXPECT_EQ(Attribute("o3", "colspan"), "2");
  EXPECT_EQ(Attribute("o3", "class"), "hot");
  // Spans that still hold the value shown ("1") are not written. Attributes appear in the order
  // bgcolor, class, colspan.
  EXPECT_EQ(Attribute("o3", "rowspan"), "(none)") << "an unchanged span is not written";
  const QString cell = "<td id=\"o3\" bgcolor=\"#FF0000\" class=\"hot\" colspan=\"2\">outer three</td>";
  EXPECT_EQ(Outer("o3"), cell);

  ASSERT_TRUE(form->SwitchToPage(0));
  // The change reaches both the source view and the saved file.
  EXPECT_TRUE(EditorText().contains(cell)) << EditorText().toStdString();
  EXPECT_TRUE(ReadBytes(page).contains(cell.toUtf8()));
}

// Writing goes field by field. Align and width land before the non-numeric span fails, and the
// colour after it is never written; the failure ends with a warning.
TEST_F(InspectorCommands,
       ACellSpanThatIsNoNumberStopsTheWritingWithTheUnexpectedErrorAndKeepsWhatCameBefore) {
  OpenInDesignMode();
  CaretIn("outer four");
  ExpectChooser({"<TD>", "<TR>", "<TBODY>", "<TABLE>"}, 0);
  user->expectModal<TFormTD>([](TFormTD& d) {
    d.show();
    d.ComboBox2->setCurrentText("center");
    d.Edit1->setText("120");
    d.Edit3->setText("two");
    d.EditColor->setText("#00FF00");
    d.BitBtn1->click();
  });
  user->expectMessage("Unerwarteter Fehler Elementeigenschaften!", Answer::Ok);
  Act("ToolButtonProperty")->trigger();
  EXPECT_EQ(user->messages().last().icon, MsgIcon::Warning);
  EXPECT_EQ(Attribute("o4", "align"), "center");
  EXPECT_EQ(Attribute("o4", "width"), "120");
  EXPECT_EQ(Attribute("o4", "colspan"), "(none)");
  EXPECT_EQ(Attribute("o4", "bgcolor"), "(none)");
}

// The chooser shows at most ten ancestors. BitBtn3 closes it without choosing anything.
TEST_F(InspectorCommands, ChooserEndsAtTheKindCopiedLastAndListsAtMostTen) {
  // Eleven nested blocks around the caret.
  QByteArray deep = "<html><body>";
  // Eleven divs make the ancestor chain of the bold text longer than ten.
  for (int i = 0; i < 11; ++i)
    deep += "<div>";
  deep += "<b>deep</b>";
  for (int i = 0; i < 11; ++i)
    deep += "</div>";
  deep += "<table><tr><td><i>celled</i></td></tr></table></body></html>";
  OpenInDesignMode(deep.constData());

  CaretIn("deep");
  // The ten entries are the bold element and the nearest nine divs.
  QStringList ten{"<B>"};
  for (int i = 0; i < 9; ++i)
    ten << "<DIV>";
  user->expectModal<TFormSelect>([&](TFormSelect& d) {
    d.show();
    EXPECT_EQ(Items(d.ListBox1), ten);
    d.BitBtn3->click();
  });
  Act("ToolButtonProperty")->trigger();

  // A row was copied last: the list ends at the row.
  CaretIn("celled");
  // Copying a row makes the next chooser stop at TR instead of going on to the table and body.
  Act("ToolButton11")->trigger();
  // The caret is placed again because the row command replaced it with a selection.
  CaretIn("celled");
  user->expectModal<TFormSelect>([&](TFormSelect& d) {
    d.show();
    EXPECT_EQ(Items(d.ListBox1), QStringList({"<I>", "<TD>", "<TR>"}));
    d.BitBtn3->click();
  });
  Act("ToolButtonProperty")->trigger();
}

// For a span, TFormDIV shows the tag as "<SPAN>", with the class in Edit1, the id in Edit2 and the
// style in Edit3. Clearing the class removes the attribute, and one undo restores the old span.
TEST_F(InspectorCommands, ABlockIsShownForInspectionAndTakesTheConfirmedAttributes) {
  OpenInDesignMode();
  CaretIn("spanned");
  ExpectChooser({"<SPAN>", "<P>", "<BODY>"}, 0);
  user->expectModal<TFormDIV>([](TFormDIV& d) {
    d.show();
    EXPECT_EQ(d.TagName->text(), "<SPAN>");
    EXPECT_EQ(d.Edit1->text(), "note");
    EXPECT_EQ(d.Edit2->text(), "");
    d.Edit1->clear();
    d.Edit2->setText("s1");
    d.Edit3->setText("color: red;");
    d.BitBtn1->click();
  });
  Act("ToolButtonProperty")->trigger();
  EXPECT_TRUE(Outer("intro").contains("<span id=\"s1\" style=\"color: red;\">spanned</span>"))
      << Outer("intro").toStdString();
  Act("EditUndoItem")->trigger();
  EXPECT_TRUE(Outer("intro").contains("<span class=\"note\">spanned</span>")) << Outer("intro").toStdString();
}

// While an existing form is edited, the new-form parts (onsubmit field, submit box) are hidden or
// locked. The dialog is kept after the command to check that they come back.
TEST_F(InspectorCommands, AFormIsEditedWithThePartsOfANewFormPutAwayAndBackAfterwards) {
  OpenInDesignMode();
  CaretIn("form text");
  ExpectChooser({"<P>", "<FORM>", "<BODY>"}, 1);
  TFormFormular* dialog = nullptr;
  user->expectModal<TFormFormular>([&dialog](TFormFormular& d) {
    dialog = &d;
    d.show();
    EXPECT_TRUE(d.EditSubmit->isHidden());
    EXPECT_FALSE(d.CheckSubmit->isEnabled());
    EXPECT_EQ(d.EditName->text(), "old");
    EXPECT_EQ(d.EditAction->text(), "old.php");
    d.EditAction->setText("new.php");
    d.Method->setCurrentText("post");
    d.BitBtn1->click();
  });
  Act("ToolButtonProperty")->trigger();
  EXPECT_EQ(Attribute("f", "action"), "new.php");
  EXPECT_EQ(Attribute("f", "method"), "post");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->EditSubmit->isHidden());
  EXPECT_TRUE(dialog->CheckSubmit->isEnabled());
}

// The href's scheme picks URL mode or mail mode. EditName holds the address and EditColor the
// name, and Label2 reads "Name" while editing but "Description" afterwards. Other attributes such
// as title stay, and a mail link gains only a name.
TEST_F(InspectorCommands, ALinkOpensInTheModeOfItsProtocolAndChangesOnlyAddressNameAndTarget) {
  OpenInDesignMode(
      "<html><body><p><a id=\"web\" href=\"https://x.org/\" name=\"old\" target=\"_self\" "
      "title=\"kept\">web link</a> <a id=\"mail\" href=\"mailto:a@b.c\">mail me</a></p></body></html>");
  const struct {
    const char* id;
    const char* caretIn;
    bool urlMode, mailMode;
    const char *href, *name, *target; // as shown
    const char* after;
  } cases[] = {
      {"web", "web link", true, false, "https://x.org/", "old", "_self",
       "<a id=\"web\" href=\"https://y.org/\" name=\"new\" target=\"_self\" title=\"kept\">web link</a>"},
      {"mail", "mail me", false, true, "mailto:a@b.c", "", "",
       "<a id=\"mail\" href=\"mailto:c@d.e\" name=\"new\">mail me</a>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CaretIn(c.caretIn);
    ExpectChooser({"<A>", "<P>", "<BODY>"}, 0);
    TFormSettings* dialog = nullptr;
    user->expectModal<TFormSettings>([&](TFormSettings& d) {
      dialog = &d;
      d.show();
      EXPECT_EQ(d.RadioButton1->isChecked(), c.urlMode);
      EXPECT_EQ(d.RadioButton2->isChecked(), c.mailMode);
      EXPECT_EQ(d.Label2->text(), "Name");
      EXPECT_EQ(d.EditName->text(), c.href);
      EXPECT_EQ(d.EditColor->text(), c.name);
      // The target list is checked only in URL mode.
      if (c.urlMode) EXPECT_EQ(d.ComboBox1->currentText(), c.target);
      d.EditName->setText(c.urlMode ? "https://y.org/" : "mailto:c@d.e");
      d.EditColor->setText("new");
      d.BitBtn1->click();
    });
    Act("ToolButtonProperty")->trigger();
    EXPECT_EQ(Outer(c.id), c.after);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Label2->text(), "Description");
  }
}

// An element with no dialog of its own shows its start tag and its parent's start tag. The tag is
// also stored in the records.
TEST_F(InspectorCommands, AnElementWithoutADialogShowsItsStartTagAndItsParents) {
  OpenInDesignMode();
  CaretIn("bold words");
  ExpectChooser({"<B>", "<P>", "<BODY>"}, 0);
  user->expectModal<TFormProperty>([](TFormProperty& d) {
    d.show();
    EXPECT_EQ(d.Edit1->text(), "<b>");
    EXPECT_EQ(d.Edit2->text(), "<p id=\"intro\">");
    d.BitBtn1->click();
  });
  Act("Showproperties1")->trigger();
  EXPECT_EQ(form->Records().ElementStartTag, "<b>");
}

// No page is open, so the source view is active. Both commands then only ask for the browser view,
// with an information icon.
TEST_F(InspectorCommands, PropertyAndRemoveBlockAskForTheBrowserInTheSourceView) {
  for (const char* action : {"ToolButtonProperty", "ToolButtonNoDiv"}) {
    SCOPED_TRACE(action);
    user->expectMessage("Bitte zur Browseransicht wechseln.", Answer::Ok);
    Act(action)->trigger();
    EXPECT_EQ(user->messages().last().icon, MsgIcon::Information);
  }
}

// The remove-block chooser lists DIV, SPAN and P without angle brackets, and its button reads
// "Delete". Afterwards the inspector's chooser button is relabelled "Show property". One undo
// restores the body exactly.
TEST_F(InspectorCommands, RemovingABlockLeavesItsContentInPlaceAsOneUndoStep) {
  OpenInDesignMode();
  const QString before = Page().InnerHtml(Page().Body()).value_or("?");
  CaretIn("content");
  user->expectModal<TFormSelect>([this](TFormSelect& d) {
    d.show();
    EXPECT_EQ(Items(d.ListBox1), QStringList({"DIV", "SPAN", "P"}));
    EXPECT_EQ(d.BitBtn2->text(), "Delete");
    d.ListBox1->setCurrentRow(0);
    d.BitBtn2->click();
  });
  Act("ToolButtonNoDiv")->trigger();
  const QString body = Page().InnerHtml(Page().Body()).value_or("?");
  EXPECT_FALSE(body.contains("<div")) << body.toStdString();
  EXPECT_TRUE(body.contains("<b>kept</b> content")) << body.toStdString();
  EXPECT_EQ(form->Inspector().FormSelect->BitBtn2->text(), "Show property");

  Act("EditUndoItem")->trigger();
  EXPECT_EQ(Page().InnerHtml(Page().Body()).value_or("?"), before);
}

TEST_F(InspectorCommands, AFramesetKeepsItsActiveElementAndReportsNotFound) {
  // Both frames load this file, so the frameset has content to show.
  Write("a.htm", "<html><body>a</body></html>");
  page = OpenOnBrowserPage("<html><frameset cols=\"50%,50%\"><frame src=\"a.htm\"><frame src=\"a.htm\">"
                           "</frameset></html>");
  // A frameset has no cells, so the cell command reports not found, yet a frame element is
  // recorded as the copied element.
  user->expectMessage("TD nicht gefunden", Answer::Ok);
  Act("ToolButton8")->trigger();
  EXPECT_TRUE(form->Records().CopiedElementHtml.startsWith("<frame"))
      << form->Records().CopiedElementHtml.toStdString();
}

} // namespace

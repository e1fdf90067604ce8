// The table structure commands as a user meets them: rows and cells inserted, deleted, merged and
// split in the design view (each undone by one Undo) and in the source view, and the row or cell
// cut before inserted again elsewhere.
#include "engine/DesignDocument.h"
#include "support/MainFormFixture.h"
#include "ui/dialogs/inspector/TFormInsTR.h"
#include "ui/dialogs/inspector/TFormSelTd.h"
#include "ui/dialogs/inspector/TFormSelect.h"
#include "ui/dialogs/inspector/TFormTD.h"

#include <QLineEdit>
#include <QListWidget>

#include <QPushButton>
#include <functional>

using namespace tessaro;
using namespace tessaro::test;

// Failures show the markup, not its bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

// A three-by-three grid whose cell texts name column letter and row number, so every expected
// markup below can be built from the row constants; the paragraph after the table gives a place
// outside any cell.
const char* const kGrid = "<html><head><title>grid</title></head><body>\n"
                          "<table id=\"t\" border=\"1\"><tbody>"
                          "<tr><td>a1</td><td>b1</td><td>c1</td></tr>"
                          "<tr><td>a2</td><td>b2</td><td>c2</td></tr>"
                          "<tr><td>a3</td><td>b3</td><td>c3</td></tr>"
                          "</tbody></table>\n"
                          "<p id=\"p\">outside</p>\n"
                          "</body></html>";

// Opens a page in the browser's design mode and reads back the table's inner markup after each
// command. A dialog answer helper has to be queued before the action whose dialog it answers is
// triggered.
class TableCommands : public MainFormFixture {
protected:
  DesignDocument& Page() { return form->Design(); }

  // ASSERT_TRUE in a void helper ends only the helper, so a test that calls it carries on after a
  // failed switch to design mode.
  void OpenInDesignMode(const char* markup = kGrid) {
    // The path the markup was written to, kept for ReadBytes when a test checks the file itself.
    page = OpenOnBrowserPage(markup);
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
  }
  // The caret goes before the given text, so "b2" puts it in the middle cell of the second row.
  void CaretIn(const QString& text) { PutDesignCaretBefore(text); }
  void Select(const QString& text) { ASSERT_TRUE(Page().SelectText(text)) << text.toStdString(); }
  // value_or gives "?" when the table is gone or has no markup, so the comparison fails with
  // readable output.
  QString Table() { return Page().InnerHtml(Page().ElementById("t")).value_or("?"); }

  // BitBtn1 places the new row behind the caret's row, BitBtn2 before it; the dialog is shown
  // before the click.
  void ExpectRowPosition(bool behind) {
    user->expectModal<TFormInsTR>([behind](TFormInsTR& d) {
      d.show();
      (behind ? d.BitBtn1 : d.BitBtn2)->click();
    });
  }
  // Same buttons as the row dialog: BitBtn1 for behind the caret's cell, BitBtn2 for before it.
  void ExpectCellPosition(bool behind) {
    user->expectModal<TFormSelTd>([behind](TFormSelTd& d) {
      d.show();
      (behind ? d.BitBtn1 : d.BitBtn2)->click();
    });
  }

  // Filled by OpenInDesignMode.
  QString page;
};

// These equal kGrid's rows character for character, so joining them in any order gives a table's
// expected inner markup.
const QString kRow1 = "<tr><td>a1</td><td>b1</td><td>c1</td></tr>";
const QString kRow2 = "<tr><td>a2</td><td>b2</td><td>c2</td></tr>";
const QString kRow3 = "<tr><td>a3</td><td>b3</td><td>c3</td></tr>";

// Every case starts from the original grid, because the Undo at the end of each case has to bring
// the table back before the next case runs.
TEST_F(TableCommands, EachDesignEditChangesTheTableAsDescribedAndOneUndoTakesItBack) {
  OpenInDesignMode();
  const QString original = Table();
  // The row command fills each of the new row's three cells with this text, one cell per cell of
  // the caret's row.
  const QString newRow = "<tr><td>This is a new inserted row</td><td>This is a new inserted row</td>"
                         "<td>This is a new inserted row</td></tr>";
  // Merging joins the cells' texts with one blank and adds their columns: Select("2b2c") starts
  // inside a2 and ends inside c2, so all of row 2 becomes one cell with colspan 3 and the text "a2
  // b2 c2".
  const struct {
    const char* name;
    std::function<void()> prepare; // selection and the prompts the command shows
    // Tool button and menu action names are both run, such as ToolButtonInsRow and InsertRow1,
    // each in its own case.
    const char* action;
    // For the spanless split of b2, b2 gets colspan 1 with a new cell behind it, and c1 and c3 get
    // colspan 2, so each of the three rows still covers four columns.
    QString expected; // the table's inner markup afterwards
  } cases[] = {
      {"row behind",
       [&] {
         // Caret in row 2 and "behind": the new row goes between row 2 and row 3.
         CaretIn("b2");
         ExpectRowPosition(true);
       },
       "ToolButtonInsRow", "<tbody>" + kRow1 + kRow2 + newRow + kRow3 + "</tbody>"},
      {"row before",
       [&] {
         // Caret in row 1 and "before": the new row becomes the first.
         CaretIn("b1");
         ExpectRowPosition(false);
       },
       "InsertRow1", "<tbody>" + newRow + kRow1 + kRow2 + kRow3 + "</tbody>"},
      {"cell behind",
       [&] {
         // The new cell goes between a2 and b2, and the other rows keep three cells.
         CaretIn("a2");
         ExpectCellPosition(true);
       },
       "ToolButtonInsTD",
       "<tbody>" + kRow1 + "<tr><td>a2</td><td>This is a new inserted cell</td><td>b2</td><td>c2</td></tr>" +
           kRow3 + "</tbody>"},
      {"cell before the last",
       [&] {
         // "Before" at the last cell puts the new cell between b3 and c3.
         CaretIn("c3");
         ExpectCellPosition(false);
       },
       "InsertColumn1",
       "<tbody>" + kRow1 + kRow2 +
           "<tr><td>a3</td><td>b3</td><td>This is a new inserted cell</td><td>c3</td></tr>" + "</tbody>"},
      {"delete row", [&] { CaretIn("b2"); }, "ToolButtonDelRow", "<tbody>" + kRow1 + kRow3 + "</tbody>"},
      {"delete cell", [&] { CaretIn("b2"); }, "ToolButtonDelTD",
       "<tbody>" + kRow1 + "<tr><td>a2</td><td>c2</td></tr>" + kRow3 + "</tbody>"},
      {"merge two cells", [&] { Select("a1b1"); }, "ToolButtonMerge",
       "<tbody><tr><td colspan=\"2\">a1 b1</td><td>c1</td></tr>" + kRow2 + kRow3 + "</tbody>"},
      {"merge from inside the first cell", [&] { Select("2b2c"); }, "Mergecells1",
       "<tbody>" + kRow1 + "<tr><td colspan=\"3\">a2 b2 c2</td></tr>" + kRow3 + "</tbody>"},
      {"split without a span widens the other rows", [&] { CaretIn("b2"); }, "ToolButtonSplit",
       "<tbody><tr><td>a1</td><td>b1</td><td colspan=\"2\">c1</td></tr>"
       "<tr><td>a2</td><td colspan=\"1\">b2</td><td>Splitted cell</td><td>c2</td></tr>"
       "<tr><td>a3</td><td>b3</td><td colspan=\"2\">c3</td></tr></tbody>"},
      {"cell properties",
       [&] {
         // The expected markup shows where each field lands: Edit1 gives width 40, Edit4 gives
         // rowspan 2 and EditColor gives bgcolor.
         CaretIn("b2");
         user->expectModal<TFormSelect>([](TFormSelect& d) {
           d.show();
           // The first list entry is picked before BitBtn2 goes on to the cell dialog.
           d.ListBox1->setCurrentRow(0);
           d.BitBtn2->click();
         });
         user->expectModal<TFormTD>([](TFormTD& d) {
           d.show();
           d.Edit1->setText("40");
           d.Edit4->setText("2");
           d.EditColor->setText("#0000FF");
           d.BitBtn1->click();
         });
       },
       "ToolButtonProperty",
       "<tbody>" + kRow1 +
           "<tr><td>a2</td><td bgcolor=\"#0000FF\" rowspan=\"2\" width=\"40\">b2</td><td>c2</td></tr>" +
           kRow3 + "</tbody>"},
      {"vertical merge", [&] { CaretIn("a1"); }, "ButtonColMerge",
       "<tbody><tr><td rowspan=\"2\">a1 a2</td><td>b1</td><td>c1</td></tr><tr><td>b2</td><td>c2</td></tr>" +
           kRow3 + "</tbody>"},
      {"vertical split of a one-row cell", [&] { CaretIn("b3"); }, "ButtonColSplit",
       "<tbody>" + kRow1 + kRow2 +
           "<tr><td rowspan=\"2\">a3</td><td>b3</td><td "
           "rowspan=\"2\">c3</td></tr><tr><td></td></tr></tbody>"},
  };
  // The expected strings are built from the original rows, so a case that fails to undo makes the
  // cases after it fail as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The delete cases store what they cut, and a stored row or cell makes the insert commands
    // first ask whether to insert it (see the tests below). Clearing the records keeps every
    // insert case on the new row or cell path.
    form->Records() = ElementRecords{}; // nothing stored to offer
    c.prepare();
    Act(c.action)->trigger();
    EXPECT_EQ(Table(), c.expected);
    // One Undo takes back the whole command, even where it changed attributes in several rows.
    Act("EditUndoItem")->trigger();
    EXPECT_EQ(Table(), original);
  }
}

// A cell with colspan 3 gives up one column to the new cell and keeps colspan 2. The second row
// still covers three columns, so, unlike the spanless split, no other row is widened.
TEST_F(TableCommands, ACellWithASpanSplitsIntoANarrowerCellAndANewOne) {
  OpenInDesignMode("<html><body><table id=\"t\"><tbody><tr><td colspan=\"3\">wide</td></tr>"
                   "<tr><td>x</td><td>y</td><td>z</td></tr></tbody></table></body></html>");
  CaretIn("wide");
  Act("Splitcell1")->trigger();
  EXPECT_EQ(Table(), "<tbody><tr><td colspan=\"2\">wide</td><td>Splitted cell</td></tr>"
                     "<tr><td>x</td><td>y</td><td>z</td></tr></tbody>");
}

// The merged cell spans every column the merged cells spanned, and their texts are joined by one
// blank, as the source view's merge joins them.
TEST_F(TableCommands, DesignMergeAddsTheCellsSpansAndJoinsTheirTextsWithABlank) {
  // The first row's spans are 2, 1, 3 and 1, seven columns in all, matching the seven cells of the
  // second row.
  OpenInDesignMode("<html><body><table id=\"t\"><tbody>"
                   "<tr><td colspan=\"2\">a1</td><td>b1</td><td colspan=\"3\">c1</td><td>d1</td></tr>"
                   "<tr><td>a2</td><td>b2</td><td>c2</td><td>d2</td><td>e2</td><td>f2</td><td>g2</td></tr>"
                   "</tbody></table></body></html>");
  // The selection covers a1, b1 and c1 and leaves d1 out, so the merged cell spans 2+1+3 = 6
  // columns.
  Select("a1b1c1");
  Act("ToolButtonMerge")->trigger();
  EXPECT_EQ(Table(), "<tbody><tr><td colspan=\"6\">a1 b1 c1</td><td>d1</td></tr>"
                     "<tr><td>a2</td><td>b2</td><td>c2</td><td>d2</td><td>e2</td><td>f2</td><td>g2</td></tr>"
                     "</tbody>");
}

TEST_F(TableCommands, DesignMergeRefusesSelectionsAcrossRowsAndWithinOneCell) {
  OpenInDesignMode();
  const QString original = Table();
  const struct {
    const char* selection;
    const char* message;
  } cases[] = {
      {"c1a2", "Fehler Auswahl! Bitte markieren Sie keinen Bereich, der mehrere Tabellenzeilen umfasst."},
      {"b2", "Bitte wählen Sie mindestens 2 TDs aus!"},
  };
  // "c1a2" reaches from the first row into the second, so it is refused as spanning rows; "b2"
  // lies inside one cell, so it is refused as fewer than two cells.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    Select(c.selection);
    // The message and its Ok answer are queued before the command that shows it.
    user->expectMessage(QString::fromUtf8(c.message), Answer::Ok);
    Act("ToolButtonMerge")->trigger();
    EXPECT_EQ(user->messages().last().icon, MsgIcon::Error);
    // A refused merge leaves the table as it was.
    EXPECT_EQ(Table(), original);
  }
}

// Closing the position dialog without either button puts the row after the last row, even with the
// caret in the first row.
TEST_F(TableCommands, ARowInsertedWithTheDialogClosedGoesAtTheEnd) {
  OpenInDesignMode();
  CaretIn("a1");
  user->expectModal<TFormInsTR>([](TFormInsTR& d) {
    d.show();
    d.close();
  });
  Act("ToolButtonInsRow")->trigger();
  EXPECT_TRUE(Table().endsWith(kRow3 +
                               "<tr><td>This is a new inserted row</td><td>This is a new inserted row</td>"
                               "<td>This is a new inserted row</td></tr></tbody>"))
      << Table().toStdString();
}

// Deleting row 3 stores it. The next row insertion asks whether to put the stored row back, and
// Yes inserts it through the source text rather than in the design view.
TEST_F(TableCommands, ADeletedRowIsOfferedAgainAndGoesInElsewhereThroughTheSource) {
  OpenInDesignMode();
  CaretIn("b3");
  Act("ToolButtonDelRow")->trigger();
  EXPECT_EQ(Table(), "<tbody>" + kRow1 + kRow2 + "</tbody>");

  CaretIn("a1");
  user->expectMessage("Vorher gelöschte oder kopierte Tabelle/TR/TD einfügen?", Answer::Yes);
  // "Before" the row of a1, so the stored a3 row becomes the first.
  ExpectRowPosition(false);
  Act("ToolButtonInsRow")->trigger();

  // The file holds the row in its new place, and the page shows it again in design mode.
  const QByteArray file = ReadBytes(page);
  // The file itself holds the reordered rows, so the insertion was saved.
  EXPECT_TRUE(file.contains((kRow3 + kRow1 + kRow2).toUtf8())) << file.toStdString();
  // The marker string must be gone from both the file and the editor once the row is in place.
  EXPECT_FALSE(file.contains("{NwRw01}"));
  EXPECT_FALSE(form->Editor().FullText().contains("{NwRw01}"));
  // The page comes back in design mode after the round trip through the source.
  ASSERT_TRUE(form->DesignModeOn());
  EXPECT_EQ(Table(), "<tbody>" + kRow3 + kRow1 + kRow2 + "</tbody>");

  // Answered No: a new row instead.
  CaretIn("a1");
  // After the reordering the a1 row is the table's second row.
  Act("ToolButton11")->trigger(); // the row of a1 is now the one stored
  CaretIn("b2");
  // No gives a fresh row instead of the stored one. The b2 row is now the last, so "behind"
  // appends the new row after kRow2.
  user->expectMessage("Vorher gelöschte oder kopierte Tabelle/TR/TD einfügen?", Answer::No);
  ExpectRowPosition(true);
  Act("ToolButtonInsRow")->trigger();
  EXPECT_TRUE(Table().endsWith(kRow2 +
                               "<tr><td>This is a new inserted row</td><td>This is a new inserted row</td>"
                               "<td>This is a new inserted row</td></tr></tbody>"))
      << Table().toStdString();
}

// Cutting a2 stores the cell and leaves row 2 as b2 c2. Yes with "behind" at c3 appends the stored
// cell to the third row, and the file shows the same order.
TEST_F(TableCommands, ACutCellIsOfferedAgainBehindAnotherCell) {
  OpenInDesignMode();
  CaretIn("a2");
  Act("ToolButtonDelTD")->trigger();
  CaretIn("c3");
  user->expectMessage("Vorher gelöschte oder kopierte Tabelle/TR/TD einfügen?", Answer::Yes);
  ExpectCellPosition(true);
  Act("ToolButtonInsTD")->trigger();
  EXPECT_EQ(Table(), "<tbody>" + kRow1 + "<tr><td>b2</td><td>c2</td></tr>" +
                         "<tr><td>a3</td><td>b3</td><td>c3</td><td>a2</td></tr></tbody>");
  EXPECT_TRUE(ReadBytes(page).contains("<td>c3</td><td>a2</td>"));
}

// With the image selected as a control, the row insertion skips the offer, although the a3 row cut
// before is still stored. The new row goes before the image's row and has one cell, as the image's
// row has.
TEST_F(TableCommands, FromASelectedControlTheTableIsCutAndARowGoesInWithoutTheOffer) {
  OpenInDesignMode(
      "<html><body><table id=\"t\"><tbody><tr><td>a1</td></tr>"
      "<tr><td><img id=\"pic\" src=\"x.png\" alt=\"x\"></td></tr><tr><td>a3</td></tr></tbody></table>"
      "<p>after</p></body></html>");
  // A row cut before: the caret path would offer it; a selected control does not.
  CaretIn("a3");
  // The cut a3 row stays in CopiedTableHtml, as checked below.
  Act("ToolButtonDelRow")->trigger();
  ASSERT_TRUE(Page().SelectAsControl(Page().ElementById("pic")));
  ExpectRowPosition(false);
  Act("ToolButtonInsRow")->trigger();
  EXPECT_EQ(Table(), "<tbody><tr><td>a1</td></tr><tr><td>This is a new inserted row</td></tr>"
                     "<tr><td><img id=\"pic\" src=\"x.png\" alt=\"x\"></td></tr></tbody>");

  const ElementHandle table = Page().ElementById("t");
  // The whole table is selected as a control, so the delete removes it and stores its markup as an
  // element rather than as a table copy.
  ASSERT_TRUE(Page().SelectAsControl(table));
  Act("ToolButtonDelTable")->trigger();
  EXPECT_FALSE(Page().IsConnected(table));
  EXPECT_TRUE(form->Records().CopiedElementHtml.startsWith("<table id=\"t\">"));
  EXPECT_EQ(form->Records().CopiedTableHtml, "<tr><td>a3</td></tr>") << "a control is no table copy";
  // Undo brings back the same element, so the handle taken before the delete is connected again.
  Act("EditUndoItem")->trigger();
  EXPECT_TRUE(Page().IsConnected(table));
}

// A merge in the source view writes colspan=3 unquoted with a blank before the closing bracket,
// joins the texts with blanks and saves the file, so the editor is no longer modified.
TEST_F(TableCommands, SourceMergeOfThreeCellsGivesOneSpanningCellAndSavesTheFile) {
  const QString file =
      Write("merge.htm", "<html><body><table><tr><td>a</td><td>b</td><td>c</td></tr></table></body></html>");
  form->Files().PerformFileOpen(file);
  const QString text = form->Editor().FullText();
  const int from = text.indexOf("<td>a");
  // 6 is the length of "c</td>", so the selection ends after c's closing tag.
  const int to = text.indexOf("c</td>") + 6;
  form->Editor().SetSelection(from, to - from);
  Act("ToolButtonMerge")->trigger();
  const QString merged = "<html><body><table><tr><td colspan=3 >a b c</td></tr></table></body></html>";
  EXPECT_EQ(form->Editor().FullText(), merged);
  EXPECT_EQ(ReadBytes(file), merged.toUtf8());
  EXPECT_FALSE(form->Editor().isModified());
}

// The text has no cells. Merge with seven characters selected and split with an empty selection
// each show an error message and change nothing.
TEST_F(TableCommands, SourceMergeAndSplitRefuseWhatIsNoCellSelection) {
  form->Editor().setText("<p>no cells</p>");
  const struct {
    const char* action;
    int selectionLength;
    const char* message;
  } cases[] = {
      {"ToolButtonMerge", 7, "Bitte zwei TDs markieren, um sie zusammenzufügen!"},
      {"ToolButtonSplit", 0, "Keine TD markiert!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // Selection length 0 is a bare caret at the start of the text.
    form->Editor().SetSelection(0, c.selectionLength);
    user->expectMessage(QString::fromUtf8(c.message), Answer::Ok);
    Act(c.action)->trigger();
    EXPECT_EQ(user->messages().last().icon, MsgIcon::Error);
    EXPECT_EQ(EditorText(), "<p>no cells</p>");
  }
}

// The caret sits in the cell before the given text. Row delete before "b</td>" removes the first
// row, cell delete before "d</td>" removes only d's cell, and table delete leaves just the
// paragraph.
TEST_F(TableCommands, SourceDeleteSelectsTheElementAndDeletesItAfterYes) {
  const QString source = "<p>x</p><table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>";
  const struct {
    const char* action;
    const char* caretBefore;
    Answer answer;
    const char* after;
  } cases[] = {
      {"ToolButtonDelRow", "b</td>", Answer::Yes, "<p>x</p><table><tr><td>c</td><td>d</td></tr></table>"},
      {"ToolButtonDelRow", "b</td>", Answer::No, nullptr},
      {"ToolButtonDelTD", "d</td>", Answer::Yes,
       "<p>x</p><table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"},
      {"ToolButtonDelTable", "c</td>", Answer::Yes, "<p>x</p>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    form->Editor().setText(source);
    form->Editor().SetSelection(source.indexOf(c.caretBefore), 0);
    user->expectMessage("Löschen?", c.answer);
    Act(c.action)->trigger();
    // A null "after" stands for No, which has to leave the source unchanged.
    EXPECT_EQ(EditorText(), c.after ? QString::fromUtf8(c.after) : source);
  }
}

// With the caret in cell a, a new cell gets align, valign and &nbsp;. A new row holds one such
// cell, whatever the width of the caret's row.
TEST_F(TableCommands, SourceInsertionPutsTheNewCellOrRowNextToTheCaretsOwn) {
  const QString source = "<table><tr><td>a</td><td>b</td></tr></table>";
  const QString cell = "<td align=\"left\" valign=\"top\">&nbsp;</td>";
  const struct {
    const char* action;
    bool behind;
    QString after;
  } cases[] = {
      {"InsertColumn1", true, "<table><tr><td>a</td>" + cell + "<td>b</td></tr></table>"},
      {"ToolButtonInsTD", false, "<table><tr>" + cell + "<td>a</td><td>b</td></tr></table>"},
      {"InsertRow1", true, "<table><tr><td>a</td><td>b</td></tr><tr>" + cell + "</tr></table>"},
      {"ToolButtonInsRow", false, "<table><tr>" + cell + "</tr><tr><td>a</td><td>b</td></tr></table>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    form->Editor().setText(source);
    form->Editor().SetSelection(source.indexOf("a</td>"), 0);
    // Row actions show the row dialog and cell actions show the cell dialog, so the position
    // answer is queued by action name.
    const bool row = QString(c.action).contains("Row");
    if (row)
      ExpectRowPosition(c.behind);
    else
      ExpectCellPosition(c.behind);
    Act(c.action)->trigger();
    EXPECT_EQ(EditorText(), c.after);
  }
}

// The source split narrows colspan 3 to 2 and inserts the standard new cell behind the split cell.
TEST_F(TableCommands, SourceSplitNarrowsTheCellAndInsertsOneBehindIt) {
  const QString source = "<table><tr><td colspan=\"3\">wide</td><td>n</td></tr></table>";
  form->Editor().setText(source);
  const int from = source.indexOf("<td colspan");
  // The selection runs from the spanning cell's tag up to the start of the following cell, so it
  // covers exactly the cell being split.
  form->Editor().SetSelection(from, source.indexOf("<td>n") - from);
  ExpectCellPosition(true);
  Act("ToolButtonSplit")->trigger();
  // The new cell takes the column the split cell gives up.
  EXPECT_EQ(EditorText(),
            "<table><tr><td colspan=\"2\">wide</td><td align=\"left\" valign=\"top\">&nbsp;</td>"
            "<td>n</td></tr></table>");
}

// Merge and split across rows have two action names each. In the source view all four only show a
// message, with the information icon rather than the error icon.
TEST_F(TableCommands, VerticalCommandsAskForDesignModeInTheSourceView) {
  for (const char* action : {"ButtonColMerge", "Extendedmerge1", "ButtonColSplit", "Spaltensplitten1"}) {
    SCOPED_TRACE(action);
    user->expectMessage("Schalten Sie den Designmodus ein, um dieses Feature zu nutzen!", Answer::Ok);
    Act(action)->trigger();
    EXPECT_EQ(user->messages().last().icon, MsgIcon::Information);
  }
}

} // namespace

/*
 * Tests the table dialog's HTML. Build first runs CorrectTableNumbers, which turns number fields
 * that do not parse into fixed values, and then runs BuildTableHtml. BuildTableHtml writes a TABLE
 * with the given rows and columns of non-breaking-space cells and its attributes in a fixed order.
 * It refuses a table too large to write, and TableForSourceView lowercases the result for the
 * source view.
 */
#include "core/fragments/table/TableHtml.h"

#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// Writes line breaks as ↵ so an expectation reads like the text it describes.
QString Crlf(QString s) {
  // Each ↵ becomes CR LF.
  return s.replace(QStringLiteral("↵"), QStringLiteral("\r\n"));
}

// Correction comes first, so the row and column fields are already numbers when the table is
// built.
QString Build(const TableFields& f) {
  return BuildTableHtml(CorrectTableNumbers(f)).Tabelle;
}

} // namespace

TEST(BuildTableHtml, DefaultsGiveTheOneCellTable) {
  EXPECT_EQ(Build(TableFields{}), Crlf("↵<TABLE cellspacing=\"0\" cellpadding=\"0\" border=\"0\" >↵↵<TR>↵"
                                       "<TD align=\"left\" valign=\"top\" >&nbsp;</TD>↵</TR>↵</TABLE>↵"));
}

// The table's width, border and align are trimmed, but both bgcolor values and the cell's width
// keep their blanks as typed. Table attributes and cell attributes each come in a fixed order.
TEST(BuildTableHtml, AttributeOrderAndTrimming) {
  TableFields f;
  f.EditBreite = " 50% ";
  f.EditHoehe = "200";
  f.EditBorder = " 1 ";
  f.EditPadding = "2";
  f.EditSpacing = "3";
  f.ComboBox1 = " center ";
  f.EditFarbe = " #FF0000";
  f.EditWidth = " 50% ";
  f.EditHeight = "20";
  f.ComboBox2 = "right";
  f.ComboBox3 = "bottom";
  f.EditColor = "red";
  f.EditColspan = "2";
  f.EditRowspan = "3";
  EXPECT_EQ(Build(f),
            Crlf("↵<TABLE width=\"50%\" height=\"200\" cellspacing=\"3\" cellpadding=\"2\" border=\"1\" "
                 "align=\"center\" bgcolor=\" #FF0000\" >↵↵<TR>↵"
                 "<TD align=\"right\" valign=\"bottom\" bgcolor=\"red\" colspan=\"2\" rowspan=\"3\" "
                 "width=\" 50% \" height=\"20\" >&nbsp;</TD>↵</TR>↵</TABLE>↵"));
}

// The body starts with one line break per row ahead of the first <TR>. Zero or negative rows give
// no rows, and zero columns give empty rows. "abc" and "x" are corrected to 1, while " 2 " is read
// as 2.
TEST(BuildTableHtml, RowsAndColumns) {
  const QString cell = "<TD align=\"left\" valign=\"top\" >&nbsp;</TD>↵";
  const QString start = "↵<TABLE cellspacing=\"0\" cellpadding=\"0\" border=\"0\" >↵";
  struct Case {
    const char* rows;
    const char* cols;
    QString body;
  } cases[] = {
      {"3", "2",
       "↵↵↵<TR>↵" + cell + cell + "</TR>↵<TR>↵" + cell + cell + "</TR>↵<TR>↵" + cell + cell + "</TR>↵"},
      {"0", "4", ""},
      {"-2", "1", ""},
      {"2", "0", "↵↵<TR>↵</TR>↵<TR>↵</TR>↵"},
      {"abc", "1", "↵<TR>↵" + cell + "</TR>↵"},
      {" 2 ", "x", "↵↵<TR>↵" + cell + "</TR>↵<TR>↵" + cell + "</TR>↵"},
  };
  for (const auto& c : cases) {
    TableFields f;
    f.EditZeile = c.rows;
    f.EditSpalte = c.cols;
    EXPECT_EQ(Build(f), Crlf(start + c.body + "</TABLE>↵")) << c.rows << " x " << c.cols;
  }
}

// Rows and columns that are no number become "1", the border "0" and the colspan empty. Blank
// padding and " 2 " as a rowspan are left as typed.
TEST(CorrectTableNumbers, ReplacesWhatIsNoNumber) {
  TableFields f;
  f.EditZeile = "drei";
  f.EditSpalte = "";
  f.EditBorder = "thin";
  f.EditPadding = "  ";
  f.EditSpacing = "4";
  f.EditColspan = "two";
  f.EditRowspan = " 2 ";
  f.EditBreite = "wide"; // width, height, align and colours pass as typed
  const TableFields c = CorrectTableNumbers(f);
  EXPECT_EQ(c.EditZeile, "1");
  EXPECT_EQ(c.EditSpalte, "1");
  EXPECT_EQ(c.EditBorder, "0");
  EXPECT_EQ(c.EditPadding, "  ");
  EXPECT_EQ(c.EditSpacing, "4");
  EXPECT_EQ(c.EditColspan, "");
  EXPECT_EQ(c.EditRowspan, " 2 ");
  EXPECT_EQ(c.EditBreite, "wide");
}

TEST(BuildTableHtml, EmptiedBorderLeavesTheAttributeOut) {
  TableFields f;
  // An empty border drops the attribute, while the spacing and padding defaults stay.
  f.EditBorder = "";
  f.ComboBox2 = "";
  f.ComboBox3 = " ";
  // Empty or blank align and valign drop both cell attributes, leaving "<TD >".
  EXPECT_EQ(Build(f),
            Crlf("↵<TABLE cellspacing=\"0\" cellpadding=\"0\" >↵↵<TR>↵<TD >&nbsp;</TD>↵</TR>↵</TABLE>↵"));
}

// Called without correction, the builder must refuse by size alone. 100000 by 100000 cells is
// refused with an empty text, as are 2000000 rows without cells, while 1000 by 1000 is accepted.
TEST(BuildTableHtml, RefusesAHugeTableInsteadOfExhaustingMemory) {
  TableFields f;
  f.EditZeile = "100000";
  f.EditSpalte = "100000";
  const TableBuild big = BuildTableHtml(f);
  EXPECT_TRUE(big.tooLarge);
  EXPECT_TRUE(big.Tabelle.isEmpty());

  f.EditZeile = "2000000";
  f.EditSpalte = "0"; // empty rows cost text too
  EXPECT_TRUE(BuildTableHtml(f).tooLarge);

  f.EditZeile = "1000";
  f.EditSpalte = "1000";
  EXPECT_FALSE(BuildTableHtml(f).tooLarge);
}

// Tags, attributes and the colour value are all lowercased, and text that is only whitespace gives
// an empty string.
TEST(TableForSourceView, LowerCasesEverythingAndDropsBlank) {
  TableFields f;
  f.EditFarbe = "#FFAA00";
  const QString source = TableForSourceView(Build(f));
  EXPECT_TRUE(
      source.startsWith("\r\n<table cellspacing=\"0\" cellpadding=\"0\" border=\"0\" bgcolor=\"#ffaa00\" >"));
  EXPECT_TRUE(source.endsWith("</td>\r\n</tr>\r\n</table>\r\n"));
  EXPECT_EQ(TableForSourceView(" \r\n "), "");
}

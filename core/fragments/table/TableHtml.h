#pragma once
// The new-table dialog's markup. The fields carry the dialog's control names; their defaults are the
// form's initial values.
#include <QString>

namespace tessaro {

struct TableFields {
  // Table
  QString EditZeile = QStringLiteral("1");   // rows
  QString EditSpalte = QStringLiteral("1");  // cells per row
  QString EditBreite;                        // width
  QString EditHoehe;                         // height
  QString EditBorder = QStringLiteral("0");  // border
  QString EditPadding = QStringLiteral("0"); // cellpadding
  QString EditSpacing = QStringLiteral("0"); // cellspacing
  QString ComboBox1;                         // align
  QString EditFarbe;                         // bgcolor
  // Every cell
  QString EditWidth;
  QString EditHeight;
  QString ComboBox2 = QStringLiteral("left"); // align
  QString ComboBox3 = QStringLiteral("top");  // valign
  QString EditColor;                          // bgcolor
  QString EditColspan;
  QString EditRowspan;
};

// The OK button's corrections, in the dialog's order and without a message: rows and columns that
// are no whole number become "1"; border, padding and spacing that are neither blank nor a number
// become "0"; colspan and rowspan that are neither become empty. The dialog writes the returned
// texts back into its fields and builds from them.
TableFields CorrectTableNumbers(TableFields fields);

// Refuses tables beyond this many cells (rows times cells per row, at least one per row); a typo
// such as 100000 x 100000 would otherwise exhaust memory.
inline constexpr qint64 kMaxTableCells = 1000000;

struct TableBuild {
  QString Tabelle;       // empty when tooLarge
  bool tooLarge = false; // the size asked for exceeds kMaxTableCells
};

// BuildTableHtml: upper-case literals, table attributes trimmed, table colour and cell attributes as
// typed, one leading line break per row in front of the first "<TR>". Expects corrected fields.
TableBuild BuildTableHtml(const TableFields& fields);

// What the source view inserts: the whole table in lower case, or nothing for a blank result.
QString TableForSourceView(const QString& tabelle);

} // namespace tessaro

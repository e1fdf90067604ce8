/*
 * CorrectTableNumbers rewrites malformed number fields, and BuildTableHtml turns the corrected
 * fields into upper-case table markup with one cell text repeated across every row.
 * TableForSourceView lowers the built text for insertion.
 */
#include "core/fragments/table/TableHtml.h"

#include "core/fragments/FragmentText.h"

#include <algorithm>

namespace tessaro {

using fragment::IsBlank;
using fragment::kLineBreak;
using fragment::ParseInteger;
using fragment::TrailingBlankAttribute;

namespace {

void OrIfNotInteger(QString& field, const QString& replacement) {
  if (!ParseInteger(field)) field = replacement;
}

// A blank field stays blank; only text that is not a number is replaced.
void OrIfNeitherBlankNorInteger(QString& field, const QString& replacement) {
  if (!IsBlank(field) && !ParseInteger(field)) field = replacement;
}

// Passes the field and its trimmed text; AsTyped passes the field for both.
QString Trimmed(const QString& name, const QString& field) {
  return TrailingBlankAttribute(name, field, TrimBlanks(field));
}

QString AsTyped(const QString& name, const QString& field) {
  return TrailingBlankAttribute(name, field, field);
}

} // namespace

TableFields CorrectTableNumbers(TableFields f) {
  OrIfNotInteger(f.EditZeile, QStringLiteral("1"));
  OrIfNotInteger(f.EditSpalte, QStringLiteral("1"));
  for (QString* field : {&f.EditBorder, &f.EditPadding, &f.EditSpacing})
    OrIfNeitherBlankNorInteger(*field, QStringLiteral("0"));
  for (QString* field : {&f.EditColspan, &f.EditRowspan})
    OrIfNeitherBlankNorInteger(*field, QString());
  return f;
}

TableBuild BuildTableHtml(const TableFields& f) {
  // value_or(1) covers fields that were not corrected. Negative counts become 0, and zero rows
  // give a table with no "<TR>" at all.
  const int rows = std::max(0, ParseInteger(f.EditZeile).value_or(1));
  const int cols = std::max(0, ParseInteger(f.EditSpalte).value_or(1));
  // The product is taken in 64 bits because 100000 × 100000 = 10^10 overflows int. Zero columns
  // still count one cell per row, so 2000000 rows × 0 columns are refused.
  if (qint64(rows) * std::max(cols, 1) > kMaxTableCells) return {QString(), true};

  const QString tableStart = QStringLiteral("<TABLE ") + Trimmed("width", f.EditBreite) +
                             Trimmed("height", f.EditHoehe) + Trimmed("cellspacing", f.EditSpacing) +
                             Trimmed("cellpadding", f.EditPadding) + Trimmed("border", f.EditBorder) +
                             Trimmed("align", f.ComboBox1) + AsTyped("bgcolor", f.EditFarbe) +
                             QStringLiteral(">");
  const QString cell = QStringLiteral("<TD ") + AsTyped("align", f.ComboBox2) +
                       AsTyped("valign", f.ComboBox3) + AsTyped("bgcolor", f.EditColor) +
                       AsTyped("colspan", f.EditColspan) + AsTyped("rowspan", f.EditRowspan) +
                       AsTyped("width", f.EditWidth) + AsTyped("height", f.EditHeight) +
                       QStringLiteral(">&nbsp;</TD>");

  // Every row put one more line break in front of all rows before it, so the rows text begins with
  // one line break per row.
  QString row = QStringLiteral("<TR>") + kLineBreak;
  for (int c = 0; c < cols; ++c)
    row += cell + kLineBreak;
  row += QStringLiteral("</TR>") + kLineBreak;

  QString html = kLineBreak + tableStart + kLineBreak;
  html.reserve(html.size() + rows * (kLineBreak.size() + row.size()) + 16);
  // For example, 3 rows put three line breaks before the first "<TR>".
  html += kLineBreak.repeated(rows);
  for (int r = 0; r < rows; ++r)
    html += row;
  html += QStringLiteral("</TABLE>") + kLineBreak;
  return {html, false};
}

QString TableForSourceView(const QString& tabelle) {
  // A blank table gives an empty text instead of lower-cased blanks.
  if (IsBlank(tabelle)) return {};
  return tabelle.toLower();
}

} // namespace tessaro

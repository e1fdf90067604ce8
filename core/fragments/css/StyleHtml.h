#pragma once
// The CSS dialog's output: a style block for the document head, or the bare declarations for a
// style attribute (inline mode). Field names are the dialog's controls; defaults its initial texts.
#include <QString>
#include <optional>

namespace tessaro {

struct StyleFields {
  bool OneLine = false;                           // inline declarations instead of a block
  QString EditClass = QStringLiteral(".myClass"); // selector
  bool RadioButton1 = true;                       // "Class" checked; otherwise "ID"
  // Misc/Position
  QString ComboBoxPosition, EditTop, EditLeft, EditWidth, EditMargin;
  // Font
  QString EditFont = QStringLiteral("Arial,Helvetica");
  QString EditFontSize = QStringLiteral("12px");
  QString ComboBoxWeight, ComboBoxStyle, EditFColor;
  QString ComboBox1; // text-decoration
  QString ComboBox2; // text-align
  // Background
  QString EditBackUrl, ComboRepeat, ComboPosition, EditBgColor, ComboAttach;
  // Border
  QString EditBorder, EditBColor, ComboBStyle, EditPadding;
  // Links
  bool CheckBox1 = false;
  QString Edit1 = QStringLiteral("font-weight:bold; color:blue; text-decoration:underline;");
  QString Edit2 = QStringLiteral("font-weight:bold; color:silver; text-decoration:underline;");
  QString Edit3 = QStringLiteral("font-weight:bold; color:red; text-decoration:underline;");
  QString Edit4 = QStringLiteral("font-weight:bold; color:purple; text-decoration:none; ");
  QString Edit5 = QStringLiteral("font-weight:bold; color:black; text-decoration:underline;");
};

struct StyleBuild {
  QString MyStyle;
  // The normalised selector the dialog writes back into EditClass; unset when the selector was not
  // looked at (blank selector in block mode).
  std::optional<QString> EditClass;
};

// BuildStyle. Values go out exactly as typed; a field holding only blanks is left out.
StyleBuild BuildStyle(const StyleFields& fields);

} // namespace tessaro

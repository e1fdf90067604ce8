/*
 * Answers whether a command, given by its object name, is one of the fixed formatting, insertion,
 * table and element commands listed here. The answer is a plain membership test over a constant
 * table, with no state and no order of calls to keep.
 */
#include "core/actions/PageChangingCommands.h"

#include <algorithm>
#include <iterator>

namespace tessaro {

bool ChangesPage(std::string_view objectName) {
  // Names are compared exactly, case included, so a command object is recognised only if its exact
  // object name appears in this list; a name left out counts as not changing the page.
  static constexpr std::string_view names[] = {
      // Formatting.
      "BoldButton", "bold1", "ItalicButton", "italic1", "UnderlineButton", "underline1", "ToolButton7",
      "ToolButtonSup1", "Sup1", "ToolButtonSub1", "Sub1", "Code1", "LeftAlign", "RightAlign", "ButtonJustify",
      "CenterAlign", "ToolButtonIndent", "ToolButton14", "BulletsButton", "bulletlist1", "ToolButton4",
      "OrderedList1", "RemoveFormat1", "ToolButtonFormat", "Div1", "Span1", "ToolButtonFont1", "Font3",
      "UppertoLower1", "LowertoUpper1",
      // Insertion.
      "Link1", "ToolButtonLink1", "Image1", "ToolButtonImg", "Table1", "ToolButtonInsTable", "Linebreak1",
      "ToolButtonBR", "Horizontalline1", "ToolButtonLine1", "Selectbox1", "ToolButtonList", "Dropdownlist1",
      "ToolButtonDropdown", "ToolButtonInput", "ToolButtonPassword", "ToolButtonUpload", "ToolButtonHidden",
      "Radiobutton1", "ToolButtonRadio", "CheckBox1", "ToolButtonCheck", "Button1", "ToolButtonButton",
      "Textarea1", "ToolButtonArea", "Form1", "ToolButtonForm", "iFrame1", "Sonderzeichen1",
      // Tables and elements.
      "ToolButtonInsRow", "InsertRow1", "ToolButtonInsTD", "InsertColumn1", "ToolButtonDelRow",
      "ToolButtonDelTD", "ToolButtonDelTable", "ToolButtonMerge", "Mergecells1", "ToolButtonSplit",
      "Splitcell1", "ButtonColMerge", "Extendedmerge1", "ButtonColSplit", "Spaltensplitten1",
      "ToolButtonProperty", "Showproperties1", "ToolButtonNoDiv"};
  // A linear search over the constant table; an empty or unknown name gives false.
  return std::find(std::begin(names), std::end(names), objectName) != std::end(names);
}

} // namespace tessaro

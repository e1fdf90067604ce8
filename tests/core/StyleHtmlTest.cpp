/*
 * Tests BuildStyle, which turns the style dialog's fields into CSS. With OneLine set the result is
 * a bare list of declarations; otherwise it is a style element holding a rule for the selector
 * and, with CheckBox1, rules for links. BuildStyle also returns the selector as written, with its
 * prefix chosen by RadioButton1. Declarations come in a fixed order, and fields that are empty or
 * only blanks are left out.
 */
#include "core/fragments/css/StyleHtml.h"

#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// Only the selector is set, so the font family and size the expected texts show come from
// StyleFields' defaults.
StyleFields FontOnly(const QString& selector) {
  StyleFields f;
  f.EditClass = selector;
  return f;
}

} // namespace

TEST(BuildStyle, BlockWithFontFields) {
  const StyleBuild b = BuildStyle(FontOnly("box"));
  EXPECT_EQ(b.MyStyle, "<style type=\"text/css\">\r\n<!--\r\n.box{\r\nfont-family:Arial,Helvetica;\r\n"
                       "font-size:12px;\r\n}\r\n\r\n-->\r\n</style>");
  // The selector comes back with its class prefix.
  EXPECT_EQ(b.EditClass, ".box");
}

TEST(BuildStyle, InlineDeclarationsHaveNoSeparator) {
  StyleFields f = FontOnly("box");
  f.OneLine = true;
  const StyleBuild b = BuildStyle(f);
  EXPECT_EQ(b.MyStyle, "font-family:Arial,Helvetica;font-size:12px;");
  EXPECT_EQ(b.EditClass, ".box");
}

// RadioButton1 true writes '.', false '#'. One leading mark is replaced and blanks are trimmed, so
// "..x" keeps both dots. A blank selector gives no selector at all in block mode, but the bare
// prefix in one-line mode.
TEST(BuildStyle, SelectorNormalisation) {
  struct Case {
    const char* typed;
    bool classKind;
    bool oneLine;
    std::optional<QString> written;
  } cases[] = {
      {"#main", true, false, ".main"}, {".main", false, false, "#main"}, {"  main ", false, false, "#main"},
      {"..x", true, false, "..x"},     {"", true, false, std::nullopt},  {"  ", false, true, "#"},
      {"", true, true, "."},
  };
  for (const auto& c : cases) {
    StyleFields f = FontOnly(c.typed);
    f.RadioButton1 = c.classKind;
    f.OneLine = c.oneLine;
    EXPECT_EQ(BuildStyle(f).EditClass, c.written) << c.typed;
  }
}

// Fields are written in the builder's own order: position and box, then border, padding, font,
// text and background, whatever order they are set in.
TEST(BuildStyle, EveryFieldInItsPlace) {
  StyleFields f;
  f.EditClass = "x";
  f.RadioButton1 = false;
  f.OneLine = true;
  f.ComboBoxPosition = "absolute";
  f.EditTop = "1px";
  f.EditLeft = "2px";
  f.EditWidth = "3px";
  f.EditMargin = "4px";
  f.EditFont = "Arial";
  f.EditFontSize = "9pt";
  f.ComboBoxWeight = "bold";
  f.ComboBoxStyle = "italic";
  f.EditFColor = "#FF0000";
  f.ComboBox1 = "underline";
  f.ComboBox2 = "center";
  f.EditBackUrl = "bg.png";
  f.ComboRepeat = "repeat-x";
  f.ComboPosition = "top";
  f.EditBgColor = "#00FF00";
  f.ComboAttach = "fixed";
  f.EditBorder = "thin";
  f.EditBColor = "#0000FF";
  f.ComboBStyle = "solid";
  f.EditPadding = "5px";
  EXPECT_EQ(
      BuildStyle(f).MyStyle,
      "position:absolute;top:1px;left:2px;width:3px;margin:4px;border-width:thin;border-color:#0000FF;"
      "border-style:solid;padding:5px;font-family:Arial;font-size:9pt;font-weight:bold;font-style:italic;"
      "color:#FF0000;text-decoration:underline;text-align:center;background-image:url(bg.png);"
      "background-repeat:repeat-x;background-position:top;background-attachment:fixed;"
      "background-color:#00FF00;");
}

// A value goes in untrimmed, even with a semicolon inside; a field of only blanks gives no
// declaration.
TEST(BuildStyle, ValuesAsTypedBlanksLeftOut) {
  StyleFields f = FontOnly("a");
  f.OneLine = true;
  f.EditFont = " Arial ; x";
  f.EditFontSize = "   ";
  EXPECT_EQ(BuildStyle(f).MyStyle, "font-family: Arial ; x;");
}

// Without a selector the block stays empty, and the link rules asked for by CheckBox1 are dropped
// too.
TEST(BuildStyle, BlankSelectorInBlockModeGivesTheEmptyElementAndNoLinkRules) {
  StyleFields f = FontOnly("  ");
  f.CheckBox1 = true;
  EXPECT_EQ(BuildStyle(f).MyStyle, "<style type=\"text/css\">\r\n<!--\r\n-->\r\n</style>");
}

// With the font fields emptied, the selector's rule is left empty. The blank Edit2 gives no rule,
// while Edit1, Edit3 and Edit5 keep their default rules. In one-line mode, with those three
// emptied, only the hover rule remains, appended right behind the declarations.
TEST(BuildStyle, LinkRules) {
  StyleFields f = FontOnly("n");
  f.EditFont = "";
  f.EditFontSize = "";
  f.CheckBox1 = true;
  f.Edit2 = " ";
  f.Edit4 = "color:red;";
  EXPECT_EQ(BuildStyle(f).MyStyle, "<style type=\"text/css\">\r\n<!--\r\n.n{\r\n}\r\n\r\n"
                                   "a:link {font-weight:bold; color:blue; text-decoration:underline;}\r\n"
                                   "a:focus {font-weight:bold; color:red; text-decoration:underline;}\r\n"
                                   "a:hover {color:red;}\r\n"
                                   "a:active {font-weight:bold; color:black; text-decoration:underline;}\r\n"
                                   "-->\r\n</style>");

  f.OneLine = true;
  f.EditFont = "Arial";
  f.Edit1 = f.Edit3 = f.Edit5 = "";
  EXPECT_EQ(BuildStyle(f).MyStyle, "font-family:Arial;a:hover {color:red;}");
}

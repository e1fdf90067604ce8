/*
 * Checks how the div and span dialog turns its type, class, id, style and alignment fields into a
 * start tag and closing tag, how it cleans the class and id fields, and two style lookups: the
 * rule for a class or id name, and every closed style block in a page.
 */
#include "core/fragments/block/DivTag.h"

#include <gtest/gtest.h>

using namespace tessaro;

TEST(BuildDivTag, StartTagFromTheFields) {
  struct Case {
    int typ;
    const char *cls, *id, *style, *align;
    const char* html;
  } cases[] = {
      {0, "", "", "", "", "<div class=\"\">"},
      {0, "box", "", "", "", "<div class=\"box\">"},
      {1, " .note ", "#n1", "", "", "<span id=\"n1\" class=\"note\">"},
      {1, "", "", "", "center", "<span class=\"\" style=\" text-align: center\">"},
      {0, "", "", "", "left", "<div class=\"\" style=\" display:block; text-align: left\">"},
      {0, "c", "i", " width: 800px; margin: 0 auto ", "",
       "<div id=\"i\" class=\"c\" style=\"width: 800px; margin: 0 auto\">"},
      {0, "c", "", "color:red", "right",
       "<div class=\"c\" style=\"color:red; display:block; text-align: right\">"},
      {1, "c", "", "color:red", "justify", "<span class=\"c\" style=\"color:red; text-align: justify\">"},
      {2, "", "", "", "", "<span class=\"\">"}, // inspection builds like a span
  };
  for (const auto& c : cases) {
    // Type 0 builds a div and any other type a span; id comes before class, and class is written
    // even when empty. Alignment appends " text-align: X", preceded by " display:block;" for a
    // div; a given style is trimmed and joined to it with "; ", so "color:red" and right give
    // "color:red; display:block; text-align: right".
    const DivBuild b = BuildDivTag({c.typ, c.cls, c.id, c.style, c.align});
    EXPECT_EQ(b.HtmlCode, c.html);
    EXPECT_EQ(b.HTMClose, c.typ == 0 ? "</div>" : "</span>");
  }
}

TEST(BuildDivTag, FirstHashThenFirstDotRemovedAndWrittenBack) {
  // Class "a.#b.c" loses its first '#' to become "a.b.c", then its first '.' to become "ab.c"; id
  // " .#x# " is trimmed to ".#x#", then goes to ".x#" and "x#". The cleaned values come back in
  // Edit1 and Edit2.
  const DivBuild b = BuildDivTag({0, "a.#b.c", " .#x# ", "", ""});
  EXPECT_EQ(b.Edit1, "ab.c");
  EXPECT_EQ(b.Edit2, "x#");
  EXPECT_EQ(b.HtmlCode, "<div id=\"x#\" class=\"ab.c\">");
}

TEST(StyleLookups, FindStyleRule) {
  const QString source = "<style>\r\n.box{color:red}\r\n#main p{margin:0}\r\n.Box{x:y}</style>";
  // The name is matched case-sensitively, so "box" and "Box" find different rules; the rule text
  // runs from the prefixed name through the next "}".
  EXPECT_EQ(FindStyleRule(source, "box", "."), ".box{color:red}");
  EXPECT_EQ(FindStyleRule(source, "Box", "."), ".Box{x:y}");
  EXPECT_EQ(FindStyleRule(source, "main", "#"), "#main p{margin:0}");
  EXPECT_EQ(FindStyleRule(source, "none", "."), std::nullopt);
  EXPECT_EQ(FindStyleRule(".open{ no end", "open", "."), std::nullopt);
  // The rule runs to the first "}" after the name, even inside another rule.
  EXPECT_EQ(FindStyleRule("#a, .b{x} #c{y}", "a", "#"), "#a, .b{x}");
}

TEST(StyleLookups, CollectStyleBlocks) {
  // Style tags match in any case, each complete block is followed by CRLF, and a block with no
  // closing tag is left out.
  EXPECT_EQ(CollectStyleBlocks("<STYLE>a{}</Style> x <style type=\"text/css\">b{}</style><style>open"),
            "<STYLE>a{}</Style>\r\n<style type=\"text/css\">b{}</style>\r\n");
  EXPECT_EQ(CollectStyleBlocks("<p>no style</p>"), "");
}

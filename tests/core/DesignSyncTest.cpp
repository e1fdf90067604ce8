/*
 * Checks the helpers that carry design-view work back to the page source: inserting the generator
 * block before the head end, joining the doctype with the page text, and LocateSelectionInSource,
 * which finds selected text or a selected control in the source from its approximate element
 * position.
 */
#include "core/design/DesignSync.h"

#include <gtest/gtest.h>

using namespace tessaro;

TEST(GeneratorBlock, ReplacesTheFirstHeadEndInAnyCase) {
  // The first "</head>" is replaced by CRLF, the META line, CRLF and an upper-case "</HEAD>"; a
  // source with no head end comes back unchanged.
  EXPECT_EQ(InsertGeneratorBlock("<html><head><title>t</title></head><body></body></html>"),
            "<html><head><title>t</title>\r\n<META content=Tessaro "
            "name=GENERATOR>\r\n</HEAD>\r\n<body></body></html>");
  EXPECT_EQ(InsertGeneratorBlock("<p>no head</p>"), "<p>no head</p>");
  EXPECT_EQ(DesignSourceText("<!DOCTYPE html>", "<html></html>"), "<!DOCTYPE html>\r\n<html></html>");
  // A doctype of blanks is dropped entirely, with no CRLF left in front of the page.
  EXPECT_EQ(DesignSourceText("  ", "<html></html>"), "<html></html>");
}

TEST(LocateSelectionInSource, FindsTheSelectionFromItsApproximatePlace) {
  const QString source =
      "<html>\r\n<head></head>\r\n<body>\r\n<p>hello there</p>\r\n<p>Say Hello again</p>\r\n"
      "</body>\r\n</html>";
  DesignSelection sel;
  sel.text = "Hello";
  sel.html = "Hello";
  sel.parentHtml = "<p>Say Hello again</p>";
  // Element 4 of 8 places the selection in the second paragraph, so the earlier lower-case "hello"
  // in the first one must not be chosen; the found text is compared in lower case.
  sel.sourceIndex = 4; // html, head, body, p, p, and three elements further on in the page
  sel.elementCount = 8;
  const auto place = LocateSelectionInSource(source, sel);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->length, 5);
  EXPECT_EQ(source.mid(place->start, place->length).toLower(), "hello");
  EXPECT_GT(place->start, source.indexOf("<p>Say")) << "the first hello lies before the paragraph";
}

TEST(LocateSelectionInSource, ACaretAloneSelectsNothing) {
  // A default selection and one whose html is only blanks both count as a bare caret and give no
  // place.
  EXPECT_FALSE(LocateSelectionInSource("<body><p>x</p></body>", DesignSelection{}));
  DesignSelection blank;
  blank.html = "  ";
  EXPECT_FALSE(LocateSelectionInSource("<body><p>x</p></body>", blank));
}

TEST(LocateSelectionInSource, AControlIsSelectedWithItsMarkup) {
  const QString source = "<html><body><p>text</p><img src=\"a.gif\" alt=\"x\"></body></html>";
  DesignSelection sel;
  // With only controlHtml set, the found place spans exactly the img tag as written in the source.
  sel.controlHtml = "<img src=\"a.gif\" alt=\"x\">";
  sel.sourceIndex = 2;
  sel.elementCount = 5;
  const auto place = LocateSelectionInSource(source, sel);
  ASSERT_TRUE(place);
  EXPECT_EQ(source.mid(place->start, place->length), sel.controlHtml);
}

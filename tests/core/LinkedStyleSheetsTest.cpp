#include "core/pageprops/LinkedStyleSheets.h"

#include <gtest/gtest.h>

using namespace tessaro;

TEST(ListLinkedCss, NamesFromQuotedAndUnquotedValues) {
  struct Case {
    const char* text;
    QStringList names;
  } cases[] = {
      {"<link rel=\"stylesheet\" href=\"css/site.css\">\n<link rel=stylesheet href=print.CSS>",
       {"css/site.css", "print.CSS"}},
      // The walk back stops at the nearest quote or "=", whichever comes first.
      {"<link href='a/b.css'>", {"'a/b.css"}},
      {"<style>@import url(x.css);</style>", {}},
      {"see main.css first", {}},
      {"<a title=\"x\">theme.css</a>", {">theme.css"}},
      {"", {}},
      {"<link href=\"one.css\"><link href=\"one.css\">", {"one.css", "one.css"}},
      {"<link href=\"one.css.css\">", {"one.css", "one.css.css"}},
      // Only A-Z are folded: the long s (which Unicode folds to "s") is another letter.
      {"<link href=\"a.c\u017f\u017f\"><link href=\"b.CsS\">", {"b.CsS"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ListLinkedCss(QString::fromUtf8(c.text)), c.names) << c.text;
}

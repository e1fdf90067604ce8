/*
 * Tests for the source-view formatting commands: wrapping in tag pairs, building lists,
 * outdenting, removing formatting, selecting an enclosing element, counting and stripping tags,
 * and inserting colours, style blocks and font tags. Most commands return a SelectionEdit, which
 * the tests apply with appliedTo to get the new text. Its after field gives the caret or selection
 * that follows the edit, and changed set to false means the command does nothing. Mark turns a "|"
 * caret or a "[" ... "]" selection into a Selection on the text without the markers. A seeded
 * tag-soup run checks that every command's replaced range and resulting selection stay inside the
 * text.
 */
#include "core/formatting/SourceFormatting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace tessaro;

namespace {

// A text with the caret written as "|", or a selection written as "[" ... "]".
struct Marked {
  QString text;
  Selection sel;
};

// A "|" takes priority, and only the first of each marker counts. For example, "a[xy]b" becomes
// "axyb" with selection {1, 2}. With no usable marker, sel keeps its default value.
Marked Mark(const QString& marked) {
  Marked m;
  m.text = marked;
  if (const qsizetype bar = m.text.indexOf(u'|'); bar >= 0) {
    m.text.remove(bar, 1);
    m.sel = {int(bar), 0};
    return m;
  }
  const qsizetype open = m.text.indexOf(u'[');
  const qsizetype close = m.text.indexOf(u']');
  if (open >= 0 && close > open) {
    // The close marker is removed first so that the index of open still points at the right
    // character. Removing open first would shift close left by one.
    m.text.remove(close, 1);
    m.text.remove(open, 1);
    m.sel = {int(open), int(close - open - 1)};
  }
  return m;
}

} // namespace

// --- wrapping -------------------------------------------------------------------------------

TEST(WrapSelection, EveryWrappingCommandWrapsTheSelectionOrInsertsThePairAtTheCaret) {
  // The caret after the edit lands just past the inserted end tag. For example, "a<b>xy</b>" is 10
  // characters, so the caret is at 10. An empty selection gets an empty pair. AlignTags maps 0 to
  // 3 to left, right, justify and center, and the out-of-range 7 also gives center.
  struct Case {
    TagPair tags;
    QString in, out;
    int caret;
  } cases[] = {
      {WrapTags(WrapCommand::Bold), "a[xy]b", "a<b>xy</b>b", 10},
      {WrapTags(WrapCommand::Bold), "ab|c", "ab<b></b>c", 9},
      {WrapTags(WrapCommand::Italic), "[x]", "<i>x</i>", 8},
      {WrapTags(WrapCommand::Underline), "[x]", "<u>x</u>", 8},
      {WrapTags(WrapCommand::Strike), "[x]", "<strike>x</strike>", 18},
      {WrapTags(WrapCommand::Superscript), "[x]", "<sup>x</sup>", 12},
      {WrapTags(WrapCommand::Subscript), "|", "<sub></sub>", 11},
      {WrapTags(WrapCommand::Code), "a[f(x)]", "a<code>f(x)</code>", 18},
      {AlignTags(0), "[x]", R"(<p align="left">x</p>)", 21},
      {AlignTags(1), "[x]", R"(<p align="right">x</p>)", 22},
      {AlignTags(2), "[x]", R"(<p align="justify">x</p>)", 24},
      {AlignTags(3), "[x]", R"(<p align="center">x</p>)", 23},
      {AlignTags(7), "[x]", R"(<p align="center">x</p>)", 23},
      {IndentTags(), "[x]", R"(<p style="text-align:left; margin-left:50px">x</p>)", 50},
  };
  for (const auto& c : cases) {
    const Marked m = Mark(c.in);
    const SelectionEdit e = WrapSelection(m.text, m.sel, c.tags.start, c.tags.end);
    EXPECT_EQ(e.appliedTo(m.text), c.out) << c.in.toStdString();
    EXPECT_EQ(e.after, (Selection{c.caret, 0})) << c.in.toStdString();
  }
}

// A start tag of only blanks makes the edit unchanged, even when the end tag is not blank.
TEST(WrapInBlock, TheDialogsStartTagWrapsAndABlankOneWritesNothing) {
  const Marked m = Mark("a[b]c");
  EXPECT_EQ(WrapInBlock(m.text, m.sel, R"(<div class="k">)", "</div>").appliedTo(m.text),
            R"(a<div class="k">b</div>c)");
  EXPECT_FALSE(WrapInBlock(m.text, m.sel, "  ", "</span>").changed);
}

// --- lists ---------------------------------------------------------------------------------------

TEST(MakeSourceList, EachSelectedLineBecomesOneItem) {
  // The default line break is "\r\n". An empty selection yields one empty item, and empty or
  // blank-only lines are dropped. A last line without a break ends with a space, as in "b ". Blank
  // runs shrink to one space, even inside tags. The caret goes just past the list, at the
  // selection start plus the replacement length.
  struct Case {
    const char* name;
    QString in;
    bool ordered;
    QString out;
  } cases[] = {
      {"empty selection", "x|y", false, "x<ul type=\"disc\">\r\n<li></li>\r\n</ul>y"},
      {"two lines ending with a break", "[a\r\nb\r\n]", true,
       "<ol type=\"1\">\r\n<li>a</li>\r\n<li>b</li>\r\n</ol>"},
      {"two lines without a final break", "[a\r\nb]", false,
       "<ul type=\"disc\">\r\n<li>a</li>\r\n<li>b </li>\r\n</ul>"},
      {"empty lines dropped", "[a\r\n\r\n \r\nb\r\n]", false,
       "<ul type=\"disc\">\r\n<li>a</li>\r\n<li>b</li>\r\n</ul>"},
      {"blank runs shrink everywhere", "[a  b    c\r\n<p  x>]", true,
       "<ol type=\"1\">\r\n<li>a b c</li>\r\n<li><p x> </li>\r\n</ol>"},
  };
  for (const auto& c : cases) {
    const Marked m = Mark(c.in);
    const SelectionEdit e = MakeSourceList(m.text, m.sel, c.ordered);
    EXPECT_EQ(e.appliedTo(m.text), c.out) << c.name;
    EXPECT_EQ(e.after.start, m.sel.start + e.replacement.size()) << c.name;
  }
}

// The optional fourth argument replaces "\r\n" both between items and around the list tags.
TEST(MakeSourceList, UsesTheEditorsLineBreak) {
  const Marked m = Mark("[a\nb\n]");
  EXPECT_EQ(MakeSourceList(m.text, m.sel, false, "\n").appliedTo(m.text),
            "<ul type=\"disc\">\n<li>a</li>\n<li>b</li>\n</ul>");
}

// --- outdent -----------------------------------------------------------------------------------

TEST(OutdentSource, DropsTheFirstStyledParagraphOrBlockquoteTags) {
  // Only the first "<p style=" or "<blockquote" start tag in the selection is dropped, matched
  // regardless of letter case, along with its end tag. The line breaks are removed and blank runs
  // shrink. For example, "\r\n  line\r\n" becomes " line". A later styled paragraph stays.
  struct Case {
    QString in, out;
  } cases[] = {
      {"[x <p style=\"a\">para</p> y]", "x para y"},
      {"[<P STYLE=\"a\">\r\n  line\r\n</P><p>next</p>]", " line<p>next</p>"},
      {"[<p style=\"margin-left:50px\">\r\nline</p><p>next</p>]", "line<p>next</p>"},
      {"[<blockquote cite=\"u\">q</blockquote>]", "q"},
      {"[a<p style=\"b\">1</p><p style=\"c\">2</p>]", "a1<p style=\"c\">2</p>"},
      {"[<p style = \"a\">t</p>]", "<p style = \"a\">t</p>"}, // only flattened: the tag is not "<p style="
  };
  for (const auto& c : cases) {
    const Marked m = Mark(c.in);
    EXPECT_EQ(OutdentSource(m.text, m.sel).appliedTo(m.text), c.out) << c.in.toStdString();
  }
}

// Without a styled paragraph or blockquote there is no edit at all, even though the selection
// holds a line break.
TEST(OutdentSource, SelectionWithoutStyledParagraphStaysUnchanged) {
  const Marked m = Mark("[<p>plain\r\ntext</p>]");
  EXPECT_FALSE(OutdentSource(m.text, m.sel).changed);
}

// --- remove formatting ---------------------------------------------------------------------

TEST(RemoveSourceFormatting, RemovesTheFormattingOfTheElementAtTheCaret) {
  // The tags of the element around the caret are removed, along with formatting tags inside it
  // such as b, strong, font and nested spans. Other tags, such as an a link, td, or a plain or
  // styled p that is not the found element, stay. In the "joined" case, deleting "<b>" makes
  // "<i>", which is then removed too.
  struct Case {
    const char* name;
    QString in, out;
  } cases[] = {
      {"bold text", "<p><b>bo|ld</b></p>", "<p>bold</p>"},
      {"span holding a bold element", "x<span style=\"c\">ab| <b>cd</b> ef</span>y", "xab cd efy"},
      {"nested spans of the same name", "<p><span a>1|<span b>2</span>3</span></p>", "<p>123</p>"},
      {"element at the very first character", "<b>x|</b> rest", "x rest"},
      {"caret behind an end tag", "<i>x</i>|y", "xy"},
      {"line break inside the element", "<b>a<br>b|</b>", "a<br>b"},
      {"comment inside the element", "<u>a<!-- c -->b|</u>", "a<!-- c -->b"},
      {"paragraph class and strong", "<P CLASS=\"k\">a|<STRONG>b</STRONG></P>", "ab"},
      {"font in a styled paragraph", "<p style=\"a\"><font face=\"x\">t|</font></p>", "<p style=\"a\">t</p>"},
      {"a tag joined by an earlier deletion goes too", "<span>|<<b>i>x</span>", "x"},
      {"other tags stay", "<td><em>a|</em><a href=\"u\">l</a></td>", "<td>a<a href=\"u\">l</a></td>"},
  };
  for (const auto& c : cases) {
    const Marked m = Mark(c.in);
    const RemoveFormattingResult r = RemoveSourceFormatting(m.text, m.sel);
    EXPECT_EQ(r.edit.appliedTo(m.text), c.out) << c.name;
    // scrollToChar always equals the caret position from before the edit.
    EXPECT_EQ(r.scrollToChar, m.sel.start) << c.name;
  }
}

// An unclosed start tag, a stray end tag, a lone "<br>" and plain text give no edit.
TEST(RemoveSourceFormatting, NoEnclosingElementChangesNothing) {
  for (const QString in : {"plain| text", "<u>unclosed|", "</b>x|", "<br>x|"}) {
    const Marked m = Mark(in);
    EXPECT_FALSE(RemoveSourceFormatting(m.text, m.sel).edit.changed) << in.toStdString();
  }
}

// The nearest start tag before the caret is taken only if a matching end tag closes it after the
// caret, ignoring letter case and skipping nested tags of the same name. A caret at 0 finds
// nothing. The 5000-tag cases check long runs of unclosed "<br", with and without an element
// around them.
TEST(SelectEnclosingElement, SelectsThroughTheEndTagThatClosesTheFoundStartTag) {
  struct Case {
    QString in;
    QString selected; // empty: nothing selected
  } cases[] = {
      {"<div>a<span>b|<b>c</b>d</span>e</div>", "<span>b<b>c</b>d</span>"},
      {"<span>a<span>b</span>|c</span>", "<span>b</span>"},
      {"<b>x</b><bx>|y</bx>", "<bx>y</bx>"}, // "<b" is no prefix of another name
      {"<b class=\"x\">y|</B>", "<b class=\"x\">y</B>"},
      {"no tag|", ""},
      {"|<b>x</b>", ""},
      // Malformed markup: tags without their ">" and self-closed ones in between.
      {"<span>a<br<br<i/>x|</span>", "<span>a<br<br<i/>x</span>"},
      {"<i>a<b<b<b|</i>", ""}, // the nearest tag is a "<b" that nothing closes
      {QStringLiteral("<br").repeated(5000) + "|", ""},
      {"<p>" + QStringLiteral("<br").repeated(5000) + "|</p>",
       "<p>" + QStringLiteral("<br").repeated(5000) + "</p>"},
  };
  for (const auto& c : cases) {
    const Marked m = Mark(c.in);
    const auto sel = SelectEnclosingElement(m.text, m.sel.start);
    if (c.selected.isEmpty()) {
      EXPECT_FALSE(sel.has_value()) << c.in.toStdString();
      continue;
    }
    ASSERT_TRUE(sel.has_value()) << c.in.toStdString();
    EXPECT_EQ(m.text.mid(sel->start, sel->length), c.selected) << c.in.toStdString();
  }
}

// The needle comes first and the haystack second. Matching ignores letter case and may overlap, so
// "aa" is found twice in "aaa".
TEST(CountTextOccurrences, CountsOverlappingFindsFoldingCase) {
  EXPECT_EQ(CountTextOccurrences("<B>", "<b>x<b>y<B>"), 3);
  EXPECT_EQ(CountTextOccurrences("aa", "aaa"), 2);
  EXPECT_EQ(CountTextOccurrences("a", "aba"), 2);
  EXPECT_EQ(CountTextOccurrences("a", "aa"), 1); // the next start reached the last character
  EXPECT_EQ(CountTextOccurrences("x", ""), 0);
}

// Each tag whose name starts with the prefix is deleted through its ">", regardless of letter
// case. End tags stay, and a start tag with no ">" is left as it is.
TEST(StripStartTags, DeletesEveryTagWithThePrefix) {
  EXPECT_EQ(StripStartTags("a<span x>b<SPAN>c</span>", "<span"), "abc</span>");
  EXPECT_EQ(StripStartTags("<font a><font b>t", "<font"), "t");
  EXPECT_EQ(StripStartTags("a<span x>b<span c", "<span"), "ab<span c");
  EXPECT_EQ(StripStartTags("no tags", "<span"), "no tags");
}

// --- colour, style block, fonts ---------------------------------------------------------------

TEST(InsertColorText, ReplacesTheSelectionOrGoesInAtTheCaret) {
  Marked m = Mark("color=[red]");
  EXPECT_EQ(InsertColorText(m.text, m.sel, "#FF0000").appliedTo(m.text), "color=#FF0000");
  m = Mark("c=|;");
  EXPECT_EQ(InsertColorText(m.text, m.sel, "#00FF00").appliedTo(m.text), "c=#00FF00;");
}

// The block goes before the first "</head>", matched regardless of letter case, with a "\r\n" on
// each side. Without one it goes in at the selection start and keeps the selected text. A blank
// block makes no change.
TEST(PlaceStyleBlock, LandsBeforeTheHeadEndOrAtTheCaret) {
  const QString style = "<style>p{}</style>";
  Marked m = Mark("<html><head><title>t</title></HEAD><body>[sel]</body>");
  SelectionEdit e = PlaceStyleBlock(m.text, m.sel, style);
  EXPECT_EQ(e.appliedTo(m.text),
            "<html><head><title>t</title>\r\n<style>p{}</style>\r\n</HEAD><body>sel</body>");

  m = Mark("a[b]c");
  e = PlaceStyleBlock(m.text, m.sel, style);
  EXPECT_EQ(e.appliedTo(m.text), "a\r\n<style>p{}</style>\r\nbc");

  EXPECT_FALSE(PlaceStyleBlock(m.text, m.sel, " \r\n").changed);
}

// The font-box span always writes all three properties, even empty ones, as in "font-size:px". The
// command tag is CSS with spaces for the span form, or attributes for the font form. The flag
// triple {false, false, true} leaves only the colour.
TEST(FontTags, BuildTheSpanAndFontStartTags) {
  EXPECT_EQ(FontBoxesSpanTag("Arial", "12", "#000000"),
            R"(<span style="font-family:Arial;font-size:12px;color:#000000">)");
  EXPECT_EQ(FontBoxesSpanTag("", "", "#000000"), R"(<span style="font-family:;font-size:px;color:#000000">)");
  EXPECT_EQ(FontCommandStartTag(true, "Arial", "12", "#FF0000"),
            R"(<span style=" font-family: Arial; font-size: 12px; color: #FF0000">)");
  EXPECT_EQ(FontCommandStartTag(false, "Arial", "12", "#FF0000"),
            R"(<font face="Arial" size="12" color="#FF0000">)");
  EXPECT_EQ(FontCommandStartTag(false, "Arial", "12", "#FF0000", {false, false, true}),
            R"(<font color="#FF0000">)");
  EXPECT_EQ(FontCommandEndTag(true), "</span>");
  EXPECT_EQ(FontCommandEndTag(false), "</font>");
}

// The font list adds the foundry to a family two foundries offer; the markup takes the family
// alone, and in CSS a name that is no single identifier goes into quotes.
TEST(FontTags, FamiliesFromTheFontListAsMarkupWantsThem) {
  // A trailing "[...]" after a name is cut off and blanks are trimmed. In CSS, names with spaces
  // or a leading digit, or that are bracketed, go into single quotes, and an apostrophe is
  // escaped.
  const struct {
    const char* listed;
    const char* family;
    const char* css;
  } cases[] = {
      {"C059 [UKWN]", "C059", "C059"},
      {"C059 [urw]", "C059", "C059"},
      {"DejaVu Sans [PfEd]", "DejaVu Sans", "'DejaVu Sans'"},
      {"  Arial ", "Arial", "Arial"},
      {"sans-serif", "sans-serif", "sans-serif"},
      {"Font 2", "Font 2", "'Font 2'"},
      {"3Dumb", "3Dumb", "'3Dumb'"},
      {"It's", "It's", "'It\\'s'"},
      {"Noto Sans CJK JP", "Noto Sans CJK JP", "'Noto Sans CJK JP'"},
      {"[brackets]", "[brackets]", "'[brackets]'"}, // nothing in front: no foundry
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainFontFamily(c.listed), c.family) << c.listed;
    EXPECT_EQ(CssFontFamily(c.family), c.css) << c.family;
  }
  EXPECT_EQ(FontBoxesSpanTag("DejaVu Sans", "12", "#000000"),
            R"(<span style="font-family:'DejaVu Sans';font-size:12px;color:#000000">)");
  EXPECT_EQ(FontCommandStartTag(true, "DejaVu Sans", "12", "#FF0000"),
            R"(<span style=" font-family: 'DejaVu Sans'; font-size: 12px; color: #FF0000">)");
  EXPECT_EQ(FontCommandStartTag(false, "DejaVu Sans", "12", "#FF0000"),
            R"(<font face="DejaVu Sans" size="12" color="#FF0000">)");
}

// Tag soup with unclosed tags, stray brackets and odd letter case: every command must stay inside
// the text, and an element found for removing formatting runs from a "<" through a ">".
TEST(SourceFormattingCommands, StayInsideTheTextOnTagSoup) {
  // The pieces include a lone ">" and "<", unclosed "<SPAN" and "<font", and an open style
  // attribute, so that tags break in many ways.
  static const char* const pieces[] = {
      "<b>",         "</B>",       "<span class=a>", "</span>", "<SPAN",      ">", "<",  "</",
      "<p style=\"", "</p>",       "<blockquote>",   "<br>",    "<!-- c -->", " ", "  ", "\r\n",
      "x",           "<li> </li>", "<font",          "</font>"};
  std::mt19937 rng(5);
  for (int round = 0; round < 3000; ++round) {
    QString text;
    const int n = int(rng() % 25);
    for (int i = 0; i < n; ++i)
      text += QString::fromUtf8(pieces[rng() % std::size(pieces)]);
    const int size = int(text.size());
    const int a = size ? int(rng() % (size + 1)) : 0;
    const int b = size ? int(rng() % (size + 1)) : 0;
    // The selection runs between two random points taken in either order, so it may be empty. An
    // empty text gives {0, 0}.
    const Selection sel{std::min(a, b), std::abs(a - b)};
    // Unchanged edits are skipped. The new size is the old size minus the replaced length plus the
    // replacement length, and the selection after the edit must fit inside it.
    auto fits = [&](const SelectionEdit& e) {
      if (!e.changed) return;
      ASSERT_GE(e.replaced.start, 0) << text.toStdString();
      ASSERT_LE(e.replaced.start + e.replaced.length, size) << text.toStdString();
      const int newSize = size - e.replaced.length + int(e.replacement.size());
      ASSERT_GE(e.after.start, 0) << text.toStdString();
      ASSERT_LE(e.after.start + e.after.length, newSize) << text.toStdString();
    };
    fits(WrapSelection(text, sel, "<b>", "</b>"));
    fits(MakeSourceList(text, sel, rng() % 2));
    fits(OutdentSource(text, sel));
    fits(PlaceStyleBlock(text, sel, "<style></style>"));
    fits(RemoveSourceFormatting(text, sel).edit);
    // An element found from the selection start must begin with "<" and end with ">".
    if (const auto element = SelectEnclosingElement(text, sel.start)) {
      ASSERT_LE(element->start + element->length, size) << text.toStdString();
      EXPECT_EQ(text.at(element->start), u'<') << text.toStdString();
      EXPECT_EQ(text.at(element->start + element->length - 1), u'>') << text.toStdString();
    }
    // These two calls are checked only for returning at all. Their results are not used.
    StripStartTags(text, "<span");
    CountTextOccurrences("<b", text);
  }
}

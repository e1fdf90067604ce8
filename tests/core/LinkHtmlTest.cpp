/*
 * Checks the link dialog logic. It turns the fields into an anchor tag, or refuses with messages
 * while keeping the input. It asks before treating an external address as an anchor, classifies a
 * selection to prefill the dialog, pulls an image source out of a selection and reports what each
 * mode button changes. LinkOutcome carries the HTML in LinkStart together with the field values to
 * write back and the flags, and the tests compare all of them.
 */
#include "core/fragments/link/LinkHtml.h"

#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// LinkTextsFor(1) selects English, so the anchor defaults in these cases are the English texts.
LinkFields Fields(LinkMode mode, const QString& name, const QString& text, const QString& title = {},
                  const QString& target = {}) {
  const LinkTexts en = LinkTextsFor(1);
  LinkFields f;
  f.mode = mode;
  f.EditName = name;
  f.EditColor = text;
  f.EditMyTitle = title;
  f.ComboBox1 = target;
  f.anchorLinkText = en.defaultAnchorLinkText;
  f.chapterMarkText = en.chapterMarkText;
  return f;
}

} // namespace

TEST(BuildLinkHtml, BuildsEachModeAndEmptiesTheFields) {
  struct Case {
    LinkFields fields;
    const char* html;
  } cases[] = {
      {Fields(LinkMode::Url, "www.example.org", " Example ", "", "_blank"),
       "<a  href=\"http://www.example.org\" target=\"_blank\">Example</a>"},
      {Fields(LinkMode::Url, "https://example.org", "Ex", " Home ", " _top"),
       "<a title=\"Home\" href=\"https://example.org\" target=\" _top\">Ex</a>"},
      {Fields(LinkMode::Url, "ftpserver.example.org", "Ex", "", "  "), // "ftp" counts as a protocol
       "<a  href=\"ftpserver.example.org\">Ex</a>"},
      {Fields(LinkMode::Url, "page.htm", "Ex"), "<a  href=\"http://page.htm\">Ex</a>"},
      {Fields(LinkMode::None, "page.htm", "Ex", "T"), "<a title=\"T\" href=\"page.htm\">Ex</a>"},
      {Fields(LinkMode::Mail, "MailTo:a@example.org", " Write ", "ignored", "_blank"),
       "<a href=\"mailto:a@example.org\"> Write </a>"},
      {Fields(LinkMode::Mail, "mailto:MAILTO:a@example.org", "x"),
       "<a href=\"mailto:MAILTO:a@example.org\">x</a>"},
      {Fields(LinkMode::Anchor, "#Chapter", "", "Go"),
       "<a title=\"Go\" href=\"#Chapter\">\"This is an anchor</a>\r\n"
       "<a id=\"Chapter\" name=\"Chapter\">[place this link anywhere in your page]</a>\r\n"},
      {Fields(LinkMode::Anchor, "Part#2", "Read on"),
       "<a  href=\"#Part2\">Read on</a>\r\n<a id=\"Part2\" name=\"Part2\">[place this link anywhere in your "
       "page]</a>\r\n"},
  };
  // Whenever the link is accepted, EditName and EditColor come back empty.
  for (const auto& c : cases) {
    const LinkOutcome out = BuildLinkHtml(c.fields);
    EXPECT_TRUE(out.accepted) << c.html;
    EXPECT_TRUE(out.messages.isEmpty()) << c.html;
    EXPECT_EQ(out.LinkStart, c.html);
    EXPECT_EQ(out.EditName, "");
    EXPECT_EQ(out.EditColor, "");
  }
}

// Messages arrive in the order NoTarget then NoLinkText. In Mail mode the name is written back
// without its mailto prefix, and a lone "#" is written back as empty.
TEST(BuildLinkHtml, RefusesWithTheMessagesAndKeepsTheInput) {
  struct Case {
    LinkFields fields;
    QList<LinkMessage> messages;
    const char* nameAfter;
  } cases[] = {
      {Fields(LinkMode::Url, " ", ""), {LinkMessage::NoTarget, LinkMessage::NoLinkText}, " "},
      {Fields(LinkMode::Url, "x.htm", " "), {LinkMessage::NoLinkText}, "x.htm"},
      {Fields(LinkMode::None, "", "text"), {LinkMessage::NoTarget}, ""},
      {Fields(LinkMode::Mail, "nobody", "x"), {LinkMessage::BadMailAddress}, "nobody"},
      {Fields(LinkMode::Mail, "mailto:a@b.org", " "), {LinkMessage::NoLinkText}, "a@b.org"}, // written back
      {Fields(LinkMode::Anchor, "#", "x"), {LinkMessage::NoTarget}, ""},
  };
  // A refusal builds no HTML and leaves the link text unchanged.
  for (const auto& c : cases) {
    const LinkOutcome out = BuildLinkHtml(c.fields);
    EXPECT_FALSE(out.accepted);
    EXPECT_TRUE(out.LinkStart.isEmpty());
    EXPECT_EQ(out.messages, c.messages) << c.nameAfter;
    EXPECT_EQ(out.EditName, c.nameAfter);
    EXPECT_EQ(out.EditColor, c.fields.EditColor);
  }
}

TEST(BuildLinkHtml, ExternalAddressInAnchorModeAsksFirst) {
  LinkFields f = Fields(LinkMode::Anchor, "www.example.org#top", "Top");
  const LinkOutcome asked = BuildLinkHtml(f);
  EXPECT_TRUE(asked.askExternalAnchor);
  EXPECT_FALSE(asked.accepted);
  EXPECT_EQ(asked.EditName, f.EditName) << "No leaves the field untouched";

  f.externalAnchorConfirmed = true;
  const LinkOutcome built = BuildLinkHtml(f);
  EXPECT_TRUE(built.accepted);
  EXPECT_TRUE(built.LinkStart.startsWith("<a  href=\"#www.example.orgtop\">Top</a>\r\n"));
}

TEST(BuildLinkHtml, TypedAnchorTextStaysTheDefaultUntilTheNextShow) {
  // The typed link text is taken before the missing target is reported, and is used by the next
  // OK although the field was emptied in between.
  LinkFields f = Fields(LinkMode::Anchor, "  ", "Mine");
  // The typed text is stored in anchorLinkText even though the call is refused for the blank name.
  const LinkOutcome first = BuildLinkHtml(f);
  EXPECT_EQ(first.messages, QList<LinkMessage>{LinkMessage::NoTarget});
  EXPECT_EQ(first.anchorLinkText, "Mine");

  f.EditName = "c1";
  f.EditColor = "";
  // The caller feeds the returned text back in, and with EditColor empty the next build uses it.
  f.anchorLinkText = first.anchorLinkText;
  EXPECT_TRUE(BuildLinkHtml(f).LinkStart.startsWith("<a  href=\"#c1\">Mine</a>"));
}

TEST(LinkTextsFor, GermanAndEnglish) {
  const LinkTexts de = LinkTextsFor(0);
  // Any non-zero flag selects English, just as with 1.
  const LinkTexts en = LinkTextsFor(7);
  EXPECT_EQ(de.noTargetMessage, "Geben Sie bitte ein Ziel für den Link an!");
  EXPECT_EQ(en.noTargetMessage, "Enter a URL pls!");
  EXPECT_EQ(de.defaultAnchorLinkText, "\"Dies ist der interner Link");
  EXPECT_EQ(de.defaultChapterName, "Kapitel1");
  EXPECT_EQ(en.defaultChapterTitle, "GoTo Chapter1");
  EXPECT_EQ(de.chapterMarkText, "[plazieren Sie diesen Anchor irgendwo auf Ihrer Seite]");
}

TEST(LinkPrefill, ClassifiesTheSelection) {
  struct Case {
    const char* selected;
    LinkClass cls;
    int linkTyp;
  } cases[] = {
      {"www.example.org", LinkClass::Url, 1},
      {"see http://x", LinkClass::Url, 1},
      {"HTTP://X", LinkClass::Unclassified, 0}, // letter case counts
      {"http://x.org/#frag", LinkClass::Anchor, 3},
      {"#top", LinkClass::Anchor, 3},
      {"a@b.org", LinkClass::Mail, 2},
      {"mailto x#y", LinkClass::Mail, 2},
      {"www.a@b", LinkClass::Mail, 2},
      {"plain text", LinkClass::Unclassified, 0},
      {"@", LinkClass::Unclassified, 0}, // one character is never classified
      {"", LinkClass::Unclassified, 0},
  };
  // EditColor always takes the selection; EditName is set only when the text is classified;
  // RadioButton1 covers URL and anchor, RadioButton2 covers mail.
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyLinkSelection(c.selected), c.cls) << c.selected;
    const LinkPrefill p = LinkPrefillFor(c.selected);
    EXPECT_EQ(p.LinkTyp, c.linkTyp) << c.selected;
    EXPECT_EQ(p.EditColor, c.selected);
    EXPECT_EQ(p.setEditName, c.cls != LinkClass::Unclassified) << c.selected;
    EXPECT_EQ(p.checkRadioButton1, c.cls == LinkClass::Url || c.cls == LinkClass::Anchor) << c.selected;
    EXPECT_EQ(p.checkRadioButton2, c.cls == LinkClass::Mail) << c.selected;
    if (p.setEditName) EXPECT_EQ(p.EditName, c.selected);
  }
}

// The value after src= in an img tag, matched in any case, is taken without its quote and runs up
// to the next blank; with no blank after it, or with src= only before the tag, the result is
// empty.
TEST(ImageSourceOf, TakesTheSrcValueUpToTheNextBlank) {
  struct Case {
    const char* selected;
    const char* source;
  } cases[] = {
      {"<img src=\"pics/a.gif\" alt=\"\">", "pics/a.gif"},
      {"text <IMG alt=x SRC=a.png width=3>", "a.png"},
      {"<img src=\"a.gif\">", ""}, // no blank after the value
      {"src=a.gif <img alt=\"x\" >", ""},
      {"<p>no image</p> ", ""},
      {"   ", ""},
      {"<img src=\"b c.gif\" >", "b"}, // the value ends at the first blank
  };
  for (const auto& c : cases)
    EXPECT_EQ(ImageSourceOf(c.selected), c.source) << c.selected;
}

TEST(ImagePrefill, PathOrFileInTheDocumentFolder) {
  // A source with a path, whether it uses slashes or backslashes, goes to EditComplete; a bare
  // name goes to EditFileonly together with the document's folder, slash included, in TestPfad; no
  // usable source leaves all three empty.
  const ImagePrefill withPath = ImagePrefillFor("<img src=\"/srv/pics/a.gif\" >", "/home/u/site/index.htm");
  EXPECT_EQ(withPath.EditComplete, "/srv/pics/a.gif");
  EXPECT_EQ(withPath.EditFileonly, "");
  EXPECT_EQ(withPath.TestPfad, "");

  const ImagePrefill bare = ImagePrefillFor("<img src=\"a.gif\" >", "/home/u/site/index.htm");
  EXPECT_EQ(bare.EditComplete, "");
  EXPECT_EQ(bare.EditFileonly, "a.gif");
  EXPECT_EQ(bare.TestPfad, "/home/u/site/");

  EXPECT_EQ(ImagePrefillFor("<img src=\"pics\\a.gif\" >", "x.htm").EditComplete, "pics\\a.gif");
  const ImagePrefill none = ImagePrefillFor("<img src=\"a.gif\">", "/d/x.htm");
  EXPECT_TRUE(none.EditFileonly.isEmpty() && none.EditComplete.isEmpty() && none.TestPfad.isEmpty());
}

TEST(LinkModeHandler, WhatEachModeButtonChanges) {
  const LinkTexts de = LinkTextsFor(0);
  // Url mode shows "Url", enables the combo with "_blank" and leaves the edits unset; Mail mode
  // disables and clears the combo; Anchor mode fills the edits with the German chapter defaults.
  const LinkModeChange url = LinkModeHandler(LinkMode::Url, de);
  EXPECT_EQ(url.Label1, "Url");
  EXPECT_EQ(url.comboEnabled, true);
  EXPECT_EQ(url.ComboBox1, "_blank");
  EXPECT_FALSE(url.EditName || url.EditColor || url.EditMyTitle);

  const LinkModeChange mail = LinkModeHandler(LinkMode::Mail, de);
  EXPECT_EQ(mail.Label1, "Mail");
  EXPECT_EQ(mail.comboEnabled, false);
  EXPECT_EQ(mail.ComboBox1, "");

  const LinkModeChange anchor = LinkModeHandler(LinkMode::Anchor, de);
  EXPECT_EQ(anchor.Label1, "#");
  EXPECT_EQ(anchor.EditName, "Kapitel1");
  EXPECT_EQ(anchor.EditColor, "Kapitel1");
  EXPECT_EQ(anchor.EditMyTitle, "Zu Kapitel1");
  EXPECT_EQ(anchor.comboEnabled, false);

  const LinkModeChange none = LinkModeHandler(LinkMode::None, de);
  EXPECT_EQ(none.Label1, "Url");
  EXPECT_EQ(none.ComboBox1, "");
  EXPECT_FALSE(none.comboEnabled) << "the enabled state is left as it was";

  // Before the first show the kept texts are empty, and so are the anchor defaults.
  EXPECT_EQ(LinkModeHandler(LinkMode::Anchor, LinkTexts{}).EditName, "");
}

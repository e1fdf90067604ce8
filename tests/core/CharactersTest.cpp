/*
 * Checks the fixed character tables behind the entity buttons and dialogs: the 24 special-entity
 * buttons and the bar each sits on, the numeric reference for the first selected character, the
 * special-characters sample and trimmed code, and the doctype line for each HTML version item.
 */
#include "core/fragments/characters/Characters.h"

#include <gtest/gtest.h>

using namespace tessaro;

TEST(SpecialEntities, TwentyFourButtonsOnTwoBars) {
  const QList<SpecialEntity>& e = SpecialEntities();
  ASSERT_EQ(e.size(), 24);
  int first = 0;
  for (const SpecialEntity& s : e)
    first += s.toolBar == 1;
  // Nine of the 24 entries carry bar 1, and the loop below shows they are exactly the first nine,
  // in list order.
  EXPECT_EQ(first, 9);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(e[i].toolBar, 1) << i; // the first nine on the first bar, in order

  struct Case {
    const char* button;
    const char* caption;
    const char* entity;
  } samples[] = {
      {"ToolButton2", "Ä", "&Auml;"},   {"ToolButton11", "€", "&euro;"},  {"ToolButton1", "Space", "&nbsp;"},
      {"ToolButton14", "&", "&amp;"},   {"ToolButton22", "Ø", "&empty;"}, {"ToolButton5", "ß", "&szlig;"},
      {"ToolButton24", "å", "&aring;"},
  };
  for (const auto& c : samples) {
    // Samples are found by button name, so this part holds wherever the entry sits in the list.
    const auto it = std::find_if(e.begin(), e.end(),
                                 [&](const SpecialEntity& s) { return qstrcmp(s.button, c.button) == 0; });
    ASSERT_NE(it, e.end()) << c.button;
    EXPECT_EQ(it->caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(it->entity, c.entity);
  }
  EXPECT_EQ(e.last().entity, "&empty;");
}

TEST(NumericCharacterReference, FirstCharacterOfTheSelection) {
  struct Case {
    QString selection;
    const char* reference;
  } cases[] = {
      {"€", "&#8364;"},
      {"£ €", "&#163;"},
      {"$", "&#36;"},
      {"", ""},
      {QString::fromUtf8("😀x"), "&#128512;"}, // the whole character, not half of it
  };
  // The emoji is two UTF-16 units in a QString; the expected 128512 is its whole code point, and
  // the following x is ignored, as is everything after the first character.
  for (const auto& c : cases)
    EXPECT_EQ(NumericCharacterReference(c.selection), c.reference) << c.selection.toStdString();
}

TEST(SpecialCharacters, SampleAndTrimmedCode) {
  EXPECT_EQ(SpecialCharacterSample(), "£ € ‰ ™ ¥ ± ° ¶ » ¼ ½ ¾\r\n† ¢ © « ® ¿ ƒ ™ • µ $");
  EXPECT_EQ(SpecialCharacterCode("  &euro; "), "&euro;");
  // Text made only of spaces trims to an empty code.
  EXPECT_EQ(SpecialCharacterCode("   "), "");
}

TEST(DoctypeDeclaration, ByVersion) {
  // Item 0 maps to HTML 5 and item 1 to HTML 4; only versions 5 and 4 give a declaration, each
  // ending in CRLF, while 0 and 3 give an empty string.
  EXPECT_EQ(HtmlVersionForItem(0), 5);
  EXPECT_EQ(HtmlVersionForItem(1), 4);
  EXPECT_EQ(DoctypeDeclaration(5), "<!DOCTYPE html>\r\n");
  EXPECT_EQ(DoctypeDeclaration(4), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n");
  EXPECT_EQ(DoctypeDeclaration(0), "");
  EXPECT_EQ(DoctypeDeclaration(3), "");
}

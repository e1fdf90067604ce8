// One rule for what is blank, wherever the program trims a text or asks whether a field is empty:
// the space and the control characters are blanks, a no-break space is text.
#include "core/texttools/Blank.h"
#include "core/formatting/SourceFormatting.h"
#include "core/formatting/TextScan.h"
#include "core/fragments/FragmentText.h"
#include "core/fragments/characters/Characters.h"
#include "core/fragments/css/StyleHtml.h"
#include "core/markup/MarkupScan.h"

#include <gtest/gtest.h>

using namespace tessaro;

TEST(Blank, OneRuleForEveryRoutine) {
  const struct {
    QString text;
    bool blank;
  } cases[] = {
      {"", true},
      {" ", true},
      {"\t\r\n", true},
      {QString(QChar(1)), true},          // a control character
      {QString(QChar(0x1F)) + " ", true}, // the last control character
      {QString(QChar(0xA0)), false},      // no-break space: text
      {QString(QChar(0x2003)), false},    // em space: text
      {" x ", false},
  };
  for (const auto& c : cases) {
    const std::string shown = c.text.toUtf8().toHex().toStdString();
    EXPECT_EQ(IsBlank(c.text), c.blank) << shown;
    EXPECT_EQ(fragment::IsBlank(c.text), c.blank) << "dialog fields " << shown;
    EXPECT_EQ(scan::IsBlank(c.text), c.blank) << "markup commands " << shown;
  }
  EXPECT_EQ(TrimBlanks(QString(QChar(1)) + QChar(0xA0) + "x " + QChar(0xA0) + "\r\n"),
            QString(QChar(0xA0)) + "x " + QChar(0xA0));
}

// The same rule seen from the commands: a no-break space in a field is written, a control
// character alone counts as an empty field.
TEST(Blank, DialogsAndCommandsFollowIt) {
  StyleFields style;
  style.OneLine = true;
  style.EditFont = QString(QChar(0xA0));
  style.EditFontSize = QString(QChar(1));
  const QString inline_ = BuildStyle(style).MyStyle;
  EXPECT_TRUE(inline_.contains(QStringLiteral("font-family:") + QChar(0xA0) + ";")) << inline_.toStdString();
  EXPECT_FALSE(inline_.contains("font-size")) << inline_.toStdString();

  EXPECT_EQ(SpecialCharacterCode(QString(QChar(1)) + "&amp;" + QChar(0xA0)), QString("&amp;") + QChar(0xA0));

  EXPECT_FALSE(WrapInBlock("x", {0, 1}, QString(QChar(1)), "</div>").changed);
  EXPECT_TRUE(WrapInBlock("x", {0, 1}, QString(QChar(0xA0)), "</div>").changed);
}

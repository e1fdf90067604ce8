/*
 * Tests how object-element HTML is built from form fields. ResetObjectFields and ApplyObjectPreset
 * fill an ObjectFields value, ApplyMimeType and AppendParamLine edit it, and MakeTag turns it into
 * the finished tag text. Each call returns the updated value, so the tests chain calls by
 * reassigning f. Expected tags are compared as whole strings, which fixes the CRLF line breaks,
 * the attribute order and the spacing. The order and size of the 53-entry MIME type list are
 * pinned down as well.
 */
#include "core/fragments/object/ObjectHtml.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tessaro;

TEST(MakeTag, BlankFieldsGiveTheBareElement) {
  // Width is only a space and height is empty, so both count as unset and neither attribute is
  // written. Memo1 is empty, so the result has no middle line, only the opening and closing tags
  // framed by CRLF.
  ObjectFields f = ResetObjectFields(ObjectFields{});
  f.EditWidth = " ";
  f.EditHeight = "";
  EXPECT_EQ(MakeTag(f), "\r\n<object>\r\n</object>\r\n");
}

TEST(MakeTag, EachPreset) {
  struct Case {
    ObjectPreset preset;
    QString tag;
  } cases[] = {
      {ObjectPreset::ActiveX,
       "\r\n<object name=\"Mediaplayer\" classid=\"CLSID:05589FA1-C356-11CE-BF01-00AA0055595A\" "
       "width=\"300\" "
       "height=\"300\">\r\n<param name=\"filename\" value=\"MyVideo.mpg\">\r\n</object>\r\n"},
      {ObjectPreset::Data,
       "\r\n<object data=\"MyFile.txt\" type=\"text/plain\" width=\"300\" height=\"300\">\r\n"
       "<param name=\"src\" value=\"MyFile.txt\">\r\n</object>\r\n"},
      {ObjectPreset::Java,
       "\r\n<object codetype=\"application/java-vm\" classid=\"java:myJava.class\" width=\"300\" "
       "height=\"300\">\r\n"
       "<applet code=\"myJava.class\" width=\"300\" height=\"300\" alt=\"Java-Applet\">\r\n</applet>\r\n"
       "</object>\r\n"},
      {ObjectPreset::Flash,
       "\r\n<object classid=\"CLSID:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"" + kFlashCodebase +
           "\" width=\"300\" height=\"300\">\r\n"
           "<param name=\"movie\" value=\"MyFlash.swf\">\r\n"
           "    <param name=\"quality\" value=\"high\">\r\n"
           "    <param name=\"scale\" value=\"exactfit\">\r\n"
           "    <param name=\"menu\" value=\"true\">\r\n"
           "    <param name=\"bgcolor\" value=\"#000000\">\r\n"
           "    <embed src=\"MyFlash.swf\" quality=\"high\" scale=\"exactfit\" menu=\"false\"\r\n"
           "           bgcolor=\"#000000\" width=\"300\" height=\"300\" swLiveConnect=\"false\"\r\n"
           "           type=\"application/x-shockwave-flash\"\r\n"
           "           pluginspage=\"" +
           kFlashPluginPage +
           "\">\r\n"
           "    </embed>\r\n</object>\r\n"},
  };
  for (const auto& c : cases) {
    // Each preset is applied to freshly reset fields. Every case therefore sees the width and
    // height of 300 and the preset's own sample lines in Memo1.
    ObjectFields f = ApplyObjectPreset(ResetObjectFields(ObjectFields{}), c.preset);
    // Of the four presets, only Data enables the map field.
    EXPECT_EQ(f.EditMapEnabled, c.preset == ObjectPreset::Data);
    EXPECT_EQ(MakeTag(f), c.tag);
  }
}

TEST(ObjectPresets, SizeIsTakenWhenChosenAndFieldsClearedBetweenPresets) {
  ObjectFields f;
  f.EditWidth = "640";
  f.EditBorder = "1";
  // The preset clears fields such as the border. It then writes its sample into Memo1 using the
  // width set at that moment, here 640.
  f = ApplyObjectPreset(f, ObjectPreset::Java);
  EXPECT_TRUE(f.Memo1.contains("width=\"640\""));
  EXPECT_EQ(f.EditBorder, "") << "a preset starts from ClearAll";
  f.EditWidth = "100";
  EXPECT_TRUE(f.Memo1.contains("width=\"640\"")) << "the sample text is not updated";

  // The chosen MIME type goes to EditName for Java and to EditCode for Data. For ActiveX it
  // changes nothing, as the last check shows.
  f = ApplyMimeType(f, ObjectPreset::Java, "text/html");
  EXPECT_EQ(f.EditName, "text/html");
  f = ApplyObjectPreset(f, ObjectPreset::Data);
  EXPECT_EQ(f.EditName, "");
  f = ApplyMimeType(f, ObjectPreset::Data, "image/png");
  EXPECT_EQ(f.EditCode, "image/png");
  EXPECT_EQ(ApplyMimeType(f, ObjectPreset::ActiveX, "x/y").EditCode, "image/png");
}

TEST(ObjectPresets, ShowResetsTwoLabelsButKeepsTheThird) {
  // Data and then Java are applied before the reset. The reset must then leave these labels, a
  // disabled map of "#" and an empty Memo1, and EditName becomes the codetype attribute at the
  // front of the tag.
  ObjectFields f = ApplyObjectPreset(ObjectFields{}, ObjectPreset::Data);
  f = ApplyObjectPreset(f, ObjectPreset::Java);
  f = ResetObjectFields(f);
  EXPECT_EQ(f.Label1, "classid");
  EXPECT_EQ(f.Label2, "codebase");
  EXPECT_EQ(f.Label11, "codetype");
  EXPECT_FALSE(f.EditMapEnabled);
  EXPECT_EQ(f.EditMap, "#");
  EXPECT_EQ(f.Memo1, "");
  f.EditName = "x/y";
  EXPECT_TRUE(MakeTag(f).startsWith("\r\n<object codetype=\"x/y\" width=\"300\""));
}

TEST(MakeTag, UsemapOnlyWhenItNamesAMap) {
  ObjectFields f = ApplyObjectPreset(ObjectFields{}, ObjectPreset::Data);
  f.Memo1 = "";
  const QString plain =
      "\r\n<object data=\"MyFile.txt\" type=\"text/plain\" width=\"300\" height=\"300\">\r\n</object>\r\n";
  // An empty or blank map value, or one that trims to a lone '#', names no map, so no usemap is
  // written.
  for (const char* empty : {"#", " # ", "", "  "}) {
    f.EditMap = empty;
    EXPECT_EQ(MakeTag(f), plain) << empty;
  }
  f.EditMap = "#shapes";
  f.EditBorder = "2";
  // A real map name adds usemap after border, and both come after width and height.
  EXPECT_EQ(MakeTag(f), "\r\n<object data=\"MyFile.txt\" type=\"text/plain\" width=\"300\" height=\"300\" "
                        "border=\"2\" usemap=\"#shapes\">\r\n</object>\r\n");
}

TEST(ObjectParams, AddedLinesAndFreeText) {
  // An empty memo takes the first param line with no break in front. Later lines are joined with
  // CRLF.
  QString memo = AppendParamLine("", "a", "1");
  EXPECT_EQ(memo, "<param name=\"a\" value=\"1\">");
  memo = AppendParamLine(memo, "b", "");
  EXPECT_EQ(memo, "<param name=\"a\" value=\"1\">\r\n<param name=\"b\" value=\"\">");
  // A memo that already ends in CRLF gets no second break before the new line.
  EXPECT_EQ(AppendParamLine("typed\r\n", "c", "3"), "typed\r\n<param name=\"c\" value=\"3\">");

  ObjectFields f;
  f.Memo1 = "  free text  ";
  // A default ObjectFields already carries width and height 300. Memo text goes between the tags
  // untrimmed, spaces and all.
  EXPECT_EQ(MakeTag(f), "\r\n<object width=\"300\" height=\"300\">\r\n  free text  \r\n</object>\r\n");
}

TEST(ObjectMimeTypes, FiftyThreeInOrder) {
  // Size, order and uniqueness are all fixed. The checks pin the first, the last and two inner
  // entries, and the set size proves there are no duplicates.
  const QStringList& types = ObjectMimeTypes();
  ASSERT_EQ(types.size(), 53);
  EXPECT_EQ(types.first(), "application/acad");
  EXPECT_EQ(types.at(19), "application/x-shockwave-flash");
  EXPECT_EQ(types.at(44), "text/plain");
  EXPECT_EQ(types.last(), "video/x-sgi-movie");
  EXPECT_EQ(QSet<QString>(types.begin(), types.end()).size(), 53);
}

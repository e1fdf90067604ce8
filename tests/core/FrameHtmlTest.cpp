/*
 * Checks the frameset page and inline-frame HTML built from FramesetFields and IFrameFields
 * against exact text. Expected strings are written with ↵, and Crlf turns each one into CRLF so
 * the tables stay readable. Frame and NoFrames build the repeated frame line and the closing
 * block. The second argument of BasicFrameset picks the no-frames sentence: 1 gives the English
 * one and 0 the German one.
 */
#include "core/fragments/frames/FrameHtml.h"

#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// Replaces every ↵ in the string, not just the first.
QString Crlf(QString s) {
  return s.replace(QStringLiteral("↵"), QStringLiteral("\r\n"));
}

const QString kHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
    "\"http://www.w3.org/TR/html4/frameset.dtd\">↵<html>↵<head>↵<title>Frame page</title>↵</head>↵";

QString NoFrames(const char* text) {
  return QString("<noframes>↵<body>↵") + text + "↵</body>↵</noframes>↵</frameset></html>";
}

// The markers are filled in argument order: %1 source, %2 name, %3 frameborder, and %4 for both
// margins.
QString Frame(const char* src, const char* name, const char* b = "1", const char* margins = "5") {
  return QString("<frame src=\"%1\" name=\"%2\" scrolling=\"auto\" marginwidth=\"%4\" marginheight=\"%4\" "
                 "frameborder=\"%3\" noresize>↵")
      .arg(src, name, b, margins);
}

} // namespace

TEST(BasicFrameset, EachLayoutWithInitialValues) {
  const char* en = "<p>Will be displayed if browser is unabled to handle frames.</p>";
  struct Case {
    FrameLayout layout;
    QString body;
  } cases[] = {
      {FrameLayout::TwoFrames,
       "<frameset cols=\"50%,50%\" frameborder=\"1\" framespacing=\"1\" border=\"1\">↵" +
           Frame("Frame1.htm", "Left") + Frame("Frame2.htm", "Right")},
      {FrameLayout::ThreeFrames,
       "<frameset rows=\"20%,80%\" frameborder=\"1\" framespacing=\"1\" border=\"1\">↵" +
           Frame("Frame1.htm", "Top") + "<frameset cols=\"30%,70%\">↵" + Frame("Frame2.htm", "Left") +
           Frame("Frame3.htm", "Right") + "</frameset>↵"},
      {FrameLayout::FourFrames,
       "<frameset rows=\"20%,60%,20%\" frameborder=\"1\" framespacing=\"1\" border=\"1\">↵" +
           Frame("Frame1.htm", "Top") + "<frameset cols=\"40%,60%\">↵" + Frame("Frame2.htm", "Left") +
           Frame("Frame3.htm", "Right") + "</frameset>↵" + Frame("Frame4.htm", "Bottom")},
  };
  for (const auto& c : cases) {
    FramesetFields f;
    f.layout = c.layout;
    // Default fields give these layouts; two, three or four frames use that many entries of
    // frames, in order.
    EXPECT_EQ(BasicFrameset(f, 1), Crlf(kHead + c.body + NoFrames(en)));
  }
}

TEST(BasicFrameset, BordersOffBlankFieldsAndGermanText) {
  FramesetFields f;
  // Borders off turns frameborder, framespacing and border to 0. A blank or empty margin gives 0
  // and an empty scrolling gives auto, as the second frame shows. Without Noresize the word is
  // dropped but its blank stays, and an empty source is written empty.
  f.Borders = false;
  f.frames[0].Noresize = false;
  f.frames[0].Source = "";
  f.frames[1].EditHeight = " ";
  f.frames[1].EditWidth = "";
  f.frames[1].Scrolling = "";
  f.frames[2].Scrolling = "no"; // frame 3 is not part of two frames
  EXPECT_EQ(BasicFrameset(f, 0),
            Crlf(kHead + "<frameset cols=\"50%,50%\" frameborder=\"0\" framespacing=\"0\" border=\"0\">↵" +
                 "<frame src=\"\" name=\"Left\" scrolling=\"auto\" marginwidth=\"5\" marginheight=\"5\" "
                 "frameborder=\"0\" >↵" +
                 Frame("Frame2.htm", "Right", "0", "0") +
                 NoFrames("<p>Wird angezeigt, wenn der Browser keine Frames darstellen kann.</p>")));
}

TEST(BasicFrameset, FieldsGoOutAsTyped) {
  FramesetFields f;
  // A leading blank and a non-numeric width are written as typed; the page ends without a final
  // CRLF.
  f.frames[1].Scrolling = " yes";
  f.frames[1].EditWidth = "x";
  const QString page = BasicFrameset(f, 1);
  EXPECT_TRUE(page.contains("name=\"Right\" scrolling=\" yes\" marginwidth=\"x\" marginheight=\"5\""))
      << page.toStdString();
  EXPECT_TRUE(page.endsWith("</frameset></html>"));
}

TEST(MakeFrame, InitialValuesAndTypedText) {
  EXPECT_EQ(MakeFrame(IFrameFields{}),
            Crlf("<iframe src=\"Seite.htm\" width=\"400\" height=\"400\" name=\"Inline Page\">↵"
                 "<p>Your browser is unable to display inline frames:↵"
                 "Use a simple link instead:<a href=\"Seite.htm\">Inline Page</a></p>↵</iframe>↵"));
  // The four texts fill name, width, height and source, unchanged. An empty name leaves the link
  // text empty.
  EXPECT_EQ(MakeFrame({"", " 50% ", "", "http://example.org/x"}),
            Crlf("<iframe src=\"http://example.org/x\" width=\" 50% \" height=\"\" name=\"\">↵"
                 "<p>Your browser is unable to display inline frames:↵"
                 "Use a simple link instead:<a href=\"http://example.org/x\"></a></p>↵</iframe>↵"));
}

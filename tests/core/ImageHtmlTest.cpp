/*
 * Checks the pure functions that turn the image dialog's fields into HTML: a plain img tag, a
 * client-side image map for each shape, a circle derived from a dragged box, slider-driven map
 * coordinates and the start path for choosing a file. Each test fills an ImageFields value, calls
 * the builder and compares the whole string, including doubled blanks and CRLF endings.
 */
#include "core/fragments/image/ImageHtml.h"

#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// A map-mode field set with file, shape and href filled in; the coordinate fields keep their
// defaults, so each case sets only the ones it tests.
ImageFields MapFields(const QString& shape) {
  ImageFields f;
  f.EditFileonly = "a.gif";
  f.CheckMap = true;
  f.ComboBox1 = shape;
  f.Href = "http://example.org/";
  return f;
}

} // namespace

TEST(BuildImageHtml, PlainImageInBothPathModes) {
  ImageFields f;
  f.EditFileonly = "a.gif";
  f.EditComplete = "/srv/pics/a.gif";
  f.pictureWidth = 120;
  f.pictureHeight = 80;
  // With no title or alt typed, "Title" and "Comment" are written, and while CheckComplete is off
  // the source is the bare name from EditFileonly.
  EXPECT_EQ(BuildImageHtml(f),
            "<img src=\"a.gif\" style=\"width:120px; height:80px; border: 0; float: left\" "
            "title=\"Title\" alt=\"Comment\" />");
  // CheckComplete switches the source to EditComplete; this variant writes two blanks before
  // "border", and an empty Alt gives an empty attribute rather than the default.
  f.CheckComplete = true;
  f.Title = "T";
  f.Alt = "";
  EXPECT_EQ(BuildImageHtml(f), "<img src=\"/srv/pics/a.gif\" style=\"width:120px; height:80px;  border: 0; "
                               "float: left\" title=\"T\" alt=\"\" />");
}

TEST(BuildImageHtml, NoPictureOpenedGivesZeroSizeAndBlankPathGivesNothing) {
  ImageFields f;
  f.EditFileonly = "b.png";
  EXPECT_EQ(BuildImageHtml(f), "<img src=\"b.png\" style=\"width:0px; height:0px; border: 0; float: left\" "
                               "title=\"Title\" alt=\"Comment\" />");
  // Only the active field counts: a blank EditFileonly gives no HTML even though EditComplete
  // holds a path, in plain and in map mode.
  f.EditFileonly = "  ";
  f.EditComplete = "/full/b.png"; // not the active field
  EXPECT_EQ(BuildImageHtml(f), "");
  f.CheckMap = true;
  EXPECT_EQ(BuildImageHtml(f), "");
}

TEST(BuildImageMap, EachShape) {
  const QString head = "<img src=\"a.gif\"  border=\"0\" alt=\"My Image\" usemap=\"#MapName\" />\r\n"
                       "<map name=\"MapName\">\r\n <area shape=\"";
  const QString tail = "\" href=\"http://example.org/\" alt=\"Comment\" title=\"Title\" /></map>\r\n";

  ImageFields rect = MapFields("rect");
  rect.Left = "1";
  rect.Top = "2";
  rect.Right = "30";
  rect.Bottom = "40";
  // A rect writes Left, Top, Right, Bottom in that order.
  EXPECT_EQ(BuildImageHtml(rect), head + "rect\" coords=\"1,2,30,40" + tail);

  ImageFields circle = MapFields("circle");
  circle.Left = "40";
  circle.Top = "35";
  circle.Right = "15";
  circle.Bottom = "99"; // hidden for a circle
  // A circle writes Left, Top and Right as centre x, centre y and radius.
  EXPECT_EQ(BuildImageHtml(circle), head + "circle\" coords=\"40,35,15" + tail);

  ImageFields poly = MapFields("poly");
  poly.points = {{10, 10}, {50, 10}, {30, 40}};
  poly.Right = "0"; // the fields do not matter for a polygon
  // A poly writes its points as flattened x,y pairs.
  EXPECT_EQ(BuildImageHtml(poly), head + "poly\" coords=\"10,10,50,10,30,40" + tail);
}

TEST(BuildImageMap, NothingWithoutUsableCoordinates) {
  ImageFields rightZero = MapFields("rect");
  rightZero.Left = "5";
  rightZero.Top = "5";
  // The untouched Right field "0" stops a rect from being built.
  EXPECT_EQ(BuildImageHtml(rightZero), "") << "Right is 0";

  ImageFields blankTop = MapFields("circle");
  blankTop.Top = " ";
  blankTop.Right = "9";
  EXPECT_EQ(BuildImageHtml(blankTop), "");

  EXPECT_EQ(BuildImageHtml(MapFields("poly")), "") << "no points";

  // Only a Right of exactly "0" is the untouched field; any other text is the user's and is built.
  for (const char* right : {" 0", "0 ", "00"}) {
    ImageFields typedZero = MapFields("rect");
    typedZero.Left = "5";
    typedZero.Top = "5";
    typedZero.Right = right;
    // The Right text is copied verbatim, blanks included, so " 0" gives coords="5,5, 0,0" with the
    // default Bottom last.
    EXPECT_TRUE(BuildImageHtml(typedZero).contains(QStringLiteral("coords=\"5,5,%1,0\"").arg(right)))
        << "Right \"" << right << "\"";
  }

  // "polygon" is not the literal "poly": the coordinates come from the points, yet Right must
  // still differ from "0" before anything is built.
  ImageFields typed = MapFields("polygon"); // a typed shape takes the points but keeps the field test
  typed.points = {{1, 2}};
  EXPECT_EQ(BuildImageHtml(typed), "");
  typed.Right = "4";
  EXPECT_TRUE(BuildImageHtml(typed).contains("shape=\"polygon\" coords=\"1,2\""));
}

// Traced from the cases: x is x1 plus half the width, y is y2 minus half the height, and the
// radius is half the smaller signed side, each half rounded to even and computed in 64 bits.
// Example 10,10,17,13: 10+4=14, 13-2=11, half of 3 is 2. The box from 5,5 to 0,0 gives no circle.
TEST(CircleFromBox, CentreAndRadiusWithHalvesToEven) {
  struct Case {
    qint64 x1, y1, x2, y2;
    std::optional<CircleCoords> circle;
  } cases[] = {
      {20, 20, 60, 50, CircleCoords{40, 35, 15}},
      {0, 0, 5, 7, CircleCoords{2, 3, 2}},         // 2.5 -> 2, 3.5 -> 4: 7 - 4 = 3, min 5 -> 2
      {10, 10, 17, 13, CircleCoords{14, 11, 2}},   // 3.5 -> 4, 1.5 -> 2, min 3 -> 2
      {60, 50, 20, 20, CircleCoords{40, 35, -20}}, // dragged up and left
      {5, 5, 0, 0, std::nullopt},
      {0, 0, 0, 9, CircleCoords{0, 5, 0}},
      // The coordinate fields take every 32-bit number; the box between them may be wider.
      {-2147483647 - 1, 0, 100, 50, CircleCoords{-1073741774, 25, 25}},
      {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647,
       CircleCoords{0, -1, 2147483648LL}}, // 4294967295 / 2 = 2147483647.5 -> even 2147483648
      {2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1, CircleCoords{-1, 0, -2147483648LL}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CircleFromBox(c.x1, c.y1, c.x2, c.y2), c.circle)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

// A .5 result goes to the even neighbour: 3 gives 2, 5 gives 2, 7 gives 4, -3 gives -2.
TEST(HalfRoundedToEven, Table) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0},  {2, 1},   {3, 2},  {5, 2},
                                       {7, 4}, {-1, 0}, {-3, -2}, {-5, -2}};
  for (auto [value, half] : cases)
    EXPECT_EQ(HalfRoundedToEven(value), half) << value;
}

TEST(SliderCoords, RectShrinksCircleCentresPolyStays) {
  // A rect is inset by the slider value on every side (200-10=190, 100-10=90); a circle is centred
  // in the picture with 201 halved to 100, and its radius is half the smaller side less the slider
  // (50-10=40); a poly gives nothing.
  EXPECT_EQ(SliderCoords("rect", 10, 200, 100), (MapCoords{10, 10, 190, 90}));
  EXPECT_EQ(SliderCoords("circle", 10, 201, 100), (MapCoords{100, 50, 40, 0}));
  EXPECT_EQ(SliderCoords("poly", 10, 200, 100), std::nullopt);
  // The maximum is half the smaller side rounded to even (101 gives 50, 103 gives 52), except that
  // a rect takes the smaller side itself.
  EXPECT_EQ(SliderMaximum("rect", 200, 101), 101);
  EXPECT_EQ(SliderMaximum("circle", 200, 101), 50);
  EXPECT_EQ(SliderMaximum("poly", 200, 103), 52);
}

TEST(ImageStartPath, FullPathThenFolderAndNameThenNothing) {
  // A non-blank full path wins; otherwise folder and name are joined, with a slash added when the
  // folder lacks one; without a folder the name alone is used; a blank name gives an empty path.
  EXPECT_EQ(ImageStartPath("/a/b.gif", "c.gif", "/d/"), "/a/b.gif");
  EXPECT_EQ(ImageStartPath(" ", "c.gif", "/d/"), "/d/c.gif");
  EXPECT_EQ(ImageStartPath("", "c.gif", "/d"), "/d/c.gif");
  EXPECT_EQ(ImageStartPath("", "c.gif", ""), "c.gif");
  EXPECT_EQ(ImageStartPath("", " ", "/d/"), "");
}

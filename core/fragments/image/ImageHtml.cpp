/*
 * Produces the image dialog's output and the numbers its map editor shows. BuildImageHtml picks
 * the path field by mode and either writes a sized img element or hands over to BuildImageMap,
 * which joins the shape's coordinates into one area. HalfRoundedToEven is the halving rule shared
 * by CircleFromBox, SliderCoords and SliderMaximum, so circles from boxes and from the slider
 * round the same way. ImageStartPath picks where the file dialog opens.
 */
#include "core/fragments/image/ImageHtml.h"

#include "core/fragments/FragmentText.h"

#include <QStringList>
#include <algorithm>

namespace tessaro {

using fragment::IsBlank;
using fragment::kLineBreak;

QString BuildImageHtml(const ImageFields& f) {
  // Only the field of the active mode counts; a blank one gives empty output even when the other
  // field is filled.
  const QString& source = f.CheckComplete ? f.EditComplete : f.EditFileonly;
  if (IsBlank(source)) return {};
  if (f.CheckMap) return BuildImageMap(f, source);
  // The two modes differ only in the number of blanks after "px;".
  const QString afterHeight = f.CheckComplete ? QStringLiteral("px;  border: 0; float: left\" title=\"")
                                              : QStringLiteral("px; border: 0; float: left\" title=\"");
  // The size comes from the preview, so with no picture the style reads "width:0px; height:0px".
  return QStringLiteral("<img src=\"") + source + QStringLiteral("\" style=\"width:") +
         QString::number(f.pictureWidth) + QStringLiteral("px; height:") + QString::number(f.pictureHeight) +
         afterHeight + f.Title + QStringLiteral("\" alt=\"") + f.Alt + QStringLiteral("\" />");
}

QString BuildImageMap(const ImageFields& f, const QString& source) {
  const QString& shape = f.ComboBox1;
  QString coords;
  // A rectangle takes four fields and a circle three (centre x, centre y, radius). Any other shape
  // takes the pressed points as x,y pairs, so (10,20) and (30,40) give "10,20,30,40".
  if (shape == QLatin1String("rect")) {
    coords = QStringList{f.Left, f.Top, f.Right, f.Bottom}.join(u',');
  } else if (shape == QLatin1String("circle")) {
    coords = QStringList{f.Left, f.Top, f.Right}.join(u',');
  } else {
    QStringList numbers;
    for (const QPoint& p : f.points)
      numbers << QString::number(p.x()) << QString::number(p.y());
    coords = numbers.join(u',');
  }
  // A Right of exactly "0" means nothing was drawn yet (the fields' cleared state).
  if (shape != QLatin1String("poly") &&
      (IsBlank(f.Left) || IsBlank(f.Top) || IsBlank(f.Right) || f.Right == QLatin1String("0")))
    return {};
  // A polygon with no points gives empty coordinates and so no markup.
  if (IsBlank(coords)) return {};

  return QStringLiteral("<img src=\"") + source +
         QStringLiteral("\"  border=\"0\" alt=\"My Image\" usemap=\"#") + f.MapName +
         QStringLiteral("\" />") + kLineBreak + QStringLiteral("<map name=\"") + f.MapName +
         QStringLiteral("\">") + kLineBreak + QStringLiteral(" <area shape=\"") + shape +
         QStringLiteral("\" coords=\"") + coords + QStringLiteral("\" href=\"") + f.Href +
         QStringLiteral("\" alt=\"") + f.Alt + QStringLiteral("\" title=\"") + f.Title +
         QStringLiteral("\" />") + QStringLiteral("</map>") + kLineBreak;
}

// Examples: 7 gives half 3, which is odd, so 4; 5 gives 2, which is even; -7 gives -4; -5 gives
// -2.
qint64 HalfRoundedToEven(qint64 value) {
  const qint64 half = value / 2; // truncates towards zero
  if (value % 2 == 0) return half;
  // An odd value lies exactly between half and its neighbour away from zero; take the even one.
  const qint64 away = value > 0 ? half + 1 : half - 1;
  return half % 2 == 0 ? half : away;
}

// In 64 bits: the fields take any 32-bit whole number, and a box from one end of that range to the
// other is twice as wide as 32 bits hold.
std::optional<CircleCoords> CircleFromBox(qint64 x1, qint64 y1, qint64 x2, qint64 y2) {
  // Only both being zero counts as no box. x2 of 0 with a non-zero y2 is still computed.
  if (x2 == 0 && y2 == 0) return std::nullopt;
  const qint64 w = x2 - x1;
  const qint64 h = y2 - y1;
  // The centre is half the width right of x1 and half the height above y2, and the radius is half
  // the smaller side. Box (0,0)-(10,6) gives centre (5,3) and radius 3.
  return CircleCoords{x1 + HalfRoundedToEven(w), y2 - HalfRoundedToEven(h),
                      HalfRoundedToEven(std::min(w, h))};
}

std::optional<MapCoords> SliderCoords(const QString& shape, int p, int width, int height) {
  // For a 200 x 100 picture with p 10, the rectangle is 10,10,190,90.
  if (shape == QLatin1String("rect")) return MapCoords{p, p, width - p, height - p};
  // For the same 200 x 100 picture, the circle is centred at 100,50 with radius 50 minus 10, that
  // is 40.
  if (shape == QLatin1String("circle"))
    return MapCoords{int(HalfRoundedToEven(width)), int(HalfRoundedToEven(height)),
                     int(HalfRoundedToEven(std::min(width, height)) - p), 0};
  return std::nullopt;
}

int SliderMaximum(const QString& shape, int width, int height) {
  const int m = std::min(width, height);
  // For 200 x 100 the maximum is 100 for "rect" and 50 for "circle", so at the maximum slider
  // position the circle's radius reaches 0.
  return shape == QLatin1String("rect") ? m : int(HalfRoundedToEven(m));
}

QString ImageStartPath(const QString& editComplete, const QString& editFileonly, const QString& testPfad) {
  if (!IsBlank(editComplete)) return editComplete;
  if (IsBlank(editFileonly)) return {};
  // A separator is added only between a non-empty folder and the name. "C:/web" with "a.png" gives
  // "C:/web/a.png", while an empty folder gives the bare name.
  if (testPfad.isEmpty() || testPfad.endsWith(u'/') || testPfad.endsWith(u'\\'))
    return testPfad + editFileonly;
  return testPfad + u'/' + editFileonly;
}

} // namespace tessaro

#pragma once
// The image dialog's markup (a plain img element, or an img with a one-area image map) and the
// arithmetic of its map editor.
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

namespace tessaro {

struct ImageFields {
  bool CheckComplete = false; // full-path mode; otherwise file-name mode
  QString EditComplete;       // full path
  QString EditFileonly;       // bare file name
  int pictureWidth = 0;       // the previewed picture, 0 x 0 without one
  int pictureHeight = 0;
  QString Alt = QStringLiteral("Comment");
  QString Title = QStringLiteral("Title");
  // Image map
  bool CheckMap = false;
  QString MapName = QStringLiteral("MapName");
  QString ComboBox1 = QStringLiteral("rect"); // shape
  QString Left = QStringLiteral("0");
  QString Top = QStringLiteral("0");
  QString Right = QStringLiteral("0"); // the radius for a circle
  QString Bottom = QStringLiteral("0");
  QString Href = QStringLiteral("http://www.example.org/");
  QList<QPoint> points; // the presses on the preview, in image pixels
};

// BuildImageHtml (OK): empty when the active path field is blank; BuildImageMap when the map is on.
QString BuildImageHtml(const ImageFields& fields);
// The img with usemap plus the map with one area, for the source text `source`; empty when the
// shape has no usable coordinates.
QString BuildImageMap(const ImageFields& fields, const QString& source);

// Halves to the nearest whole number, a half going to the even neighbour.
qint64 HalfRoundedToEven(qint64 value);

struct CircleCoords {
  qint64 Left = 0;  // centre x
  qint64 Top = 0;   // centre y
  qint64 Right = 0; // radius
  bool operator==(const CircleCoords&) const = default;
};
// The circle inside the box from (x1, y1) to (x2, y2); nullopt when x2 and y2 are both 0 (no box
// drawn yet). Computed in 64 bits, so boxes spanning the whole 32-bit range come out right.
std::optional<CircleCoords> CircleFromBox(qint64 x1, qint64 y1, qint64 x2, qint64 y2);

struct MapCoords {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const MapCoords&) const = default;
};
// The coordinate fields the slider at position p sets for a picture of width x height: a rectangle
// p pixels inside the edges, or the centred circle shrunk by p. nullopt for "poly" and other shapes,
// which the slider does not move; for a circle Bottom stays as it was (returned 0).
std::optional<MapCoords> SliderCoords(const QString& shape, int p, int width, int height);
// The slider's maximum: the smaller picture side for "rect", half of it for any other shape.
int SliderMaximum(const QString& shape, int width, int height);

// Where the file dialog starts: the full path if there is one, else the bare name in TestPfad
// (which ends with its separator), else nothing.
QString ImageStartPath(const QString& editComplete, const QString& editFileonly, const QString& testPfad);

} // namespace tessaro

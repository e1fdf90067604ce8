#pragma once
// The frameset page and the inline frame the frame dialogs build.
#include <QString>
#include <array>

namespace tessaro {

struct FrameFields {
  bool Noresize = true;
  QString EditHeight = QStringLiteral("5"); // marginheight
  QString EditWidth = QStringLiteral("5");  // marginwidth
  QString Scrolling = QStringLiteral("auto");
  QString Source;
};

enum class FrameLayout { TwoFrames, ThreeFrames, FourFrames };

struct FramesetFields {
  FrameLayout layout = FrameLayout::TwoFrames;
  bool Borders = true;
  // Frame1 to Frame4, each with its initial source "FrameN.htm".
  std::array<FrameFields, 4> frames = {
      FrameFields{true, "5", "5", "auto", "Frame1.htm"}, FrameFields{true, "5", "5", "auto", "Frame2.htm"},
      FrameFields{true, "5", "5", "auto", "Frame3.htm"}, FrameFields{true, "5", "5", "auto", "Frame4.htm"}};
};

// The text shown by browsers without frames, in the dialog's language (0 German, else English).
QString NoFramesText(int language);

// BasicFrameset: the whole page, from the HTML 4.01 Frameset declaration to "</html>" (no line
// break at the end). Blank margin and scrolling fields fall back to "0" and "auto".
QString BasicFrameset(const FramesetFields& fields, int language);

struct IFrameFields {
  QString EditName = QStringLiteral("Inline Page");
  QString EditBreite = QStringLiteral("400"); // width
  QString EditHohe = QStringLiteral("400");   // height
  QString EditSource = QStringLiteral("Seite.htm");
};

// MakeFrame: the iframe with its English fallback link, every field as typed.
QString MakeFrame(const IFrameFields& fields);

} // namespace tessaro

/*
 * Generates the frame dialogs' markup. BasicFrameset writes a fixed HTML 4.01 Frameset head and
 * then an outer frameset chosen by the layout. It follows with 2, 3 or 4 frame lines from
 * FrameLine, taking frames in array order, and ends with a noframes section in the chosen language
 * that also closes the outer frameset. MakeFrame builds a standalone inline frame with a fallback
 * link. Blank margin and scrolling fields get defaults through OrDefault, while the source is
 * written as typed.
 */
#include "core/fragments/frames/FrameHtml.h"

#include "core/fragments/FragmentText.h"

namespace tessaro {

using fragment::IsBlank;
using fragment::kLineBreak;

// Language 0 gives German; every other value gives English.
QString NoFramesText(int language) {
  return language == 0
             ? QStringLiteral("<p>Wird angezeigt, wenn der Browser keine Frames darstellen kann.</p>")
             : QStringLiteral("<p>Will be displayed if browser is unabled to handle frames.</p>");
}

namespace {

QString OrDefault(const QString& field, const QString& fallback) {
  return IsBlank(field) ? fallback : field;
}

// When noresize is off, the tag ends with a blank before ">". A blank EditWidth gives
// marginwidth="0".
QString FrameLine(const FrameFields& f, const char* name, const QString& border) {
  return QStringLiteral("<frame src=\"") + f.Source + QStringLiteral("\" name=\"") + QLatin1String(name) +
         QStringLiteral("\" scrolling=\"") + OrDefault(f.Scrolling, QStringLiteral("auto")) +
         QStringLiteral("\" marginwidth=\"") + OrDefault(f.EditWidth, QStringLiteral("0")) +
         QStringLiteral("\" marginheight=\"") + OrDefault(f.EditHeight, QStringLiteral("0")) +
         QStringLiteral("\" frameborder=\"") + border + QStringLiteral("\" ") +
         (f.Noresize ? QStringLiteral("noresize") : QString()) + QStringLiteral(">") + kLineBreak;
}

} // namespace

QString BasicFrameset(const FramesetFields& f, int language) {
  // One Borders flag drives frameborder, framespacing and border on the outer frameset and
  // frameborder on every frame.
  const QString b = f.Borders ? QStringLiteral("1") : QStringLiteral("0");
  const QString head = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                                      "\"http://www.w3.org/TR/html4/frameset.dtd\">") +
                       kLineBreak + QStringLiteral("<html>") + kLineBreak + QStringLiteral("<head>") +
                       kLineBreak + QStringLiteral("<title>Frame page</title>") + kLineBreak +
                       QStringLiteral("</head>") + kLineBreak;

  QString outer;
  // TwoFrames splits into columns. ThreeFrames and FourFrames split into rows, and their second
  // row holds a nested column frameset.
  switch (f.layout) {
  case FrameLayout::TwoFrames:
    outer = QStringLiteral("<frameset cols=\"50%,50%\" frameborder=\"");
    break;
  case FrameLayout::ThreeFrames:
    outer = QStringLiteral("<frameset rows=\"20%,80%\" frameborder=\"");
    break;
  case FrameLayout::FourFrames:
    outer = QStringLiteral("<frameset rows=\"20%,60%,20%\" frameborder=\"");
    break;
  }
  outer += b + QStringLiteral("\" framespacing=\"") + b + QStringLiteral("\" border=\"") + b +
           QStringLiteral("\">") + kLineBreak;

  // The outer frameset is closed here, after noframes, so the body text must leave it open.
  // "</html>" follows with no line break in between.
  const QString noFrames = QStringLiteral("<noframes>") + kLineBreak + QStringLiteral("<body>") + kLineBreak +
                           NoFramesText(language) + kLineBreak + QStringLiteral("</body>") + kLineBreak +
                           QStringLiteral("</noframes>") + kLineBreak + QStringLiteral("</frameset>");
  // Closes the nested column frameset of the three- and four-frame layouts.
  const QString innerEnd = QStringLiteral("</frameset>") + kLineBreak;

  QString body = outer;
  switch (f.layout) {
  case FrameLayout::TwoFrames:
    body += FrameLine(f.frames[0], "Left", b) + FrameLine(f.frames[1], "Right", b);
    break;
  case FrameLayout::ThreeFrames:
    body += FrameLine(f.frames[0], "Top", b) + QStringLiteral("<frameset cols=\"30%,70%\">") + kLineBreak +
            FrameLine(f.frames[1], "Left", b) + FrameLine(f.frames[2], "Right", b) + innerEnd;
    break;
  // The four-frame layout uses frames[3] as the third row, after the nested Left/Right pair split
  // 40/60.
  case FrameLayout::FourFrames:
    body += FrameLine(f.frames[0], "Top", b) + QStringLiteral("<frameset cols=\"40%,60%\">") + kLineBreak +
            FrameLine(f.frames[1], "Left", b) + FrameLine(f.frames[2], "Right", b) + innerEnd +
            FrameLine(f.frames[3], "Bottom", b);
    break;
  }
  return head + body + noFrames + QStringLiteral("</html>");
}

// The source serves as both the iframe src and the fallback href, and the name doubles as the link
// text.
QString MakeFrame(const IFrameFields& f) {
  return QStringLiteral("<iframe src=\"") + f.EditSource + QStringLiteral("\" width=\"") + f.EditBreite +
         QStringLiteral("\" height=\"") + f.EditHohe + QStringLiteral("\" name=\"") + f.EditName +
         QStringLiteral("\">") + kLineBreak +
         QStringLiteral("<p>Your browser is unable to display inline frames:") + kLineBreak +
         QStringLiteral("Use a simple link instead:<a href=\"") + f.EditSource + QStringLiteral("\">") +
         f.EditName + QStringLiteral("</a></p>") + kLineBreak + QStringLiteral("</iframe>") + kLineBreak;
}

} // namespace tessaro

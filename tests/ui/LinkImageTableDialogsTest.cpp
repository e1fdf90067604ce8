// The table, link and image dialogs on their own, played as a user plays them: the markup each
// builds, the messages it shows, what a showing resets, and the image map drawn with the mouse.
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "ui/dialogs/image/TFormImage.h"
#include "ui/dialogs/link/TFormSettings.h"
#include "ui/dialogs/table/TFormTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessaro;
using tessaro::test::ScriptedInteraction;

namespace {

// The dialogs break lines in the markup they build with CRLF.
const QString kCrLf = QStringLiteral("\r\n");

// Only a key press is sent, with no release, and it goes synchronously to the widget. The F1 and
// Escape checks need no more than that.
void Press(QWidget& widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
}

// --- New table ---

TEST(TableDialog, DefaultsBuildTheUpperCaseTableWithOneLeadingLineBreakPerRow) {
  // `ui` answers each message, colour or file request the dialog makes with what the test queued,
  // and records what it was asked.
  ScriptedInteraction ui;
  TFormTable d(ui);
  d.show();
  d.EditZeile->setText("3");
  d.EditSpalte->setText("2");
  // BitBtn1 is OK: it builds Tabelle and hides the dialog.
  d.BitBtn1->click();
  const QString cell = "<TD align=\"left\" valign=\"top\" >&nbsp;</TD>" + kCrLf;
  const QString row = "<TR>" + kCrLf + cell + cell + "</TR>" + kCrLf;
  EXPECT_EQ(d.Tabelle, kCrLf + "<TABLE cellspacing=\"0\" cellpadding=\"0\" border=\"0\" >" + kCrLf +
                           kCrLf.repeated(3) + row.repeated(3) + "</TABLE>" + kCrLf);
  EXPECT_FALSE(d.isVisible());

  // The next showing empties the result but keeps the fields; Cancel leaves it empty.
  d.show();
  // Showing empties Tabelle, so a result can only come from the latest OK.
  EXPECT_TRUE(d.Tabelle.isEmpty());
  EXPECT_EQ(d.EditZeile->text(), "3");
  d.BitBtn2->click();
  EXPECT_TRUE(d.Tabelle.isEmpty());
}

TEST(TableDialog, BadNumbersAreReplacedInTheFieldsAndOtherValuesPassAsTyped) {
  ScriptedInteraction ui;
  TFormTable d(ui);
  d.show();
  d.EditZeile->setText("abc");
  d.EditSpalte->setText("1");
  d.EditBorder->setText("");
  d.EditPadding->setText("x");
  d.EditBreite->setText(" 50% ");
  d.EditWidth->setText(" 50% ");
  d.EditFarbe->setText("red");
  d.BitBtn1->click();
  // Rows "abc" is written back as 1, and padding "x" as 0. The empty border stays empty and is
  // left out of the tag.
  EXPECT_EQ(d.EditZeile->text(), "1");
  EXPECT_EQ(d.EditPadding->text(), "0");
  EXPECT_EQ(d.EditBorder->text(), "");
  EXPECT_TRUE(
      d.Tabelle.contains("<TABLE width=\"50%\" cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"red\" >"))
      << d.Tabelle.toStdString();
  // The cell width from EditWidth passes untrimmed, spaces included.
  EXPECT_TRUE(d.Tabelle.contains("width=\" 50% \" >&nbsp;"));
  // The replaced row count 1 gives a single TR.
  EXPECT_EQ(d.Tabelle.count("<TR>"), 1);
}

TEST(TableDialog, AHugeTableIsRefusedWithAMessageAndTheDialogStaysOpen) {
  ScriptedInteraction ui;
  TFormTable d(ui);
  d.TLanguage = 1;
  d.show();
  d.EditZeile->setText("100000");
  d.EditSpalte->setText("100000");
  // TLanguage 1 makes the refusal message English. The dialog stays open with an empty result.
  ui.expectMessage("too large", Answer::Ok);
  d.BitBtn1->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.Tabelle.isEmpty());
  d.hide();
}

TEST(TableDialog, ColourButtonsWriteTheHtmlColourAndSwatchesFollowTheFieldsAtShowing) {
  ScriptedInteraction ui;
  TFormTable d(ui);
  d.show();
  ui.expectColor(QColor(255, 0, 0));
  d.Button2->click();
  // A colour from the chooser is written as an upper-case #RRGGBB, and the matching swatch takes
  // it as its background.
  EXPECT_EQ(d.EditFarbe->text(), "#FF0000");
  EXPECT_EQ(d.Panel2->palette().color(QPalette::Window), QColor(255, 0, 0));
  ui.expectColor(std::nullopt);
  d.Button1->click();
  // A chooser that returns nothing empties the field and sets the swatch back to the application's
  // button colour.
  EXPECT_EQ(d.EditColor->text(), "");
  EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
  d.hide();

  d.EditColor->setText("#0000FF");
  d.show();
  // A showing paints the swatches from the fields, so a colour typed while the dialog is hidden
  // appears at the next show.
  EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QColor(0, 0, 255));
  // At each showing the cell-only controls, colspan and insert-behind, are disabled, while the
  // table fields stay enabled.
  EXPECT_FALSE(d.EditColspan->isEnabled());
  EXPECT_FALSE(d.CheckBoxBehind->isEnabled());
  EXPECT_TRUE(d.EditZeile->isEnabled());
  d.hide();
}

TEST(TableDialog, TextsFollowTheLanguageAndSomeTooltipsStayGerman) {
  ScriptedInteraction ui;
  TFormTable d(ui);
  const struct {
    int language;
    const char *caption, *rows, *cancel, *behind, *alignTip;
  } cases[] = {
      {0, "Tabelle", "Tabellenzeilen (TR)", "Abbrechen", "Hinter Auswahl einfügen", "Ausrichtung"},
      {1, "Table", "Table rows (TR)", "Cancel", "Insert behind selection", "Ausrichtung"},
  };
  for (const auto& c : cases) {
    d.TLanguage = c.language;
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(d.Label1->toolTip(), QString::fromUtf8(c.rows));
    EXPECT_EQ(d.BitBtn2->text(), QString::fromUtf8(c.cancel));
    EXPECT_EQ(d.CheckBoxBehind->text(), QString::fromUtf8(c.behind));
    // The alignment tooltip and the GroupBox1 tooltip stay German in both languages.
    EXPECT_EQ(d.Label9->toolTip(), QString::fromUtf8(c.alignTip));
    EXPECT_EQ(d.GroupBox1->toolTip(), "Tabelle");
    d.hide();
  }
  QList<int> help;
  d.onHelp = [&help](int context) { help << context; };
  d.show();
  Press(d, Qt::Key_F1);
  d.SpeedButton1->click();
  // F1 and the help button both report context 150.
  EXPECT_EQ(help, (QList<int>{150, 150}));
  Press(d, Qt::Key_Escape);
  EXPECT_TRUE(d.isVisible()) << "Escape does not close the table dialog";
  d.hide();
}

// --- Link ---

TEST(LinkDialog, EachModeBuildsItsLinkAndEmptiesTheFields) {
  ScriptedInteraction ui;
  TFormSettings d(ui);
  const struct {
    int linkTyp;
    const char* radio; // the mode clicked, if any
    const char *name, *text, *title;
    QString expected;
  } cases[] = {
      {1, nullptr, "www.example.org", "Example", "",
       "<a  href=\"http://www.example.org\" target=\"_blank\">Example</a>"},
      {1, nullptr, "ftpserver.example.org", "Files", " Up ",
       "<a title=\"Up\" href=\"ftpserver.example.org\" target=\"_blank\">Files</a>"},
      {2, nullptr, "MAILTO:a@b.de mailto:x", "Write", "", "<a href=\"mailto:a@b.de mailto:x\">Write</a>"},
      {0, "RadioButton4", "page.htm", "Page", "", "<a  href=\"page.htm\">Page</a>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    d.LinkTyp = c.linkTyp;
    d.show();
    if (c.radio) d.findChild<QRadioButton*>(c.radio)->click();
    d.EditName->setText(c.name);
    d.EditColor->setText(c.text);
    d.EditMyTitle->setText(c.title);
    d.BitBtn1->click();
    EXPECT_EQ(d.LinkStart, c.expected);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.EditName->text().isEmpty());
    // OK hides the dialog and empties the address and the text fields.
    EXPECT_TRUE(d.EditColor->text().isEmpty());
  }
}

TEST(LinkDialog, MissingInputGivesItsMessagesInOrderAndTheDialogStaysOpen) {
  ScriptedInteraction ui;
  TFormSettings d(ui);
  d.DLanguage = 1;
  d.LinkTyp = 1;
  d.show();
  // One click with both fields empty gives the missing-URL message and then the
  // missing-description message, in that order.
  ui.expectMessage("Enter a URL pls!", Answer::Ok).expectMessage("Enter a description please.", Answer::Ok);
  d.BitBtn1->click();
  EXPECT_TRUE(d.isVisible());

  d.RadioButton2->click();
  // The mail mode disables ComboBox1 and changes the label in front of the address to "Mail".
  EXPECT_FALSE(d.ComboBox1->isEnabled());
  EXPECT_EQ(d.Label1->text(), "Mail");
  d.EditName->setText("mailto:nobody");
  ui.expectMessage("Enter a valid email please.", Answer::Ok);
  d.BitBtn1->click();
  d.EditName->setText("mailto:me@example.org");
  ui.expectMessage("Enter a description please.", Answer::Ok);
  d.BitBtn1->click();
  // The address passes the e-mail check, then the missing description stops the OK. The address
  // stays in the field without its "mailto:".
  EXPECT_EQ(d.EditName->text(), "me@example.org") << "the removed mailto: is written back";
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.LinkStart.isEmpty());

  // Escape is Cancel: nothing to insert and both fields emptied.
  Press(d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(d.EditName->text().isEmpty());
  EXPECT_TRUE(d.LinkStart.isEmpty());
  ui.verify();
}

TEST(LinkDialog, AnchorModeTakesTheChapterNameOfThePreviousShowingAndAsksAboutExternalAddresses) {
  ScriptedInteraction ui;
  TFormSettings d(ui);
  d.DLanguage = 0;
  d.LinkTyp = 3;
  d.show();
  // The first showing of the run has no texts yet when the anchor mode fills the fields.
  EXPECT_EQ(d.EditName->text(), "");
  EXPECT_EQ(d.EditMyTitle->text(), "");
  EXPECT_EQ(d.Label1->text(), "#");
  d.hide();

  d.DLanguage = 1;
  d.show();
  // The second showing fills in the chapter name from the showing before, still in that showing's
  // language.
  EXPECT_EQ(d.EditName->text(), "Kapitel1") << "the name of the showing before, in its language";
  EXPECT_EQ(d.EditColor->text(), "Kapitel1");
  EXPECT_EQ(d.EditMyTitle->text(), "");
  d.RadioButton1->click();
  d.RadioButton3->click();
  // Switching modes refills the anchor fields in the current language.
  EXPECT_EQ(d.EditName->text(), "Chapter");
  EXPECT_EQ(d.EditMyTitle->text(), "GoTo Chapter1");

  d.EditName->setText("#www.example.org");
  d.EditColor->setText("");
  // Answering No keeps the dialog open and leaves the address as typed.
  ui.expectMessage("external Url for an internal anchor", Answer::No);
  d.BitBtn1->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.EditName->text(), "#www.example.org");

  d.EditName->setText("#top");
  d.BitBtn1->click();
  // With the description emptied, the link gets a fixed text, followed by an anchor element for
  // the name after "#".
  EXPECT_EQ(d.LinkStart, "<a title=\"GoTo Chapter1\" href=\"#top\">\"This is an anchor</a>" + kCrLf +
                             "<a id=\"top\" name=\"top\">[place this link anywhere in your page]</a>" +
                             kCrLf);
  ui.verify();
}

TEST(LinkDialog, CaptionsFollowTheLanguageAndF1OpensTopic140) {
  ScriptedInteraction ui;
  TFormSettings d(ui);
  for (int language : {0, 1}) {
    d.DLanguage = language;
    d.show();
    EXPECT_EQ(d.windowTitle(), language == 0 ? "HTML Link erstellen" : "Create link");
    EXPECT_EQ(d.GroupBox1->title(), language == 0 ? "Protokoll" : "Protocol");
    EXPECT_EQ(d.RadioButton4->text(), language == 0 ? "ohne" : "none");
    EXPECT_EQ(d.RadioButton3->toolTip(), language == 0 ? "Kapitel/Abschnitt der aktuellen Seite verlinken"
                                                       : "Link to chapter of the current document");
    // Label2 reads "Description" in both languages.
    EXPECT_EQ(d.Label2->text(), "Description");
    d.hide();
  }
  QList<int> help;
  d.onHelp = [&help](int context) { help << context; };
  Press(d, Qt::Key_F1);
  // F1 reports help context 140.
  EXPECT_EQ(help, QList<int>{140});
}

// --- Image and image map ---

class ImageDialog : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    png = dir.filePath("pic.png");
    // Every test gets a fresh 120 x 80 PNG in its own temporary folder.
    ASSERT_TRUE(picture.save(png, "PNG"));
  }
  // Opens the picture through the open button.
  void Open(TFormImage& d, const QString& path) {
    // The path is queued before the click, so the file chooser that BitBtn1 opens is answered with
    // it.
    ui.expectOpenFile(path);
    d.BitBtn1->click();
  }
  void Mouse(TFormImage& d, QEvent::Type type, QPoint at) {
    // Press and move events hold the left button, and the release holds none, as a real mouse
    // reports them.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), d.Image->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    // The events go to d.Image, the preview widget, in image pixel coordinates.
    QCoreApplication::sendEvent(d.Image, &event);
  }
  void Drag(TFormImage& d, QList<QPoint> path) {
    Mouse(d, QEvent::MouseButtonPress, path.first());
    for (QPoint p : path.mid(1))
      Mouse(d, QEvent::MouseMove, p);
    // A list with one point gives a press and a release at the same place, which is how Click
    // works.
    Mouse(d, QEvent::MouseButtonRelease, path.last());
  }
  void Click(TFormImage& d, QPoint at) { Drag(d, {at}); }
  // The preview pixel differs from the clean picture.
  static bool Inverted(const TFormImage& d, int x, int y) {
    // Any preview pixel that differs from the decoded picture in BMP counts as drawn.
    return d.Image->canvas.pixel(x, y) != d.BMP.pixel(x, y);
  }
  QStringList Coords(const TFormImage& d) {
    // In circle mode Left, Top and Right hold the centre x, the centre y and the radius.
    return {d.Left->text(), d.Top->text(), d.Right->text(), d.Bottom->text()};
  }

  QTemporaryDir dir;
  QString png;
  ScriptedInteraction ui;
};

TEST_F(ImageDialog, OpeningShowsSizesAndOkBuildsTheImgForTheChosenPathMode) {
  TFormImage d(ui);
  d.show();
  // Before a picture is opened the width label reads "000", and the dialog has its form size.
  EXPECT_EQ(d.LabelWidth->text(), "000");
  EXPECT_EQ(d.size(), QSize(780, 580));
  Open(d, png);
  EXPECT_EQ(d.LabelWidth->text(), "120");
  EXPECT_EQ(d.LabelHeight->text(), "80");
  EXPECT_EQ(d.LabelFSize->text(), QString::number(QFileInfo(png).size()) + " Bytes");
  EXPECT_EQ(d.EditFileonly->text(), "pic.png");
  EXPECT_EQ(d.Image->size(), QSize(120, 80));
  // ButtonOnly is OK here. With the file-only box checked, src holds just the file name.
  d.ButtonOnly->click();
  EXPECT_EQ(d.ImageSrc, "<img src=\"pic.png\" style=\"width:120px; height:80px; border: 0; float: left\" "
                        "title=\"Title\" alt=\"Comment\" />");
  EXPECT_TRUE(d.EditComplete->text().isEmpty()) << "closing empties the path fields";

  d.show();
  EXPECT_TRUE(d.ImageSrc.isEmpty());
  Open(d, png);
  d.CheckComplete->click();
  // The full-path and file-only boxes work as a pair: checking one clears the other.
  EXPECT_FALSE(d.CheckFileOnly->isChecked());
  d.Alt->setText("A");
  d.ButtonOnly->click();
  EXPECT_EQ(
      d.ImageSrc,
      "<img src=\"" + QDir::toNativeSeparators(png) +
          "\" style=\"width:120px; height:80px;  border: 0; float: left\" title=\"Title\" alt=\"A\" />");
  // Checking file-only again restores the mode the next showing starts in.
  d.CheckFileOnly->click();

  // Without an opened picture a typed file name still gives an img, of size 0 x 0; Cancel gives nothing.
  d.show();
  d.EditFileonly->setText("typed.gif");
  d.ButtonOnly->click();
  // With no picture loaded, the typed name passes through with a size of 0 x 0. BitBtn3, used
  // next, is Cancel.
  EXPECT_TRUE(d.ImageSrc.startsWith("<img src=\"typed.gif\" style=\"width:0px; height:0px;"));
  d.show();
  d.EditFileonly->setText("typed.gif");
  d.BitBtn3->click();
  EXPECT_TRUE(d.ImageSrc.isEmpty());
}

TEST_F(ImageDialog, GifJpegPngAndBitmapFilesAreDecodedWhateverTheLetterCaseOfTheirExtension) {
  // The smallest GIF: one transparent pixel.
  const QByteArray gif =
      QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c000000000100010000"
                          "02024401003b");
  // The upper-case extensions check that the format is chosen without regard to letter case.
  ASSERT_TRUE(tessaro::test::WriteBytes(dir.filePath("one.GIF"), gif));
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  ASSERT_TRUE(picture.save(dir.filePath("photo.JPEG"), "JPEG"));
  ASSERT_TRUE(picture.save(dir.filePath("photo.jpg"), "JPEG"));
  ASSERT_TRUE(picture.save(dir.filePath("plain.bmp"), "BMP"));
  const struct {
    const char* name;
    QSize size;
  } cases[] = {{"one.GIF", {1, 1}},
               {"photo.JPEG", {64, 48}},
               {"photo.jpg", {64, 48}},
               {"plain.bmp", {64, 48}},
               {"pic.png", {120, 80}}};
  // One dialog opens every file in turn, and each Open replaces the picture in BMP.
  TFormImage d(ui);
  d.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(d, dir.filePath(c.name));
    EXPECT_EQ(d.BMP.size(), c.size);
    EXPECT_EQ(d.LabelWidth->text(), QString::number(c.size.width()));
    EXPECT_EQ(d.LabelHeight->text(), QString::number(c.size.height()));
  }
  d.BitBtn3->click();
}

TEST_F(ImageDialog, AFileTheDecoderRejectsGivesItsPrefixedMessageAndKeepsThePreview) {
  TFormImage d(ui);
  d.Sprache = 1;
  d.show();
  Open(d, png);
  const struct {
    const char* name;
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {"png-inside.gif", tessaro::test::ReadBytes(png), "GIF! Invalid image format"},
      {"broken.jpg", "not a jpeg", "JPG! Invalid image format"},
      {"broken.png", "not a png", "PNG! Invalid image format"},
      {"picture.tif", "not a bitmap", "BMP! Invalid image format"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(c.name);
    ASSERT_TRUE(tessaro::test::WriteBytes(path, c.bytes));
    ui.expectOpenFile(path).expectMessage(c.message, Answer::Ok);
    d.BitBtn1->click();
    EXPECT_EQ(ui.messages().last().icon, MsgIcon::Error);
    // The rejected file leaves the earlier 120 x 80 picture in place.
    EXPECT_EQ(d.BMP.size(), QSize(120, 80));
  }
  d.hide();
}

TEST_F(ImageDialog, ARectangleDraggedInManualModeGivesTheImagePixelsAndARubberBand) {
  TFormImage d(ui);
  d.show();
  Open(d, png);
  d.CheckMap->click();
  // The map mode disables CheckBox1, the stretch box.
  EXPECT_FALSE(d.CheckBox1->isEnabled()) << "no stretching while making a map";
  d.RadioButton1->click();
  ASSERT_TRUE(d.UseText);
  Drag(d, {{10, 20}, {60, 50}, {110, 70}});
  // The rectangle runs from the press at (10,20) to the release at (110,70). The move point does
  // not become a corner.
  EXPECT_EQ(Coords(d), (QStringList{"10", "20", "110", "70"}));
  EXPECT_EQ(d.EditX->text(), "10");
  // The band drawn on the way was taken back; the last one stays.
  for (int x = 55; x <= 65; ++x)
    EXPECT_FALSE(Inverted(d, x, 35)) << x;
  // x 10 is the left edge of the final band, and y 45 lies between its top at 20 and its bottom at
  // 70.
  EXPECT_TRUE(Inverted(d, 10, 45));
  d.ButtonOnly->click();
  // Without stretching the map builds an img with usemap and an area using the default href, alt
  // and title.
  EXPECT_EQ(d.ImageSrc, "<img src=\"pic.png\"  border=\"0\" alt=\"My Image\" usemap=\"#MapName\" />" + kCrLf +
                            "<map name=\"MapName\">" + kCrLf +
                            " <area shape=\"rect\" coords=\"10,20,110,70\" href=\"http://www.example.org/\" "
                            "alt=\"Comment\" title=\"Title\" /></map>" +
                            kCrLf);
}

TEST_F(ImageDialog, APolygonTakesEveryPressedPointInOrder) {
  TFormImage d(ui);
  d.show();
  Open(d, png);
  d.CheckMap->click();
  d.ComboBox1->setCurrentText("poly");
  // Choosing poly switches to the manual mode and disables the slider.
  EXPECT_TRUE(d.RadioButton1->isChecked()) << "a polygon is drawn by hand";
  EXPECT_FALSE(d.TrackBar1->isEnabled());
  Drag(d, {{10, 10}, {50, 10}});
  Click(d, {50, 10});
  Drag(d, {{30, 40}, {10, 10}});
  // Only presses add points: (10,10), the click at (50,10) and (30,40). Neither release adds one.
  EXPECT_EQ(d.Points(), (QList<QPoint>{{10, 10}, {50, 10}, {30, 40}}));
  // The pixel at (30,10) lies on the line from (10,10) to (50,10) that was drawn while dragging.
  EXPECT_TRUE(Inverted(d, 30, 10)) << "the line drawn while dragging stays";
  d.ButtonOnly->click();
  EXPECT_TRUE(d.ImageSrc.contains("<area shape=\"poly\" coords=\"10,10,50,10,30,40\" "))
      << d.ImageSrc.toStdString();
}

TEST_F(ImageDialog, CircleSliderAndClear) {
  TFormImage d(ui);
  d.show();
  Open(d, png);
  d.CheckMap->click();

  // The slider moves the rectangle in from the edges and draws it in "Optisch" mode.
  d.TrackBar1->setValue(5);
  // Slider value 5 moves every edge of the 120 x 80 picture in by 5: 5,5,115,75.
  EXPECT_EQ(Coords(d), (QStringList{"5", "5", "115", "75"}));
  EXPECT_TRUE(Inverted(d, 5, 40));

  d.ComboBox1->setCurrentText("circle");
  EXPECT_FALSE(d.Bottom->isVisibleTo(&d));
  EXPECT_EQ(d.LabelRadius->text(), "Radius");
  EXPECT_EQ(d.TrackBar1->maximum(), 40);
  EXPECT_EQ(Coords(d), (QStringList{"0", "0", "0", "0"})) << "a new shape clears the map";
  d.TrackBar1->setValue(10);
  EXPECT_EQ(d.Left->text(), "60");
  EXPECT_EQ(d.Top->text(), "40");
  // With the slider at 10 the circle centres on the picture at (60,40) with radius 30.
  EXPECT_EQ(d.Right->text(), "30");

  d.RadioButton1->click();
  Drag(d, {{20, 20}, {40, 30}, {60, 50}});
  EXPECT_EQ(d.Left->text(), "40");
  EXPECT_EQ(d.Top->text(), "35");
  // The manual circle centres on (40,35), the midpoint of the press (20,20) and the release
  // (60,50), with radius 15.
  EXPECT_EQ(d.Right->text(), "15");
  d.ButtonOnly->click();
  EXPECT_TRUE(d.ImageSrc.contains("<area shape=\"circle\" coords=\"40,35,15\" "));

  // A rectangle without a right edge builds nothing; Clear takes the drawing back.
  d.show();
  Open(d, png);
  d.CheckMap->click();
  d.ComboBox1->setCurrentText("rect");
  EXPECT_TRUE(d.RadioButton1->isChecked()) << "the mode of the pair survives a showing";
  d.CheckBoxShow->click();
  d.TrackBar1->setValue(3);
  ASSERT_TRUE(Inverted(d, 3, 40));
  d.BitBtn2->click();
  // Clear, BitBtn2, takes back the drawn rectangle, zeroes the fields and empties the points. The
  // next OK then builds no markup.
  EXPECT_FALSE(Inverted(d, 3, 40));
  EXPECT_EQ(Coords(d), (QStringList{"0", "0", "0", "0"}));
  EXPECT_TRUE(d.Points().isEmpty());
  d.ButtonOnly->click();
  EXPECT_TRUE(d.ImageSrc.isEmpty());
}

TEST_F(ImageDialog, StretchResizeAndLanguage) {
  TFormImage d(ui);
  d.Sprache = 1;
  d.show();
  Open(d, png);
  d.CheckBox1->click();
  EXPECT_TRUE(d.Image->stretch);
  // Stretching sizes the preview to the scroll box minus 5 pixels each way. Unchecking gives back
  // the picture's own size.
  EXPECT_EQ(d.Image->size(), d.ScrollBox1->size() - QSize(5, 5));
  d.CheckBox1->click();
  EXPECT_EQ(d.Image->size(), QSize(120, 80));

  d.resize(900, 700);
  QCoreApplication::processEvents();
  // A resize to 900 x 700 gives the scroll box 555 x 470. GroupBox2 moves to y 510, and BitBtn2
  // and CheckBox1 to y 530.
  EXPECT_EQ(d.ScrollBox1->size(), QSize(900 - 345, 700 - 230));
  EXPECT_EQ(d.GroupBox2->y(), 700 - 190);
  EXPECT_EQ(d.BitBtn2->y(), 700 - 170);
  EXPECT_EQ(d.CheckBox1->y(), 700 - 170);

  EXPECT_EQ(d.CheckMap->text(), "Create image map");
  EXPECT_EQ(d.BitBtn1->text(), "Open");
  // In English, LabelRadius reads "Right" outside circle mode.
  EXPECT_EQ(d.LabelRadius->text(), "Right");
  d.BitBtn3->click();
  d.Sprache = 0;
  d.show();
  EXPECT_EQ(d.size(), QSize(780, 580)) << "every showing starts at the form's size";
  EXPECT_EQ(d.CheckMap->text(), "Image Map erstellen");
  EXPECT_EQ(d.RadioButton1->text(), "Manuell");
  EXPECT_EQ(d.LabelRadius->text(), "Rechts");

  QList<int> help;
  d.onHelp = [&help](int context) { help << context; };
  d.SpeedButton1->click();
  // The help button reports context 200, and Escape closes this dialog, unlike the table dialog.
  EXPECT_EQ(help, QList<int>{200});
  Press(d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
}

TEST_F(ImageDialog, ABareNameInTheDocumentsFolderOpensTheFileChooserAtOnce) {
  TFormImage d(ui);
  d.EditFileonly->setText("pic.png");
  d.TestPfad = dir.path() + "/";
  ui.expectOpenFile(png);
  // A bare name together with TestPfad makes show() open the file chooser at once, in TestPfad,
  // with that name already filled in.
  d.show();
  ASSERT_FALSE(ui.fileRequests().isEmpty());
  EXPECT_EQ(ui.fileRequests().last().fileName, "pic.png");
  EXPECT_EQ(ui.fileRequests().last().folder, dir.path() + "/");
  EXPECT_EQ(d.LabelWidth->text(), "120");
  d.BitBtn3->click();
  // Cancel empties both TestPfad and the file-only field.
  EXPECT_TRUE(d.TestPfad.isEmpty());
  EXPECT_TRUE(d.EditFileonly->text().isEmpty());
}

} // namespace

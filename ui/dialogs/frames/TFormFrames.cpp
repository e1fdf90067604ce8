/*
 * Builds the frameset dialog: three layouts to choose from, each shown as a small picture, a
 * border switch, and four identical groups of per-frame settings placed two by two. The groups are
 * built from one table of object names, and each group's source button opens a file chooser for
 * its own frame. On OK, BasicFrameset reads the layout and all four groups into FramesetFields and
 * stores the generated page in FrameSeite before accepting. FormShow and reject empty FrameSeite.
 */
#include "ui/dialogs/frames/TFormFrames.h"

#include "core/fragments/frames/FrameHtml.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/Page.h"
#include "ui/interaction/UserInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// A small picture of a layout: the frames as numbered rectangles in the page's proportions.
QPixmap LayoutPicture(FrameLayout layout) {
  // Worked sizes for the 72 by 56 picture. Two frames are halves 36 wide. Three frames put a band
  // 11 high (56/5) on top of a left column 21 wide (72*3/10) and a right part 51 wide. Four frames
  // add a bottom band from y 45 and use a left column 28 wide (72*2/5).
  const int w = 72, h = 56;
  QPixmap picture(w, h);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::darkGray, 1));
  QList<QRect> frames;
  // A layout without a case leaves the list empty and the picture plain white.
  switch (layout) {
  case FrameLayout::TwoFrames:
    frames = {QRect(0, 0, w / 2, h), QRect(w / 2, 0, w - w / 2, h)};
    break;
  case FrameLayout::ThreeFrames: {
    const int top = h / 5, left = w * 3 / 10;
    frames = {QRect(0, 0, w, top), QRect(0, top, left, h - top), QRect(left, top, w - left, h - top)};
    break;
  }
  case FrameLayout::FourFrames: {
    const int top = h / 5, bottom = h - h / 5, left = w * 2 / 5;
    frames = {QRect(0, 0, w, top), QRect(0, top, left, bottom - top),
              QRect(left, top, w - left, bottom - top), QRect(0, bottom, w, h - bottom)};
    break;
  }
  }
  for (int i = 0; i < frames.size(); ++i) {
    // Insets each frame by one pixel on the left and top and two on the right and bottom, because
    // drawRect's outline reaches one pixel past the width; neighbouring frames then show a gap.
    // Example: QRect(0,0,36,56) becomes x 1 to 33, y 1 to 53.
    const QRect r = frames[i].adjusted(1, 1, -2, -2);
    painter.fillRect(r, QColor(225, 235, 250));
    painter.drawRect(r);
    // Numbers follow the list order, starting at 1.
    painter.drawText(r, Qt::AlignCenter, QString::number(i + 1));
  }
  return picture;
}

} // namespace

TFormFrames::TFormFrames(UserInteraction& interaction, QWidget* parent)
    : InsertDialog(int(HelpContext::Frames), true, parent), interaction_(interaction) {
  setObjectName(QStringLiteral("FormFrames"));
  setWindowTitle(QStringLiteral("Frameset"));
  RadioGroup1 = Named(new QGroupBox(QStringLiteral("Typ")), "RadioGroup1");
  Frames2 = Named(new QRadioButton(QStringLiteral("2 Frames")), "Frames2");
  Frames3 = Named(new QRadioButton(QStringLiteral("3 Frames")), "Frames3");
  Frames4 = Named(new QRadioButton(QStringLiteral("4 Frames")), "Frames4");
  Frames2->setChecked(true);
  Image1 = Named(new QLabel, "Image1");
  Image2 = Named(new QLabel, "Image2");
  Image3 = Named(new QLabel, "Image3");
  Image1->setPixmap(LayoutPicture(FrameLayout::TwoFrames));
  Image2->setPixmap(LayoutPicture(FrameLayout::ThreeFrames));
  Image3->setPixmap(LayoutPicture(FrameLayout::FourFrames));
  auto* types = new QGridLayout(RadioGroup1);
  types->addWidget(Image1, 0, 0);
  types->addWidget(Image2, 0, 1);
  types->addWidget(Image3, 0, 2);
  types->addWidget(Frames2, 1, 0);
  types->addWidget(Frames3, 1, 1);
  types->addWidget(Frames4, 1, 2);
  Borders = Named(new QCheckBox(QStringLiteral("Rahmen")), "Borders");
  Borders->setChecked(true);

  const FramesetFields initial;
  auto* groups = new QGridLayout;
  // One row per frame: group box, check box, the two margin edits, scrolling combo, source edit
  // and source button, then the digit used in the group's title.
  static const char* const names[4][8] = {
      {"GroupBox2", "Noresize1", "EditHeight1", "EditWidth1", "Scrolling1", "Source1", "BtnSource1", "1"},
      {"GroupBox3", "Noresize2", "EditHeight2", "EditWidth2", "Scrolling2", "Source2", "BtnSource2", "2"},
      {"GroupBox4", "Noresize3", "EditHeight3", "EditWidth3", "Scrolling3", "Source3", "BtnSource3", "3"},
      {"GroupBox5", "Noresize4", "EditHeight4", "EditWidth4", "Scrolling4", "Source4", "BtnSource4", "4"},
  };
  for (int n = 0; n < 4; ++n) {
    FrameGroup& g = Frame[n];
    const FrameFields& f = initial.frames[n];
    g.GroupBox = Named(new QGroupBox(QStringLiteral("Frame") + QLatin1String(names[n][7])), names[n][0]);
    g.Noresize = Named(new QCheckBox(QStringLiteral("Noresize")), names[n][1]);
    g.Noresize->setChecked(f.Noresize);
    g.LabelHeight = new QLabel(QStringLiteral("MarginHeight"));
    g.EditHeight = Named(new QLineEdit(f.EditHeight), names[n][2]);
    g.LabelWidth = new QLabel(QStringLiteral("MarginWidth"));
    g.EditWidth = Named(new QLineEdit(f.EditWidth), names[n][3]);
    g.LabelScrolling = new QLabel(QStringLiteral("Scrolling"));
    g.Scrolling = Named(new QComboBox, names[n][4]);
    KeepTypedText(g.Scrolling);
    g.Scrolling->addItems({QStringLiteral("auto"), QStringLiteral("yes"), QStringLiteral("no")});
    // The default goes in as edit text rather than being looked up among the items.
    g.Scrolling->setEditText(f.Scrolling);
    g.Source = Named(new QLineEdit(f.Source), names[n][5]);
    g.BtnSource =
        Named(new QPushButton(QIcon::fromTheme(QStringLiteral("document-open")), QString()), names[n][6]);
    // Keeps this button from becoming the default when it has focus, so Enter still reaches OK.
    g.BtnSource->setAutoDefault(false);
    auto* grid = new QGridLayout(g.GroupBox);
    grid->addWidget(g.Noresize, 0, 0, 1, 2);
    grid->addWidget(g.LabelHeight, 1, 0);
    grid->addWidget(g.EditHeight, 1, 1);
    grid->addWidget(g.LabelWidth, 2, 0);
    grid->addWidget(g.EditWidth, 2, 1);
    grid->addWidget(g.LabelScrolling, 3, 0);
    grid->addWidget(g.Scrolling, 3, 1);
    grid->addWidget(g.BtnSource, 4, 0);
    grid->addWidget(g.Source, 4, 1);
    // n/2 and n%2 put frames 1 and 2 in the top row and frames 3 and 4 below them.
    groups->addWidget(g.GroupBox, n / 2, n % 2);
    // n is captured by value, so each button fills its own frame's source field.
    connect(g.BtnSource, &QPushButton::clicked, this, [this, n] { OpenSourceFile(n); });
  }

  BitBtn1 = GlyphButton("BitBtn1", "dialog-ok", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = GlyphButton("BitBtn2", "dialog-cancel");
  SpeedButton1 = HelpButton("SpeedButton1");
  auto* buttons = ButtonRow(SpeedButton1, BitBtn1, BitBtn2);
  auto* main = new QVBoxLayout(this);
  main->addWidget(RadioGroup1);
  main->addWidget(Borders);
  main->addLayout(groups);
  main->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormFrames::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormFrames::reject);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormFrames::ShowHelp);
  // Sets the captions once now; with Sprache still 0 they start in German.
  FormShow();
}

void TFormFrames::FormShow() {
  FrameSeite.clear();
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Sprache, german, english);
  };
  for (FrameGroup& g : Frame) {
    g.Noresize->setToolTip(t("Grösse kann nicht verändert werden", "Not resizeable"));
    g.LabelHeight->setToolTip(t("Randhöhe", "Margin height"));
    g.LabelWidth->setToolTip(t("Randbreite", "Margin width"));
    g.LabelScrolling->setToolTip(t("Scrollbalken ein/aus", "Scrollbars on/off"));
    g.BtnSource->setText(t("Quelle", "Source"));
    g.BtnSource->setToolTip(t("Datei angeben, die im aktuellen Frame angezeigt werden soll",
                              "Url/File to be loaded into the frame"));
  }
  Borders->setText(t("Rahmen", "Border"));
  Borders->setToolTip(t("Rahmen anzeigen", "Show borders"));
  BitBtn2->setText(t("Abbrechen", "Cancel"));
}

void TFormFrames::BasicFrameset() {
  FramesetFields fields;
  // Four wins over three when checked, and anything else counts as two. The radio buttons share
  // the group box as parent, so only one of them is checked at a time.
  fields.layout = Frames4->isChecked()   ? FrameLayout::FourFrames
                  : Frames3->isChecked() ? FrameLayout::ThreeFrames
                                         : FrameLayout::TwoFrames;
  fields.Borders = Borders->isChecked();
  // All four groups are read whatever the layout; the generator gets the layout along with them.
  for (int n = 0; n < 4; ++n) {
    const FrameGroup& g = Frame[n];
    fields.frames[n] = FrameFields{g.Noresize->isChecked(), g.EditHeight->text(), g.EditWidth->text(),
                                   g.Scrolling->currentText(), g.Source->text()};
  }
  // Qualified with the namespace because the member of the same name would otherwise hide the free
  // function.
  FrameSeite = tessaro::BasicFrameset(fields, Sprache);
}

void TFormFrames::BitBtn1Click() {
  BasicFrameset();
  accept();
}

void TFormFrames::OpenSourceFile(int frame) {
  FileRequest request;
  request.filter = QStringLiteral("HTML|*.htm;*.html|All (*.*)|*.*");
  const QString chosen = interaction_.openFileName(request);
  // Only the file name is stored. A cancelled chooser returns empty and changes nothing.
  if (!chosen.isEmpty()) Frame[frame].Source->setText(QFileInfo(chosen).fileName());
}

void TFormFrames::reject() {
  // Escape and the close button end here too, so only OK leaves a result.
  FrameSeite.clear();
  InsertDialog::reject();
}

} // namespace tessaro

/*
 * Builds the picture dialog and its image-map editor. It has a file row with a full-path or
 * name-only choice, a group of map fields, a scrollable MapPreview of the loaded picture, and a
 * group that sets coordinates by slider or by hand. Controls on the dialog are placed by absolute
 * geometry: the left column is fixed, and FormResize places what depends on the size. BMP holds
 * the loaded picture untouched, while the preview's canvas is a working copy on which map outlines
 * are drawn by XOR, so ShowClean can restore the plain picture. Clicks on the preview collect
 * points into points_ and fill the coordinate fields. OK turns Fields() into ImageSrc through
 * BuildImageHtml, and every close runs FormClose.
 */
#include "ui/dialogs/image/TFormImage.h"

#include "core/fragments/FragmentText.h"
#include "core/fragments/image/ImageHtml.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/common/Page.h"
#include "ui/interaction/UserInteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

namespace tessaro {

namespace {

// The dialog's starting and minimum size.
constexpr int kFormWidth = 780;
constexpr int kFormHeight = 580;
constexpr int kColumn = 8;        // the left column's x
constexpr int kColumnWidth = 320; // and its width
// The preview's left edge, just to the right of the column that spans x 8 to 328.
constexpr int kPreviewX = 335;

QString ButtonFace() {
  // The palette's button colour as a #rrggbb name; the loaded picture's background is rebuilt from
  // it.
  return QApplication::palette().color(QPalette::Button).name();
}

// The pixels a figure in the box from (x1, y1) to (x2, y2) covers: up to, not including, the second
// corner. Nothing for a box without width or height.
std::optional<QRect> FigureBox(int x1, int y1, int x2, int y2) {
  // Example: (50, 60) to (10, 20) gives QRect(10, 20, 39, 39), the same as (10, 20) to (50, 60),
  // and drawRect's outline then covers x 10 to 49. Returning nothing keeps callers from drawing a
  // figure that has no area.
  if (x1 == x2 || y1 == y2) return std::nullopt;
  return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
}

std::optional<int> FieldInteger(const QLineEdit* field) {
  // An empty result makes DrawMapShape and ImageMouseUp stop before they use the four fields.
  return fragment::ParseInteger(field->text());
}

} // namespace

// --- The preview control ---

MapPreview::MapPreview(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole widget itself, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
}

void MapPreview::Adjust() {
  // With autoSize on, the widget takes the picture's size, or 200 by 200 when there is no picture.
  // When stretching, CheckBox1Click sets the size and this leaves it alone.
  if (autoSize) resize(canvas.isNull() ? QSize(200, 200) : canvas.size());
  update();
}

void MapPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The background shows wherever the widget is larger than an unstretched picture.
  painter.fillRect(rect(), background);
  if (canvas.isNull()) return;
  if (stretch)
    painter.drawImage(rect(), canvas);
  else
    painter.drawImage(QPoint(0, 0), canvas);
}

void MapPreview::mousePressEvent(QMouseEvent* event) {
  // Only the left button starts and ends a figure. Without mouse tracking, move events arrive only
  // while a button is held.
  if (event->button() == Qt::LeftButton && onMouseDown) onMouseDown(event->position().toPoint());
}

void MapPreview::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove) onMouseMove(event->position().toPoint());
}

void MapPreview::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onMouseUp) onMouseUp(event->position().toPoint());
}

// --- The dialog ---

TFormImage::TFormImage(UserInteraction& interaction, QWidget* parent)
    : InsertDialog(int(HelpContext::Images), true, parent), ui_(interaction) {
  setObjectName(QStringLiteral("FormImage"));
  setWindowTitle(QStringLiteral("Image"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  const ImageFields initial;

  // The dialog itself has no layout. Children parented to it are placed by absolute geometry, and
  // those inside the group boxes by the group grids.
  CheckComplete = Named(new QCheckBox(this), "CheckComplete");
  Label1 = Named(new QLabel(this), "Label1");
  EditComplete = Named(new QLineEdit(this), "EditComplete");
  CheckFileOnly = Named(new QCheckBox(this), "CheckFileOnly");
  CheckFileOnly->setChecked(true);
  Label2 = Named(new QLabel(this), "Label2");
  EditFileonly = Named(new QLineEdit(this), "EditFileonly");
  BitBtn1 = GlyphButton("BitBtn1", "document-open");
  // Parented to the dialog so it is placed by absolute geometry like the other top-level controls.
  BitBtn1->setParent(this);

  GroupBox1 = Named(new QGroupBox(QStringLiteral("Image Map"), this), "GroupBox1");
  Label3 = Named(new QLabel(QStringLiteral("Map")), "Label3");
  MapName = Named(new QLineEdit(initial.MapName), "MapName");
  Label4 = Named(new QLabel(QStringLiteral("Shape")), "Label4");
  ComboBox1 = Named(new QComboBox, "ComboBox1");
  KeepTypedText(ComboBox1);
  ComboBox1->addItems({"rect", "circle", "poly"});
  // Set before the change signal is connected, so ComboBox1Change does not run during
  // construction.
  ComboBox1->setCurrentIndex(0);
  Label5 = Named(new QLabel, "Label5");
  Label6 = Named(new QLabel, "Label6");
  Left = Named(new QLineEdit(initial.Left), "Left");
  Label7 = Named(new QLabel, "Label7");
  Top = Named(new QLineEdit(initial.Top), "Top");
  LabelRadius = Named(new QLabel, "LabelRadius");
  Right = Named(new QLineEdit(initial.Right), "Right");
  Label9 = Named(new QLabel, "Label9");
  Bottom = Named(new QLineEdit(initial.Bottom), "Bottom");
  Label8 = Named(new QLabel(QStringLiteral("Alt")), "Label8");
  Alt = Named(new QLineEdit(initial.Alt), "Alt");
  Label10 = Named(new QLabel(QStringLiteral("Title")), "Label10");
  Title = Named(new QLineEdit(initial.Title), "Title");
  Label11 = Named(new QLabel(QStringLiteral("Href")), "Label11");
  Href = Named(new QLineEdit(initial.Href), "Href");
  CheckMap = Named(new QCheckBox, "CheckMap");
  Label14 = Named(new QLabel, "Label14");
  LabelWidth = Named(new QLabel(QStringLiteral("000")), "LabelWidth");
  LabelHeight = Named(new QLabel(QStringLiteral("000")), "LabelHeight");
  Label17 = Named(new QLabel, "Label17");
  LabelFSize = Named(new QLabel(QStringLiteral("000")), "LabelFSize");

  auto* map = new QGridLayout(GroupBox1);
  map->setVerticalSpacing(3);
  map->addWidget(Label3, 0, 0);
  map->addWidget(MapName, 0, 1);
  map->addWidget(Label4, 0, 2);
  map->addWidget(ComboBox1, 0, 3);
  map->addWidget(Label5, 1, 0, 1, 4);
  map->addWidget(Label6, 2, 0);
  map->addWidget(Left, 2, 1);
  map->addWidget(Label7, 2, 2);
  map->addWidget(Top, 2, 3);
  map->addWidget(LabelRadius, 3, 0);
  map->addWidget(Right, 3, 1);
  map->addWidget(Label9, 3, 2);
  map->addWidget(Bottom, 3, 3);
  map->addWidget(Label8, 4, 0);
  map->addWidget(Alt, 4, 1, 1, 3);
  map->addWidget(Label10, 5, 0);
  map->addWidget(Title, 5, 1, 1, 3);
  map->addWidget(Label11, 6, 0);
  map->addWidget(Href, 6, 1, 1, 3);
  map->addWidget(CheckMap, 7, 0, 1, 4);
  auto* info = new QHBoxLayout;
  info->setSpacing(2);
  info->addWidget(Label14);
  info->addSpacing(6);
  info->addWidget(LabelWidth);
  info->addWidget(new QLabel(QStringLiteral("x")));
  info->addWidget(LabelHeight);
  info->addSpacing(12);
  info->addWidget(Label17);
  info->addSpacing(6);
  info->addWidget(LabelFSize);
  info->addStretch();
  map->addLayout(info, 8, 0, 1, 4);
  map->setColumnStretch(1, 1);
  map->setColumnStretch(3, 1);

  ScrollBox1 = Named(new QScrollArea(this), "ScrollBox1");
  Image = Named(new MapPreview, "Image");
  ScrollBox1->setWidget(Image);
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  CheckBox1 = Named(new QCheckBox(this), "CheckBox1");
  BitBtn2 = GlyphButton("BitBtn2", "edit-clear", QStringLiteral("Clear"));
  BitBtn2->setParent(this);

  GroupBox2 = Named(new QGroupBox(this), "GroupBox2");
  CheckBoxShow = Named(new QRadioButton, "CheckBoxShow");
  CheckBoxShow->setChecked(true);
  RadioButton1 = Named(new QRadioButton, "RadioButton1");
  TrackBar1 = Named(new QSlider(Qt::Horizontal), "TrackBar1");
  // The range stays empty until a picture is loaded and BitBtn1Click sets the maximum.
  TrackBar1->setRange(0, 0);
  EditX = Named(new QLineEdit, "EditX");
  EditY = Named(new QLineEdit, "EditY");
  for (QLineEdit* e : {EditX, EditY}) {
    // These fields only show the last clicked point.
    e->setReadOnly(true);
    e->setMaximumWidth(60);
  }
  auto* preview = new QGridLayout(GroupBox2);
  preview->addWidget(CheckBoxShow, 0, 0);
  preview->addWidget(RadioButton1, 0, 1);
  preview->addWidget(TrackBar1, 1, 0, 1, 4);
  preview->addWidget(new QLabel(QStringLiteral("X")), 2, 0, Qt::AlignRight);
  preview->addWidget(EditX, 2, 1);
  preview->addWidget(new QLabel(QStringLiteral("Y")), 2, 2, Qt::AlignRight);
  preview->addWidget(EditY, 2, 3);

  ButtonOnly = GlyphButton("ButtonOnly", "dialog-ok", QStringLiteral("OK"));
  ButtonOnly->setParent(this);
  ButtonOnly->setDefault(true);
  BitBtn3 = GlyphButton("BitBtn3", "dialog-cancel");
  BitBtn3->setParent(this);
  SpeedButton1 = HelpButton("SpeedButton1");
  SpeedButton1->setParent(this);

  // The fixed part of the form; FormResize places what follows the form's size.
  CheckComplete->setGeometry(kColumn, 8, 20, 22);
  Label1->setGeometry(kColumn + 22, 8, kColumnWidth - 22, 22);
  EditComplete->setGeometry(kColumn, 32, kColumnWidth, 24);
  CheckFileOnly->setGeometry(kColumn, 62, 20, 22);
  Label2->setGeometry(kColumn + 22, 62, kColumnWidth - 22, 22);
  EditFileonly->setGeometry(kColumn, 86, kColumnWidth - 100, 26);
  BitBtn1->setGeometry(kColumn + kColumnWidth - 94, 86, 94, 26);
  GroupBox1->setGeometry(kColumn, 118, kColumnWidth, 262);
  ScrollBox1->move(kPreviewX, 10);
  CheckBox1->resize(200, 24);
  BitBtn2->resize(100, 28);
  GroupBox2->resize(kColumnWidth, 120);
  ButtonOnly->resize(100, 30);
  BitBtn3->resize(110, 30);
  SpeedButton1->resize(30, 30);
  setMinimumSize(kFormWidth, kFormHeight);

  // The preview reports its mouse events through these callbacks.
  Image->onMouseDown = [this](QPoint p) { ImageMouseDown(p); };
  Image->onMouseMove = [this](QPoint p) { ImageMouseMove(p); };
  Image->onMouseUp = [this](QPoint p) { ImageMouseUp(p); };
  connect(BitBtn1, &QPushButton::clicked, this, &TFormImage::BitBtn1Click);
  connect(ButtonOnly, &QPushButton::clicked, this, &TFormImage::ButtonOnlyClick);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormImage::BitBtn3Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormImage::BitBtn2Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormImage::ShowHelp);
  connect(CheckMap, &QCheckBox::clicked, this, &TFormImage::CheckMapClick);
  connect(ComboBox1, &QComboBox::currentTextChanged, this, &TFormImage::ComboBox1Change);
  // Checking either of the pair, by the user or by the program, runs its handler.
  connect(CheckBoxShow, &QRadioButton::toggled, this, [this](bool on) {
    if (on) CheckBoxShowClick();
  });
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton1Click();
  });
  connect(TrackBar1, &QSlider::valueChanged, this, &TFormImage::TrackBar1Change);
  connect(CheckBox1, &QCheckBox::clicked, this, &TFormImage::CheckBox1Click);
  connect(CheckComplete, &QCheckBox::clicked, this, &TFormImage::CheckCompleteClick);
  connect(CheckFileOnly, &QCheckBox::clicked, this, &TFormImage::CheckFileOnlyClick);

  resize(kFormWidth, kFormHeight);
  // Places the size-dependent controls at once; later size changes reach FormResize through
  // resizeEvent.
  FormResize();
}

QString TFormImage::Shape() const {
  // The handlers compare this with "rect", "circle" and "poly" exactly, so any other typed text
  // takes each handler's fall-through branch.
  return ComboBox1->currentText();
}

ImageFields TFormImage::Fields() const {
  ImageFields f;
  f.CheckComplete = CheckComplete->isChecked();
  f.EditComplete = EditComplete->text();
  f.EditFileonly = EditFileonly->text();
  // A null BMP gives 0 by 0.
  f.pictureWidth = BMP.width();
  f.pictureHeight = BMP.height();
  f.Alt = Alt->text();
  f.Title = Title->text();
  f.CheckMap = CheckMap->isChecked();
  f.MapName = MapName->text();
  f.ComboBox1 = Shape();
  f.Left = Left->text();
  f.Top = Top->text();
  f.Right = Right->text();
  f.Bottom = Bottom->text();
  f.Href = Href->text();
  // The clicked points in click order, in preview coordinates.
  f.points = points_;
  return f;
}

void TFormImage::FormShow() {
  points_.clear();
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Sprache, german, english);
  };
  Label1->setText(t("Pfad einschliessen", "Include path"));
  Label1->setToolTip(t("Komplette Pfadangabe im Dateinamen angeben", "Include path in filename"));
  Label2->setText(t("Nur Dateiname", "Filename only"));
  Label2->setToolTip(t("Dateiname ohne Pfadangaben einfügen", "Filename only, no path included"));
  Label5->setText(t("Koord.", "Coords"));
  Label5->setToolTip(t("Koordinaten des Auswahlrahmens", "Coords of the active link borders"));
  Label6->setText(t("Links", "Left"));
  Label7->setText(t("Oben", "Top"));
  Label9->setText(t("Unten", "Bottom"));
  LabelRadius->setText(Shape() == QLatin1String("circle") ? QStringLiteral("Radius") : t("Rechts", "Right"));
  Label14->setText(t("Grafikinfo", "Image info"));
  Label17->setText(t("Dateigrösse", "File size"));
  Label8->setToolTip(t("Alternativtext", "Alt text"));
  Label10->setToolTip(t("Hinweistext", "title text"));
  Label11->setToolTip(t("Url für den Link", "Enter Url"));
  CheckMap->setText(t("Image Map erstellen", "Create image map"));
  CheckBox1->setText(t("Grafik strecken", "Stretch graphics"));
  GroupBox2->setTitle(t("Vorschau Image Map", "Preview image map"));
  CheckBoxShow->setText(t("Optisch", "Optical"));
  CheckBoxShow->setToolTip(t("Mit Schieberegler Koordinaten optisch einstellen", "Use slider to set coords"));
  RadioButton1->setText(t("Manuell", "Manual"));
  RadioButton1->setToolTip(t("Koordinaten manuell eingeben", "Enter coords manual"));
  BitBtn1->setText(t("Öffnen", "Open"));
  BitBtn3->setText(t("Abbrechen", "Cancel"));
  BitBtn2->setToolTip(t("Image Map entfernen", "Clear image map"));
  // Kept for LoadPicture's error message in the current language.
  loadError_ = t("Ungültiges Grafikformat", "Invalid image format");
  ImageSrc.clear();
  Dateilong.clear();

  // Taken before the showing resets anything. When it names an existing file, the file chooser
  // opens at the end of FormShow.
  const QString startPath = ImageStartPath(EditComplete->text(), EditFileonly->text(), TestPfad);

  // With UseText false, DrawMapShape takes the slider's value.
  UseText = false;
  // Leaves any maximized state from a previous showing before the size is reset.
  setWindowState(Qt::WindowNoState);
  resize(kFormWidth, kFormHeight);
  // Centres the dialog. Example: with an available area of 1920 by 1040 at the origin, 959,519
  // minus 389,289 moves it to 570,230.
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());

  CheckMap->setChecked(false);
  // setChecked does not emit clicked, so the handler is called directly to turn the map controls
  // off.
  CheckMapClick();
  ResetPreview();

  if (!startPath.isEmpty() && QFileInfo(startPath).isFile()) BitBtn1Click();
}

void TFormImage::SetMapControls(bool on) {
  if (on) {
    // Stretching is turned off while mapping because clicks give preview coordinates, and those
    // match picture pixels only at natural size.
    CheckBox1->setChecked(false);
    CheckBox1->setEnabled(false);
    CheckBox1Click();
  } else {
    CheckBox1->setEnabled(true);
  }
  points_.clear();
  // Clears the coordinates and redraws the clean picture before the controls change state.
  BitBtn2Click();
  for (QWidget* w : std::initializer_list<QWidget*>{
           BitBtn2, Label3, Label4, Label5, Label6, Label7, Label9, Label11, LabelRadius, MapName, ComboBox1,
           Left, Top, Right, Bottom, Href, CheckBoxShow, RadioButton1, TrackBar1})
    w->setEnabled(on);
  TrackBar1->setValue(0);
  // Each toggle of map mode overwrites Alt and Title with these texts.
  Alt->setText(QStringLiteral("Comment"));
  Title->setText(QStringLiteral("Title"));
}

void TFormImage::CheckMapClick() {
  QPalette palette = CheckMap->palette();
  // Dark red while mapping, dark blue otherwise.
  palette.setColor(QPalette::WindowText, CheckMap->isChecked() ? QColor(0x80, 0, 0) : QColor(0, 0, 0x80));
  CheckMap->setPalette(palette);
  SetMapControls(CheckMap->isChecked());
}

void TFormImage::ResetPreview() {
  for (QLabel* l : {LabelWidth, LabelHeight, LabelFSize})
    l->setText(QStringLiteral("000"));
  // Back to a blank white 200 by 200 preview with no picture. Stretch is switched off directly, so
  // CheckBox1Click is not needed.
  Image->background = Qt::white;
  Image->canvas = QImage();
  BMP = QImage();
  Image->stretch = false;
  Image->autoSize = true;
  Image->Adjust();
  CheckBox1->setChecked(false);
}

bool TFormImage::LoadPicture(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  // Any suffix other than gif, jpg, jpeg or png is read as BMP. Example: "Photo.JPEG" lowers to
  // "jpeg" and uses the JPEG decoder, while a PNG file named .gif fails and is reported with the
  // GIF prefix.
  QByteArray format = "bmp";
  QString prefix = QStringLiteral("BMP! ");
  if (suffix == QLatin1String("gif")) {
    format = "gif";
    prefix = QStringLiteral("GIF! ");
  } else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
    format = "jpeg";
    prefix = QStringLiteral("JPG! ");
  } else if (suffix == QLatin1String("png")) {
    format = "png";
    prefix = QStringLiteral("PNG! ");
  }
  // The decoder goes by the name's extension, as the user chose the file, not by its content.
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  QImage picture = reader.read();
  if (picture.isNull()) {
    // On failure, BMP and the preview keep what they held before.
    ui_.message(prefix + loadError_, windowTitle(), MsgIcon::Error, MsgButtons::Ok);
    return false;
  }
  // The inverting pen needs a picture it can combine pixel by pixel.
  BMP = picture.convertToFormat(QImage::Format_RGB32);
  ShowClean();
  return true;
}

void TFormImage::ShowClean() {
  // QImage shares its data until written, so drawing on the canvas leaves BMP unchanged, and
  // assigning it again restores the unmarked picture.
  Image->canvas = BMP;
  Image->Adjust();
}

void TFormImage::BitBtn1Click() {
  FileRequest request;
  request.filter = QStringLiteral("all(*.gif,*.jpg,*.bmp,*.png)|*.gif;*.jpg;*.jpeg;*.bmp;*.png|"
                                  "JPG|*.jpg;*.jpeg|GIF|*.gif|PNG|*.png");
  // A proposed name that contains a slash is dropped, so the chooser is never handed a path as a
  // file name.
  const auto proposed = [](const QString& name) { return name.contains(u'/') ? QString() : name; };
  if (!EditComplete->text().isEmpty()) {
    const QFileInfo complete(EditComplete->text());
    // The folder is proposed only if it still exists.
    if (QDir(complete.path()).exists()) request.folder = complete.path();
    request.fileName = proposed(complete.fileName());
  } else if (!fragment::IsBlank(EditFileonly->text())) {
    // With the full-path field empty, the name-only field is proposed, in TestPfad when that is
    // not blank.
    if (!fragment::IsBlank(TestPfad)) request.folder = TestPfad;
    request.fileName = proposed(EditFileonly->text());
  }
  const QString chosen = ui_.openFileName(request);
  if (chosen.isEmpty()) return;

  Image->background = QColor(ButtonFace());
  Dateilong = chosen;
  QFile file(chosen);
  // A file that cannot be opened shows 0 bytes.
  const qint64 bytes = file.open(QIODevice::ReadOnly) ? file.size() : 0;
  LabelFSize->setText(QString::number(bytes) + QStringLiteral(" Bytes"));
  EditComplete->setText(QDir::toNativeSeparators(chosen));
  EditFileonly->setText(QFileInfo(chosen).fileName());
  // The name fields and the size label already show the new file even when decoding fails.
  if (!LoadPicture(chosen)) return;
  LabelWidth->setText(QString::number(BMP.width()));
  LabelHeight->setText(QString::number(BMP.height()));
  // The slider's reach depends on the shape and on the picture's size.
  TrackBar1->setMaximum(SliderMaximum(Shape(), BMP.width(), BMP.height()));
}

void TFormImage::ButtonOnlyClick() {
  // Built before accept, because accept runs done and FormClose, which clear the path fields that
  // Fields reads.
  ImageSrc = BuildImageHtml(Fields());
  accept();
}

void TFormImage::BitBtn3Click() {
  reject();
}

void TFormImage::reject() {
  ImageSrc.clear();
  InsertDialog::reject();
}

void TFormImage::done(int result) {
  // accept and reject both end in done, so the path fields and TestPfad are cleared on every
  // close.
  FormClose();
  InsertDialog::done(result);
}

void TFormImage::FormClose() {
  EditComplete->clear();
  EditFileonly->clear();
  TestPfad.clear();
}

void TFormImage::BitBtn2Click() {
  points_.clear();
  // Moving the slider to 0 can run TrackBar1Change and fill the fields; the zeros written below
  // come after it and win.
  TrackBar1->setValue(0);
  // Without a loaded file the preview is left as it is.
  if (!Dateilong.isEmpty() && QFileInfo(Dateilong).isFile()) ShowClean();
  for (QLineEdit* e : {Left, Top, Right, Bottom})
    e->setText(QStringLiteral("0"));
  EditX->clear();
  EditY->clear();
}

void TFormImage::ComboBox1Change() {
  BitBtn2Click();
  TrackBar1->setEnabled(true);
  CheckBoxShow->setEnabled(true);
  const QString shape = Shape();
  if (shape == QLatin1String("circle")) {
    Bottom->hide();
    Label9->hide();
    LabelRadius->setText(QStringLiteral("Radius"));
    // A circle keeps the slider and optical mode and returns before the settings below.
    TrackBar1->setMaximum(int(HalfRoundedToEven(std::min(BMP.width(), BMP.height()))));
    return;
  }
  Bottom->show();
  Label9->show();
  LabelRadius->setText(QStringLiteral("Right"));
  if (shape == QLatin1String("rect")) return;
  // Any shape other than circle or rect, poly included, is set by clicks only. The slider and
  // optical mode are turned off and manual mode is checked, which runs RadioButton1Click through
  // its toggled signal when it was not already checked.
  TrackBar1->setEnabled(false);
  CheckBoxShow->setEnabled(false);
  RadioButton1->setChecked(true);
}

void TFormImage::CheckBoxShowClick() {
  BitBtn2Click();
  // In optical mode DrawMapShape takes the slider's value, which BitBtn2Click has just set to 0.
  // For a rect or circle, the outline therefore runs round the whole picture.
  UseText = false;
  DrawMapShape();
}

void TFormImage::RadioButton1Click() {
  // In manual mode DrawMapShape reads the four fields, which BitBtn2Click has just set to "0",
  // instead of the slider.
  UseText = true;
  BitBtn2Click();
  DrawMapShape();
}

void TFormImage::TrackBar1Change() {
  if (BMP.isNull()) return;
  const int p = TrackBar1->value();
  // With no result, the fields stay as they were.
  const std::optional<MapCoords> coords = SliderCoords(Shape(), p, BMP.width(), BMP.height());
  if (!coords) return;
  Left->setText(QString::number(coords->Left));
  Top->setText(QString::number(coords->Top));
  Right->setText(QString::number(coords->Right));
  // The circle has no visible bottom field, so only a rect writes it.
  if (Shape() == QLatin1String("rect")) Bottom->setText(QString::number(coords->Bottom));
  // Manual mode only updates the fields; the outline follows in optical mode.
  if (CheckBoxShow->isChecked()) DrawMapShape();
}

void TFormImage::Invert(const std::function<void(QPainter&)>& draw) {
  if (Image->canvas.isNull()) return;
  {
    QPainter painter(&Image->canvas);
    // XOR with a white pen flips each pixel's bits, so drawing the same figure twice gives the
    // pixels back; the rubber band relies on this.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
  }
  // The painter is finished at the end of the block, before the preview repaints.
  Image->update();
}

void TFormImage::DrawMapShape() {
  // Starts from the clean picture so no earlier outline remains.
  ShowClean();
  if (BMP.isNull()) return;
  const QString shape = Shape();
  if (shape == QLatin1String("poly")) {
    if (points_.size() >= 2)
      Invert([this](QPainter& p) { p.drawPolyline(points_.data(), int(points_.size())); });
    return;
  }
  int x1, y1, x2, y2;
  if (UseText) {
    const auto l = FieldInteger(Left), t = FieldInteger(Top), r = FieldInteger(Right),
               b = FieldInteger(Bottom);
    if (!l || !t || !r || !b) return;
    x1 = *l, y1 = *t, x2 = *r, y2 = *b;
  } else {
    const int p = TrackBar1->value();
    // Example: value 10 on a 100 by 80 picture gives (10, 10) to (90, 70), which is drawn as
    // QRect(10, 10, 79, 59).
    x1 = p, y1 = p, x2 = BMP.width() - p, y2 = BMP.height() - p;
  }
  const std::optional<QRect> box = FigureBox(x1, y1, x2, y2);
  if (shape == QLatin1String("rect")) {
    if (box) Invert([box](QPainter& p) { p.drawRect(*box); });
    return;
  }
  if (box) Invert([box](QPainter& p) { p.drawEllipse(*box); });
  // Any shape that reaches this point is drawn as an ellipse in the box, and Left, Top and Right
  // are rewritten from CircleFromBox's result.
  if (const auto circle = CircleFromBox(x1, y1, x2, y2)) {
    Left->setText(QString::number(circle->Left));
    Top->setText(QString::number(circle->Top));
    Right->setText(QString::number(circle->Right));
  }
}

void TFormImage::InvertRubberBand(QPoint from, QPoint to) {
  const QString shape = Shape();
  const std::optional<QRect> box = FigureBox(from.x(), from.y(), to.x(), to.y());
  if (shape == QLatin1String("rect")) {
    if (box) Invert([box](QPainter& p) { p.drawRect(*box); });
  } else if (shape == QLatin1String("circle")) {
    if (box) Invert([box](QPainter& p) { p.drawEllipse(*box); });
  } else if (from != to) {
    Invert([from, to](QPainter& p) { p.drawLine(from, to); });
  }
}

void TFormImage::ImageMouseDown(QPoint at) {
  if (!CheckMap->isChecked()) return;
  EditX->setText(QString::number(at.x()));
  EditY->setText(QString::number(at.y()));
  points_.append(at);
  // With start_ equal to current_, the first erase in ImageMouseMove draws nothing, which keeps
  // the XOR pairs balanced.
  start_ = current_ = at;
  // Only manual mode drags a rubber band.
  if (RadioButton1->isChecked()) dragging_ = true;
  const QString shape = Shape();
  const bool optical = CheckBoxShow->isChecked();
  if (shape == QLatin1String("rect") || shape == QLatin1String("circle")) {
    // The first click sets the top-left corner. Every later click moves the opposite corner, so a
    // third click replaces the second.
    if (points_.size() == 1) {
      Left->setText(QString::number(at.x()));
      Top->setText(QString::number(at.y()));
    } else {
      Right->setText(QString::number(at.x()));
      Bottom->setText(QString::number(at.y()));
      if (optical) DrawMapShape();
    }
  } else if (optical) {
    DrawMapShape();
  }
}

void TFormImage::ImageMouseMove(QPoint at) {
  if (!dragging_) return;
  // Erases the old rubber band with a second XOR, then draws the new one.
  InvertRubberBand(start_, current_);
  current_ = at;
  InvertRubberBand(start_, current_);
  // Only a rect shows the corner live; a circle's fields are set on release.
  if (Shape() == QLatin1String("rect")) {
    Right->setText(QString::number(at.x()));
    Bottom->setText(QString::number(at.y()));
  }
}

void TFormImage::ImageMouseUp(QPoint at) {
  dragging_ = false;
  if (!CheckMap->isChecked() || Shape() != QLatin1String("circle")) return;
  Right->setText(QString::number(at.x()));
  // The release point becomes the second corner, and CircleFromBox then turns the box into the
  // circle's fields. Fields that do not parse leave the box values unconverted.
  Bottom->setText(QString::number(at.y()));
  const auto l = FieldInteger(Left), t = FieldInteger(Top), r = FieldInteger(Right), b = FieldInteger(Bottom);
  if (!l || !t || !r || !b) return;
  if (const auto circle = CircleFromBox(*l, *t, *r, *b)) {
    Left->setText(QString::number(circle->Left));
    Top->setText(QString::number(circle->Top));
    Right->setText(QString::number(circle->Right));
  }
}

void TFormImage::CheckBox1Click() {
  if (CheckBox1->isChecked()) {
    Image->autoSize = false;
    Image->stretch = true;
    // Fills the scroll area less 5 pixels. autoSize is off, so Adjust keeps this size.
    Image->resize(ScrollBox1->width() - 5, ScrollBox1->height() - 5);
  } else {
    Image->stretch = false;
    Image->autoSize = true;
  }
  Image->Adjust();
}

void TFormImage::CheckCompleteClick() {
  // The two boxes stay opposite. setChecked emits no clicked, so the pair does not call back and
  // forth.
  CheckFileOnly->setChecked(!CheckComplete->isChecked());
}

void TFormImage::CheckFileOnlyClick() {
  CheckComplete->setChecked(!CheckFileOnly->isChecked());
}

void TFormImage::FormResize() {
  const int w = width();
  const int h = height();
  // At the starting 780 by 580, the preview spans 435 by 350 from x 335 and ends 10 pixels short
  // of the right edge.
  ScrollBox1->resize(w - 345, h - 230);
  // Rows anchored to the bottom at 580 high: the preview group at y 390, the stretch box and clear
  // button at y 410, and the bottom buttons at y 538.
  GroupBox2->move(kColumn, h - 190);
  BitBtn2->move(kPreviewX + 220, h - 170);
  CheckBox1->move(kPreviewX, h - 170);
  SpeedButton1->move(kColumn, h - 42);
  BitBtn3->move(w - 8 - BitBtn3->width(), h - 42);
  // Cancel sits 8 pixels from the right edge and OK 8 pixels to its left: at 780 wide, x 662 and
  // 554.
  ButtonOnly->move(BitBtn3->x() - 8 - ButtonOnly->width(), h - 42);
}

void TFormImage::resizeEvent(QResizeEvent* event) {
  // The base handler runs first, then the controls are moved to the new size.
  InsertDialog::resizeEvent(event);
  FormResize();
}

} // namespace tessaro

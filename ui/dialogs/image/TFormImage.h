#pragma once
// The image dialog: picks an image file, previews it with its pixel and file size, and builds a
// plain img element or an img with a one-area image map whose area is drawn on the preview with
// the mouse, set with the slider or typed as coordinates.
#include "ui/common/InsertDialog.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QSlider;

namespace tessaro {

class UserInteraction;
struct ImageFields;

// The preview: the picture at the top left (or stretched over the control), taking mouse presses in
// its own pixels.
class MapPreview : public QWidget {
  Q_OBJECT
public:
  explicit MapPreview(QWidget* parent = nullptr);

  QImage canvas; // the picture with the map drawn on it; null without a picture
  QColor background = Qt::white;
  bool stretch = false;
  bool autoSize = true;
  // Fits the control to the picture while autoSize is on.
  void Adjust();

  std::function<void(QPoint)> onMouseDown, onMouseMove, onMouseUp;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class TFormImage : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormImage(UserInteraction& interaction, QWidget* parent = nullptr);

  int Sprache = 0;
  // The result; empty at every showing and after Cancel.
  QString ImageSrc;
  // The document's folder, for a bare file name the caller proposes; emptied when the form closes.
  QString TestPfad;
  // The image file opened last in this showing.
  QString Dateilong;
  // The preview draws the area from the coordinate fields (manual) instead of the slider.
  bool UseText = false;
  // The clean picture, without anything drawn on it.
  QImage BMP;

  QCheckBox* CheckComplete;
  QLabel* Label1;
  QLineEdit* EditComplete;
  QCheckBox* CheckFileOnly;
  QLabel* Label2;
  QLineEdit* EditFileonly;
  QPushButton* BitBtn1; // open

  QGroupBox* GroupBox1; // image map and image info
  QLabel* Label3;
  QLineEdit* MapName;
  QLabel* Label4;
  QComboBox* ComboBox1; // shape
  QLabel* Label5;
  QLabel* Label6;
  QLineEdit* Left;
  QLabel* Label7;
  QLineEdit* Top;
  QLabel* LabelRadius;
  QLineEdit* Right;
  QLabel* Label9;
  QLineEdit* Bottom;
  QLabel* Label8;
  QLineEdit* Alt;
  QLabel* Label10;
  QLineEdit* Title;
  QLabel* Label11;
  QLineEdit* Href;
  QCheckBox* CheckMap;
  QLabel* Label14;
  QLabel* LabelWidth;
  QLabel* LabelHeight;
  QLabel* Label17;
  QLabel* LabelFSize;

  QScrollArea* ScrollBox1;
  MapPreview* Image;
  QCheckBox* CheckBox1;       // stretch
  QGroupBox* GroupBox2;       // preview of the map
  QRadioButton* CheckBoxShow; // "Optisch"
  QRadioButton* RadioButton1; // "Manuell"
  QSlider* TrackBar1;
  QLineEdit* EditX;
  QLineEdit* EditY;
  QPushButton* BitBtn2;    // clear
  QPushButton* ButtonOnly; // OK
  QPushButton* BitBtn3;    // Cancel
  QToolButton* SpeedButton1;

  // The pressed points of the map, in image pixels.
  const QList<QPoint>& Points() const { return points_; }
  ImageFields Fields() const;

  void FormShow() override;
  void SetMapControls(bool on);
  void ResetPreview();
  void DrawMapShape();

public slots:
  void BitBtn1Click();
  void ButtonOnlyClick();
  void BitBtn3Click();
  void BitBtn2Click();
  void CheckMapClick();
  void ComboBox1Change();
  void CheckBoxShowClick();
  void RadioButton1Click();
  void TrackBar1Change();
  void CheckBox1Click();
  void CheckCompleteClick();
  void CheckFileOnlyClick();
  void ImageMouseDown(QPoint at);
  void ImageMouseMove(QPoint at);
  void ImageMouseUp(QPoint at);
  void FormResize();
  void FormClose();
  void reject() override;
  void done(int result) override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QString Shape() const;
  // Draws onto the preview with the inverting pen: drawing the same figure twice removes it.
  void Invert(const std::function<void(class QPainter&)>& draw);
  void InvertRubberBand(QPoint from, QPoint to);
  void ShowClean();
  bool LoadPicture(const QString& path);

  UserInteraction& ui_;
  QList<QPoint> points_;
  QPoint start_, current_;
  bool dragging_ = false;
  QString loadError_; // in the language of the last showing
};

} // namespace tessaro

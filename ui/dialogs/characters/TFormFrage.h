#pragma once
// Asks whether a font choice is written as a span with a style attribute or as a font element.
// The choice stays between showings.
#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tessaro {

class TFormFrage : public QDialog {
  Q_OBJECT
public:
  explicit TFormFrage(QWidget* parent = nullptr);

  int Language = 0; // 0 German, anything else English

  QGroupBox* RadioGroup1;
  QRadioButton* RadioSpan; // item 0, "<span>"
  QRadioButton* RadioFont; // item 1, "<font>"
  QPushButton* BitBtn1;    // OK
  QPushButton* BitBtn2;    // Cancel

  // 0 span, 1 font.
  int ItemIndex() const;
  void FormShow();

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

} // namespace tessaro

#pragma once
// Information about an element the program has no property dialog for: its start tag and the
// start tag of its parent.
#include "ui/common/InsertDialog.h"

class QLabel;
class QLineEdit;

namespace tessaro {

class TFormProperty : public InsertDialog {
  Q_OBJECT
public:
  explicit TFormProperty(QWidget* parent = nullptr);

  int Sprache = 0;

  QLabel* Label1;
  QLineEdit* Edit1; // the element's start tag
  QLabel* Label2;
  QLineEdit* Edit2;     // its parent's start tag
  QPushButton* BitBtn1; // OK

  void FormShow() override;
};

} // namespace tessaro

#pragma once
// What the element property dialogs share: help topic 80, a grid of captioned fields, and the
// help/OK/Cancel row. The inspector fills the fields before each showing and reads them after OK.
#include "ui/common/InsertDialog.h"

class QGridLayout;
class QLabel;
class QLineEdit;

namespace tessaro {

class PropertyDialog : public InsertDialog {
  Q_OBJECT
public:
  QPushButton* BitBtn1; // OK
  QPushButton* BitBtn2; // Cancel
  QToolButton* SpeedButton1;

protected:
  PropertyDialog(const char* objectName, bool escapeCloses, QWidget* parent);

  // A caption and its field on the next row of the grid, with up to two controls beside it.
  QLabel* AddRow(const char* labelName, const QString& caption, QWidget* field, QWidget* beside = nullptr,
                 QWidget* beside2 = nullptr);
  static QLineEdit* NewEdit(const char* name);
  // Puts the grid and the button row in place; called once at the end of the constructor.
  void FinishLayout(QWidget* above = nullptr);
  // OK: subclasses record what they must before the dialog closes.
  virtual void OkClick() { accept(); }

  QGridLayout* grid_;

private:
  int rows_ = 0;
};

} // namespace tessaro

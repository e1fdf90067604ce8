#include "ui/mainwindow/TMainForm.h"

namespace tessaro {

TMainForm::TMainForm(QStringList arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments)) {
  setObjectName("MainForm");
  setWindowTitle("Tessaro");
}

} // namespace tessaro

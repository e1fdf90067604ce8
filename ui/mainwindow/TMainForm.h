#pragma once
#include <QMainWindow>
#include <QStringList>

namespace tessaro {

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QStringList arguments = {}, QWidget* parent = nullptr);

private:
  QStringList arguments_;
};

} // namespace tessaro

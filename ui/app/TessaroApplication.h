#pragma once
#include "ui/common/RunCommand.h"

#include <QApplication>

namespace tessaro {

// The application object. An error that escapes a command ends that command: one line goes to
// standard error and the program keeps running.
class TessaroApplication : public QApplication {
public:
  TessaroApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tessaro

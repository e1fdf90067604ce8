#pragma once
#include <QApplication>

namespace tessaro {

// The application object. An error that escapes a command ends that command: one line goes to
// standard error and the program keeps running.
class TessaroApplication : public QApplication {
public:
  TessaroApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one command, catching what escapes it the same way.
template <class F> void RunCommand(const char* name, F&& command) {
  try {
    command();
  } catch (const std::exception& e) {
    fprintf(stderr, "tessaro: %s ended: %s\n", name, e.what());
  } catch (...) {
    fprintf(stderr, "tessaro: %s ended by an unknown error\n", name);
  }
}

} // namespace tessaro

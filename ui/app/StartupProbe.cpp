/*
 * Reports start-up timing on standard output when TESSARO_STARTUP_PROBE is set. The probe is a
 * child of the main form and filters every application event. The first expose of the form's
 * window prints a timestamp. In plain mode the probe then quits with status 0. In browser mode it
 * switches to the browser page on the next event-loop turn, and when that page's document
 * completes it forces a repaint and quits at the first paint of the view or any widget inside it.
 */
#include "ui/app/StartupProbe.h"

#include "ui/mainwindow/TMainForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace tessaro {

namespace {

// Nanoseconds on the monotonic clock; for example 2 s and 500 ns give 2000000500.
long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

void Print(const char* what) {
  std::printf("%s %lld\n", what, MonotonicNs());
  std::fflush(stdout);
}

class StartupProbe : public QObject {
public:
  StartupProbe(TMainForm& form, bool browser) : QObject(&form), form_(form), browser_(browser) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!exposed_ && event->type() == QEvent::Expose && watched == form_.windowHandle() &&
        form_.windowHandle()->isExposed()) {
      exposed_ = true;
      Print("window-exposed");
      if (!browser_)
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      else
        QTimer::singleShot(0, this, [this] { ShowBrowserPage(); });
    }
    // Armed only after the document completed, so earlier paints of an empty view are ignored.
    if (waitingForPaint_ && event->type() == QEvent::Paint && form_.BrowserCreated()) {
      QWidget* widget = qobject_cast<QWidget*>(watched);
      QWidget* view = form_.Browser().view();
      if (widget && (widget == view || view->isAncestorOf(widget))) {
        waitingForPaint_ = false;
        Print("browser-first-paint");
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      }
    }
    return false;
  }

private:
  void ShowBrowserPage() {
    connect(&form_.Browser(), &BrowserEngine::DocumentComplete, this, [this] {
      if (loaded_) return;
      loaded_ = true;
      Print("browser-document-complete");
      waitingForPaint_ = true;
      form_.Browser().view()->update();
    });
    form_.SwitchToPage(1);
    // A view that paints through another path than widget paint events still ends the run.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
  }

  TMainForm& form_;
  bool browser_ = false;
  bool exposed_ = false;
  bool loaded_ = false;
  bool waitingForPaint_ = false;
};

} // namespace

void InstallStartupProbe(TMainForm& form) {
  const QByteArray mode = qgetenv("TESSARO_STARTUP_PROBE");
  if (mode.isEmpty()) return;
  new StartupProbe(form, mode == "browser");
}

} // namespace tessaro

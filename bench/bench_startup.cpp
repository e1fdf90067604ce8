// Start-up figures of the built editor under a virtual X display: the time from launch to the
// main window mapped (with no file and with a 1.9 MB page), and to the first paint of the browser
// page showing that page. Where Bluefish is installed it is started the same way, alternating
// with the editor in the same run, and the ratio is printed. Median of 5 runs each.
//
//   bench_startup [path/to/tessaro]     (starts its own display through xvfb-run when needed)
#include "core/settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 5;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

QByteArray GeneratePage(qsizetype approxBytes) {
  QByteArray page =
      "<!DOCTYPE html>\n<html>\n<head><title>Start</title>\n<style>td { color: navy; }</style>\n"
      "</head>\n<body>\n";
  const QByteArray row = "  <tr class=\"row\"><td align=\"left\">Gr\xC3\xBC\xC3\x9F"
                         "e aus der Zelle</td><td><a href=\"page.htm#x\">Link</a> &amp; mehr</td></tr>\n";
  int tables = 0;
  while (page.size() < approxBytes) {
    page += "<table border=\"1\">\n";
    for (int i = 0; i < 50; ++i)
      page += row;
    page += "</table>\n<p>Paragraph " + QByteArray::number(++tables) + "</p>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}

struct Child {
  pid_t pid = -1;
  int out = -1; // the child's standard output, when captured
};

Child Launch(const std::vector<std::string>& argv, bool captureOutput) {
  int pipeFds[2] = {-1, -1};
  if (captureOutput && pipe(pipeFds) != 0) return {};
  std::fflush(nullptr); // what is printed so far must not be printed again by the child
  const pid_t pid = fork();
  if (pid == 0) {
    setsid(); // its own process group: the engine's helper processes end with it
    if (captureOutput) {
      dup2(pipeFds[1], 1);
      close(pipeFds[0]);
      close(pipeFds[1]);
    } else {
      freopen("/dev/null", "w", stdout);
    }
    freopen("/dev/null", "w", stderr);
    std::vector<char*> args;
    for (const std::string& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (captureOutput) close(pipeFds[1]);
  return {pid, captureOutput ? pipeFds[0] : -1};
}

void End(Child& child) {
  if (child.pid <= 0) return;
  kill(-child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  if (child.out >= 0) close(child.out);
  // Helper processes of the group may still be going away.
  for (int i = 0; i < 50 && kill(-child.pid, 0) == 0; ++i)
    usleep(20000);
  child.pid = -1;
}

long WindowPid(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return -1;
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      data && items == 1)
    pid = long(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

bool IsSplash(Display* display, Window window) {
  const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", True);
  const Atom splash = XInternAtom(display, "_NET_WM_WINDOW_TYPE_SPLASH", True);
  if (typeAtom == None || splash == None) return false;
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  bool result = false;
  if (XGetWindowProperty(display, window, typeAtom, 0, 8, False, XA_ATOM, &type, &format, &items, &after,
                         &data) == Success &&
      data)
    for (unsigned long i = 0; i < items; ++i)
      result = result || reinterpret_cast<Atom*>(data)[i] == splash;
  if (data) XFree(data);
  return result;
}

// Launch to the first mapped top-level window of the program that is no splash screen and at
// least 300 pixels wide; nothing when it did not come within the time-out.
std::optional<double> TimeToWindow(Display* display, const std::vector<std::string>& argv) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);
  const double start = NowMs();
  Child child = Launch(argv, false);
  std::optional<double> result;
  while (!result && NowMs() - start < 30000) {
    if (!XPending(display)) {
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify || event.xmap.override_redirect) continue;
    const double at = NowMs();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, event.xmap.window, &attributes) || attributes.width < 300) continue;
    if (IsSplash(display, event.xmap.window)) continue;
    const long pid = WindowPid(display, event.xmap.window);
    if (pid > 0 && pid != child.pid) continue;
    result = at - start;
  }
  XSelectInput(display, root, NoEventMask);
  End(child);
  return result;
}

// The editor's own start-up probe: window exposed and the browser page's first paint.
struct ProbeTimes {
  double window = 0, browser = 0;
};
std::optional<ProbeTimes> ProbeBrowser(const std::string& editor, const QString& page) {
  setenv("TESSARO_STARTUP_PROBE", "browser", 1);
  const double startMs = NowMs();
  Child child = Launch({editor, page.toStdString()}, true);
  unsetenv("TESSARO_STARTUP_PROBE");
  std::string output;
  char buffer[512];
  while (NowMs() - startMs < 30000) {
    pollfd fd{child.out, POLLIN, 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    const ssize_t n = read(child.out, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, size_t(n));
    if (output.find("browser-first-paint") != std::string::npos && output.back() == '\n') break;
  }
  End(child);
  const auto at = [&](const char* key) -> std::optional<double> {
    const size_t p = output.find(key);
    if (p == std::string::npos) return std::nullopt;
    const double ns = std::atof(output.c_str() + p + std::strlen(key));
    return ns / 1e6 - startMs;
  };
  const auto window = at("window-exposed ");
  const auto browser = at("browser-first-paint ");
  if (!window || !browser) return std::nullopt;
  return ProbeTimes{*window, *browser};
}

std::string FindProgram(const char* name) {
  const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
  return path.toStdString();
}

void PrintFigure(const char* label, const std::vector<double>& values) {
  if (values.empty()) {
    std::printf("%-44s no figure (the window never came)\n", label);
    return;
  }
  std::printf("%-44s median %7.0f ms  (", label, Median(values));
  for (double v : values)
    std::printf(" %.0f", v);
  std::printf(" )\n");
}

} // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    // A virtual display of its own, with the same arguments.
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                               const_cast<char*>("-s"), const_cast<char*>("-screen 0 1280x1024x24")};
    for (int i = 0; i < argc; ++i)
      args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::fprintf(stderr, "bench_startup: no display and no xvfb-run\n");
    return 1;
  }
  unsetenv("QT_QPA_PLATFORM"); // a real window on the display, not the offscreen platform
  QCoreApplication app(argc, argv);
  const QString exe = argc > 1 ? QString::fromLocal8Bit(argv[1])
                               : QDir(QCoreApplication::applicationDirPath()).filePath("../app/tessaro");
  const std::string editor = QFileInfo(exe).absoluteFilePath().toStdString();
  if (!QFileInfo(exe).isExecutable()) {
    std::fprintf(stderr, "bench_startup: no editor at %s\n", editor.c_str());
    return 1;
  }

  // A home of its own: both programs start as a new user would, and the real one stays untouched.
  QTemporaryDir home;
  for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    const QString dir = std::strcmp(var, "HOME") == 0 ? home.path() : home.filePath(QString::fromLatin1(var));
    QDir().mkpath(dir);
    setenv(var, dir.toLocal8Bit().constData(), 1);
  }
  QCoreApplication::setApplicationName("Tessaro");
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/";
  QDir().mkpath(data);
  tessaro::SettingsValues settings;
  settings.CheckUpdatesAtStart = false; // no update program beside a build
  tessaro::WriteSettingsFile(tessaro::SettingsFilePath(data), settings);
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);

  const QString page = home.filePath("page.htm");
  {
    QFile out(page);
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(GeneratePage(1900 * 1024));
  }

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "bench_startup: cannot open the display\n");
    return 1;
  }
  const std::string bluefish = FindProgram("bluefish");
  std::printf("launch to main window mapped, median of %d, %s\n", kRuns,
              bluefish.empty() ? "Bluefish is not installed (no peer figure)"
                               : "alternating with Bluefish in the same run");

  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {{"no file", {}}, {"1.9 MB page", {page.toStdString()}}};
  for (const Case& c : cases) {
    std::vector<double> ours, peer;
    for (int run = 0; run < kRuns; ++run) {
      std::vector<std::string> argsOurs = {editor};
      argsOurs.insert(argsOurs.end(), c.args.begin(), c.args.end());
      if (auto ms = TimeToWindow(display, argsOurs)) ours.push_back(*ms);
      if (!bluefish.empty()) {
        std::vector<std::string> argsPeer = {bluefish};
        argsPeer.insert(argsPeer.end(), c.args.begin(), c.args.end());
        if (auto ms = TimeToWindow(display, argsPeer)) peer.push_back(*ms);
      }
    }
    std::printf("-- %s\n", c.name);
    PrintFigure("Tessaro: launch to window mapped", ours);
    if (!bluefish.empty()) {
      PrintFigure("Bluefish: launch to window mapped", peer);
      if (!ours.empty() && !peer.empty())
        std::printf("ratio Tessaro / Bluefish: %.2f\n", Median(ours) / Median(peer));
    }
  }

  std::vector<double> exposed, browser;
  for (int run = 0; run < kRuns; ++run)
    if (auto t = ProbeBrowser(editor, page)) {
      exposed.push_back(t->window);
      browser.push_back(t->browser);
    }
  std::printf("-- 1.9 MB page, the editor's own probe\n");
  PrintFigure("Tessaro: launch to window exposed", exposed);
  PrintFigure("Tessaro: launch to browser page first paint", browser);
  XCloseDisplay(display);
  return 0;
}

// Loads the Qt WebEngine implementation when the browser is first needed. The engine sets up a
// graphics context shared by all its views; linked into the program it would do that (and load
// its libraries) while the application starts, before the main window can show. Here the same
// happens after the window is up.
#include "engine/BrowserEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QOpenGLContext>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

// The toolkit's own hook for the context its engine views share (what it calls at start-up when
// the engine is linked).
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace tessaro {

namespace {

using Factory = BrowserEngine* (*)(QWidget*);
constexpr const char* kFactoryName = "tessaro_CreateWebEngineBrowser";
constexpr const char* kLibraryName = "libtessaro-webengine.so";

QtMessageHandler quietedHandler = nullptr;

void ShareGraphicsContext() {
  // The toolkit warns that the attribute belongs before the application object: that is where it
  // would make the context at once. Here the context is made below, so the warning is not passed
  // on; anything else is.
  quietedHandler =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where, const QString& text) {
        if (text.contains(QLatin1String("AA_ShareOpenGLContexts"))) return;
        if (quietedHandler)
          quietedHandler(type, where, text);
        else
          std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, where, text)));
      });
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  qInstallMessageHandler(quietedHandler);
  if (qt_gl_global_share_context()) return;
  // Lives as long as the program, like the one the toolkit makes itself.
  auto* context = new QOpenGLContext;
  context->setFormat(QSurfaceFormat::defaultFormat());
  context->create();
  qt_gl_set_global_share_context(context);
}

Factory LoadFactory() {
  // Tests and benchmarks link the library: it is there already.
  if (void* linked = dlsym(RTLD_DEFAULT, kFactoryName)) return reinterpret_cast<Factory>(linked);
  const QDir programFolder(QCoreApplication::applicationDirPath());
  // Beside the program in the build folder; in the private library folder once installed.
  const QStringList candidates = {
      programFolder.filePath(QLatin1String(kLibraryName)),
      QDir::cleanPath(
          programFolder.filePath(QStringLiteral(TESSARO_ENGINE_FOLDER "/") + QLatin1String(kLibraryName))),
  };
  QStringList errors;
  for (const QString& path : candidates) {
    if (!QFile::exists(path)) continue;
    ShareGraphicsContext();
    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (auto factory = reinterpret_cast<Factory>(library.resolve(kFactoryName))) return factory;
    errors << library.errorString();
  }
  if (errors.isEmpty())
    errors << QStringLiteral("%1 not found in %2").arg(kLibraryName, candidates.join(", "));
  // Without its browser the program is not installed completely; nothing has been edited yet.
  std::fprintf(stderr, "tessaro: the browser engine cannot be loaded: %s\n", qPrintable(errors.join("; ")));
  std::exit(EXIT_FAILURE);
}

} // namespace

std::unique_ptr<BrowserEngine> CreateWebEngineBrowser(QWidget* parent) {
  static const Factory factory = LoadFactory();
  return std::unique_ptr<BrowserEngine>(factory(parent));
}

} // namespace tessaro

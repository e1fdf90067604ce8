// tessaro-update: started by the editor with its version, its file name, the language, an
// argument and a mode word (see core/update/UpdaterCall.h).
//   mode "del":   removes the file named by the argument; exit code 0 when it is gone.
//   mode "check" or none: compares the editor's version with the configured release feed. With
//                 argument "default" (the check at start-up) it speaks only when there is news.
#include "ReleaseCheck.h"
#include "core/update/UpdaterCall.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>

using namespace tessaro;

namespace {

// Bounds the whole feed download through FetchFeed.
constexpr int kFeedTimeoutMs = 15000;

QString Text(int languageFlag, const char* german, const char* english) {
  return QString::fromUtf8(languageFlag == 0 ? german : english);
}

// Removes a file or a symbolic link, never a folder. A file that is already gone counts as removed.
int RemoveFile(const QString& path) {
  // A blank argument gets exit code 2, the same code as a call that cannot be parsed.
  if (path.trimmed().isEmpty()) return 2;
  const QFileInfo info(path);
  // Nothing there counts as done; a dangling symbolic link does not exist but is a link, so it
  // goes on to be removed.
  if (!info.exists() && !info.isSymLink()) return 0;
  // A link to a folder passes this test, and only the link itself is removed.
  if (info.isDir() && !info.isSymLink()) {
    std::fprintf(stderr, "tessaro-update: not a file: %s\n", qPrintable(path));
    return 1;
  }
  if (!QFile::remove(path)) {
    std::fprintf(stderr, "tessaro-update: cannot remove %s\n", qPrintable(path));
    return 1;
  }
  return 0;
}

void Inform(int languageFlag, const QString& text, QMessageBox::Icon icon = QMessageBox::Information) {
  QMessageBox box(icon, Text(languageFlag, "Tessaro Update", "Tessaro update"), text, QMessageBox::Ok);
  box.exec();
}

int CheckForUpdate(const UpdaterCall& call) {
  // Quiet only for the start-up argument: then a missing configuration, a read error and being up
  // to date stay silent, while news is always shown.
  const bool quiet = call.argument == QLatin1String(UpdaterStartupArgument);
  const int language = call.languageFlag;
  const QString address = updater::ConfiguredFeedAddress();
  if (address.isEmpty()) {
    if (!quiet)
      Inform(language, Text(language,
                            "Es ist keine Adresse für die Suche nach Updates eingerichtet.\n"
                            "Tragen Sie sie als \"feed=...\" in die Datei tessaro-update.conf ein.",
                            "No address to look for updates is configured.\n"
                            "Enter it as \"feed=...\" in the file tessaro-update.conf."));
    return 0;
  }
  QString error;
  const std::optional<QString> feedText = updater::FetchFeed(address, kFeedTimeoutMs, &error);
  // A failed fetch and an unparsable feed both end here; error is empty only in the second case,
  // which gets the unknown-format text.
  const std::optional<ReleaseInfo> release = feedText ? ParseReleaseFeed(*feedText) : std::nullopt;
  if (!release) {
    if (error.isEmpty()) error = Text(language, "unbekanntes Format", "unknown format");
    // Written to stderr even when quiet, so a failure at start-up still leaves a trace.
    std::fprintf(stderr, "tessaro-update: %s: %s\n", qPrintable(address), qPrintable(error));
    if (!quiet)
      Inform(language,
             Text(language, "Die Update-Informationen konnten nicht gelesen werden: ",
                  "The update information could not be read: ") +
                 error,
             QMessageBox::Warning);
    // Exit 1 only for an unreadable feed; every other outcome of the check returns 0.
    return 1;
  }
  // At zero or below, the feed's version is not newer than the editor's, as with equal versions.
  if (CompareVersions(release->version, call.version) <= 0) {
    if (!quiet)
      Inform(language,
             Text(language, "Sie verwenden die neueste Version (", "You are using the latest version (") +
                 call.version + QLatin1Char(')') + QLatin1Char('.'));
    return 0;
  }
  QString message = Text(language, "Eine neue Version ist verfügbar: ", "A new version is available: ") +
                    release->version + QLatin1Char('\n') +
                    Text(language, "Ihre Version: ", "Your version: ") + call.version;
  const QUrl download(release->downloadAddress);
  // Only http and https download addresses are offered for opening; any other address shows the
  // news without the question.
  const bool canOpen = download.isValid() && (download.scheme() == QLatin1String("https") ||
                                              download.scheme() == QLatin1String("http"));
  if (!canOpen) {
    Inform(language, message);
    return 0;
  }
  message +=
      QLatin1Char('\n') + Text(language, "Download-Seite jetzt öffnen?", "Open the download page now?");
  QMessageBox box(QMessageBox::Question, Text(language, "Tessaro Update", "Tessaro update"), message,
                  QMessageBox::Yes | QMessageBox::No);
  // Answering No ends the helper without further action.
  if (box.exec() == QMessageBox::Yes) QDesktopServices::openUrl(download);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  // Arguments are decoded in the local 8-bit encoding; a list ParseUpdaterArguments rejects gets
  // the usage text and exit code 2.
  const std::optional<UpdaterCall> call = ParseUpdaterArguments(arguments);
  if (!call) {
    std::fprintf(stderr,
                 "usage: tessaro-update tessw64 <version> <program> <language> [<argument> [del|check]]\n");
    return 2;
  }
  // Removal runs before any QApplication exists, so it needs no display and shows no window.
  if (call->mode == QLatin1String(UpdaterModeDelete)) return RemoveFile(call->argument);
  if (!call->mode.isEmpty() && call->mode != QLatin1String(UpdaterModeCheck)) {
    std::fprintf(stderr, "tessaro-update: unknown mode %s\n", qPrintable(call->mode));
    return 2;
  }
  QApplication app(argc, argv);
  // Set before CheckForUpdate because ConfiguredFeedAddress builds the data folder's path from the
  // application name.
  QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
  return CheckForUpdate(*call);
}

/*
 * Finds the update helper and starts it with an argument list built by UpdaterArguments from the
 * editor's version, file name and language plus the caller's mode and argument.
 * UpdaterProgramPathIn picks the helper's location, and RunUpdaterAt checks it, then either starts
 * it detached or waits for it with a time limit. A missing helper or a failed start shows row 55
 * of the language table in an error box.
 */
#include "ui/shell/Updater.h"

#include "core/Version.h"
#include "core/language/LanguageTable.h"
#include "core/update/UpdaterCall.h"
#include "ui/interaction/UserInteraction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tessaro {

namespace {

constexpr int kUpdaterFailedRow = 55;
// A "del" run takes milliseconds; the limit only keeps a hung helper from freezing the editor.
constexpr int kWaitLimitMs = 10000;

void ReportFailure(UserInteraction& interaction, int languageFlag) {
  interaction.message(LanguageTable::instance().text(kUpdaterFailedRow, languageFlag),
                      QCoreApplication::applicationName(), MsgIcon::Error, MsgButtons::Ok);
}

} // namespace

QString UpdaterProgramPathIn(const QString& programFolder) {
  const QDir folder(programFolder);
  const QString beside = folder.filePath(QStringLiteral("tessaro-update"));
  // The build tree keeps the helper beside the editor; an installed editor finds it in the
  // private program folder the package gives it (libexec), seen from its own bin folder.
  const QString installed =
      QDir::cleanPath(folder.filePath(QStringLiteral(TESSARO_HELPER_FOLDER "/tessaro-update")));
  // Example: with programFolder /usr/bin and a helper folder of ../libexec/tessaro, the second
  // candidate cleans to /usr/libexec/tessaro/tessaro-update; it is taken only when the first is
  // not an executable file.
  for (const QString& candidate : {beside, installed}) {
    const QFileInfo info(candidate);
    if (info.isFile() && info.isExecutable()) return candidate;
  }
  // When neither candidate is found, the path beside the editor is returned, and RunUpdaterAt then
  // reports the failure.
  return beside;
}

QString UpdaterProgramPath() {
  return UpdaterProgramPathIn(QCoreApplication::applicationDirPath());
}

bool RunUpdaterAt(const QString& helperPath, UserInteraction& interaction, int languageFlag,
                  const QString& mode, const QString& argument, bool waitForIt) {
  const QFileInfo helper(helperPath);
  if (!helper.isFile() || !helper.isExecutable()) {
    ReportFailure(interaction, languageFlag);
    return false;
  }
  UpdaterCall call;
  call.version = ProgramFileVersion();
  call.programFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  call.languageFlag = languageFlag;
  call.argument = argument;
  call.mode = mode;
  const QStringList arguments = UpdaterArguments(call);

  if (!waitForIt) {
    // Detached: the result only says the helper started; it runs in its own folder.
    if (!QProcess::startDetached(helper.absoluteFilePath(), arguments, helper.absolutePath())) {
      ReportFailure(interaction, languageFlag);
      return false;
    }
    return true;
  }
  QProcess process;
  process.setWorkingDirectory(helper.absolutePath());
  process.start(helper.absoluteFilePath(), arguments);
  if (!process.waitForStarted()) {
    ReportFailure(interaction, languageFlag);
    return false;
  }
  // On time-out the helper is killed and reaped; no box is shown, unlike a failed start.
  if (!process.waitForFinished(kWaitLimitMs)) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  // True only for a normal exit with code 0, which a "del" run gives when the file is gone.
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool RunUpdater(UserInteraction& interaction, int languageFlag, const QString& mode, const QString& argument,
                bool waitForIt) {
  return RunUpdaterAt(UpdaterProgramPath(), interaction, languageFlag, mode, argument, waitForIt);
}

} // namespace tessaro

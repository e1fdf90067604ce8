#include "ui/settings/OwnFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace tessaro {

std::optional<QString> OwnFiles::PutAside(const QString& path) {
  // "<name>.bad", or "<name>.bad2" ... when an earlier one is still there: nothing is overwritten.
  for (int n = 1; n < 100; ++n) {
    const QString aside = path + QStringLiteral(".bad") + (n == 1 ? QString() : QString::number(n));
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(aside);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
      return aside;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

void OwnFiles::TellBadFileOnce(const QString& path, const std::optional<QString>& aside) {
  if (badFilesTold_.contains(path)) return;
  badFilesTold_.append(path);
  const QString text =
      msg_.Say("Die Datei wurde nicht verstanden (zu groß oder keine Einstellungen dieses Programms): ",
               "The file was not understood (too large, or no settings of this program): ") +
      path + "\n" +
      (aside ? msg_.Say("Sie bleibt unverändert als ", "It is kept unchanged as ") + *aside +
                   msg_.Say("; es gelten die Voreinstellungen.", "; the defaults apply.")
             : msg_.Say("Sie bleibt unverändert und wird nicht überschrieben; es gelten die Voreinstellungen.",
                        "It is left unchanged and not overwritten; the defaults apply."));
  msg_.Ui().message(text, "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
}

bool OwnFiles::Write(const QString& path, bool mayRemove,
                     const std::function<bool(QString* error, int* code)>& write) {
  QString error;
  int code = 0;
  if (write(&error, &code)) return true;
  if (mayRemove && MayRemoveAndRetry(path, code)) {
    removeWithUpdater_(path);
    QThread::msleep(400);
    if (write(&error, &code)) return true;
  }
  // Once: a full disk that keeps the settings keeps the recent files too.
  if (!writeFailureTold_) {
    writeFailureTold_ = true;
    msg_.Ui().message(
        msg_.Say("Die Einstellungen konnten nicht gespeichert werden: ", "The settings could not be saved: ") +
            path + "\n" + error + "\n" +
            msg_.Say("Die bisherige Datei bleibt erhalten.", "The previous file is kept as it was."),
        "Tessaro", MsgIcon::Error, MsgButtons::Ok);
  }
  return false;
}

bool OwnFiles::MayRemoveAndRetry(const QString& path, int errorCode) {
  // The update program removes a file the program may not overwrite; a full disk, a missing folder
  // or any other failure is no reason to remove anything.
  if (errorCode != EACCES && errorCode != EPERM) return false;
  return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

} // namespace tessaro

/*
 * Builds a launch from the FTP settings and either hands its address to the desktop URL handler or
 * starts the client detached; the result says whether that start worked.
 */
#include "ui/shell/FtpHandOff.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace tessaro {

bool OpenFtp(const FtpSettings& settings) {
  const std::optional<FtpLaunch> launch = BuildFtpLaunch(settings);
  if (!launch) return true; // nothing to hand over
  if (launch->useDesktopHandler) return QDesktopServices::openUrl(QUrl(launch->address, QUrl::StrictMode));
  return QProcess::startDetached(launch->program, launch->arguments);
}

} // namespace tessaro

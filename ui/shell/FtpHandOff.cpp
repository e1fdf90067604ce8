#include "ui/shell/FtpHandOff.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace tessaro {

void OpenFtp(const FtpSettings& settings) {
  const std::optional<FtpLaunch> launch = BuildFtpLaunch(settings);
  if (!launch) return;
  if (launch->useDesktopHandler)
    QDesktopServices::openUrl(QUrl(launch->address, QUrl::StrictMode));
  else
    QProcess::startDetached(launch->program, launch->arguments);
}

} // namespace tessaro

#include "core/ftp/FtpLaunch.h"

#include "core/texttools/Blank.h"

#include <QUrl>

namespace tessaro {

bool IsDesktopFtpHandler(const QString& client) {
  const QString name = TrimBlanks(client);
  return name.isEmpty() || name.compare(QLatin1String("explorer.exe"), Qt::CaseInsensitive) == 0;
}

std::optional<FtpLaunch> BuildFtpLaunch(const FtpSettings& settings) {
  const QString server = TrimBlanks(settings.server);
  if (server.isEmpty()) return std::nullopt;
  // QUrl takes the address apart (scheme, user, host, port, path) and encodes every part as it must
  // be, so a password cannot move the host and a blank in a path stays in the path.
  QUrl url(server.contains(QLatin1String("://")) ? server : QStringLiteral("ftp://") + server,
           QUrl::TolerantMode);
  if (!url.isValid()) return std::nullopt;
  url.setUserInfo(QString());
  if (settings.loginMode != QLatin1String("Anonymous")) {
    // Every delimiter encoded, ":" included: some clients split the user part at its last colon.
    url.setUserName(QString::fromLatin1(QUrl::toPercentEncoding(settings.user)), QUrl::StrictMode);
    url.setPassword(QString::fromLatin1(QUrl::toPercentEncoding(settings.password)), QUrl::StrictMode);
  }

  FtpLaunch launch;
  launch.address = url.toString(QUrl::FullyEncoded);
  launch.useDesktopHandler = IsDesktopFtpHandler(settings.client);
  if (!launch.useDesktopHandler) {
    launch.program = TrimBlanks(settings.client);
    launch.arguments = {launch.address};
  }
  return launch;
}

} // namespace tessaro

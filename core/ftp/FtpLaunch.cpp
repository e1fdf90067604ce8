#include "core/ftp/FtpLaunch.h"

#include "core/texttools/Blank.h"

#include <QUrl>

namespace tessaro {

namespace {

QString EncodeUserInfo(const QString& text) {
  return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

bool IsDesktopFtpHandler(const QString& client) {
  const QString name = TrimBlanks(client);
  return name.isEmpty() || name.compare(QLatin1String("explorer.exe"), Qt::CaseInsensitive) == 0;
}

std::optional<FtpLaunch> BuildFtpLaunch(const FtpSettings& settings) {
  const QString server = TrimBlanks(settings.server);
  if (server.isEmpty()) return std::nullopt;

  QString scheme = QStringLiteral("ftp://");
  QString host = server;
  const qsizetype separator = server.indexOf(QLatin1String("://"));
  if (separator >= 0) {
    scheme = server.left(separator + 3);
    host = server.mid(separator + 3);
  }

  FtpLaunch launch;
  if (settings.loginMode == QLatin1String("Anonymous"))
    launch.address = scheme + host;
  else
    launch.address = scheme + EncodeUserInfo(settings.user) + QLatin1Char(':') +
                     EncodeUserInfo(settings.password) + QLatin1Char('@') + host;

  launch.useDesktopHandler = IsDesktopFtpHandler(settings.client);
  if (!launch.useDesktopHandler) {
    launch.program = TrimBlanks(settings.client);
    launch.arguments = {launch.address};
  }
  return launch;
}

} // namespace tessaro

/*
 * Locates the release feed's address and fetches the feed's text for the update helper. The
 * address comes from a configuration file, first beside the helper and then in the editor's data
 * folder. FetchFeed reads a local file directly or downloads over http or https inside a local
 * event loop bounded by a time-out. Every read is capped at kFeedLimit bytes.
 */
#include "ReleaseCheck.h"

#include "core/update/UpdaterCall.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace tessaro::updater {

namespace {

constexpr char ConfigFileName[] = "tessaro-update.conf";
// A feed is a few lines; anything much larger is not one.
constexpr qint64 kFeedLimit = 64 * 1024;

QString FeedFrom(const QString& configPath) {
  QFile file(configPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Reads at most kFeedLimit bytes as UTF-8; an unreadable file gives an empty address.
  return FeedAddressFromConfig(QString::fromUtf8(file.read(kFeedLimit)));
}

std::optional<QString> ReadLocal(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return std::nullopt;
  }
  return QString::fromUtf8(file.read(kFeedLimit));
}

} // namespace

QString ConfiguredFeedAddress() {
  const QString besideHelper =
      QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(ConfigFileName));
  // The file beside the helper wins whenever it names an address; the data folder's copy is only a
  // fallback.
  if (const QString address = FeedFrom(besideHelper); !address.isEmpty()) return address;
  const QString dataFolder =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/htmldata/");
  return FeedFrom(dataFolder + QLatin1String(ConfigFileName));
}

std::optional<QString> FetchFeed(const QString& address, int timeoutMs, QString* error) {
  // fromUserInput turns a plain path into a file: URL, so both forms take the local branch.
  const QUrl url = QUrl::fromUserInput(address);
  if (url.isLocalFile()) return ReadLocal(url.toLocalFile(), error);
  if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
    if (error) *error = QStringLiteral("unsupported address: ") + address;
    return std::nullopt;
  }
  QNetworkAccessManager network;
  QNetworkRequest request(url);
  // Redirects are followed, but never from https to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  // Declared after the manager, so the reply is deleted before it.
  std::unique_ptr<QNetworkReply> reply(network.get(request));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  // The loop ends on the reply's finish or on the time-out, whichever comes first.
  if (!reply->isFinished()) loop.exec();
  if (!reply->isFinished()) {
    reply->abort();
    if (error) *error = QStringLiteral("time-out");
    return std::nullopt;
  }
  if (reply->error() != QNetworkReply::NoError) {
    if (error) *error = reply->errorString();
    return std::nullopt;
  }
  // Only the first kFeedLimit bytes are read; a larger body is cut off there.
  return QString::fromUtf8(reply->read(kFeedLimit));
}

} // namespace tessaro::updater

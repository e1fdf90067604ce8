#pragma once
// The hand-off of the site's FTP address to an FTP client, or to the desktop's own handler for
// ftp addresses (what the file explorer was on the original platform).
#include <QString>
#include <QStringList>
#include <optional>

namespace tessaro {

struct FtpSettings {
  QString server;    // FtpServer, optionally with a scheme such as "ftp://"
  QString user;      // FtpUser
  QString password;  // FtpPassword
  QString loginMode; // FtpLoginMode: "Anonymous" means no user and password in the address
  QString client;    // FtpClient: empty or "explorer.exe" means the desktop handler
};

struct FtpLaunch {
  QString address; // scheme + [user ":" password "@"] + host
  bool useDesktopHandler = true;
  QString program;       // the client program when useDesktopHandler is false
  QStringList arguments; // its arguments: the address alone

  bool operator==(const FtpLaunch&) const = default;
};

// Nothing when the server, trimmed, is empty or no address. The server is an address with or
// without its scheme ("ftp://" when it has none); a user named in it is replaced. User and password
// are put in for every login mode except "Anonymous" (a blank mode included), percent-encoded so
// that a password holding ":", "@" or "/" cannot move the host part.
std::optional<FtpLaunch> BuildFtpLaunch(const FtpSettings& settings);

// Whether the configured client stands for the desktop's own handler.
bool IsDesktopFtpHandler(const QString& client);

} // namespace tessaro

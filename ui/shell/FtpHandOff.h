#pragma once
// Opens the site's FTP address in the configured FTP client or with the desktop's own handler.
#include "core/ftp/FtpLaunch.h"

namespace tessaro {

// Does nothing when no server is set; reports nothing when the program cannot be started.
void OpenFtp(const FtpSettings& settings);

} // namespace tessaro

#pragma once
// Opens the site's FTP address in the configured FTP client or with the desktop's own handler.
#include "core/ftp/FtpLaunch.h"

namespace tessaro {

// Does nothing when no server is set; reports nothing when the program cannot be started.
// False when the program or the desktop handler could not be started.
bool OpenFtp(const FtpSettings& settings);

} // namespace tessaro

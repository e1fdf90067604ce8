#include "core/ftp/FtpLaunch.h"

#include <gtest/gtest.h>

using namespace tessaro;

namespace {

struct FtpCase {
  const char* name;
  FtpSettings settings;
  std::optional<FtpLaunch> expected;
};

const FtpCase Cases[] = {
    {"no server: nothing to open", {"  ", "u", "p", "UserLogin", "filezilla"}, std::nullopt},
    {"host without scheme, anonymous, no client: desktop handler on ftp://host",
     {"ftp.example.org", "u", "p", "Anonymous", ""},
     FtpLaunch{"ftp://ftp.example.org", true, {}, {}}},
    {"explorer.exe stands for the desktop handler too",
     {"ftp.example.org", "", "", "Anonymous", " Explorer.EXE "},
     FtpLaunch{"ftp://ftp.example.org", true, {}, {}}},
    {"other scheme kept, user login, client given: address alone as its argument",
     {"sftp://host.example.org/www", "anna", "geheim", "UserLogin", " /usr/bin/filezilla "},
     FtpLaunch{"sftp://anna:geheim@host.example.org/www",
               false,
               "/usr/bin/filezilla",
               {"sftp://anna:geheim@host.example.org/www"}}},
    {"blank login mode counts as a login: empty user and password still inserted",
     {"host", "", "", "", ""},
     FtpLaunch{"ftp://:@host", true, {}, {}}},
    {"a user named in the server is replaced, port and path stay",
     {"ftp://old@host.example.org:2121/www/", "anna", "geheim", "UserLogin", ""},
     FtpLaunch{"ftp://anna:geheim@host.example.org:2121/www/", true, {}, {}}},
    {"anonymous drops a user named in the server; a blank in the path is encoded",
     {"ftp://old:pw@host/my site", "anna", "geheim", "Anonymous", ""},
     FtpLaunch{"ftp://host/my%20site", true, {}, {}}},
    {"characters that would move the host are percent-encoded",
     {"host", "a@b", "p:w/@x", "UserLogin", ""},
     FtpLaunch{"ftp://a%40b:p%3Aw%2F%40x@host", true, {}, {}}},
};

TEST(FtpLaunch, AddressAndProgram) {
  for (const FtpCase& c : Cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildFtpLaunch(c.settings), c.expected);
  }
}

} // namespace

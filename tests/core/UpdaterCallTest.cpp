/*
 * Checks how an updater call is encoded and read back. An UpdaterCall holds a version, a name, a
 * language digit, an argument and a mode. It is written as one parameter string and as an argument
 * list, and ParseUpdaterArguments must rebuild the same call from either form. The file also
 * checks version comparison, release-feed parsing, reading the feed address from configuration,
 * and four-part version display.
 */
#include "core/update/UpdaterCall.h"
#include "core/Version.h"

#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// name labels each case in the trace, and the other fields are the expected encodings.
struct CallCase {
  const char* name;
  UpdaterCall call;
  QString parameterString;
  QStringList arguments;
};

// When argument and mode are both empty, the string ends after the language digit. When only the
// argument is empty, it stays as a blank between two separators, and the list keeps an empty
// element.
const CallCase CallCases[] = {
    {"manual check in English ends after the language digit",
     {"0.1.0.0", "tessaro", 1, "", ""},
     "tessw64 0.1.0.0 tessaro 1",
     {"tessw64", "0.1.0.0", "tessaro", "1"}},
    {"start-up check",
     {"0.1.0.0", "tessaro", 0, "default", "check"},
     "tessw64 0.1.0.0 tessaro 0 default check",
     {"tessw64", "0.1.0.0", "tessaro", "0", "default", "check"}},
    {"delete a path with blanks keeps the path one argument",
     {"1.2.3.4", "tessaro", 0, "/home/a b/htmldata/Htmledit.ini", "del"},
     "tessw64 1.2.3.4 tessaro 0 /home/a b/htmldata/Htmledit.ini del",
     {"tessw64", "1.2.3.4", "tessaro", "0", "/home/a b/htmldata/Htmledit.ini", "del"}},
    {"mode without argument keeps the empty argument in its place",
     {"1.2.3.4", "tessaro", 1, "", "check"},
     "tessw64 1.2.3.4 tessaro 1  check",
     {"tessw64", "1.2.3.4", "tessaro", "1", "", "check"}},
};

TEST(UpdaterCall, ParameterStringAndArgumentsAndTheirParsing) {
  for (const CallCase& c : CallCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UpdaterParameterString(c.call), c.parameterString);
    EXPECT_EQ(UpdaterArguments(c.call), c.arguments);
    // The helper reads back what the editor sent, in either form.
    EXPECT_EQ(ParseUpdaterArguments(UpdaterArguments(c.call)), c.call);
    // The whole string given as one element parses back too, even with the blanks in the path,
    // because the mode word comes last.
    EXPECT_EQ(ParseUpdaterArguments({UpdaterParameterString(c.call)}), c.call);
  }
}

TEST(UpdaterCall, RejectsForeignArguments) {
  EXPECT_FALSE(ParseUpdaterArguments({}));
  // Rejected: an empty list, a list without "tessw64" first, too few fields, and a non-digit in
  // the language field.
  EXPECT_FALSE(ParseUpdaterArguments({"/tmp/x", "del"}));
  EXPECT_FALSE(ParseUpdaterArguments({"tessw64", "1.0", "tessaro"}));
  EXPECT_FALSE(ParseUpdaterArguments({"tessw64", "1.0", "tessaro", "x", "/tmp/f", "del"}));
  // Without a known mode word last, the rest of the string is the argument.
  const auto call = ParseUpdaterArguments({"tessw64 1.0 tessaro 1 /tmp/my file"});
  ASSERT_TRUE(call);
  EXPECT_EQ(call->argument, "/tmp/my file");
  EXPECT_EQ(call->mode, "");
}

TEST(UpdaterCall, CompareVersions) {
  // Missing parts count as zero, and each part is compared as a number.
  EXPECT_EQ(CompareVersions("0.1.0.0", "0.1"), 0);
  EXPECT_EQ(CompareVersions("0.1.0.0", "0.1.0.1"), -1);
  EXPECT_EQ(CompareVersions("0.10.0.0", "0.9.9.9"), 1); // numeric, not text order
  EXPECT_EQ(CompareVersions("2", "1.9"), 1);
}

TEST(UpdaterCall, ReleaseFeedAndConfiguration) {
  // The feed is trimmed: the first non-empty line is the version, the next is the download
  // address. Text that starts without a version, and empty text, are rejected.
  const auto feed = ParseReleaseFeed("\n 1.2.0.3 \r\nhttps://example.org/download\r\n");
  ASSERT_TRUE(feed);
  EXPECT_EQ(feed->version, "1.2.0.3");
  EXPECT_EQ(feed->downloadAddress, "https://example.org/download");
  EXPECT_FALSE(ParseReleaseFeed("<html>not a feed</html>"));
  EXPECT_FALSE(ParseReleaseFeed(""));

  EXPECT_EQ(FeedAddressFromConfig(""), "");
  // Lines starting with '#' are skipped, and blanks around the key and the value are trimmed.
  EXPECT_EQ(FeedAddressFromConfig("# feed=https://ignored\nfeed = https://example.org/feed.txt \n"),
            "https://example.org/feed.txt");
}

TEST(Version, FourNumbersOrNotAvailable) {
  // Fewer than four numbers are padded with zeros. More than four, an empty part, a non-digit or a
  // sign all give "Not available".
  const std::pair<const char*, const char*> cases[] = {
      {"0.1.0.0", "0.1.0.0"},         {"0.1.0", "0.1.0.0"},      {"3", "3.0.0.0"},
      {"1.2.3.4.5", "Not available"}, {"", "Not available"},     {"1.x", "Not available"},
      {"1..2", "Not available"},      {"+1.2", "Not available"},
  };
  for (const auto& [raw, shown] : cases)
    EXPECT_EQ(FourPartVersion(raw), shown) << raw;
  // The running program's version always shows four parts.
  EXPECT_EQ(ProgramFileVersion().count('.'), 3);
}

} // namespace

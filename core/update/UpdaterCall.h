#pragma once
// The call of the update helper "tessaro-update": the editor hands it its version, its own file
// name, the language, an argument and a mode word. Mode "del" removes the file named by the
// argument (the retries of failed settings and recent-files writes rely on it); mode "check" looks
// for a newer release, argument "default" meaning the quiet check at start-up.
#include <QString>
#include <QStringList>
#include <optional>

namespace tessaro {

inline constexpr char UpdaterTag[] = "tessw64";
inline constexpr char UpdaterModeDelete[] = "del";
inline constexpr char UpdaterModeCheck[] = "check";
inline constexpr char UpdaterStartupArgument[] = "default";

struct UpdaterCall {
  QString version;         // the editor's four-part version
  QString programFileName; // file-name part of the editor's own path
  int languageFlag = 0;    // 0 German, anything else English
  QString argument;        // for "del" the path of the file to remove
  QString mode;            // "del", "check" or empty

  bool operator==(const UpdaterCall&) const = default;
};

// "tessw64 ", version, blank, program file name, blank, language digit, blank, argument, blank,
// mode, trimmed: with argument and mode empty it ends after the language digit.
QString UpdaterParameterString(const UpdaterCall& call);

// The same fields as separate arguments, so a path with blanks stays one argument and no shell
// ever splits it. Trailing empty fields are left out as the trim leaves them out of the string;
// an empty argument before a mode keeps its place.
QStringList UpdaterArguments(const UpdaterCall& call);

// Reads the arguments the helper was started with (without its own program name): the list form
// above, or the whole parameter string as one argument. Nothing when the first field is not
// "tessw64" or the language is not a number.
std::optional<UpdaterCall> ParseUpdaterArguments(const QStringList& arguments);

// -1, 0 or 1 as a is older than, equal to or newer than b; numbers compared field by field, a
// missing field counting as 0. Non-numeric fields count as 0.
int CompareVersions(const QString& a, const QString& b);

// The release feed: a small text file whose first non-empty line is the newest version and whose
// optional second non-empty line is the address of its download page.
struct ReleaseInfo {
  QString version;
  QString downloadAddress;
};
std::optional<ReleaseInfo> ParseReleaseFeed(const QString& text);

// The helper's configuration: lines "key=value"; "#" starts a comment line. Returns the value of
// "feed", trimmed, or empty.
QString FeedAddressFromConfig(const QString& text);

} // namespace tessaro

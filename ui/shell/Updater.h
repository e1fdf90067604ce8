#pragma once
// Starts the update helper "tessaro-update" that lives beside the editor or in its helper folder.
#include <QString>

namespace tessaro {

class UserInteraction;

// The helper's path: "tessaro-update" in the editor's own folder, else in the helper folder of an
// installed editor (../libexec/tessaro from its bin folder). When neither exists, the first.
QString UpdaterProgramPath();
// The same for an editor in programFolder.
QString UpdaterProgramPathIn(const QString& programFolder);

// Starts the helper with the editor's version, file name, language, the argument and the mode
// word, as an argument list (no shell). mode "check" with argument "default" is the quiet check at
// start-up; mode "del" removes the file named by the argument. With waitForIt the call returns
// once the helper has finished (at most a few seconds), otherwise right after the start.
// When the helper is missing or cannot be started, row 55 of the language table is shown in an
// error box and the result is false.
bool RunUpdater(UserInteraction& interaction, int languageFlag, const QString& mode, const QString& argument,
                bool waitForIt);
// The same with the helper's path given.
bool RunUpdaterAt(const QString& helperPath, UserInteraction& interaction, int languageFlag,
                  const QString& mode, const QString& argument, bool waitForIt);

} // namespace tessaro

#pragma once
// The settings file the benchmarks' windows start from: a new user's, without the update check
// (no update program stands beside a build), written where the program reads it.
#include "core/settings/SettingsFile.h"

#include <QDir>
#include <QStandardPaths>

namespace tessaro::bench {

inline void WriteStartSettings(SettingsValues settings = {}) {
  settings.CheckUpdatesAtStart = false;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/";
  QDir().mkpath(data);
  WriteSettingsFile(SettingsFilePath(data), settings);
}

} // namespace tessaro::bench

// File access of the settings file, kept apart from the parsing so that the latter stays testable
// without a disk.
#include "core/settings/SettingsFile.h"

#include "core/document/TextFile.h"

#include <QDir>
#include <QFile>

namespace tessaro {

QString SettingsFilePath(const QString& dataFolder) {
  return QDir(dataFolder).filePath(QLatin1String(SettingsFileName));
}

SettingsValues ReadSettingsFile(const QString& path, const SettingsValues& current,
                                const SettingsEnvironment& environment, SettingsFileState* state,
                                QString* error) {
  QByteArray bytes;
  const SmallFileState read = ReadSmallFile(path, SettingsReadLimit, &bytes, error);
  if (state)
    *state = read == SmallFileState::Read      ? SettingsFileState::Read
             : read == SmallFileState::Missing ? SettingsFileState::Missing
                                               : SettingsFileState::Unreadable;
  if (read != SmallFileState::Read) return SettingsWithoutFile(current, environment);
  return ParseSettingsFile(bytes, current, environment);
}

bool WriteSettingsFile(const QString& path, const SettingsValues& values, QString* error) {
  return WriteFileAtomicOwnerOnly(path, ComposeSettingsFile(values), error);
}

bool UpdateSettingsFile(const QString& path, int languageFlag, QSize windowSize, QString* error) {
  QByteArray existing;
  // A file that exists but cannot be read would otherwise be replaced by two lines of values.
  if (ReadSmallFile(path, SettingsReadLimit, &existing, error) == SmallFileState::Unreadable) return false;
  return WriteFileAtomicOwnerOnly(path, UpdateSettingsBytes(existing, languageFlag, windowSize), error);
}

} // namespace tessaro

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
  const SmallFileState read = ReadSmallFile(path, SettingsReadLimit + 1, &bytes, error);
  SettingsFileState found = read == SmallFileState::Read      ? SettingsFileState::Read
                            : read == SmallFileState::Missing ? SettingsFileState::Missing
                                                              : SettingsFileState::Unreadable;
  QString text;
  if (found == SettingsFileState::Read) {
    text = SettingsTextFromBytes(bytes);
    if (bytes.size() > SettingsReadLimit || !SettingsTextUnderstood(text))
      found = SettingsFileState::NotUnderstood;
  }
  if (state) *state = found;
  if (found != SettingsFileState::Read) return SettingsWithoutFile(current, environment);
  return ParseSettingsText(text, current, environment);
}

bool WriteSettingsFile(const QString& path, const SettingsValues& values, QString* error) {
  return WriteFileAtomicOwnerOnly(path, ComposeSettingsFile(values), error);
}

bool UpdateSettingsFile(const QString& path, int languageFlag, QSize windowSize, QString* error,
                        int* errorCode) {
  if (errorCode) *errorCode = 0;
  QByteArray existing;
  // A file that exists but cannot be read would otherwise be replaced by two lines of values, and
  // one that is not understood by whatever its first lines happen to hold.
  const SmallFileState read = ReadSmallFile(path, SettingsReadLimit + 1, &existing, error);
  if (read == SmallFileState::Unreadable) return false;
  if (read == SmallFileState::Read &&
      (existing.size() > SettingsReadLimit || !SettingsTextUnderstood(SettingsTextFromBytes(existing)))) {
    if (error) *error = QStringLiteral("not a settings file of this program");
    return false;
  }
  return WriteFileAtomicOwnerOnly(path, UpdateSettingsBytes(existing, languageFlag, windowSize), error,
                                  errorCode);
}

} // namespace tessaro

// File access of the settings file, kept apart from the parsing so that the latter stays testable
// without a disk.
#include "core/settings/SettingsFile.h"

#include "core/document/TextFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tessaro {

namespace {

std::optional<QByteArray> ReadAll(const QString& path, QString* error = nullptr) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return std::nullopt;
  }
  return file.readAll();
}

} // namespace

QString SettingsFilePath(const QString& dataFolder) {
  return QDir(dataFolder).filePath(QLatin1String(SettingsFileName));
}

SettingsValues ReadSettingsFile(const QString& path, const SettingsValues& current,
                                const SettingsEnvironment& environment) {
  const std::optional<QByteArray> bytes = ReadAll(path);
  if (!bytes) return SettingsWithoutFile(current, environment);
  return ParseSettingsFile(*bytes, current, environment);
}

bool WriteSettingsFile(const QString& path, const SettingsValues& values, QString* error) {
  return WriteFileAtomicOwnerOnly(path, ComposeSettingsFile(values), error);
}

bool UpdateSettingsFile(const QString& path, int languageFlag, QSize windowSize, QString* error) {
  QByteArray existing;
  if (QFile::exists(path)) {
    // A file that exists but cannot be read would otherwise be replaced by two lines of values.
    const std::optional<QByteArray> bytes = ReadAll(path, error);
    if (!bytes) return false;
    existing = *bytes;
  }
  return WriteFileAtomicOwnerOnly(path, UpdateSettingsBytes(existing, languageFlag, windowSize), error);
}

} // namespace tessaro

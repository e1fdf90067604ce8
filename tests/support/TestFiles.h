/*
 * Whole-file helpers for tests. ReadBytes gives an empty array when the file cannot be opened, and
 * WriteBytes succeeds only if every byte was written.
 */
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace tessaro::test {

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

} // namespace tessaro::test

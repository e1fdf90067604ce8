#include "core/Version.h"

#include <QStringList>

namespace tessaro {

QString FourPartVersion(const QString& version) {
  const QString notAvailable = QStringLiteral("Not available");
  const QStringList parts = version.trimmed().split(QLatin1Char('.'));
  if (parts.isEmpty() || parts.size() > 4) return notAvailable;
  QStringList numbers;
  for (const QString& part : parts) {
    bool ok = false;
    const uint n = part.toUInt(&ok, 10);
    // toUInt accepts a leading "+"; a version is plain digits only.
    if (!ok || part.isEmpty() || !part.front().isDigit()) return notAvailable;
    // Renumbering drops leading zeros: "07" becomes "7".
    numbers << QString::number(n);
  }
  while (numbers.size() < 4)
    numbers << QStringLiteral("0");
  return numbers.join(QLatin1Char('.'));
}

QString ProgramFileVersion() {
  return FourPartVersion(ProgramVersion());
}

} // namespace tessaro

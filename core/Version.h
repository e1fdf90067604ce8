#pragma once
#include <QString>

namespace tessaro {
// The version number set for the build, as given there (for example "0.1.0.0").
inline QString ProgramVersion() {
  return QStringLiteral(TESSARO_VERSION);
}

// Major, minor, release and build number joined by "."; missing trailing numbers count as 0.
// "Not available" when the text is not one to four decimal numbers separated by ".".
QString FourPartVersion(const QString& version);
// FourPartVersion(ProgramVersion()): what the about box and the update helper are given.
QString ProgramFileVersion();
} // namespace tessaro

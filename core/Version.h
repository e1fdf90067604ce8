#pragma once
#include <QString>

namespace tessaro {
inline QString ProgramVersion() { return QStringLiteral(TESSARO_VERSION); }
} // namespace tessaro

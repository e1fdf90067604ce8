// Stand-in for the ANSI conversion of core/document/TextFile.cpp while that file is not on this
// branch. Weak definitions: as soon as the real ones are linked they take over. Delete this file
// once TextFile.cpp is in.
#include "core/document/TextFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tessaro {

__attribute__((weak)) QString DecodeAnsi(const QByteArray& bytes) {
  QStringDecoder decoder("windows-1252");
  return decoder(bytes);
}

__attribute__((weak)) QByteArray EncodeAnsi(const QString& text) {
  QStringEncoder encoder("windows-1252");
  return encoder(text);
}

} // namespace tessaro

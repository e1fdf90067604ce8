/*
 * Shifts each settings byte by the matching key byte, forward to encipher and backward to
 * decipher, and guesses whether file bytes are already enciphered. LooksEnciphered first drops CR
 * LF pairs, tabs, blanks and marker occurrences through StripNeutralBytes, then weighs how much of
 * the rest is printable ASCII.
 */
#include "core/settings/SettingsCipher.h"

#include <cmath>

namespace tessaro {

QByteArray SettingsKey() {
  return QByteArrayLiteral(TESSARO_SETTINGS_KEY);
}

namespace {

QByteArray ShiftBytes(const QByteArray& bytes, const QByteArray& key, int direction) {
  if (key.isEmpty()) return bytes;
  QByteArray out(bytes.size(), Qt::Uninitialized);
  const qsizetype keyLength = key.size();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const int p = static_cast<unsigned char>(bytes[i]);
    // The key bytes are used in turn: with a key of 3 bytes, byte 4 of the input takes key byte 1
    // again.
    const int k = static_cast<unsigned char>(key[i % keyLength]);
    // Adding 256 before masking keeps the sum non-negative when deciphering: p = 10, k = 200 gives
    // 10 - 200 + 256 = 66, which is (10 - 200) mod 256.
    out[i] = static_cast<char>((p + direction * k + 256) & 0xFF);
  }
  return out;
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The bytes without line breaks (CR LF), tabs, blanks and the cipher marker.
QByteArray StripNeutralBytes(const QByteArray& bytes) {
  const qsizetype markerLength = sizeof(CipherMarker) - 1;
  QByteArray out;
  out.reserve(bytes.size());
  qsizetype i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    // Only a CR LF pair is dropped; a lone CR or LF is kept and weighed like any other byte.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      i += 2;
      continue;
    }
    if (c == '\t' || c == ' ') {
      ++i;
      continue;
    }
    // The marker is compared only where it still fits completely, so a partial marker at the very
    // end stays in.
    if (IsAsciiLetter(c) && i + markerLength <= bytes.size()) {
      bool marker = true;
      for (qsizetype m = 0; m < markerLength && marker; ++m)
        marker = FoldAscii(bytes[i + m]) == CipherMarker[m];
      if (marker) {
        i += markerLength;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

} // namespace

QByteArray EncipherSettings(const QByteArray& plain, const QByteArray& key) {
  return ShiftBytes(plain, key, 1);
}

QByteArray DecipherSettings(const QByteArray& cipher, const QByteArray& key) {
  return ShiftBytes(cipher, key, -1);
}

bool LooksEnciphered(const QByteArray& bytes) {
  const QByteArray a = StripNeutralBytes(bytes);
  qsizetype printable = 0;
  for (const char c : a) {
    const int code = static_cast<unsigned char>(c);
    if (code >= 33 && code <= 126) ++printable;
  }
  // Bytes that strip to nothing also end here, since 0 printable equals size 0.
  if (printable == a.size()) return false; // nothing but printable ASCII: plain text
  // Fewer printable bytes than about five sevenths of the rest means cipher: for 100 bytes
  // lround(71.43) is 71, so 70 printable counts as cipher and 71 does not.
  return printable == 0 || printable < std::lround(static_cast<double>(a.size()) / 1.4);
}

} // namespace tessaro

#pragma once
// The byte-wise Vigenère cipher that keeps the settings file from being plain text.
#include <QByteArray>

namespace tessaro {

// The cipher key, fixed at build time (TESSARO_SETTINGS_KEY). A file written under one key reads
// correctly only under the same key.
QByteArray SettingsKey();

// Each byte p becomes (p + k) mod 256 with the key bytes k used in turn. Works on raw bytes: a
// result byte 0 is an ordinary byte and must be stored as such. An empty key leaves the bytes as
// they are.
QByteArray EncipherSettings(const QByteArray& plain, const QByteArray& key);
// The inverse: each byte c becomes (c - k) mod 256.
QByteArray DecipherSettings(const QByteArray& cipher, const QByteArray& key);

// Three letters that a settings text may carry without counting against plain text; removed
// (ignoring case) before LooksEnciphered weighs the characters.
inline constexpr char CipherMarker[] = "qzx";

// Whether bytes read from the settings file are in cipher form. A plain file consists mostly of
// printable ASCII; cipher bytes spread over the whole byte range.
bool LooksEnciphered(const QByteArray& bytes);

} // namespace tessaro

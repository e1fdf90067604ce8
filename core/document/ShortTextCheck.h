#pragma once
// Whether a small file of the program's own (settings, recent files) still looks like one: no more
// than a given number of lines and no control characters but line breaks and tabs.
#include <QString>

namespace tessaro {

inline bool IsShortPlainText(const QString& text, int mostLines) {
  int lines = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\n') {
      if (++lines > mostLines) return false;
      continue;
    }
    if (u == u'\r' || u == u'\t') continue;
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) return false;
  }
  return true;
}

} // namespace tessaro

// TEMPORARY stand-in for FindTextPos so the text-tools branch builds on its own; the real
// implementation lives on the markup branch and replaces this file when the branches meet.
#include "core/markup/MarkupScan.h"

namespace tessaro {

namespace {
QString FoldAscii(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + 32);
  return r;
}

bool IsWordLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 192 && u <= 255);
}
} // namespace

int FindTextPos(const QString& text, const QString& pattern, int startPos, int limit, bool wholeWord,
                bool caseSensitive) {
  if (limit <= 0) return -1;
  const QString t = caseSensitive ? text : FoldAscii(text);
  const QString p = caseSensitive ? pattern : FoldAscii(pattern);
  int offset = startPos;
  for (;;) {
    if (offset <= 0 || p.isEmpty() || offset - 1 + p.size() > t.size()) return 0;
    const int found = int(t.indexOf(p, offset - 1));
    if (found < 0) return 0;
    const int pos = found + 1;
    offset = pos + int(p.size());
    bool accepted = true;
    if (wholeWord) {
      const bool letterBefore = pos > 1 && IsWordLetter(t[pos - 2]);
      const bool letterAfter = pos - 1 + p.size() < t.size() && IsWordLetter(t[pos - 1 + p.size()]);
      accepted = !letterBefore && !letterAfter;
    }
    if (accepted) return pos <= limit ? pos : -1;
    if (offset >= limit) return 0;
  }
}

} // namespace tessaro

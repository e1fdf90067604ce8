#include "core/texttools/ScriptProtection.h"

#include "core/texttools/AsciiText.h"

namespace tessaro {

QString ScriptMarker(int index) {
  return QStringLiteral("<!--DocScript%1-->").arg(index);
}

ProtectResult ProtectScripts(const QString& text, ScriptProtection& state) {
  ProtectResult r;
  r.text = text;
  state.savedScripts.clear();
  if (text.isEmpty()) return r;
  const qsizetype body = ascii::IndexOfNoCase(text, u"<body");
  if (body < 0) return r;
  r.bodyFound = true;
  state.scriptsProtected = true;

  // One pass over the original text: a marker never contains "<script", so searching on after a
  // replaced block in the original finds the same scripts as searching the edited text would.
  QString out;
  out.reserve(text.size());
  qsizetype copied = 0;
  qsizetype pos = body;
  for (;;) {
    const qsizetype s = ascii::IndexOfNoCase(text, u"<script", pos);
    if (s < 0) break;
    state.savedScripts.append(QString());
    const qsizetype e = ascii::IndexOfNoCase(text, u"</script>", s + 7);
    if (e < 0) break; // an unclosed script is counted but stays in the text
    const qsizetype end = e + 9;
    state.savedScripts.last() = text.mid(s, end - s);
    out.append(QStringView(text).sliced(copied, s - copied));
    out.append(ScriptMarker(int(state.savedScripts.size() - 1)));
    copied = end;
    pos = end;
  }
  r.count = int(state.savedScripts.size());
  if (copied > 0) {
    out.append(QStringView(text).sliced(copied));
    r.text = out;
  }
  return r;
}

RestoreResult RestoreScripts(const QString& text, ScriptProtection& state, const QString& eol) {
  RestoreResult r;
  r.text = text;
  state.scriptsProtected = false;
  if (state.savedScripts.isEmpty()) return r;
  r.scriptsRestored = true;

  static constexpr QStringView head = u"<!--docscript";
  QString out;
  out.reserve(text.size() + text.size() / 4);
  qsizetype copied = 0;
  qsizetype from = 0;
  const qsizetype n = text.size();
  for (;;) {
    const qsizetype m = ascii::IndexOfNoCase(text, head, from);
    if (m < 0) break;
    qsizetype d = m + head.size();
    qsizetype index = 0;
    const qsizetype digits = d;
    while (d < n && text[d].unicode() >= u'0' && text[d].unicode() <= u'9' && d - digits < 9) {
      index = index * 10 + (text[d].unicode() - u'0');
      ++d;
    }
    // The marker is written without leading zeros; "DocScript01" is not marker 1.
    const bool wellFormed = d > digits && (text[digits] != u'0' || d - digits == 1) &&
                            QStringView(text).sliced(d).startsWith(u"-->");
    if (!wellFormed || index >= state.savedScripts.size()) {
      from = m + 1;
      continue;
    }
    out.append(QStringView(text).sliced(copied, m - copied));
    out.append(eol);
    out.append(state.savedScripts[index]);
    copied = d + 3;
    from = copied;
  }
  out.append(QStringView(text).sliced(copied));
  r.text = out;
  state.savedScripts.clear();
  return r;
}

} // namespace tessaro

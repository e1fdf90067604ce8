#pragma once
// Script protection: script blocks after "<body" are cut out of the source text and replaced by
// markers "<!--DocScript<i>-->" while line-break tools run, then put back. The state lives in the
// main window (ScriptProtection below); these functions only read and update it.
#include <QString>
#include <QStringList>

namespace tessaro {

struct ScriptProtection {
  QStringList savedScripts;      // entry i belongs to the marker ScriptMarker(i)
  bool scriptsProtected = false; // the main window warns on close and keeps "modified" while set
};

// "<!--DocScript" + i + "-->".
QString ScriptMarker(int index);

struct ProtectResult {
  QString text;
  bool bodyFound = false; // false: nothing happened, no message; true: show count + " scripts saved."
  int count = 0;          // scripts counted, including an unclosed "<script" whose entry stays empty
};

// ProtectScripts. Finds "<script" and "</script>" ignoring case (A-Z) and keeps going as long as
// a further "<script" follows, so every script after the first "<body" is protected. When a body
// is found the state is protected and the caller sets the editor's modified flag.
ProtectResult ProtectScripts(const QString& text, ScriptProtection& state);

struct RestoreResult {
  QString text;
  bool scriptsRestored = false; // there were saved scripts: "Scripts restored." may be shown
};

// RestoreScripts. Every marker of a saved entry (any case) becomes eol + the entry; the state is
// cleared. Restored script text is put back verbatim, never scanned for further markers.
RestoreResult RestoreScripts(const QString& text, ScriptProtection& state,
                             const QString& eol = QStringLiteral("\r\n"));

} // namespace tessaro

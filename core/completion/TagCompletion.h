#pragma once
// The tag completion list of the source view: shown items and the parallel texts inserted in place
// of the typed word, plus the matching that limits the list to what was typed.
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaro {

struct TagCompletionEntry {
  QString shown;
  QString insert;
};

// The 48 entries in list order (the list really has "<head>" twice and the item "<adress>").
const QList<TagCompletionEntry>& TagCompletionEntries();
QStringList TagCompletionItems();   // shown items, list order
QStringList TagCompletionInserts(); // insert texts, parallel to TagCompletionItems()

// Indexes (0-based, list order) of the entries whose shown item starts with `typed`, A-Z folded.
QList<int> MatchingCompletionEntries(const QString& typed);
// The shown items of MatchingCompletionEntries, in list order (duplicates kept).
QStringList FilterCompletionItems(const QString& typed);
// The insert text for a chosen shown item (an editor list reports the chosen text, not its index;
// both "<head>" entries insert the same text). Empty for an unknown item.
QString CompletionInsertFor(const QString& shownItem);

// Characters that end the typed word of the completion list.
inline constexpr QStringView kCompletionEndOfTokenChars = u"()[]. ";
// 0-based index in `line` where the word typed before `caretIndex` begins: after the last
// end-of-token character (or a tab) before the caret, or at 0.
int CompletionWordStart(const QString& line, int caretIndex);

} // namespace tessaro

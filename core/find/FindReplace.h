#pragma once
// Find, find-next, replace and go-to-line of the source view as pure functions. The search state
// (FindState) belongs to the main window; match positions follow FindTextPos (1-based), editor
// selections are Selection (0-based start, see core/texttools/Selection.h).
#include "core/texttools/Selection.h"

#include <QString>
#include <optional>

namespace tessaro {

struct FindState {
  QString lastFindText;
  bool findMatchCase = false;
  bool findWholeWord = false;
  int findNextPos = 0; // 1-based position after which find-next continues
};

inline constexpr int kNotFoundMessageRow = 18;

struct FindOutcome {
  bool showNotFound = false;       // message row 18
  std::optional<Selection> select; // apply to the editor when set
  bool focusEditor = false;
};

// Where a dialog search starts: 1, or right after a non-empty selection (1-based).
int FindStartAfterSelection(Selection current);

// FindFromDialog (the find dialog's Find Next on the source page). On the browser page the caller
// resets `state` to FindState{} and opens the page's own find instead.
FindOutcome FindFromDialog(const QString& text, const QString& findText, bool matchCase, bool wholeWord,
                           Selection current, FindState& state);

// FindNextInSource (F3): continues two characters after the start of a dialog match, and two
// characters after the end of a previous find-next match; starts over at the top when that lies at
// or beyond the end of the text. Nothing happens for an empty search text or an empty editor.
FindOutcome FindNextInSource(const QString& text, FindState& state);

// FindForReplace (the replace dialog's Find Next): never whole-word, never moves the focus.
FindOutcome FindForReplace(const QString& text, const QString& findText, bool matchCase, Selection current,
                           FindState& state);

struct ReplaceAllResult {
  QString text;
  int count = 0;
};

// ReplaceAllInSource: every non-overlapping occurrence, left to right. With matchCase off, all
// letters are compared case-folded (Ä matches ä), unlike the program's own searches. An empty search
// text replaces nothing.
ReplaceAllResult ReplaceAllInSource(const QString& text, const QString& findText, const QString& replaceText,
                                    bool matchCase);

inline constexpr int kGoToLinePromptRow = 30;
inline constexpr int kInvalidInputMessageRow = 31;

// GoToLine1Click: the 1-based line the caret goes to (column 1) for the typed answer, or nullopt
// when the answer is not an integer (also the empty answer of a cancelled box: row 31). Numbers
// beyond the last line land on the last line; 0 and negative numbers on the first.
std::optional<int> GoToLineTarget(const QString& answer, int lineCount);

} // namespace tessaro

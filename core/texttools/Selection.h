#pragma once
// The editor's selection as the text tools and the find commands see it, and the edit a selection
// command hands back to the editor.
#include <QString>

namespace tessaro {

struct Selection {
  int start = 0;  // 0-based character offset
  int length = 0; // characters
  bool operator==(const Selection&) const = default;
};

struct SelectionEdit {
  bool changed = false; // false: leave the editor alone (and show messageRow if set)
  Selection replaced;   // span of the old text that is replaced: the selection, clamped to the text
  QString replacement;
  Selection after;    // caret afterwards: right after the inserted text, nothing selected
  int messageRow = 0; // language-table row to show, 0 for none
  // The whole new text; for tests and for callers that set the full text.
  QString appliedTo(const QString& text) const;
};

// The selection clamped into the text (negative or overlong values shrink).
Selection ClampSelection(const QString& text, Selection sel);

} // namespace tessaro

/*
 * Holds one optional position per bookmark number. Every member passes the number through
 * ValidNumber and ignores anything outside 0 to kBookmarkCount-1, or answers it with no position.
 * gutterClick reduces the stored positions to the line and in-use arrays that DecideGutterClick
 * takes, then carries out its decision through clear or setAtCaret.
 */
#include "core/editor/BookmarkSet.h"

namespace tessaro {

namespace {
bool ValidNumber(int n) {
  return n >= 0 && n < kBookmarkCount;
}
} // namespace

GutterClickAction DecideGutterClick(int line, const std::array<std::optional<int>, kBookmarkCount>& lines,
                                    const std::array<bool, kBookmarkCount>& inUse) {
  for (int n = 0; n < kBookmarkCount; ++n)
    if (lines[n] && *lines[n] == line) return {GutterClickAction::Kind::Clear, n};
  for (int n = 0; n < kBookmarkCount; ++n)
    if (!inUse[n]) return {GutterClickAction::Kind::SetAtCaret, n};
  return {};
}

// lineCount serves only as the "editor has a line" check. The caret is stored without being
// compared to it.
void BookmarkSet::setAtCaret(int number, BookmarkPosition caret, int lineCount) {
  if (!ValidNumber(number) || lineCount < 1) return;
  marks_[number] = caret;
}

void BookmarkSet::clear(int number) {
  if (ValidNumber(number)) marks_[number].reset();
}

void BookmarkSet::clearAll() {
  marks_.fill(std::nullopt);
}

bool BookmarkSet::isSet(int number) const {
  return ValidNumber(number) && marks_[number].has_value();
}

std::optional<BookmarkPosition> BookmarkSet::position(int number) const {
  return ValidNumber(number) ? marks_[number] : std::nullopt;
}

// Both arrays come from marks_, so here a number is in use exactly when it has a line. SetAtCaret
// stores `caret`, not the clicked `line`.
GutterClickAction BookmarkSet::gutterClick(int line, BookmarkPosition caret, int lineCount) {
  std::array<std::optional<int>, kBookmarkCount> lines;
  std::array<bool, kBookmarkCount> inUse{};
  for (int n = 0; n < kBookmarkCount; ++n) {
    if (marks_[n]) lines[n] = marks_[n]->line;
    inUse[n] = marks_[n].has_value();
  }
  const GutterClickAction action = DecideGutterClick(line, lines, inUse);
  if (action.kind == GutterClickAction::Kind::Clear) clear(action.number);
  if (action.kind == GutterClickAction::Kind::SetAtCaret) setAtCaret(action.number, caret, lineCount);
  return action;
}

} // namespace tessaro

#pragma once
// The ten numbered bookmarks of the source view. The editor keeps the live positions (markers move
// with edits); the main window keeps which numbers are in use (the check marks of the two bookmark
// submenus). DecideGutterClick combines both the way a gutter click does; BookmarkSet is the same
// bookkeeping as a small model for callers that keep positions themselves.
#include <array>
#include <optional>

namespace tessaro {

inline constexpr int kBookmarkCount = 10;

struct BookmarkPosition {
  int line = 0; // as the caller counts lines (the editor's own line numbers)
  int column = 0;
  bool operator==(const BookmarkPosition&) const = default;
};

struct GutterClickAction {
  enum class Kind { Nothing, Clear, SetAtCaret };
  Kind kind = Kind::Nothing;
  int number = -1; // bookmark number 0-9 for Clear and SetAtCaret
  bool operator==(const GutterClickAction&) const = default;
};

// Gutter click on `line`: the first bookmark (0 to 9) lying on the line is cleared; otherwise the
// lowest number not in use is set at the caret; with all ten in use nothing happens.
GutterClickAction DecideGutterClick(int line, const std::array<std::optional<int>, kBookmarkCount>& lines,
                                    const std::array<bool, kBookmarkCount>& inUse);

class BookmarkSet {
public:
  // SetBookmarkAtCaret: does nothing when the editor has no line.
  void setAtCaret(int number, BookmarkPosition caret, int lineCount);
  void clear(int number);
  void clearAll();
  bool isSet(int number) const;
  std::optional<BookmarkPosition> position(int number) const;
  // Applies DecideGutterClick and returns what it did.
  GutterClickAction gutterClick(int line, BookmarkPosition caret, int lineCount);

private:
  std::array<std::optional<BookmarkPosition>, kBookmarkCount> marks_;
};

} // namespace tessaro

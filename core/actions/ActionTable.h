#pragma once
// Every menu, menu item, tool bar, tool button and tool-bar widget of the main window, one row per
// objectName, in the order they appear. The window builds its menus and bars from this table, the
// language switch takes captions and hints from the rows named here, and the command dispatcher
// checks what a command needs before it runs. Pure data: no widget types.
#include <string_view>
#include <vector>

namespace tessaro {

enum class ActionKind {
  Menu,      // top-level menu of the menu bar
  SubMenu,   // menu inside a menu
  Popup,     // context menu
  ToolBar,   // tool bar
  Item,      // menu item
  Button,    // tool button
  Separator, // separator in a menu or bar
  Widget,    // a control of the window placed in a bar (address field, combo boxes)
  Tab,       // a page of the page control
  Key,       // a keyboard command of the window with no menu item or button of its own
};

// What a command needs before its handler runs. Without it the handler does not run and the user is
// told (row 28: switch to the source editor, row 36: switch to the browser) or nothing happens.
enum class ActionNeeds {
  Anything,
  SourcePage,       // row 28 as a warning
  SourcePageNotice, // row 28 as information
  SourcePageQuiet,
  BrowserPage, // row 36 as information
  BrowserPageQuiet,
};

enum ActionFlags : unsigned {
  kCheckable = 1,
  kHidden = 2,
  kDisabled = 4,     // disabled until the program enables it
  kNumbered = 8,     // caption: the row's text followed by the digit the name carries (bookmarks)
  kBreakBefore = 16, // a tool bar that starts a new line of bars
};

struct ActionRow {
  ActionKind kind;
  const char* name;      // objectName; empty for separators
  const char* parent;    // objectName of the menu or bar it sits in ("MainMenu" for top-level menus)
  int captionRow;        // row of the language table with the caption, -1 when none
  int hintRow;           // row with the hint (tool tip and status text), -1 when none
  const char* caption;   // caption without a row: the same in both languages
  const char* shortcut;  // portable key sequence text ("; " between several), empty when none
  const char* themeIcon; // icon of the desktop theme, or of the program's own set ("tessaro-...")
  const char* glyph;     // drawn when neither the theme nor the program has the icon
  unsigned flags;
  ActionNeeds needs = ActionNeeds::Anything;

  bool has(ActionFlags f) const { return (flags & f) != 0; }
};

const std::vector<ActionRow>& ActionTable();
// The row of an objectName, or nullptr.
const ActionRow* FindActionRow(std::string_view name);

// The access key a menu or menu item prefers in the language (languageFlag 0 German, otherwise
// English): one character in UTF-8, or nullptr. These are the keys users know from other programs;
// every other item is given a free one in menu order.
const char* PreferredMnemonic(std::string_view name, int languageFlag);

} // namespace tessaro

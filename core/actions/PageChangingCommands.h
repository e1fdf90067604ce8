#pragma once
// The commands that change the page when the browser page is showing. The page is the document
// only in design mode: a page that is only browsed is shown, not edited, and what a command did to
// it would be gone at the next switch to the source view. So on the browser page with design mode
// off these commands do not run; the user is told to switch design mode on (row 51), and the
// source view takes them as always. Commands that need the source page anyway are not listed.
#include <string_view>

namespace tessaro {

bool ChangesPage(std::string_view objectName);

// "Schalten Sie den Designmodus ein, um dieses Feature zu nutzen!"
inline constexpr int kDesignModeNeededRow = 51;

} // namespace tessaro

#pragma once
// The simple text window with the clipboard's text (the shell commands implement it).
namespace tessaro {

class TextWindow {
public:
  virtual ~TextWindow() = default;
  // Modeless; an open one comes to the front with what it holds.
  virtual void ShowTextWindow() = 0;
  // The same window over everything else; the windows behind it take no input until it closes.
  virtual void ShowTextWindowModally() = 0;
  // Once the engine has copied the page's text (a moment later, or when the source page is reached).
  virtual void ShowTextWindowLater() = 0;
  // Forgets a text window still to be shown.
  virtual void ClearPendingTextWindow() = 0;
};

} // namespace tessaro

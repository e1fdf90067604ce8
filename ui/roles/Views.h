#pragma once
// The two views of the document as the command classes see them: which page shows, the source
// editor, the browser page and its design document, the status bar and the window they sit in.
// The main window implements it.
#include "core/fragments/FixedFragments.h"
#include "ui/common/Page.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace tessaro {

class SourceEditor;
class BrowserEngine;
class DesignDocument;

class Views {
public:
  virtual ~Views() = default;

  virtual Page CurrentPage() const = 0;
  // Changes the page as a click on its tab does: the page being left may refuse.
  virtual bool SwitchToPage(Page page) = 0;
  virtual SourceEditor& Editor() = 0;
  // The browser page's engine (made at the first call when the window has not made it yet).
  virtual BrowserEngine& Browser() = 0;
  // The document shown on the browser page, for the design view's commands.
  virtual DesignDocument& Design() = 0;
  // True while the browser page shows the document in design mode.
  virtual bool DesignModeOn() const = 0;

  // A fragment into the source view, placed relative to the selection, as one undo step.
  virtual void InsertSourceFragment(const QString& fragment, Placement placement) = 0;
  // Brings the line of the 1-based character position into the middle of the source view, or to
  // exactly that line.
  virtual void ScrollSourceToChar(int charIndex) = 0;
  virtual void ScrollSourceToExactLine(int charIndex) = 0;

  // Row, column and position of the caret into the status bar.
  virtual void UpdateCaretStatus() = 0;
  virtual void SetStatusText(int panel, const QString& text) = 0;
  // A line for the status bar, shown for a while.
  virtual void ShowStatus(const QString& text) = 0;
  // The browser page's tab caption ("Browser" or "Designer").
  virtual void SetBrowserTabText(const QString& text) = 0;
  // The address field of the browser page.
  virtual QLineEdit& AddressField() = 0;
  // The main window, the parent of dialogs and print dialogs.
  virtual QWidget* Window() = 0;
};

} // namespace tessaro

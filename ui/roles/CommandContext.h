#pragma once
// What a command subsystem may use of the main window: the active page, the two views, the
// user-interaction seam, the language, the fragment placements and the registration of its
// commands. Command classes see the window only through this.
#include "core/fragments/FixedFragments.h"
#include "ui/roles/ElementRecords.h"
#include "ui/common/Page.h"
#include "ui/interaction/Messages.h"

#include <QString>
#include <functional>
#include <optional>

class QAction;

namespace tessaro {

class SourceEditor;
class BrowserEngine;
class DesignDocument;
class Document;

class CommandContext : public virtual Messages {
public:
  virtual ~CommandContext() = default;

  virtual Page CurrentPage() const = 0;
  // Changes the page as a click on its tab does: the page being left may refuse.
  virtual bool SwitchToPage(Page page) = 0;
  virtual SourceEditor& Editor() = 0;
  virtual BrowserEngine& Browser() = 0;
  // The document shown on the browser page, for the design view's commands.
  virtual DesignDocument& Design() = 0;
  // True while the browser page shows the document in design mode.
  virtual bool DesignModeOn() const = 0;

  // The document: its file, state and whether it is modified.
  virtual Document& Doc() const = 0;
  // The document's file name ("" or the untitled name when it has none).
  virtual QString DocumentFileName() const = 0;
  virtual void UpdateCaretStatus() = 0;

  // A fragment into the source view, placed relative to the selection, as one undo step.
  virtual void InsertSourceFragment(const QString& fragment, Placement placement) = 0;

  // Brings the line of the character position into the middle of the source view.
  virtual void ScrollSourceToExactLine(int charIndex) = 0;
  // The simple text window, shown over everything else with the clipboard's text; the windows
  // behind it take no input until it is closed.
  virtual void ShowTextWindowModally() = 0;
  // A new document whose whole text is this frameset page, marked modified, without the question
  // the new-document command asks.
  virtual void NewFramesetDocument(const QString& text) = 0;

  // What the element commands last located and copied (kept for the whole run).
  virtual ElementRecords& Records() = 0;
  // The source text holds a frameset.
  virtual bool IsFramesetSource() const = 0;
  // The source text written to the document's file at once, without a question; false when the
  // document has no file or may not be written unasked (the reason is shown for a failed write).
  virtual bool SaveDocumentNow() = 0;
  // The browser page shows the document's file again, in design mode when it was in design mode.
  virtual void ReloadDesignView() = 0;

  // Binds a handler to the action with this objectName and enables it.
  virtual void RegisterCommand(const QString& objectName, std::function<void()> handler) = 0;
  virtual QAction* Action(const QString& objectName) const = 0;

  // The main window's caption (the page-properties command puts the page's title there).
  virtual void SetMainCaption(const QString& caption) = 0;
};

} // namespace tessaro

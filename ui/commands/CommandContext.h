#pragma once
// What a command subsystem may use of the main window: the active page, the two views, the
// user-interaction seam, the language, the fragment placements and the registration of its
// commands. Command classes see the window only through this.
#include "core/fragments/FixedFragments.h"
#include "ui/commands/ElementRecords.h"
#include "ui/common/Page.h"
#include "ui/interaction/UserInteraction.h"

#include <QString>
#include <functional>
#include <optional>

class QAction;

namespace tessaro {

class SourceEditor;
class BrowserEngine;
class DesignDocument;

class CommandContext {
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

  virtual UserInteraction& Ui() = 0;
  // 0 German, anything else English.
  virtual int Language() const = 0;
  // Row of the language table in the current language.
  virtual QString Msg(int row) const = 0;
  // A message box with an OK button and the program's name as caption.
  virtual void Tell(const QString& text, MsgIcon icon = MsgIcon::Information) = 0;
  virtual void ShowHelp(int context) = 0;
  // The document's file name ("" or the untitled name when it has none).
  virtual QString DocumentFileName() const = 0;
  virtual void UpdateCaretStatus() = 0;

  // A fragment into the source view, placed relative to the selection, as one undo step.
  virtual void InsertSourceFragment(const QString& fragment, Placement placement) = 0;
  // A fragment into the design view where the selection begins.
  virtual void InsertDesignFragment(const QString& fragment) = 0;

  // What the design view has selected: a caret ("None"), a text range ("Text") or a selected
  // image, table or form field ("Control"), with the range's plain text and its markup.
  struct DesignRange {
    enum Kind { None, Text, Control } kind = None;
    QString text;
    QString html;
  };
  // No value when the browser page holds no document.
  virtual std::optional<DesignRange> DesignSelectionRange() = 0;
  // The HTML fragment takes the place of the design-view selection (at the caret when nothing is
  // selected), written as given. False when the engine could not do it.
  virtual bool ReplaceDesignSelection(const QString& html) = 0;
  // The plain text of the design-view selection; resets what the view hand-over remembered of it.
  virtual QString CaptureDesignSelection() = 0;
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
  // The element text the next switch to the source view looks for (the view hand-over's record of
  // a selected control); empty forgets it.
  virtual void SetDesignControlHtml(const QString& text) = 0;
  // The source text holds a frameset.
  virtual bool IsFramesetSource() const = 0;
  // The design view's document becomes the source text (with the doctype line kept aside).
  virtual void DesignToSource() = 0;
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

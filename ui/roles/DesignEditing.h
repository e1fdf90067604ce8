#pragma once
// The design view's selection and the edits made at it, for the commands that work in both views:
// formatting, insertion, the element inspector and the table commands share it through this one
// object (the design commands implement it).
#include <QString>
#include <optional>

namespace tessaro {

// What the design view has selected: a caret ("None"), a text range ("Text") or a selected image,
// table or form field ("Control"), with the range's plain text and its markup.
struct DesignRange {
  enum Kind { None, Text, Control } kind = None;
  QString text;
  QString html;
};

class DesignEditing {
public:
  virtual ~DesignEditing() = default;
  // A fragment into the design view where the selection begins.
  virtual void InsertDesignFragment(const QString& fragment) = 0;
  // No value when the browser page holds no document.
  virtual std::optional<DesignRange> DesignSelectionRange() = 0;
  // The HTML fragment takes the place of the design-view selection (at the caret when nothing is
  // selected), written as given. False when the engine could not do it.
  virtual bool ReplaceDesignSelection(const QString& html) = 0;
  // The plain text of the design-view selection; resets what the view hand-over remembered of it.
  virtual QString CaptureDesignSelection() = 0;
  // The element text the next switch to the source view looks for (the view hand-over's record of
  // a selected control); empty forgets it.
  virtual void SetDesignControlHtml(const QString& text) = 0;
  // The design view's document becomes the source text (with the doctype line kept aside).
  virtual void DesignToSource() = 0;
  // The browser page shows the document's file again, in design mode when it was in design mode.
  virtual void ReloadDesignView() = 0;
};

} // namespace tessaro

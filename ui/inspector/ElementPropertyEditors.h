#pragma once
// The property dialogs of single element kinds (tables, images, form fields, fonts, frames): each
// is filled from the element and writes the confirmed values back as one step of the design
// view's undo history.
#include "engine/DesignDocument.h"

#include <QString>
#include <optional>

namespace tessaro {

class Messages;
class Views;

enum class PropertyEdit {
  Written,   // confirmed and written
  Cancelled, // left with Cancel: nothing changed
  Failed     // a field that must hold a number did not, or the page refused a value; values
             // written before stay written
};

// Runs the property dialog for an element with this tag name (upper case, as the engine reports
// it). No value when this tag has no dialog of its own here: the caller then shows its
// information dialog.
std::optional<PropertyEdit> EditWithPropertyDialog(Messages& msg, Views& views, ElementHandle element,
                                                   const QString& tagName);

} // namespace tessaro

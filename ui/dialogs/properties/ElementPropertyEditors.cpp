#include "ui/dialogs/properties/ElementPropertyEditors.h"

#include "ui/commands/CommandContext.h"

namespace tessaro {

std::optional<PropertyEdit> EditWithPropertyDialog(CommandContext& context, ElementHandle element,
                                                   const QString& tagName) {
  Q_UNUSED(context);
  Q_UNUSED(element);
  Q_UNUSED(tagName);
  // No element kind has a dialog of its own yet: every element gets the information dialog.
  return std::nullopt;
}

} // namespace tessaro

#pragma once
// The style lookups of the cell and div/span dialogs: the rule of a class or id, or every style
// block of the document, goes onto the clipboard and into the simple text window.
#include <QString>
#include <functional>

namespace tessaro {

class UserInteraction;

struct StyleLookupHost {
  std::function<QString()> sourceText;  // the source view's whole text
  std::function<void()> showTextWindow; // the simple text window, shown modally
};

// With a non-blank name the rule prefix + name (FindStyleRule), otherwise every style block
// (CollectStyleBlocks). Nothing found: the not-found text as an information box.
void LookUpStyle(const StyleLookupHost& host, UserInteraction& ui, const QString& name, const QString& prefix,
                 const QString& notFound);

} // namespace tessaro

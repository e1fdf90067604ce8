/*
 * Runs one style lookup: takes the source text from the host, searches it for a single rule or for
 * all style blocks, and then either shows the not-found text or puts the match on the clipboard
 * and opens the text window.
 */
#include "ui/dialogs/inspector/StyleLookup.h"

#include "core/fragments/block/DivTag.h"
#include "ui/interaction/UserInteraction.h"

#include <QApplication>
#include <QClipboard>

namespace tessaro {

void LookUpStyle(const StyleLookupHost& host, UserInteraction& ui, const QString& name, const QString& prefix,
                 const QString& notFound) {
  QClipboard* clipboard = QApplication::clipboard();
  // The clipboard is cleared before the search, so a miss leaves it empty rather than holding an
  // older result.
  clipboard->clear();
  const QString source = host.sourceText ? host.sourceText() : QString();
  const QString trimmed = name.trimmed();
  QString found;
  if (!trimmed.isEmpty())
    found = FindStyleRule(source, trimmed, prefix).value_or(QString());
  else
    found = CollectStyleBlocks(source);
  if (found.isEmpty()) {
    ui.message(notFound, QStringLiteral("Tessaro"), MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  clipboard->setText(found);
  if (host.showTextWindow) host.showTextWindow();
}

} // namespace tessaro

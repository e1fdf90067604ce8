#include "core/language/LanguageTargets.h"

#include "core/actions/ActionTable.h"

#include <map>

namespace tessaro {

// Derived from the action table, so a caption or hint row is named in one place only.
const QList<LanguageTarget>& LanguageTargets() {
  static const QList<LanguageTarget> targets = [] {
    struct Use {
      QStringList captions, hints;
    };
    std::map<int, Use> byRow;
    for (const ActionRow& row : ActionTable()) {
      if (row.has(kNumbered)) continue; // bookmark items add their digit: done by the language switch
      const QString name = QString::fromLatin1(row.name);
      if (row.captionRow >= 0) byRow[row.captionRow].captions << name;
      if (row.hintRow >= 0) byRow[row.hintRow].hints << name;
    }
    QList<LanguageTarget> list;
    for (const auto& [row, use] : byRow) {
      if (use.captions.isEmpty()) {
        list.append({row, use.hints, true});
      } else {
        // A caption row can also be the hint of a tool button that does the same (Back, Forward, FTP).
        // Buttons come after menu items in the table: list them first, as the window did.
        list.append({row, use.hints + use.captions, false, use.hints});
      }
    }
    return list;
  }();
  return targets;
}

} // namespace tessaro

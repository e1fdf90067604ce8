#pragma once
// Which controls and menu items of the main window take which row of the language table when the
// language is applied: hint rows 56 to 128, caption rows 129 to 218. Message rows are read by row
// number and do not appear here.
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaro {

struct LanguageTarget {
  int row;
  // Every control (by objectName) that receives the row's text.
  QStringList objectNames;
  // True: the text is the controls' hint; false: their caption.
  bool isHint;
  // A few caption rows also serve as the hint of a toolbar button (Back, Forward, FTP): the names
  // listed here (a subset of objectNames) take the text as hint although the row is a caption row.
  QStringList hintOnlyNames = {};

  bool isHintFor(const QString& objectName) const { return isHint || hintOnlyNames.contains(objectName); }
};

const QList<LanguageTarget>& LanguageTargets();

} // namespace tessaro

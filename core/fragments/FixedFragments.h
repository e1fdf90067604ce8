#pragma once
// The fragments the insert commands write without asking anything.
#include <QString>

namespace tessaro {

QString HorizontalRuleFragment();
QString ScriptSkeletonFragment();
// The list box (size 3, "Selectbox1") or the drop-down list (size 1, "Dropbox1"), each line ended by
// CR LF.
QString SelectListFragment(bool dropDown);

// Where a fragment goes in the source view relative to the selection.
enum class Placement { Replace, Before, After };
// The text that takes the selection's place.
QString PlaceFragment(const QString& fragment, const QString& selected, Placement placement);

} // namespace tessaro

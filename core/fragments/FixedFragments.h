#pragma once
// The fragments the insert commands write without asking anything.
#include <QString>

namespace tessaro {

QString HorizontalRuleFragment();
QString ScriptSkeletonFragment();
// The list box (size 3, "Selectbox1") or the drop-down list (size 1, "Dropbox1"), each line ended by
// CR LF.
QString SelectListFragment(bool dropDown);

// Where a fragment goes in the source view relative to the selection: in its place, in front of it,
// behind it, at its start with the caret behind the fragment (CollapseThenInsert: the selection
// stays behind the fragment), or in front of the whole text (TextStart).
enum class Placement { Replace, Before, After, CollapseThenInsert, TextStart };
// The text that takes the selection's place (TextStart: the fragment alone).
QString PlaceFragment(const QString& fragment, const QString& selected, Placement placement);

} // namespace tessaro

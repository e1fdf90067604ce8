/*
 * Builds the fixed markup the insert commands write, with CR LF line breaks. PlaceFragment decides
 * what text takes the selection's place for each placement.
 */
#include "core/fragments/FixedFragments.h"

#include <QStringList>

namespace tessaro {

QString HorizontalRuleFragment() {
  return QStringLiteral("<br><hr style=\"width:300px; color:gray; background-color:gray; height:2px; "
                        "text-align:center; border:1px\" />");
}

QString ScriptSkeletonFragment() {
  return QStringLiteral("<script type=\"text/javascript\">\r\n\r\n</script>");
}

QString SelectListFragment(bool dropDown) {
  const QString name = dropDown ? QStringLiteral("Dropbox1") : QStringLiteral("Selectbox1");
  const QStringList lines = {
      QStringLiteral("<select name=\"%1\" size=\"%2\"").arg(name, dropDown ? "1" : "3"),
      QStringLiteral("onchange=\"alert(this.form.%1.options[this.form.%1.selectedIndex].value)\">").arg(name),
      QStringLiteral("<option value=\"Option1\">This is Caption1</option>"),
      QStringLiteral("<option value=\"Option2\">This is Caption2</option>"),
      QStringLiteral("<option value=\"Option3\">This is Caption3</option>"),
      QStringLiteral("</select>"),
  };
  // join puts CR LF only between lines, so the extra one ends the last line as well.
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString PlaceFragment(const QString& fragment, const QString& selected, Placement placement) {
  // Replace and TextStart both yield the fragment alone. Before and CollapseThenInsert keep the
  // selected text behind the fragment, and After keeps it in front.
  switch (placement) {
  case Placement::Replace:
  case Placement::TextStart:
    return fragment;
  case Placement::Before:
  case Placement::CollapseThenInsert:
    return fragment + selected;
  case Placement::After:
    return selected + fragment;
  }
  // Reached only for a value outside the enumerators, which also gives the fragment alone.
  return fragment;
}

} // namespace tessaro

/*
 * Builds the CSS dialog's text in one pass. In block mode the result is a style element with a
 * comment-wrapped rule for the selector, with optional link-state rules after it and a line break
 * after each piece. In inline mode the same declarations run together with no separator, selector
 * or braces. Each property is written only when its field is not blank, in a fixed order that does
 * not depend on the dialog layout.
 */
#include "core/fragments/css/StyleHtml.h"

#include "core/fragments/FragmentText.h"

#include <utility>

namespace tessaro {

using fragment::IsBlank;
using fragment::kLineBreak;

StyleBuild BuildStyle(const StyleFields& f) {
  const QString sep = f.OneLine ? QString() : kLineBreak;
  StyleBuild out;
  QString& s = out.MyStyle;
  if (!f.OneLine) s += QStringLiteral("<style type=\"text/css\">") + sep + QStringLiteral("<!--") + sep;

  // Inline mode always enters here, even with a blank selector, so its declarations are still
  // written. Block mode with a blank selector yields only the empty style wrapper and leaves
  // out.EditClass unset.
  if (f.OneLine || !IsBlank(f.EditClass)) {
    QString name = TrimBlanks(f.EditClass);
    // Only one leading '.' or '#' is stripped, and the radio button supplies the prefix: "#nav"
    // with Class checked becomes ".nav".
    if (name.startsWith(u'.') || name.startsWith(u'#')) name.remove(0, 1);
    const QString selector = (f.RadioButton1 ? QStringLiteral(".") : QStringLiteral("#")) + name;
    out.EditClass = selector;
    if (!f.OneLine) s += selector + QStringLiteral("{") + sep;

    // Values go out untrimmed. For example, EditTop "10px" adds "top:10px;" and then the
    // separator.
    auto declare = [&](const char* property, const QString& value) {
      if (!IsBlank(value)) s += QLatin1String(property) + u':' + value + u';' + sep;
    };
    declare("position", f.ComboBoxPosition);
    declare("top", f.EditTop);
    declare("left", f.EditLeft);
    declare("width", f.EditWidth);
    declare("margin", f.EditMargin);
    declare("border-width", f.EditBorder);
    declare("border-color", f.EditBColor);
    declare("border-style", f.ComboBStyle);
    declare("padding", f.EditPadding);
    declare("font-family", f.EditFont);
    declare("font-size", f.EditFontSize);
    declare("font-weight", f.ComboBoxWeight);
    declare("font-style", f.ComboBoxStyle);
    declare("color", f.EditFColor);
    declare("text-decoration", f.ComboBox1);
    declare("text-align", f.ComboBox2);
    // The background image is written outside declare because its value has to be wrapped in
    // url(...).
    if (!IsBlank(f.EditBackUrl))
      s += QStringLiteral("background-image:url(") + f.EditBackUrl + QStringLiteral(");") + sep;
    declare("background-repeat", f.ComboRepeat);
    declare("background-position", f.ComboPosition);
    declare("background-attachment", f.ComboAttach);
    declare("background-color", f.EditBgColor);

    if (!f.OneLine) s += QStringLiteral("}") + sep + sep;

    // Each link rule is the fixed selector text, the field as typed and a closing brace. The
    // default bodies already end with ';'.
    if (f.CheckBox1) {
      const std::pair<const char*, const QString*> links[] = {
          {"a:link {", &f.Edit1},  {"a:visited {", &f.Edit2}, {"a:focus {", &f.Edit3},
          {"a:hover {", &f.Edit4}, {"a:active {", &f.Edit5},
      };
      for (const auto& [selectorText, body] : links)
        if (!IsBlank(*body)) s += QLatin1String(selectorText) + *body + u'}' + sep;
    }
  }

  if (!f.OneLine) s += QStringLiteral("-->") + sep + QStringLiteral("</style>");
  return out;
}

} // namespace tessaro

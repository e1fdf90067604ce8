/*
 * Turns the form dialog and the input-field dialog into HTML text. BuildForm writes a form element
 * whose start tag carries name, action, method and enctype as typed, followed by whichever sample
 * controls are checked. WithUploadChoice keeps method and enctype consistent with the upload box
 * before a build. For single fields, InputTypes and InputTypeDefaultsFor feed the dialog's type
 * list and labels. BuildInputField then picks a fixed template by the type, filling attributes
 * through the Attrs and Input helpers.
 */
#include "core/fragments/forms/FormHtml.h"

#include "core/fragments/FragmentText.h"
#include "core/texttools/AsciiText.h"

#include <initializer_list>
#include <utility>

namespace tessaro {

using fragment::IsBlank;
using fragment::kLineBreak;
using fragment::LeadingBlankAttribute;

// Works on a copy and returns it. Turning upload off restores the url-encoded type but keeps a
// method of "post".
FormFields WithUploadChoice(FormFields f, bool upload) {
  f.CheckUpload = upload;
  if (upload) {
    f.Method = QStringLiteral("post");
    f.EncType = kMultipart;
  } else {
    f.EncType = kUrlEncoded;
  }
  return f;
}

QString BuildForm(const FormFields& f) {
  // The onsubmit part starts with two blanks after the blank already written before it. Without
  // onsubmit, the start tag ends with a blank before ">".
  const QString onSubmit = IsBlank(f.EditSubmit)
                               ? QString()
                               : QStringLiteral("  onsubmit=\"") + f.EditSubmit + QStringLiteral("\"");
  const QString start = QStringLiteral("<form name=\"") + f.EditName + QStringLiteral("\" action=\"") +
                        f.EditAction + QStringLiteral("\" method=\"") + f.Method +
                        QStringLiteral("\" enctype=\"") + f.EncType + QStringLiteral("\" ") + onSubmit +
                        QStringLiteral(">") + kLineBreak + QStringLiteral("<br>My New Form ") + kLineBreak +
                        QStringLiteral("<br>");
  QString fields;
  if (f.CheckInput)
    fields +=
        QStringLiteral(
            "<input name=\"MyInput\" type=\"text\" size=\"50\" maxlength=\"50\" value=\"Enter text\" />") +
        kLineBreak;
  if (f.CheckUpload)
    fields +=
        QStringLiteral(
            "<input name=\"Upload\" type=\"file\" size=\"50\" maxlength=\"100000\" accept=\"text/*\" />") +
        kLineBreak;
  if (f.CheckSubmit)
    fields += QStringLiteral("<br><input type=\"submit\" value=\" Submit \" />") + kLineBreak;
  if (f.CheckReset) fields += QStringLiteral("<input type=\"reset\" value=\" Reset \" />") + kLineBreak;
  // The result opens with a line break. A second break separates the start text, which already
  // ends with "<br>", from the fields.
  return kLineBreak + start + kLineBreak + fields + QStringLiteral("</form>") + kLineBreak;
}

const QStringList& InputTypes() {
  static const QStringList types = {"text", "hidden", "password", "button",   "radio", "checkbox",
                                    "file", "submit", "reset",    "textarea", "image"};
  return types;
}

// Indices 0 to 8 map to the names of the first nine types with length "50" and the Size/MaxLength
// labels. Any other index gets the textarea defaults with Cols/Rows, including 9 (textarea), 10
// (image) and negative values.
InputTypeDefaults InputTypeDefaultsFor(int index) {
  static const char* const names[] = {"input1",    "hidden1", "password1", "button1", "radiobutton1",
                                      "checkbox1", "file1",   "submit1",   "reset1"};
  if (index >= 0 && index < int(std::size(names)))
    return {QLatin1String(names[index]), QStringLiteral("50"), QStringLiteral("Size"),
            QStringLiteral("MaxLength")};
  return {QStringLiteral("textarea1"), QStringLiteral("5"), QStringLiteral("Cols"), QStringLiteral("Rows")};
}

namespace {

using Attributes = std::initializer_list<std::pair<const char*, QString>>;

// Emits the pairs in list order, each through LeadingBlankAttribute.
QString Attrs(Attributes attributes) {
  QString s;
  for (const auto& [name, value] : attributes)
    s += LeadingBlankAttribute(QLatin1String(name), value);
  return s;
}

// The suffix follows the self-closing tag and is used for the visible label of radio buttons and
// checkboxes.
QString Input(const char* prefix, Attributes attributes, const QString& suffix = {}) {
  return QLatin1String(prefix) + QStringLiteral("<input") + Attrs(attributes) + QStringLiteral(" />") +
         suffix;
}

} // namespace

QString BuildInputField(const InputFields& f) {
  // Only the comparison uses the lower-cased type; t is written as typed. For example, "Text"
  // matches the text template and goes out as type="Text".
  const QString type = ascii::ToLower(f.ComboBoxType);
  const QString &n = f.EditName, &t = f.ComboBoxType, &s = f.EditSize, &l = f.EditLength, &v = f.EditValue;
  if (type == QLatin1String("text"))
    return Input("<br>Enter text:<br>",
                 {{"name", n}, {"type", t}, {"size", s}, {"maxlength", l}, {"value", v}});
  if (type == QLatin1String("hidden")) return Input("<br>", {{"name", n}, {"type", t}, {"value", v}});
  if (type == QLatin1String("password"))
    return Input("<br>Enter password:<br>", {{"name", n}, {"type", t}, {"size", s}, {"maxlength", l}});
  if (type == QLatin1String("file"))
    return Input("<br>File:<br>", {{"name", n}, {"type", t}, {"size", s}, {"value", QString()}});
  if (type == QLatin1String("submit"))
    return Input("<br>", {{"name", n}, {"type", t}, {"value", QStringLiteral("Submit")}});
  if (type == QLatin1String("reset"))
    return Input("<br>", {{"name", n}, {"type", t}, {"value", QStringLiteral("Reset")}});
  // The value is written twice: once as the attribute and once as the label after the tag,
  // followed by "<br>".
  if (type == QLatin1String("radio") || type == QLatin1String("checkbox"))
    return Input("<br>", {{"name", n}, {"type", t}, {"value", v}}, v + QStringLiteral("<br>"));
  // With NotInput off, a button is an input element with onclick. With it on, the same attributes
  // go on a button element that holds an img of EditImage, with the value as alt text.
  if (type == QLatin1String("button")) {
    const Attributes attributes = {{"name", n}, {"type", t}, {"value", v}, {"onclick", f.EditClick}};
    if (!f.NotInput) return Input("<br>", attributes);
    return QStringLiteral("<br><button") + Attrs(attributes) + QStringLiteral(">") + kLineBreak +
           QStringLiteral("<img src=\"") + f.EditImage + QStringLiteral("\"  alt=\"") + v +
           QStringLiteral("\"><br>") + kLineBreak + QStringLiteral("</button><br>");
  }
  // The image type writes no name attribute, and its alt text is always "Submit".
  if (type == QLatin1String("image"))
    return Input("<br>", {{"type", t}, {"src", f.EditImage}, {"alt", QStringLiteral("Submit")}});
  // A text area reuses the size field as cols and the length field as rows, and puts the value
  // between the tags.
  if (type == QLatin1String("textarea"))
    return QStringLiteral("<br><textarea") +
           Attrs({{"name", n}, {"cols", s}, {"rows", l}, {"wrap", QStringLiteral("hard")}}) +
           QStringLiteral(">") + v + QStringLiteral("</textarea><br>");
  // Any type outside the list gives an empty string.
  return {};
}

} // namespace tessaro

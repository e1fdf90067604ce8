#pragma once
// The form dialog's form element and the input-field dialog's field templates.
#include <QString>
#include <QStringList>

namespace tessaro {

inline const QString kUrlEncoded = QStringLiteral("application/x-www-form-urlencoded");
inline const QString kMultipart = QStringLiteral("multipart/form-data");

struct FormFields {
  QString EditName = QStringLiteral("MyForm");
  QString EditAction = QStringLiteral("mailto:info@example.org");
  QString Method = QStringLiteral("post");
  QString EncType = kUrlEncoded;
  QString EditSubmit; // onsubmit
  bool CheckInput = true;
  bool CheckUpload = false;
  bool CheckSubmit = true;
  bool CheckReset = true;
};

// CheckUploadClick: an upload needs post and multipart; switching it off goes back to the
// url-encoded type and leaves the method as it is.
FormFields WithUploadChoice(FormFields fields, bool upload);

// BuildForm: every text as typed.
QString BuildForm(const FormFields& fields);

// The type list of the input-field dialog, in its order (index = InpTyp).
const QStringList& InputTypes();

struct InputFields {
  QString ComboBoxType = QStringLiteral("text"); // T, written as typed
  QString EditName = QStringLiteral("Input1");   // N
  QString EditSize = QStringLiteral("50");       // S: size, or columns of a text area
  QString EditLength = QStringLiteral("50");     // L: maximum length, or rows of a text area
  QString EditValue = QStringLiteral("Default text");
  QString EditClick = QStringLiteral("alert('Use JavaScript');");
  QString EditImage;
  bool NotInput = false; // the type "button" builds a button element
};

// What ComboBoxTypeChange sets for the selected index.
struct InputTypeDefaults {
  QString EditName;
  QString EditLength;
  QString Label2; // "Size" or "Cols"
  QString Label3; // "MaxLength" or "Rows"
};
InputTypeDefaults InputTypeDefaultsFor(int index);

// The OK button of the input-field dialog: the template of the type (matched ignoring letter case),
// or nothing for a type that is none of the list.
QString BuildInputField(const InputFields& fields);

} // namespace tessaro

#pragma once
// The object dialog: its presets, parameter lines, MIME types and the object element. An attribute
// is written under the current caption of its field's label, so a preset renames attributes by
// relabelling.
#include <QString>
#include <QStringList>

namespace tessaro {

enum class ObjectPreset { None, Flash, Data, Java, ActiveX };

struct ObjectFields {
  QString Label1 = QStringLiteral("classid");
  QString Label2 = QStringLiteral("codebase");
  QString Label11 = QStringLiteral("name");
  QString Label8 = QStringLiteral("usemap");
  QString EditClass;
  QString EditCode;
  QString EditName;
  QString EditWidth = QStringLiteral("300");
  QString EditHeight = QStringLiteral("300");
  QString EditBorder;
  QString EditMap = QStringLiteral("#");
  bool EditMapEnabled = false; // only the Data preset offers the map name
  QString EditPName;
  QString EditPValue;
  QString Memo1; // parameter lines, free text
};

inline const QString kFlashCodebase = QStringLiteral("https://example.org/flash/swflash.cab#version=4,0,0,0");
inline const QString kFlashPluginPage = QStringLiteral("https://example.org/flash/download");

// ClearAll: attribute and parameter fields emptied, the map name back to "#"; size and labels kept.
ObjectFields ClearAll(ObjectFields fields);
// The field part of FormShow: the first two labels back to "classid" and "codebase" (Label11 keeps
// its caption), the map field disabled, then ClearAll.
ObjectFields ResetObjectFields(ObjectFields fields);
// ComboBox1Select: the preset's labels, fields and parameter text. Width and height are taken from
// the fields as they are now.
ObjectFields ApplyObjectPreset(ObjectFields fields, ObjectPreset preset);
// ComboBox2Select: the MIME type goes into the type field (Data) or the codetype field (Java).
ObjectFields ApplyMimeType(ObjectFields fields, ObjectPreset preset, const QString& mimeType);

// ButtonAddClick: Memo1 with one more <param> line.
QString AppendParamLine(const QString& memo, const QString& name, const QString& value);

// The 53 MIME types of the list, in its order.
const QStringList& ObjectMimeTypes();

// MakeTag: the object element, attributes in the order name, classid, codebase, width, height,
// border, then the image map when EditMap names one (neither blank nor the bare "#").
QString MakeTag(const ObjectFields& fields);

} // namespace tessaro

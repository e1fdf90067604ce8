/*
 * Each function takes an ObjectFields value and returns a changed copy, so the dialog passes the
 * result of one step into the next. ResetObjectFields and ApplyObjectPreset set labels and fields,
 * ApplyMimeType and AppendParamLine refine single fields, and MakeTag turns the fields into the
 * element text. MakeTag uses each label's caption as the attribute name, so the preset last
 * applied decides under which names the same fields are written.
 */
#include "core/fragments/object/ObjectHtml.h"

#include "core/fragments/FragmentText.h"

namespace tessaro {

using fragment::IsBlank;
using fragment::kLineBreak;
using fragment::LeadingBlankAttribute;

// Labels, width, height and EditMapEnabled are left alone. The "#" written to EditMap is the value
// MakeTag treats as no map.
ObjectFields ClearAll(ObjectFields f) {
  f.EditClass.clear();
  f.EditCode.clear();
  f.EditName.clear();
  f.EditBorder.clear();
  f.EditPName.clear();
  f.EditPValue.clear();
  f.Memo1.clear();
  f.EditMap = QStringLiteral("#");
  return f;
}

// The labels are set before ClearAll, which never touches them. Label11 is not reset, so after the
// Java preset it still reads "codetype" when the dialog is shown again.
ObjectFields ResetObjectFields(ObjectFields f) {
  f.Label1 = QStringLiteral("classid");
  f.Label2 = QStringLiteral("codebase");
  f.EditMapEnabled = false;
  return ClearAll(f);
}

namespace {

// The lines are joined by kLineBreak with no break after the last one, because MakeTag adds one
// after Memo1. The first line has no indent since it follows the object start tag's line. The
// 11-blank continuation lines start right under the attributes of "<embed " (4 blanks plus 7
// characters). w and h go in exactly as typed.
QString FlashParameters(const QString& w, const QString& h) {
  const QString indent(4, u' ');
  const QString cont(11, u' ');
  return QStringList{
      QStringLiteral("<param name=\"movie\" value=\"MyFlash.swf\">"),
      indent + QStringLiteral("<param name=\"quality\" value=\"high\">"),
      indent + QStringLiteral("<param name=\"scale\" value=\"exactfit\">"),
      indent + QStringLiteral("<param name=\"menu\" value=\"true\">"),
      indent + QStringLiteral("<param name=\"bgcolor\" value=\"#000000\">"),
      indent +
          QStringLiteral("<embed src=\"MyFlash.swf\" quality=\"high\" scale=\"exactfit\" menu=\"false\""),
      cont + QStringLiteral("bgcolor=\"#000000\" width=\"") + w + QStringLiteral("\" height=\"") + h +
          QStringLiteral("\" swLiveConnect=\"false\""),
      cont + QStringLiteral("type=\"application/x-shockwave-flash\""),
      cont + QStringLiteral("pluginspage=\"") + kFlashPluginPage + QStringLiteral("\">"),
      indent + QStringLiteral("</embed>"),
  }
      .join(kLineBreak);
}

} // namespace

ObjectFields ApplyObjectPreset(ObjectFields f, ObjectPreset preset) {
  // None returns the fields untouched, without ClearAll, so text the user typed survives choosing
  // no preset.
  if (preset == ObjectPreset::None) return f;
  // Clearing first means a preset never inherits the class, code, name or parameters of the preset
  // chosen before it.
  f = ClearAll(f);
  f.EditMapEnabled = preset == ObjectPreset::Data;
  switch (preset) {
  case ObjectPreset::Flash:
    f.Label1 = QStringLiteral("classid");
    f.Label2 = QStringLiteral("codebase");
    f.Label11 = QStringLiteral("name");
    f.EditClass = QStringLiteral("CLSID:D27CDB6E-AE6D-11cf-96B8-444553540000");
    f.EditCode = kFlashCodebase;
    // Width and height are read only now; changing them later does not update the parameter text.
    f.Memo1 = FlashParameters(f.EditWidth, f.EditHeight);
    break;
  case ObjectPreset::Data:
    f.Label1 = QStringLiteral("data");
    f.Label2 = QStringLiteral("type");
    f.Label11 = QStringLiteral("name");
    f.EditClass = QStringLiteral("MyFile.txt");
    f.EditCode = QStringLiteral("text/plain");
    f.Memo1 = QStringLiteral("<param name=\"src\" value=\"MyFile.txt\">");
    break;
  case ObjectPreset::Java:
    f.Label1 = QStringLiteral("classid");
    f.Label11 = QStringLiteral("codetype");
    f.Label2 = QStringLiteral("codebase");
    f.EditClass = QStringLiteral("java:myJava.class");
    // Java leaves EditCode empty after ClearAll, so MakeTag writes no codebase, and the MIME type
    // sits in EditName under the "codetype" label.
    f.EditName = QStringLiteral("application/java-vm");
    f.Memo1 = QStringLiteral("<applet code=\"myJava.class\" width=\"") + f.EditWidth +
              QStringLiteral("\" height=\"") + f.EditHeight + QStringLiteral("\" alt=\"Java-Applet\">") +
              kLineBreak + QStringLiteral("</applet>");
    break;
  case ObjectPreset::ActiveX:
    f.Label1 = QStringLiteral("classid");
    f.Label2 = QStringLiteral("codebase");
    f.Label11 = QStringLiteral("name");
    // EditCode stays empty here as well, so no codebase attribute is written for ActiveX.
    f.EditName = QStringLiteral("Mediaplayer");
    f.EditClass = QStringLiteral("CLSID:05589FA1-C356-11CE-BF01-00AA0055595A");
    f.Memo1 = QStringLiteral("<param name=\"filename\" value=\"MyVideo.mpg\">");
    break;
  case ObjectPreset::None:
    break;
  }
  return f;
}

ObjectFields ApplyMimeType(ObjectFields f, ObjectPreset preset, const QString& mimeType) {
  // The field chosen is the one each preset labelled for a type: Data's Label2 "type" captions
  // EditCode, and Java's Label11 "codetype" captions EditName. Other presets ignore the MIME type.
  if (preset == ObjectPreset::Data) f.EditCode = mimeType;
  if (preset == ObjectPreset::Java) f.EditName = mimeType;
  return f;
}

QString AppendParamLine(const QString& memo, const QString& name, const QString& value) {
  const QString line =
      QStringLiteral("<param name=\"") + name + QStringLiteral("\" value=\"") + value + QStringLiteral("\">");
  // An empty memo, or one already ending in CR or LF, gets the line directly, so no blank line
  // appears. For example, the memo "<param a>" with name "x" and value "1" becomes "<param a>",
  // kLineBreak, then <param name="x" value="1">.
  if (memo.isEmpty() || memo.endsWith(u'\n') || memo.endsWith(u'\r')) return memo + line;
  return memo + kLineBreak + line;
}

const QStringList& ObjectMimeTypes() {
  // The list is built on the first call, and the returned reference stays valid for the rest of
  // the program.
  static const QStringList types = {
      "application/acad",
      "application/applefile",
      "application/gzip",
      "application/java",
      "application/java-vm",
      "application/msexcel",
      "application/mshelp",
      "application/mspowerpoint",
      "application/msword",
      "application/octet-stream",
      "application/pdf",
      "application/rtf",
      "application/vocaltec-media-desc",
      "application/vocaltec-media-file",
      "application/xhtml+xml",
      "application/xml",
      "application/x-httpd-php",
      "application/x-javascript",
      "application/x-macbinary",
      "application/x-shockwave-flash",
      "application/x-stuffit",
      "application/x-tar",
      "application/zip",
      "audio/voxware",
      "audio/x-aiff",
      "audio/x-midi",
      "audio/x-mpeg",
      "audio/x-qt-stream",
      "audio/x-wav",
      "image/gif",
      "image/jpeg",
      "image/png",
      "image/tiff",
      "image/x-freehand",
      "image/x-icon",
      "message/http",
      "message/news",
      "multipart/encrypted",
      "multipart/form-data",
      "multipart/mixed",
      "text/comma-separated-values",
      "text/css",
      "text/html",
      "text/javascript",
      "text/plain",
      "text/rtf",
      "text/xml",
      "text/xml-external-parsed-entity",
      "video/mpeg",
      "video/quicktime",
      "video/vnd.vivo",
      "video/x-msvideo",
      "video/x-sgi-movie",
  };
  return types;
}

QString MakeTag(const ObjectFields& f) {
  // The leading line break puts the inserted element on a line of its own.
  QString tag = kLineBreak + QStringLiteral("<object");
  // These fixed attribute names are statics so that they can sit in the same pointer pairs as the
  // label captions.
  static const QString width = QStringLiteral("width"), height = QStringLiteral("height"),
                       border = QStringLiteral("border");
  const std::pair<const QString*, const QString*> parts[] = {
      {&f.Label11, &f.EditName}, {&f.Label1, &f.EditClass}, {&f.Label2, &f.EditCode},
      {&width, &f.EditWidth},    {&height, &f.EditHeight},  {&border, &f.EditBorder},
  };
  // Blank fields add no attribute, whatever their label says.
  for (const auto& [name, field] : parts)
    if (!IsBlank(*field)) tag += LeadingBlankAttribute(*name, *field);
  // A map name is only worth writing when it names a map; "#" is the field's empty value.
  const QString map = TrimBlanks(f.EditMap);
  // The map is tested trimmed but written as typed. EditMapEnabled is not consulted, so any map
  // name left in the field is written.
  if (!map.isEmpty() && map != QLatin1String("#")) tag += LeadingBlankAttribute(f.Label8, f.EditMap);
  tag += QStringLiteral(">") + kLineBreak;
  // A blank Memo1 adds no line, so "</object>" follows the start tag directly.
  if (!IsBlank(f.Memo1)) tag += f.Memo1 + kLineBreak;
  return tag + QStringLiteral("</object>") + kLineBreak;
}

} // namespace tessaro

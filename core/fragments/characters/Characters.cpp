/*
 * Supplies what the character commands insert. This covers a table of buttons with their character
 * and named entity, a two-line sample of special characters, a numeric reference for the first
 * selected character, and the doctype lines for HTML 4 and 5.
 */
#include "core/fragments/characters/Characters.h"

#include "core/fragments/FragmentText.h"

namespace tessaro {

const QList<SpecialEntity>& SpecialEntities() {
  // Built once on the first call and returned by reference. Each entry ties a button name to its
  // shown character and entity, with a last number of 1 or 2 that splits the table into two sets.
  static const QList<SpecialEntity> entities = {
      {"ToolButton2", "Ä", "&Auml;", 1},     {"ToolButton3", "Ö", "&Ouml;", 1},
      {"ToolButton4", "Ü", "&Uuml;", 1},     {"ToolButton7", "ä", "&auml;", 1},
      {"ToolButton8", "ö", "&ouml;", 1},     {"ToolButton9", "ü", "&uuml;", 1},
      {"ToolButton5", "ß", "&szlig;", 1},    {"ToolButton11", "€", "&euro;", 1},
      {"ToolButton1", "Space", "&nbsp;", 1}, {"ToolButton15", "È", "&Egrave;", 2},
      {"ToolButton16", "Ê", "&Ecirc;", 2},   {"ToolButton17", "É", "&Eacute;", 2},
      {"ToolButton18", "è", "&egrave;", 2},  {"ToolButton19", "ê", "&ecirc;", 2},
      {"ToolButton20", "é", "&eacute;", 2},  {"ToolButton23", "Å", "&Aring;", 2},
      {"ToolButton21", "Â", "&Acirc;", 2},   {"ToolButton12", "À", "&Agrave;", 2},
      {"ToolButton24", "å", "&aring;", 2},   {"ToolButton6", "â", "&acirc;", 2},
      {"ToolButton13", "à", "&agrave;", 2},  {"ToolButton10", "§", "&sect;", 2},
      {"ToolButton14", "&", "&amp;", 2},     {"ToolButton22", "Ø", "&empty;", 2},
  };
  return entities;
}

QString SpecialCharacterSample() {
  // The two sample lines are joined by CR LF, with no break after the second.
  return QStringLiteral("£ € ‰ ™ ¥ ± ° ¶ » ¼ ½ ¾") + fragment::kLineBreak +
         QStringLiteral("† ¢ © « ® ¿ ƒ ™ • µ $");
}

QString NumericCharacterReference(const QString& selection) {
  // An empty selection gives an empty string, and only the first character is converted.
  if (selection.isEmpty()) return {};
  char32_t code = selection.at(0).unicode();
  // A surrogate pair is combined into one code point, so U+1F600 gives "&#128512;", while "é"
  // gives "&#233;". A lone surrogate is written as its own code unit value.
  if (selection.size() > 1 && selection.at(0).isHighSurrogate() && selection.at(1).isLowSurrogate())
    code = QChar::surrogateToUcs4(selection.at(0), selection.at(1));
  return QStringLiteral("&#") + QString::number(quint32(code)) + QStringLiteral(";");
}

QString DoctypeDeclaration(int htmlVersion) {
  // Only versions 5 and 4 produce a declaration, each ended by CR LF; any other number gives an
  // empty string.
  if (htmlVersion == 5) return QStringLiteral("<!DOCTYPE html>") + fragment::kLineBreak;
  if (htmlVersion == 4)
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") +
           fragment::kLineBreak;
  return {};
}

} // namespace tessaro

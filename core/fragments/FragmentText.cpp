/*
 * Implements the shared field rules: whole-number parsing after blank trimming, removal of a first
 * occurrence, and the two attribute spellings.
 */
#include "core/fragments/FragmentText.h"

namespace tessaro::fragment {

std::optional<int> ParseInteger(const QString& text) {
  bool ok = false;
  // toInt in base 10 fails on anything but an optional sign and digits, and on values outside int.
  // " 12 " gives 12, "12px" gives nullopt.
  const int value = TrimBlanks(text).toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

QString RemoveFirst(const QString& text, const QString& what, Qt::CaseSensitivity cs) {
  const qsizetype at = text.indexOf(what, 0, cs);
  // An empty `what` leaves the text unchanged.
  if (at < 0 || what.isEmpty()) return text;
  QString result = text;
  result.remove(at, what.size());
  return result;
}

QString TrailingBlankAttribute(const QString& name, const QString& test, const QString& value) {
  // Only `test` decides whether the attribute is written. `value` may still be blank, so ("alt",
  // "x", "") gives alt="" followed by a blank.
  if (IsBlank(test)) return {};
  return name + QStringLiteral("=\"") + value + QStringLiteral("\" ");
}

QString LeadingBlankAttribute(const QString& name, const QString& value) {
  return QStringLiteral(" ") + name + QStringLiteral("=\"") + value + QStringLiteral("\"");
}

} // namespace tessaro::fragment

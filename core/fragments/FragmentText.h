#pragma once
// Small text rules the dialog builders share: what counts as a blank field, a typed whole number,
// and the attribute forms the generated markup uses.
#include "core/texttools/Blank.h"

#include <QString>
#include <optional>

namespace tessaro::fragment {

inline const QString kLineBreak = QStringLiteral("\r\n");

// A field that holds nothing but blanks counts as empty (the program's one blank rule).
using tessaro::IsBlank;
using tessaro::TrimBlanks;

// A decimal whole number, surrounding blanks allowed; nullopt otherwise.
std::optional<int> ParseInteger(const QString& text);

// `text` with the first occurrence of `what` removed (letter case as given).
QString RemoveFirst(const QString& text, const QString& what, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// name="value" followed by one blank, or nothing when `test` is blank.
QString TrailingBlankAttribute(const QString& name, const QString& test, const QString& value);
// One blank, name="value".
QString LeadingBlankAttribute(const QString& name, const QString& value);

} // namespace tessaro::fragment

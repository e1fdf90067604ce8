#pragma once
// The div/span dialog's start tag and the style lookups of the cell and div/span dialogs.
#include <QString>
#include <optional>

namespace tessaro {

// The style texts the div and span commands start with.
inline const QString kDefaultDivStyle = QStringLiteral("width: 800px; margin: 0 auto");
inline const QString kDefaultSpanStyle =
    QStringLiteral("font-family: Arial, Hevetica; font-weight: normal; font-size: 12px");

struct DivFields {
  int Typ = 0;       // 0 div; anything else builds a span
  QString Edit1;     // class
  QString Edit2;     // id
  QString Edit3;     // style
  QString ComboBox1; // text-align
};

struct DivBuild {
  QString HtmlCode; // the start tag
  QString HTMClose; // "</div>" or "</span>"
  // The cleaned id and class the dialog writes back into Edit2 and Edit1.
  QString Edit2;
  QString Edit1;
};

// BuildDivTag: the class attribute is always written, also empty; the alignment goes into the style
// attribute.
DivBuild BuildDivTag(const DivFields& fields);

// FindStyleRule: in `source`, prefix + name (letter case respected) through the next "}"; nullopt
// when either is missing.
std::optional<QString> FindStyleRule(const QString& source, const QString& name, const QString& prefix);

// CollectStyleBlocks: every "<style" (any letter case) through its next "</style>", each followed by
// CR LF; stops at a block without an end. Empty when there is none.
QString CollectStyleBlocks(const QString& source);

} // namespace tessaro

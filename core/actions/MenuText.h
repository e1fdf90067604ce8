#pragma once
// The texts of menu items as a desktop menu shows them: the caption with its access key (an '&'
// before one letter, unique within the menu) and the shortcut in the menu's shortcut column.
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaro {

struct CaptionParts {
  QString caption;  // without the shortcut
  QString shortcut; // portable key sequence text ("Ctrl+Z"), empty when the text named none
};

// Some captions carry their shortcut in the text, set off by blanks ("Rückgängig      STRG+Z",
// "Undo     CTRL+Z"): the caption and the shortcut apart. Trailing blanks go; other texts stay.
CaptionParts SplitCaptionShortcut(const QString& text);

// The caption a menu text stands for: without its shortcut column (after a tab) and without its
// access-key marker ("&&" is a literal '&').
QString PlainCaption(const QString& menuText);

// The same captions, each with an '&' before one character (literal '&' doubled), so that no two of
// them share an access key (compared without case). A caption takes, in this order: its preferred
// character (entry i of `preferred`, may be null or missing) where the caption has it, the first
// letter or digit of one of its words, any letter or digit. Captions with a preference are served
// first, then those with the fewest letters; one with no character left stays without a key.
QStringList AssignMnemonics(const QStringList& captions, const QList<QChar>& preferred = {});

} // namespace tessaro

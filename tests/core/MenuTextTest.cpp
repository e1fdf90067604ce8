#include "core/actions/ActionTable.h"
#include "core/actions/MenuText.h"
#include "core/language/LanguageTable.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tessaro;

namespace {

QChar KeyOf(const QString& marked) {
  for (qsizetype i = 0; i + 1 < marked.size(); ++i) {
    if (marked[i] != QLatin1Char('&')) continue;
    if (marked[i + 1] != QLatin1Char('&')) return marked[i + 1].toLower();
    ++i;
  }
  return {};
}

} // namespace

TEST(MenuText, CaptionsWithTheirShortcutInTheTextAreSplit) {
  const struct {
    const char* text;
    const char* caption;
    const char* shortcut;
  } cases[] = {
      {"Rückgängig             STRG+Z", "Rückgängig", "Ctrl+Z"},
      {"Alles auswählen       STRG+A", "Alles auswählen", "Ctrl+A"},
      {"Undo                        CTRL+Z", "Undo", "Ctrl+Z"},
      {"Suchen...                ", "Suchen...", ""},
      {"Speichern unter...", "Speichern unter...", ""},
      {"Multi Suchen/Ersetzen...", "Multi Suchen/Ersetzen...", ""},
      {"CTRL+A alone", "CTRL+A alone", ""},
  };
  for (const auto& c : cases) {
    const CaptionParts parts = SplitCaptionShortcut(QString::fromUtf8(c.text));
    EXPECT_EQ(parts.caption, QString::fromUtf8(c.caption)) << c.text;
    EXPECT_EQ(parts.shortcut, QString::fromUtf8(c.shortcut)) << c.text;
  }
}

TEST(MenuText, PlainCaptionDropsTheMarkerAndTheShortcutColumn) {
  EXPECT_EQ(PlainCaption("&Datei"), "Datei");
  EXPECT_EQ(PlainCaption("R&ückgängig\tStrg+Z"), "Rückgängig");
  EXPECT_EQ(PlainCaption("a&&b.htm"), "a&b.htm");
  EXPECT_EQ(PlainCaption("&a&&b"), "a&b");
}

TEST(MenuText, KeysAreUniquePreferredFirstAndLiteralAmpersandsStay) {
  const QStringList marked =
      AssignMnemonics({"Datei", "Bearbeiten", "HTML", "Browser/Designer", "Extras", "Hilfe"},
                      {'D', 'B', 'M', 'r', 'E', 'H'});
  EXPECT_EQ(marked, QStringList({"&Datei", "&Bearbeiten", "HT&ML", "B&rowser/Designer", "&Extras", "&Hilfe"}));
  // Without preferences: the captions with the fewest letters choose first, word starts before other
  // letters; a literal "&" stays one.
  EXPECT_EQ(AssignMnemonics({"Kopieren", "Kopie", "K", "R&B"}),
            QStringList({"Ko&pieren", "K&opie", "&K", "&R&&B"}));
  // A caption whose letters are all taken gets none, and no other loses its key for it.
  EXPECT_EQ(AssignMnemonics({"ab", "ba", "a"}, {'a', 'b'}), QStringList({"&ab", "&ba", "a"}));
  EXPECT_EQ(AssignMnemonics({"Lesezeichen 0", "Lesezeichen 1"}),
            QStringList({"&Lesezeichen 0", "Lesezeichen &1"}));
}

// Every menu of the main window, in both languages, gets a key for each of its items and no key twice.
TEST(MenuText, EveryMenuOfTheTableGetsUniqueKeysInBothLanguages) {
  for (int language : {0, 1}) {
    QHash<QString, QStringList> captions;
    QHash<QString, QList<QChar>> preferred;
    QStringList order;
    for (const ActionRow& row : ActionTable()) {
      const bool inMenu = row.kind == ActionKind::Item || row.kind == ActionKind::SubMenu ||
                          row.kind == ActionKind::Menu;
      if (!inMenu) continue;
      const QString parent = QString::fromLatin1(row.parent);
      QString text = row.captionRow >= 0 ? LanguageTable::instance().text(row.captionRow, language)
                                         : QString::fromUtf8(row.caption);
      if (row.has(kNumbered)) text += QLatin1Char(row.name[11]);
      if (!captions.contains(parent)) order << parent;
      captions[parent] << SplitCaptionShortcut(text).caption;
      const char* key = PreferredMnemonic(row.name, language);
      preferred[parent] << (key ? QString::fromUtf8(key).at(0) : QChar());
    }
    for (const QString& menu : order) {
      SCOPED_TRACE(menu.toStdString() + (language == 0 ? " de" : " en"));
      const QStringList marked = AssignMnemonics(captions[menu], preferred[menu]);
      QSet<QChar> keys;
      QSet<QChar> letters;
      for (const QString& caption : captions[menu])
        for (QChar c : caption)
          if (c.isLetterOrNumber()) letters.insert(c.toLower());
      for (const QString& m : marked) {
        const QChar key = KeyOf(m);
        if (key.isNull()) continue;
        EXPECT_FALSE(keys.contains(key)) << m.toStdString();
        keys.insert(key);
      }
      // Every item has one, unless the menu has more items than its captions have letters (the
      // English HTML menu: 24 items, 22 letters).
      EXPECT_EQ(keys.size(), std::min(marked.size(), qsizetype(letters.size())));
      // The preferred keys are the ones given.
      for (int i = 0; i < marked.size(); ++i)
        if (!preferred[menu][i].isNull())
          EXPECT_EQ(KeyOf(marked[i]), preferred[menu][i].toLower()) << marked[i].toStdString();
    }
  }
}

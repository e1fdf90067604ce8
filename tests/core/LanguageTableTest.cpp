/*
 * Checks the two-language text table and the list that assigns rows to named controls. A row is
 * read by number together with a language flag, where 0 means German and any other value English.
 * The tests pin exact texts with their blanks, the row count of each list and the caret status
 * format. They also check that every row from 56 up is assigned exactly once, apart from the free
 * rows and the rows read as messages.
 */
#include "core/language/LanguageTable.h"
#include "core/language/LanguageTargets.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>

using tessaro::LanguageTable;

namespace {

// Shorthand for the shared instance used by every test.
const LanguageTable& Table() {
  return LanguageTable::instance();
}

// Rows the program never uses; their texts are free.
const QSet<int> FreeRows = {1,  6,  7,  8,  9,  10, 15,  54,  59,  60, 61,
                            62, 63, 81, 82, 83, 84, 186, 206, 215, 216};
// Rows read by number as messages; everything else from 56 on is a hint or a caption.
const QSet<int> MessageRows = {198, 206, 209, 213};

// One row's expected German and English text, compared as UTF-8 byte strings so that leading and
// trailing blanks count.
struct RowCase {
  int row;
  const char* german;
  const char* english;
};

// Texts with their blanks exactly as the program shows them: several are followed directly by a
// file name or a number.
const RowCase SpotChecks[] = {
    {0, "Untitled", "Untitled"},
    {2, "Zeile: %3d   Spalte: %3d", "Row %3d   Col: %3d"},
    {12, " fehlt der schliessende Tag.", " closing Tag(s) missing."},
    {13, "Für ", "For"},
    {18, "Suchbegriff nicht gefunden.", "Search string not found."},
    {21, "Änderungen speichern in: ", "Save changes to:"},
    {22, "Datei kann nicht geöffnet werden:", "Cannot open file:"},
    {23, "Kann Sicherungsdatei nicht erstellen!", "Creating backup file failed!"},
    {24, "Datei kann nicht gespeichert werden: ", "Cannot save file:"},
    {25, "OK zum Überschreiben von ", "OK to overwrite"},
    {27,
     "Keine unterstützte IE Version gefunden! Designmodus nicht verfügbar. Bitte sehen Sie sich die "
     "Systemanforderungen an! IE-Version: ",
     "No supported IE version found. Design mode not available. See system requirements! IE version:"},
    {28, "Bitte zum Quellcode-Editor wechseln.", "Switch to source editor please."},
    {30, "Zeilennummer eingeben;", "Enter line number:"},
    {31, "Ungültige Eingabe!", "Invalid input!"},
    {32, "Codeprüfung abgeschlossen.", "Code check finished."},
    {34, " x Silbentrennung gelöscht", " x hyphenation deleted."},
    {35, "Abruf des Quellcodes fehlgeschlagen!", "Getting source failed!"},
    {36, "Bitte zur Browseransicht wechseln.", "Switch to browser please."},
    {39, "nicht gefunden!", " not found!"},
    {53, "Sicherungsdatei(en) löschen?", "Delete backup file(s)?"},
    {55, "Online Update konnte nicht gestartet werden oder vom Benutzer abgebrochen!",
     "Online update failed or cancelled by user!"},
    {56, "Neue Datei erstellen", "New document"},
    {110, "Markieren Sie eine Zelle(TD), die  in zwei Zellen(horinzontal) aufgesplittet werden soll",
     "Select a cell TD to split horizontal (two cells)"},
    {128, "Hilfsrahmen im Designmodus ein-/ausschalten", "Design time borders on/off"},
    {129, "Datei", "File"},
    {142, "Rückgängig             STRG+Z", "Undo                        CTRL+Z"},
    {146, "Einfügen                  STRG+V", "Paste                       CTRL+V"},
    {147, "Suchen...                ", "Find..."},
    {198, "Neue HTML-Seite?", "New HTML doc?"},
    {209, "Überflüssigen Code entfernt", "Redundant code removed"},
    {213, "Lesezeichen ", "Bookmark "},
    {214, "Letzte Dateien löschen...", "Clear last files..."},
    {218, "Scripte wiederherstellen", "Restore scripts"},
};

} // namespace

TEST(LanguageTable, BothListsHaveEveryRow) {
  // Both lists hold exactly RowCount entries, so any row below RowCount is valid in either
  // language.
  EXPECT_EQ(Table().german().size(), LanguageTable::RowCount);
  EXPECT_EQ(Table().english().size(), LanguageTable::RowCount);
}

TEST(LanguageTable, RowsHaveTheirExactTexts) {
  for (const RowCase& c : SpotChecks) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(Table().text(c.row, 0).toStdString(), c.german);
    EXPECT_EQ(Table().text(c.row, 1).toStdString(), c.english);
  }
}

TEST(LanguageTable, EveryUsedRowHasTextAndNoLineBreakLeftEscaped) {
  for (int row = 0; row < LanguageTable::RowCount; ++row) {
    SCOPED_TRACE(row);
    for (const QStringList* list : {&Table().german(), &Table().english()}) {
      // value() gives an empty string past the end of a list, so a short list fails the emptiness
      // check instead of crashing.
      const QString text = list->value(row);
      if (!FreeRows.contains(row)) EXPECT_FALSE(text.trimmed().isEmpty());
      // Besides a real CR, the two-character sequence backslash-n is rejected, which would show up
      // literally in a caption.
      EXPECT_FALSE(text.contains(QLatin1Char('\r')));
      EXPECT_FALSE(text.contains(QLatin1String("\\n")));
    }
  }
}

TEST(LanguageTable, AnyNonZeroFlagMeansEnglishAndUnknownRowsAreEmpty) {
  // Flags 7 and -1 both select English; row -1 and row RowCount both give an empty text.
  EXPECT_EQ(Table().text(21, 7), "Save changes to:");
  EXPECT_EQ(Table().text(21, -1), "Save changes to:");
  EXPECT_TRUE(Table().text(-1, 0).isEmpty());
  EXPECT_TRUE(Table().text(LanguageTable::RowCount, 1).isEmpty());
}

TEST(LanguageTable, CaretStatusFormatTakesLineAndColumn) {
  const auto format = [](int flag, int line, int column) {
    // The row text is used as a printf format; %3d pads 5 to "  5", while 1234 is wider than three
    // and prints in full.
    return QString::asprintf(Table().text(2, flag).toUtf8().constData(), line, column);
  };
  EXPECT_EQ(format(0, 5, 12), "Zeile:   5   Spalte:  12");
  EXPECT_EQ(format(1, 5, 12), "Row   5   Col:  12");
  EXPECT_EQ(format(1, 1234, 1), "Row 1234   Col:   1");
}

TEST(LanguageTargets, EachRowOnceAndEveryAssignedRowPresent) {
  // Rows and control names seen so far, used to catch a row or a control that is listed twice.
  QSet<int> rows;
  QSet<QString> names;
  for (const tessaro::LanguageTarget& target : tessaro::LanguageTargets()) {
    SCOPED_TRACE(target.row);
    EXPECT_FALSE(rows.contains(target.row)) << "row listed twice";
    rows.insert(target.row);
    // Rows up to 128 are hints and later rows are captions.
    EXPECT_EQ(target.isHint, target.row <= 128);
    ASSERT_FALSE(target.objectNames.isEmpty());
    for (const QString& name : target.objectNames) {
      // One control taking two rows would show whichever came last.
      EXPECT_FALSE(names.contains(name)) << name.toStdString() << " takes two rows";
      names.insert(name);
    }
    // Every hint-only name must also be one of the row's controls.
    for (const QString& name : target.hintOnlyNames)
      EXPECT_TRUE(target.objectNames.contains(name)) << name.toStdString();
  }
  // Every row from 56 to RowCount-1 that is neither free nor a message must be assigned.
  QSet<int> expected;
  for (int row = 56; row < LanguageTable::RowCount; ++row)
    if (!FreeRows.contains(row) && !MessageRows.contains(row)) expected.insert(row);
  EXPECT_EQ(rows, expected);
}

TEST(LanguageTargets, SharedRowsGiveHintToTheButtonAndCaptionToTheMenuItem) {
  struct Case {
    int row;
    const char* button;
    const char* menuItem;
  };
  const Case cases[] = {
      {172, "ToolButtonForward", "Back2"}, {173, "ButtonBack", "Back1"}, {184, "ToolButtonFtp", "FTP1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const auto& targets = tessaro::LanguageTargets();
    const auto it = std::find_if(targets.begin(), targets.end(),
                                 [&](const tessaro::LanguageTarget& t) { return t.row == c.row; });
    ASSERT_NE(it, targets.end());
    EXPECT_EQ(it->objectNames, QStringList({c.button, c.menuItem}));
    // The same row text is a hint on the button and a caption on the menu item.
    EXPECT_TRUE(it->isHintFor(c.button));
    EXPECT_FALSE(it->isHintFor(c.menuItem));
  }
}

TEST(LanguageTargets, SpotChecks) {
  // A row that is missing from the targets reads back as an empty list, which then fails its
  // comparison.
  QHash<int, QStringList> byRow;
  for (const tessaro::LanguageTarget& target : tessaro::LanguageTargets())
    byRow.insert(target.row, target.objectNames);
  EXPECT_EQ(byRow.value(56), QStringList{"ToolButton1"});
  EXPECT_EQ(byRow.value(128), QStringList{"ToolButtonBorders"});
  EXPECT_EQ(byRow.value(189), QStringList{"TabSheet3"});
  EXPECT_EQ(byRow.value(214), QStringList{"DelLast"});
  EXPECT_EQ(byRow.value(218), QStringList{"Scriptewiederherstellen1"});
}

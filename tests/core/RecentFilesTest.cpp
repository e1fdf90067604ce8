/*
 * Tests the four-slot recent files list: add places a path, slot returns a display name and full
 * path, and toText/fromText and toFileBytes/fromFileBytes store the list. The helpers Paths and
 * Opened read back the paths of all slots and build a list by adding paths in turn. New files fill
 * empty slots from slot 3 upward. Once no slot is empty, a new file goes to slot 0, the others
 * move down one, and the last is dropped. The stored text holds four display names and then four
 * paths, each on a CRLF-ended line.
 */
#include "core/document/RecentFiles.h"

#include <gtest/gtest.h>

#include <QStringList>

using tessaro::RecentFile;
using tessaro::RecentFiles;

namespace {

// Collects fullPath from slot 0 to slot 3, with an empty slot giving an empty string.
QStringList Paths(const RecentFiles& list) {
  QStringList paths;
  for (int i = 0; i < RecentFiles::SlotCount; ++i)
    paths += list.slot(i).fullPath;
  return paths;
}

RecentFiles Opened(const QStringList& paths) {
  RecentFiles list;
  for (const QString& path : paths)
    list.add(path);
  return list;
}

} // namespace

TEST(RecentFiles, FillsFromTheBottomThenPushesDown) {
  struct Case {
    QStringList opened;
    QStringList expected;
  };
  // Each case starts from an empty list and adds the paths in order. In the third case, E arrives
  // when all four slots are taken, so A falls out of slot 3.
  const Case cases[] = {
      {{"/d/A.htm"}, {"", "", "", "/d/A.htm"}},
      {{"/d/A.htm", "/d/B.htm", "/d/C.htm", "/d/D.htm"}, {"/d/D.htm", "/d/C.htm", "/d/B.htm", "/d/A.htm"}},
      {{"/d/A.htm", "/d/B.htm", "/d/C.htm", "/d/D.htm", "/d/E.htm"},
       {"/d/E.htm", "/d/D.htm", "/d/C.htm", "/d/B.htm"}},
      // Already listed, in whatever letter case: nothing moves.
      {{"/d/A.htm", "/d/B.htm", "/d/C.htm", "/d/D.htm", "/D/a.HTM"},
       {"/d/D.htm", "/d/C.htm", "/d/B.htm", "/d/A.htm"}},
      {{"/d/A.htm", "/d/B.htm", "/d/a.htm"}, {"", "", "/d/B.htm", "/d/A.htm"}},
      // Blank names are no files.
      {{"", "  ", "/d/A.htm"}, {"", "", "", "/d/A.htm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened.join(", ").toStdString());
    EXPECT_EQ(Paths(Opened(c.opened)), c.expected);
  }
}

TEST(RecentFiles, SlotShowsTheFileNamePart) {
  const RecentFiles list = Opened({"/home/u/site/index.html"});
  // The display name is the part after the last '/'. Slot 3 is where the first file lands.
  EXPECT_EQ(list.slot(3), (RecentFile{"index.html", "/home/u/site/index.html"}));
  EXPECT_TRUE(list.slot(0).isEmpty());
  // Indices outside 0 to 3 give an empty entry instead of failing.
  EXPECT_TRUE(list.slot(4).isEmpty());
  EXPECT_TRUE(list.slot(-1).isEmpty());
}

TEST(RecentFiles, AddReportsWhetherTheListChanged) {
  RecentFiles list;
  EXPECT_TRUE(list.add("/d/A.htm"));
  // add returns false when nothing changed: the path is already listed under a case-insensitive
  // compare, or the path is blank.
  EXPECT_FALSE(list.add("/D/A.HTM"));
  EXPECT_FALSE(list.add(""));
}

TEST(RecentFiles, ClearEmptiesEverySlotAndRefills) {
  RecentFiles list = Opened({"/d/A.htm", "/d/B.htm", "/d/C.htm", "/d/D.htm", "/d/E.htm"});
  list.clear();
  EXPECT_TRUE(list.isEmpty());
  list.add("/d/A.htm");
  // After clear, the list fills from the bottom again, just like a new list.
  EXPECT_EQ(Paths(list), QStringList({"", "", "", "/d/A.htm"}));
}

TEST(RecentFiles, FileHoldsNamesThenPathsWithBlanksForEmptySlots) {
  const RecentFiles list = Opened({"/d/A.htm", "/d/B.htm"});
  // Each empty slot is written as a single space, so the text always has eight lines: names for
  // slots 0 to 3, then their paths.
  EXPECT_EQ(list.toText(), " \r\n \r\nB.htm\r\nA.htm\r\n \r\n \r\n/d/B.htm\r\n/d/A.htm\r\n");
  EXPECT_EQ(RecentFiles::fromText(list.toText()), list);
}

TEST(RecentFiles, EmptyListRoundTrip) {
  const QString text = RecentFiles().toText();
  // An empty list is stored as eight lines holding one space each.
  EXPECT_EQ(text, QString(" \r\n").repeated(8));
  const RecentFiles read = RecentFiles::fromText(text);
  EXPECT_TRUE(read.isEmpty());
  EXPECT_EQ(read, RecentFiles());
  // Read back empty slots are truly empty: a new file still goes to the bottom.
  RecentFiles refilled = read;
  refilled.add("/d/A.htm");
  EXPECT_EQ(Paths(refilled), QStringList({"", "", "", "/d/A.htm"}));
}

TEST(RecentFiles, ShortOrMissingFileLeavesSlotsEmpty) {
  struct Case {
    const char* text;
    QStringList names;
    QStringList paths;
  };
  // Missing lines leave their slots empty, so two lines give two names and no paths. LF alone
  // separates lines as well as CRLF.
  const Case cases[] = {
      {"", {"", "", "", ""}, {"", "", "", ""}},
      {"a.htm\nb.htm", {"a.htm", "b.htm", "", ""}, {"", "", "", ""}},
      {"a.htm\r\n \r\n \r\n \r\n/x/a.htm", {"a.htm", "", "", ""}, {"/x/a.htm", "", "", ""}},
      // Lines beyond the eighth are ignored.
      {"a\nb\nc\nd\n/a\n/b\n/c\n/d\nextra\n", {"a", "b", "c", "d"}, {"/a", "/b", "/c", "/d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RecentFiles list = RecentFiles::fromText(QString::fromUtf8(c.text));
    for (int i = 0; i < RecentFiles::SlotCount; ++i) {
      EXPECT_EQ(list.slot(i).displayName, c.names[i]) << i;
      EXPECT_EQ(list.slot(i).fullPath, c.paths[i]) << i;
    }
  }
}

TEST(RecentFiles, AFullListFromTheFilePushesDownOnTheNextFile) {
  // A list read from a file has all four slots taken. The next add therefore shifts the slots
  // instead of filling a gap, and /d drops out.
  RecentFiles list = RecentFiles::fromText("a\r\nb\r\nc\r\nd\r\n/a\r\n/b\r\n/c\r\n/d\r\n");
  list.add("/e");
  EXPECT_EQ(Paths(list), QStringList({"/e", "/a", "/b", "/c"}));
  EXPECT_EQ(list.slot(0).displayName, "e");
}

TEST(RecentFiles, LineBreakInAPathCannotShiftTheFile) {
  RecentFiles list;
  // The line break is removed when the path is written. The text keeps its eight lines, and the
  // path reads back without the break.
  list.add("/d/odd\nname.htm");
  const RecentFiles read = RecentFiles::fromText(list.toText());
  EXPECT_EQ(read.toText().count("\r\n"), 8);
  EXPECT_EQ(read.slot(3).fullPath, "/d/oddname.htm");
}

// A path with letters the ANSI code page lacks is stored as UTF-8 with a mark instead of '?'.
TEST(RecentFilesFile, PathsOutsideTheCodePageSurvive) {
  struct Case {
    const char* name;
    QString path;
    bool utf8;
  };
  const Case cases[] = {
      {"western", QString::fromUtf8("/d/Grüße.htm"), false},
      {"cyrillic", QString::fromUtf8("/d/привет.htm"), true},
      {"cjk", QString::fromUtf8("/d/中文.html"), true},
  };
  for (const Case& c : cases) {
    RecentFiles list;
    // A plain path is added first so the tested path lands in slot 2 beside it. The mark is
    // written once, at the start of the whole file.
    list.add("/d/a.htm");
    list.add(c.path);
    const QByteArray bytes = list.toFileBytes();
    // Only a path that the code page cannot hold switches the file to UTF-8 with the byte order
    // mark. German letters still fit the code page.
    EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.utf8) << c.name;
    // In neither form is any character replaced by '?'.
    EXPECT_FALSE(bytes.contains('?')) << c.name;
    EXPECT_EQ(RecentFiles::fromFileBytes(bytes), list) << c.name;
  }
  // Files of earlier versions, without a mark, read in the ANSI code page as before.
  EXPECT_EQ(RecentFiles::fromFileBytes("a\xFC.htm\r\n").slot(0).displayName, QString::fromUtf8("aü.htm"));
}

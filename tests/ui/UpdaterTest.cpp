/*
 * Checks how RunUpdaterAt starts the update helper. A helper path that does not exist gives a
 * single error message in the chosen language, and the built helper in "del" mode removes the
 * named file but refuses a folder. The helper test is skipped where the helper was not built.
 */
#include "ui/shell/Updater.h"

#include "core/language/LanguageTable.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaro;
using tessaro::test::ScriptedInteraction;

namespace {

// The helper as the build puts it beside the editor.
QString BuiltHelper() {
  // The helper is looked up in the app folder beside the test binary's folder.
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app/tessaro-update"));
}

// The expected message is row 55 of the language table for each of the two languages tried.
TEST(Updater, MissingHelperShowsRow55InTheUsersLanguage) {
  for (int language : {0, 1}) {
    ScriptedInteraction ui;
    ui.expectMessage(LanguageTable::instance().text(55, language), Answer::Ok);
    EXPECT_FALSE(RunUpdaterAt("/nonexistent/tessaro-update", ui, language, "check", "", false));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().icon, MsgIcon::Error);
  }
}

TEST(Updater, DeleteModeRemovesTheNamedFileEvenWithBlanksInItsPath) {
  // GTEST_SKIP ends the test without failing it when the helper is absent.
  if (!QFile::exists(BuiltHelper())) GTEST_SKIP() << "tessaro-update not built";
  QTemporaryDir dir;
  const QString path = dir.filePath("with blank/Htmledit.ini");
  QDir().mkpath(dir.filePath("with blank"));
  ASSERT_TRUE(test::WriteBytes(path, "x"));
  ScriptedInteraction ui;
  EXPECT_TRUE(RunUpdaterAt(BuiltHelper(), ui, 0, "del", path, true));
  EXPECT_FALSE(QFile::exists(path));
  // A folder is never removed.
  EXPECT_FALSE(RunUpdaterAt(BuiltHelper(), ui, 0, "del", dir.filePath("with blank"), true));
  EXPECT_TRUE(QFileInfo(dir.filePath("with blank")).isDir());
}

} // namespace

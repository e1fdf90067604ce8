// What the window does so that no byte is lost: a save cut short by a crash is finished at the next
// start, temporary files do not stay, the settings and the recent files survive a full disk and a
// file that is not theirs, a file opened with a warning is not written without asking, every line
// keeps its own line break, and changes by other programs are noticed and asked about once.
#include "core/settings/SettingsCipher.h"
#include "support/MainFormFixture.h"

#include <QProcess>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaro;
using namespace tessaro::test;

class FileSafety : public MainFormFixture {
protected:
  QString DataFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/";
  }
  // A new window over what is on disk now, with the prompts of its start announced by `announce`.
  void Restart(const QStringList& arguments, const std::function<void()>& announce) {
    if (form) {
      form->SynMemo1->setModified(false);
      form.reset();
    }
    form = std::make_unique<TMainForm>(arguments);
    auto scripted = std::make_unique<ScriptedInteraction>();
    user = scripted.get();
    announce();
    form->SetUserInteraction(std::move(scripted));
    form->SetSecretStore(std::make_unique<MemorySecretStore>());
    form->show();
    QCoreApplication::processEvents();
    form->EnsureBrowser();
    user->verify();
  }
  void Settle(int ms = 600) { QTest::qWait(ms); }
};

// ---- A crash in the middle of a save ----

TEST_F(FileSafety, ASaveCutShortIsFinishedAtTheNextStartWithAMessage) {
  QByteArray old, fresh;
  for (int i = 0; i < 60000; ++i) {
    old += "<p>old line " + QByteArray::number(i) + "</p>\r\n";
    fresh += "<p>new line " + QByteArray::number(i) + "</p>\r\n";
  }
  const QString page = Write("page.htm", old);
  ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(Path("link.htm")).constData()), 0);
  const QString contents = Write("contents.bin", fresh);
  form->SynMemo1->setModified(false);
  form.reset();

  // The program writing the hard-linked file dies after the first megabyte.
  QProcess child;
  child.start(QStringLiteral(WRITE_CRASH_CHILD),
              {DataFolder() + "journal", page, contents, "InPlaceChunk", QString::number(1 << 20)});
  ASSERT_TRUE(child.waitForFinished(60000));
  ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
  ASSERT_NE(ReadBytes(page), old);
  ASSERT_NE(ReadBytes(page), fresh);

  Restart({page},
          [&] { user->expectMessage("Das Speichern von " + page + " wurde unterbrochen", Answer::Ok); });
  EXPECT_TRUE(ReadBytes(page) == fresh);
  EXPECT_TRUE(ReadBytes(Path("link.htm")) == fresh) << "still one file under both names";
  EXPECT_TRUE(EditorText().toUtf8() == fresh) << "the document opens whole";
  EXPECT_TRUE(QDir(DataFolder() + "journal").isEmpty());
}

TEST_F(FileSafety, TemporaryFilesLeftBesideTheDocumentGoWhenItIsOpened) {
  const QString page = Write("page.htm", "<p>page</p>");
  const QString left = Write(".page.htm.tessaro-q1w2e3.tmp", "<p>private text of a save cut short</p>");
  const QString unrelated = Write(".notes.tmp", "someone else's");
  form->PerformFileOpen(page);
  EXPECT_FALSE(QFile::exists(left));
  EXPECT_TRUE(QFile::exists(unrelated));
}


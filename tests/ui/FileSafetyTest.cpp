// What the window does so that no byte is lost: a save cut short by a crash is finished at the next
// start, temporary files do not stay, the settings and the recent files survive a full disk and a
// file that is not theirs, a file opened with a warning is not written without asking, every line
// keeps its own line break, and changes by other programs are noticed and asked about once.
#include "core/settings/SettingsCipher.h"
#include "support/WindowStart.h"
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
  QString DataFolder() const { return ProgramDataFolder(); }
  // A new window over what is on disk now, with the prompts of its start announced by `announce`.
  void Restart(const QStringList& arguments, const std::function<void()>& announce) {
    if (form) {
      form->Editor().setModified(false);
      form.reset();
    }
    StartWindowWithPrompts(form, user, arguments, [&](ScriptedInteraction&) { announce(); });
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
  form->Editor().setModified(false);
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
  form->Files().PerformFileOpen(page);
  EXPECT_FALSE(QFile::exists(left));
  EXPECT_TRUE(QFile::exists(unrelated));
}

// ---- Settings and recent files ----

// A full disk at exit keeps the settings file as it was and says why, once; nothing is removed.
TEST_F(FileSafety, AFullDiskAtExitKeepsTheSettingsAndSaysSo) {
  form->Editor().setModified(false);
  form.reset();
  const QString data = DataFolder();
  const QByteArray mountPoint = QFile::encodeName(data);
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  SettingsValues settings;
  settings.LanguageFlag = 0;
  settings.CheckUpdatesAtStart = false;
  settings.FtpServer = "ftp.example.org";
  settings.FtpUser = "anna";
  settings.ExternalBrowser = "/usr/bin/firefox";
  settings.FontSize = 14;
  ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(data), settings));
  const QByteArray before = ReadBytes(SettingsFilePath(data));
  Restart({}, [] {});
  {
    QFile filler(data + "filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
  }
  user->expectMessage("Die Einstellungen konnten nicht gespeichert werden: " + SettingsFilePath(data) + "\n" +
                          qt_error_string(ENOSPC),
                      Answer::Ok);
  EXPECT_TRUE(form->close());
  user->verify();
  EXPECT_EQ(ReadBytes(SettingsFilePath(data)), before);
  form.reset();
  ::umount2(mountPoint.constData(), MNT_DETACH);
}

// A settings file that is not the program's (garbage, or far too large) is neither applied nor
// cut down: it is put aside as it is, said once, and a fresh one is written at exit.
TEST_F(FileSafety, ASettingsFileThatIsNotUnderstoodIsPutAsideAndSaid) {
  QByteArray garbage(3000, Qt::Uninitialized);
  for (int i = 0; i < garbage.size(); ++i)
    garbage[i] = char((i * 7919 + 13) % 251);
  QByteArray huge = "Courier New\r\n14\r\n";
  huge += QByteArray(150 * 1024 * 1024 / 8, 'x');
  for (const QByteArray& bytes : {garbage, huge}) {
    SCOPED_TRACE(bytes.size());
    const QString path = SettingsFilePath(DataFolder());
    QFile::remove(path + ".bad");
    ASSERT_TRUE(WriteBytes(path, bytes));
    Restart({}, [&] {
      user->expectMessage("Htmledit.ini", Answer::Ok);
      user->expectMessage("", Answer::Ok); // without settings the update check runs, and no helper is here
    });
    EXPECT_TRUE(ReadBytes(path + ".bad") == bytes);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(ReadBytes(path + ".bad") == bytes);
    EXPECT_TRUE(LooksEnciphered(ReadBytes(path))) << "a fresh file";
    // The fresh file is understood: nothing is said at the next start.
    Restart({}, [&] { user->expectMessage("", Answer::Ok); });
    EXPECT_TRUE(form->close());
  }
}

TEST_F(FileSafety, ARecentFilesListThatIsNotUnderstoodIsPutAside) {
  const QString path = DataFolder() + "files.txt";
  QByteArray garbage(2000, '\x01');
  ASSERT_TRUE(WriteBytes(path, garbage));
  Restart({}, [&] { user->expectMessage("files.txt", Answer::Ok); });
  EXPECT_TRUE(ReadBytes(path + ".bad") == garbage);
  EXPECT_FALSE(Act("file11")->isVisible());
  const QString page = Write("page.htm", "<p>x</p>");
  form->Files().PerformFileOpen(page);
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(ReadBytes(path).contains("page.htm"));
}

// ---- Files opened with a warning, and line breaks ----

TEST_F(FileSafety, AFileThatDoesNotLookLikeTextIsSavedOnlyWhenTheUserAgrees) {
  const QByteArray png(
      "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1F\xF3\xFF\x61\nend\n", 38);
  const QString path = Write("image.html", png);
  user->expectMessage("Binärdaten", Answer::Ok);
  form->Files().PerformFileOpen(path);
  form->Editor().append("x");
  user->expectMessage("Trotzdem speichern?", Answer::No);
  Act("FileSaveItem")->trigger();
  user->verify();
  EXPECT_TRUE(ReadBytes(path) == png);
  EXPECT_TRUE(form->Editor().isModified());
  // Yes writes it, each line break as it was; from then on it is what the file holds.
  user->expectMessage("Trotzdem speichern?", Answer::Yes);
  Act("FileSaveItem")->trigger();
  user->verify();
  EXPECT_TRUE(ReadBytes(path) == png + "x") << ReadBytes(path).toHex().constData();
  form->Editor().append("y");
  Act("FileSaveItem")->trigger();
  EXPECT_TRUE(ReadBytes(path) == png + "xy");
}

TEST_F(FileSafety, EveryLineKeepsItsOwnLineBreak) {
  const QByteArray mixed = "<html>\r\n<body>\n<p>a</p>\r\n<p>b</p>\r</body>\n</html>\r\n";
  const QString path = Write("mixed.htm", mixed);
  form->Files().PerformFileOpen(path);
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(ReadBytes(path), mixed) << "a save without an edit";
  // A new line typed at the end of the second line gets the document's break; the others stay,
  // also when the page switch saves.
  form->activateWindow();
  form->Editor().setFocus();
  form->Editor().setCursorPosition(1, 6);
  QTest::keyClick(&form->Editor(), Qt::Key_Return);
  QTest::keyClicks(&form->Editor(), "hr");
  ASSERT_TRUE(form->Editor().isModified());
  ASSERT_TRUE(form->SwitchToPage(1));
  EXPECT_EQ(ReadBytes(path),
            QByteArray("<html>\r\n<body>\r\nhr\n<p>a</p>\r\n<p>b</p>\r</body>\n</html>\r\n"));
  ASSERT_TRUE(PageLoaded());
  ASSERT_TRUE(form->SwitchToPage(0));
}

// ---- Changes by other programs ----

// A change that keeps the size, the modification time and the file itself is still a change.
TEST_F(FileSafety, AChangeThatKeepsSizeTimeAndInodeIsNoticed) {
  const QString path = Write("page.htm", "<p>mine!</p>");
  form->Files().PerformFileOpen(path);
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
  Settle(50);
  {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "<p>your</p>", 11, 0), 11);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
  }
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_TRUE(WaitFor([&] { return EditorText() == "<p>your</p>>"; }, 5000)) << EditorText().toStdString();
}

// A change by another program right before Ctrl+S: one question, not a second one on top of it
// when the file watcher has its say while the first is open.
TEST_F(FileSafety, AnOutsideChangeMeetingASaveIsAskedAboutOnce) {
  const QString path = Write("page.htm", "<p>mine</p>");
  form->Files().PerformFileOpen(path);
  form->Editor().append("edit");
  Settle(); // what the opening itself did (the backup beside it) is past
  // The watcher hears of the change while the save's question is open.
  ASSERT_TRUE(WriteBytes(path, "<p>theirs</p>"));
  user->expectMessage("seit dem Lesen von einem anderen Programm geändert", Answer::Yes).whileAsked([] {
    QTest::qWait(800);
  });
  Act("FileSaveItem")->trigger();
  user->verify();
  EXPECT_EQ(ReadBytes(path), QByteArray("<p>mine</p>edit"));
  Settle(); // nothing more is asked
  EXPECT_EQ(EditorText(), "<p>mine</p>edit");
}

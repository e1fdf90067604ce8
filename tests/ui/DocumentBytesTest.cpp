// Files the program must not damage, tried through the real window: hostile bytes, charsets, a
// full disk, changes made by other programs, and the program's own small files.
#include "support/MainFormFixture.h"

#include <QFileInfo>
#include <QTabWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaro;
using namespace tessaro::test;

namespace {

const char* const kBinaryWarning = "Binärdaten";
const char* const kUndecodableWarning = "nicht lesen lassen";

struct HostileFile {
  const char* what;
  const char* name;
  QByteArray bytes;
  const char* warning; // the warning shown on opening, or none
};

QList<HostileFile> HostileFiles() {
  return {
      {"NUL in the middle", "nul.htm", QByteArray("<p>abc\0def</p>\r\n", 16), kBinaryWarning},
      {"PNG header renamed .html", "image.html",
       QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1F\xF3\xFF\x61", 33),
       kBinaryWarning},
      {"UTF-8 mark and invalid bytes", "invalid.htm", QByteArray("\xEF\xBB\xBF<p>a\xFF\xC0 b</p>\r\n"),
       kUndecodableWarning},
      {"UTF-16 LE with an odd byte count", "odd.htm", QByteArray("\xFF\xFE<\0p\0>\0x\0!", 11),
       kUndecodableWarning},
      {"mixed CR LF and LF", "mixed.htm", QByteArray("<html>\r\n<body>\n<p>a</p>\r\n</body>\n</html>"),
       nullptr},
  };
}

} // namespace

class DocumentBytes : public MainFormFixture {
protected:
  void OpenExpectingWarning(const QString& path, const char* warning) {
    if (warning) user->expectMessage(QString::fromUtf8(warning), Answer::Ok);
    form->Files().PerformFileOpen(path);
    user->verify();
  }
  // A new modification time and nothing else (the file must be open for it).
  void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
  }
  // Events for a while, so that the file watcher has had its say.
  void Settle(int ms = 600) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
  }
};

// Opening, looking at the page and closing never writes anything the user did not change.
TEST_F(DocumentBytes, HostileFilesKeepTheirBytes) {
  for (const HostileFile& f : HostileFiles()) {
    SCOPED_TRACE(f.what);
    const QString path = Write(f.name, f.bytes);

    OpenExpectingWarning(path, f.warning);
    ASSERT_TRUE(form->SwitchToPage(1));
    WaitFor([&] { return form->Browser().HasDocument(); }, 5000);
    ASSERT_TRUE(form->SwitchToPage(0));
    EXPECT_EQ(ReadBytes(path), f.bytes) << "open, browser page and back";

    OpenExpectingWarning(path, f.warning);
    form->close();
    EXPECT_EQ(ReadBytes(path), f.bytes) << "open and close";
    Start({});
  }
}

TEST_F(DocumentBytes, NulBytesLoadAndSaveWithTheRestOfTheText) {
  const QString path = Write("nul.htm", QByteArray("abc\0def", 7));
  OpenExpectingWarning(path, kBinaryWarning);
  EXPECT_EQ(form->Editor().FullText(), QString::fromUtf8("abc\0def", 7));

  // Typing does not make the page switch write the file.
  form->Editor().SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
  form->Editor().insert("x");
  form->Editor().SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
  ASSERT_TRUE(form->SwitchToPage(1));
  EXPECT_EQ(ReadBytes(path), QByteArray("abc\0def", 7));
  ASSERT_TRUE(form->SwitchToPage(0));

  // An explicit save asks first (the file did not look like text), then writes every byte, the NUL
  // included.
  user->expectMessage("Trotzdem speichern?", Answer::Yes);
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(ReadBytes(path), QByteArray("abc\0def", 7) + "x");
  EXPECT_FALSE(form->Editor().isModified());
}

// A U+FEFF after the byte-order mark (or a UTF-16 file's) is a character of the text: a save keeps it.
TEST_F(DocumentBytes, ACharacterU_FEFFAtTheStartSurvivesASave) {
  const QByteArray files[] = {
      "\xEF\xBB\xBF\xEF\xBB\xBF<p>a</p>\r\n",
      QByteArray("\xFF\xFE\xFF\xFE<\0p\0>\0\r\0\n\0", 14),
  };
  for (const QByteArray& bytes : files) {
    SCOPED_TRACE(bytes.toHex(' ').constData());
    const QString path = Write("mark.htm", bytes);
    form->Files().PerformFileOpen(path);
    form->Editor().SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    form->Editor().insert("x");
    Act("FileSaveItem")->trigger();
    ASSERT_FALSE(form->Editor().isModified());
    EXPECT_EQ(ReadBytes(path).toHex(' '),
              (bytes + (bytes.startsWith("\xFF\xFE") ? QByteArray("x\0", 2) : "x")).toHex(' '));
  }
}

TEST_F(DocumentBytes, UndecodableBytesAreWrittenOnlyWhenTheUserAgrees) {
  const QByteArray bytes("\xEF\xBB\xBF<p>a\xFF b</p>");
  const QString path = Write("invalid.htm", bytes);
  OpenExpectingWarning(path, kUndecodableWarning);
  form->Editor().append("x");
  ASSERT_TRUE(form->SwitchToPage(1));
  EXPECT_EQ(ReadBytes(path), bytes) << "no automatic save";
  ASSERT_TRUE(form->SwitchToPage(0));

  user->expectMessage("nicht lesen ließen", Answer::No);
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_TRUE(form->Editor().isModified());

  user->expectMessage("nicht lesen ließen", Answer::Yes);
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(ReadBytes(path), QByteArray("\xEF\xBB\xBF<p>a\xEF\xBF\xBD b</p>x"));
  EXPECT_FALSE(form->Editor().isModified());
  form->Editor().append("y");
  Act("FileSaveItem")->trigger(); // what is written now is what the file holds: no question
  EXPECT_TRUE(ReadBytes(path).endsWith("xy"));
}

// A page made of references, declared UTF-8; a windows-1252 page with a character it lacks; UTF-8
// without a mark: after a design-mode round trip no character is lost and the bytes match what
// the page declares.
TEST_F(DocumentBytes, DesignRoundTripWritesWhatTheCharsetCanHold) {
  struct Case {
    const char* what;
    const char* name;
    QByteArray bytes;
    QList<QByteArray> expected; // byte sequences the saved file must hold
  };
  const Case cases[] = {
      {"ASCII declared utf-8 with references",
       "refs.htm",
       "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>t</title></head><body>"
       "<p>&#x62E;&#x5D0;&#x416;&#x10D; &mdash; end</p></body></html>",
       {"\xD8\xAE\xD7\x90\xD0\x96\xC4\x8D", "\xE2\x80\x94"}},
      {"windows-1252 with a character it lacks",
       "cp1252.htm",
       "<!DOCTYPE html>\r\n<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
       "charset=windows-1252\"><title>t</title></head><body><p>caf\xE9 &le; \x96 end</p></body></html>",
       {"caf\xE9", "&#x2264;", "\x96"}},
      {"UTF-8 without a mark",
       "utf8.htm",
       "<!DOCTYPE html>\r\n<html><head><title>t</title></head><body><p>Gr\xC3\xBC\xC3\x9F"
       "e &#x4E2D; end</p></body></html>",
       {"Gr\xC3\xBC\xC3\x9F"
        "e",
        "\xE4\xB8\xAD"}},
  };
  // The engine's whole markup is what comes back here (its references decoded): with the page tied
  // to its source, untouched references stay as written anyway.
  SettingsValues settings;
  settings.LanguageFlag = 0;
  settings.CheckUpdatesAtStart = false;
  SetRewriteSourceOnSwitch(settings, true);
  ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(form->DataFolderPath()), settings));
  form->ReadSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = OpenOnBrowserPage(c.bytes, c.name);
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
    ASSERT_TRUE(form->SwitchToPage(0));
    const QByteArray saved = ReadBytes(path);
    EXPECT_NE(saved, c.bytes) << "the round trip wrote the file";
    EXPECT_FALSE(saved.contains('?')) << saved.toStdString();
    for (const QByteArray& piece : c.expected)
      EXPECT_TRUE(saved.contains(piece)) << piece.toHex(' ').toStdString() << " in " << saved.toStdString();
  }
}

// A full disk: the old bytes stay, the document stays modified, and the message says why.
TEST_F(DocumentBytes, SaveOnAFullDiskSaysWhyAndKeepsTheFile) {
  const QString mountPoint = Path("disk");
  QDir().mkpath(mountPoint);
  if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  const QByteArray old = "<html><body><p>" + QByteArray(2000, 'a') + "</p></body></html>";
  const QString path = Write("disk/page.htm", old);
  form->Files().PerformFileOpen(path); // the backup copy is made while there is room
  {
    QFile filler(Path("disk/filler"));
    filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
  }
  form->Editor().append(QString(3000, 'b'));
  user->expectMessage(Msg(24) + path + "\n" + qt_error_string(ENOSPC), Answer::Ok);
  Act("FileSaveItem")->trigger();
  user->verify();
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_TRUE(form->Editor().isModified());
  form->Editor().setModified(false);
  form.reset();
  ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
}

// ---- Changes made by other programs ----

TEST_F(DocumentBytes, UnchangedDocumentIsReloadedWithCaretAndScrollKept) {
  QByteArray lines;
  for (int i = 0; i < 200; ++i)
    lines += "<p>line " + QByteArray::number(i) + "</p>\r\n";
  const QString path = Write("page.htm", lines);
  form->Files().PerformFileOpen(path);
  form->Editor().setCursorPosition(120, 3);
  form->Editor().setFirstVisibleLine(100);
  ASSERT_TRUE(WriteBytes(path, lines + "<p>added elsewhere</p>\r\n"));
  EXPECT_TRUE(WaitFor([&] { return EditorText().contains("added elsewhere"); }, 5000));
  int line = 0, index = 0;
  form->Editor().getCursorPosition(&line, &index);
  EXPECT_EQ(line, 120);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(form->Editor().firstVisibleLine(), 100);
  EXPECT_FALSE(form->Editor().isModified());
}

TEST_F(DocumentBytes, ChangedDocumentAsksAndASaveNeverOverwritesSilently) {
  const QString path = Write("page.htm", "<p>mine</p>");
  form->Files().PerformFileOpen(path);
  form->Editor().append("edit");

  // The notice while editing: No keeps the edits.
  ASSERT_TRUE(WriteBytes(path, "<p>theirs</p>"));
  user->expectMessage("von einem anderen Programm geändert", Answer::No);
  EXPECT_TRUE(WaitFor([&] { return user->done(); }, 5000));
  EXPECT_TRUE(EditorText().contains("edit"));

  // A change right before a save: the save asks, and No leaves the other program's bytes.
  ASSERT_TRUE(WriteBytes(path, "<p>theirs again</p>"));
  user->expectMessage("seit dem Lesen von einem anderen Programm geändert", Answer::No);
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(ReadBytes(path), QByteArray("<p>theirs again</p>"));
  EXPECT_TRUE(form->Editor().isModified());
  // The watcher then offers to reload; Yes takes the file as it now is.
  user->expectMessage("von einem anderen Programm geändert", Answer::Yes);
  EXPECT_TRUE(WaitFor([&] { return user->done(); }, 5000));
  EXPECT_EQ(EditorText(), "<p>theirs again</p>");
  EXPECT_FALSE(form->Editor().isModified());
}

TEST_F(DocumentBytes, DeletedFileIsSaidOnceAndTheNextSaveWritesItAgain) {
  const QString path = Write("page.htm", "<p>text</p>");
  form->Files().PerformFileOpen(path);
  ASSERT_TRUE(QFile::remove(path));
  user->expectMessage("gelöscht", Answer::Ok);
  EXPECT_TRUE(WaitFor([&] { return user->done(); }, 5000));
  Settle();
  form->activateWindow();
  Settle(); // nothing more is said
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(ReadBytes(path), QByteArray("<p>text</p>"));
}

TEST_F(DocumentBytes, OwnSavesAndTouchesRaiseNoNotice) {
  const QString path = Write("page.htm", "<p>text</p>");
  form->Files().PerformFileOpen(path);
  for (int i = 0; i < 3; ++i) {
    form->Editor().append("x");
    Act("FileSaveItem")->trigger();
  }
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(form->SwitchToPage(0));
  form->Editor().append("y"); // edited, so that a change on disk would be asked about
  Touch(path);
  Settle(); // a prompt here would fail the test
  EXPECT_EQ(ReadBytes(path), QByteArray("<p>text</p>xxx"));
}

// What the file held is remembered as bytes on disk, not as the text in the view: a file whose
// bytes differ from its text is still unchanged when written again with the same bytes, and a
// change of one byte that keeps the size is still a change.
TEST_F(DocumentBytes, RewrittenBytesAreComparedWithTheFileNotTheText) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QByteArray changed; // one byte different, same size
    const char* shownAfterChange;
  };
  const QList<Case> cases = {
      {"UTF-8 with a mark", QByteArray("\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F\x65</p>"),
       QByteArray("\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F\x66</p>"), "f</p>"},
      {"Ansi with an umlaut", QByteArray("<p>Gr\xFC\xDF\x65</p>"), QByteArray("<p>Gr\xFC\xDF\x66</p>"),
       "f</p>"},
      {"UTF-16 LE", QByteArray("\xFF\xFE<\0p\0>\0x\0", 10), QByteArray("\xFF\xFE<\0p\0>\0y\0", 10), "<p>y"},
      {"plain ASCII", QByteArray("<p>same size</p>"), QByteArray("<p>same sizE</p>"), "sizE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("page.htm", c.bytes);
    form->Files().PerformFileOpen(path);
    // Edited here, so that a change on disk would be asked about.
    form->Editor().append("<!-- mine -->");
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    form->Files().CheckDocumentOnDisk();
    Settle(); // a prompt here would fail the test
    user->verify();
    user->expectMessage("von einem anderen Programm geändert", Answer::Yes);
    ASSERT_TRUE(WriteBytes(path, c.changed));
    form->Files().CheckDocumentOnDisk();
    EXPECT_TRUE(WaitFor([&] { return user->done(); }, 5000));
    EXPECT_TRUE(EditorText().contains(QString::fromUtf8(c.shownAfterChange)));
    EXPECT_FALSE(form->Editor().isModified());
  }
}

// Each save is remembered as what it wrote, whether the text grew, shrank or kept its length: the
// same bytes written again after it are no change, while another program putting back an earlier version of
// the same length is.
TEST_F(DocumentBytes, EverySaveIsRememberedAsWrittenWhateverItsLength) {
  const QString path = Write("page.htm", "<p>first version of the page</p>");
  form->Files().PerformFileOpen(path);
  const QList<QByteArray> saved = {"<p>a longer second version of the page</p>", "<p>short</p>",
                                   "<p>SHORT</p>", "<p>short</p>"};
  for (const QByteArray& text : saved) {
    SCOPED_TRACE(text.constData());
    form->Editor().SetSourceText(QString::fromUtf8(text));
    form->Editor().setModified(true);
    Act("FileSaveItem")->trigger();
    ASSERT_EQ(ReadBytes(path), text);
    form->Editor().append("<!-- edited -->");
    ASSERT_TRUE(WriteBytes(path, text)); // the same bytes written again by another program
    form->Files().CheckDocumentOnDisk();
    Settle(200); // a prompt here would fail the test
    user->verify();
  }
  user->expectMessage("von einem anderen Programm geändert", Answer::No);
  ASSERT_TRUE(WriteBytes(path, "<p>SHORT</p>"));
  form->Files().CheckDocumentOnDisk();
  EXPECT_TRUE(WaitFor([&] { return user->done(); }, 5000));
}

// ---- The program's own files ----

TEST_F(DocumentBytes, CommandLineFilesEnterTheRecentListInOrder) {
  QStringList files;
  for (const char* name : {"A.htm", "B.htm", "C.htm", "D.htm", "E.htm"})
    files << Write(name, "<p>x</p>");
  for (const QString& file : files) {
    Start({file});
    form->close();
  }
  Start({});
  EXPECT_EQ(form->Recent().slot(0).fullPath, files[4]);
  EXPECT_EQ(form->Recent().slot(1).fullPath, files[3]);
  EXPECT_EQ(form->Recent().slot(2).fullPath, files[2]);
  EXPECT_EQ(form->Recent().slot(3).fullPath, files[1]);
}

TEST_F(DocumentBytes, RecentPathsOutsideTheCodePageLeadToTheirFiles) {
  const QString path = Write(QString::fromUtf8("привет.htm"), "<p>x</p>");
  form->Files().PerformFileOpen(path);
  form->close();
  const QString filesTxt =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/files.txt";
  EXPECT_TRUE(ReadBytes(filesTxt).startsWith("\xEF\xBB\xBF"));
  Start({});
  EXPECT_EQ(form->Recent().slot(3).fullPath, path);
  Act("file41")->trigger();
  EXPECT_EQ(form->Doc().FileName(), path);
}

TEST_F(DocumentBytes, SettingsFileThatIsAPipeIsToldOnceAndLeftAlone) {
  form.reset();
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/";
  const QByteArray settings = QFile::encodeName(SettingsFilePath(data));
  ::unlink(settings.constData());
  ASSERT_EQ(::mkfifo(settings.constData(), 0600), 0);
  form = std::make_unique<TMainForm>();
  auto scripted = std::make_unique<ScriptedInteraction>();
  user = scripted.get();
  user->expectMessage("Htmledit.ini", Answer::Ok);
  user->expectMessage("", Answer::Ok); // without settings the update check runs, and no helper is here
  form->SetUserInteraction(std::move(scripted));
  form->SetSecretStore(std::make_unique<MemorySecretStore>());
  form->show(); // returns: the start does not wait for a writer on the pipe
  QCoreApplication::processEvents();
  form->EnsureBrowser(); // the update check is among the steps that follow the engine
  user->verify();
  form->close();
  struct stat st {};
  ASSERT_EQ(::lstat(settings.constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "neither removed nor replaced at shutdown";
  ::unlink(settings.constData());
}

TEST_F(DocumentBytes, BackupThatCannotBeMadeIsSaidOnce) {
  // A name so long that no temporary copy can be made beside it.
  const QString path = Write(QString(250, 'n') + ".htm", "<p>x</p>");
  user->expectMessage(Msg(23), Answer::Ok);
  form->Files().PerformFileOpen(path);
  user->verify();
  form->Files().PerformFileOpen(path); // the second time says nothing
  EXPECT_EQ(form->Doc().FileName(), path);
}

// The document lifecycle as a user meets it: new, open, save, save as, exports, backups, the save
// prompt, and the bytes that end up on disk.
#include "support/MainFormFixture.h"

#include <QWindow>

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>
#include <Qsci/qscilexer.h>

using namespace tessaro;
using namespace tessaro::test;

namespace {
// The page used by most tests has CRLF breaks, a final break included, a doctype that the document
// reports back through DocTypeLine, and the word Hallo, which tests search for to see that the
// file was loaded.
const QByteArray kPage = "<!DOCTYPE html>\r\n<html><body><p>Hallo</p></body></html>\r\n";
}

// It has no members of its own, and every test uses the fixture's form, scripted user, temporary
// folder and helpers such as Write, Path, ReadBytes, Act and Panel.
class DocumentLifecycle : public MainFormFixture {};

// The window as the fixture starts it: page 0 is the source tab, status panel 3 and the file name
// are empty, and design mode is offered.
TEST_F(DocumentLifecycle, StartsEmptyOnTheSourcePage) {
  EXPECT_EQ(form->windowHandle()->title(), "Tessaro"); // as the desktop shows it
  EXPECT_EQ(form->ActivePage(), 0);
  EXPECT_EQ(Widget<QTabWidget>("PageControl1")->tabText(0), "Quellcode");
  EXPECT_TRUE(EditorText().isEmpty());
  EXPECT_TRUE(Panel(3)->text().isEmpty());
  EXPECT_TRUE(form->Doc().FileName().isEmpty());
  EXPECT_TRUE(form->DesignCmds().DesignModeAvailable);
}

// A missing file, a folder and several files are in CommandLineTest.
TEST_F(DocumentLifecycle, CommandLineOpensAnExistingFile) {
  const QString page = Write("page.htm", kPage);
  // The page is given as the start argument, not chosen through the open dialog.
  Start({page});
  EXPECT_EQ(form->Doc().FileName(), page);
  EXPECT_TRUE(EditorText().contains("Hallo"));
  EXPECT_EQ(form->Doc().DocTypeLine(), "<!DOCTYPE html>");
  EXPECT_FALSE(form->Editor().isModified());
}

// Each name maps to the lexer whose objectName is listed, so the case of the extension does not
// matter (data.XSD), and a name with no extension gets the HTML lexer.
TEST_F(DocumentLifecycle, HighlighterFollowsTheExtension) {
  const struct {
    const char* name;
    const char* lexer;
  } cases[] = {{"page.css", "SynCssSyn1"},    {"data.XSD", "SynXMLSyn1"}, {"s.xsl", "SynXMLSyn1"},
               {"code.js", "SynJScriptSyn1"}, {"README", "SynHTMLSyn1"},  {"page.htm", "SynHTMLSyn1"}};
  for (const auto& c : cases) {
    // Every file holds the same "x\r\n", so only the name can decide the lexer.
    form->Files().PerformFileOpen(Write(c.name, "x\r\n"));
    ASSERT_NE(form->Editor().lexer(), nullptr);
    EXPECT_EQ(form->Editor().lexer()->objectName(), c.lexer) << c.name;
  }
}

// Only the open dialog's answer is scripted, so any prompt during open, save or close would not be
// met.
TEST_F(DocumentLifecycle, OpenEditSaveCloseAsksNothing) {
  const QString page = Write("page.htm", kPage);
  user->expectOpenFile(page);
  Act("FileOpenItem")->trigger();
  EXPECT_EQ(Panel(3)->text(), page);
  form->Editor().append("<!-- edited -->");
  EXPECT_TRUE(form->Editor().isModified());
  Act("FileSaveItem")->trigger();
  EXPECT_FALSE(form->Editor().isModified());
  // The file becomes the old bytes plus the appended comment, so the CRLF breaks of kPage are kept
  // and no break is added after the edit.
  EXPECT_EQ(ReadBytes(page), kPage + "<!-- edited -->");
  EXPECT_TRUE(form->close());
}

TEST_F(DocumentLifecycle, ClosingWithChangesAsksAndCancelKeepsTheWindow) {
  const QString page = Write("page.htm", kPage);
  form->Files().PerformFileOpen(page);
  form->Editor().append("more");

  // The prompt is Msg(21) followed by the bare file name, not the full path, and Cancel makes
  // close return false.
  user->expectMessage(Msg(21) + "page.htm", Answer::Cancel);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());

  user->expectMessage(Msg(21) + "page.htm", Answer::No);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(ReadBytes(page), kPage) << "No must not write";
}

// Only one No is scripted, so exiting asks once even though it also closes the window.
TEST_F(DocumentLifecycle, ExitAsksOnlyOnce) {
  form->Files().PerformFileOpen(Write("page.htm", kPage));
  form->Editor().append("more");
  user->expectMessage(Msg(21) + "page.htm", Answer::No);
  Act("FileExitItem")->trigger();
  EXPECT_FALSE(form->isVisible());
}

// The folder is removed after opening, so the save that Yes starts must fail.
TEST_F(DocumentLifecycle, YesWhoseSaveFailsKeepsTheDocument) {
  QDir(dir.path()).mkdir("sub");
  const QString page = Write("sub/page.htm", kPage);
  form->Files().PerformFileOpen(page);
  form->Editor().append("more");
  QDir(dir.filePath("sub")).removeRecursively();
  // The expectations are met in order: the save prompt first, then the error Msg(24) with the full
  // path, after which close returns false.
  user->expectMessage(Msg(21), Answer::Yes).expectMessage(Msg(24) + page, Answer::Ok);
  EXPECT_FALSE(form->close()) << "the changes exist nowhere else";
  EXPECT_TRUE(form->Editor().isModified());
}

// A document without a file name is called untitled.html in the prompt.
TEST_F(DocumentLifecycle, SavePromptNamesUntitledHtmlWithoutAName) {
  form->Editor().setText("<p>text</p>");
  user->expectMessage(Msg(21) + "untitled.html", Answer::No);
  EXPECT_TRUE(form->close());
}

// Every break of the template is CRLF, since the regex finds any LF not preceded by CR; the new
// text counts as modified and is named Untitled in both the document and panel 3.
TEST_F(DocumentLifecycle, NewAnsweredYesGivesTheTemplateWithCrLf) {
  user->expectMessage("Neue HTML-Seite?", Answer::Yes);
  Act("FileNewItem")->trigger();
  const QString text = EditorText();
  EXPECT_TRUE(text.startsWith("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"));
  EXPECT_TRUE(text.contains("charset=ISO-8859-1\">\r\n"));
  EXPECT_TRUE(text.endsWith("</body>\r\n</html>"));
  EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n")));
  EXPECT_TRUE(form->Editor().isModified());
  EXPECT_EQ(form->Doc().FileName(), "Untitled");
  EXPECT_EQ(Panel(3)->text(), "Untitled");
}

// No gives an empty, unmodified document, but the name still becomes Untitled, so the opened page
// is let go.
TEST_F(DocumentLifecycle, NewAnsweredNoLeavesAnEmptyCleanDocument) {
  form->Files().PerformFileOpen(Write("page.htm", kPage));
  user->expectMessage("Neue HTML-Seite?", Answer::No);
  Act("FileNewItem")->trigger();
  EXPECT_TRUE(EditorText().isEmpty());
  EXPECT_FALSE(form->Editor().isModified());
  EXPECT_EQ(form->Doc().FileName(), "Untitled");
}

// Untitled has no path yet, so Save asks for one, and the path from the scripted dialog becomes
// the document's name.
TEST_F(DocumentLifecycle, SaveOfAnUntitledDocumentAsksForAName) {
  user->expectMessage("Neue HTML-Seite?", Answer::Yes);
  Act("FileNewItem")->trigger();
  const QString target = Path("new.htm");
  user->expectSaveFile(target);
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(form->Doc().FileName(), target);
  EXPECT_TRUE(ReadBytes(target).startsWith("<!DOCTYPE html>\r\n<html>"));
  EXPECT_FALSE(form->Editor().isModified());
}

// Text of only spaces and breaks is not written: the file keeps kPage, and no message is scripted.
TEST_F(DocumentLifecycle, SaveOfBlankTextDoesNothing) {
  const QString page = Write("page.htm", kPage);
  form->Files().PerformFileOpen(page);
  form->Editor().setText("  \r\n ");
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(ReadBytes(page), kPage);
}

TEST_F(DocumentLifecycle, FailedSaveKeepsTheOldBytesAndTheModifiedFlag) {
  // The target is a folder: the write fails however the test is run (root ignores permissions).
  QDir(dir.path()).mkdir("page.htm");
  const QString page = Write("real.htm", kPage);
  form->Files().PerformFileOpen(page);
  form->Editor().append("x");
  // The open document is pointed at the folder, so the next save targets a path that cannot be
  // written as a file.
  form->Doc().SetFileName(Path("page.htm"));
  user->expectMessage(Msg(24) + Path("page.htm"), Answer::Ok);
  Act("FileSaveItem")->trigger();
  EXPECT_TRUE(form->Editor().isModified());
  EXPECT_TRUE(QFileInfo(Path("page.htm")).isDir());

  // A folder that no longer exists.
  QDir(dir.path()).mkdir("gone");
  const QString gone = Write("gone/page.htm", kPage);
  form->Files().PerformFileOpen(gone);
  form->Editor().append("x");
  // The page's folder is gone before saving, so the file cannot be created again.
  QDir(dir.filePath("gone")).removeRecursively();
  user->expectMessage(Msg(24) + gone, Answer::Ok);
  Act("FileSaveItem")->trigger();
  EXPECT_TRUE(form->Editor().isModified());
}

// Opening writes page.BAK from the file's bytes at that moment; a later open keeps "first", and a
// backup that existed before the open is never replaced.
TEST_F(DocumentLifecycle, BackupIsMadeOnceAndNeverOverwritten) {
  const QString page = Write("page.htm", "first");
  form->Files().PerformFileOpen(page);
  EXPECT_EQ(ReadBytes(Path("page.BAK")), "first");
  WriteBytes(page, "second");
  form->Files().PerformFileOpen(page);
  EXPECT_EQ(ReadBytes(Path("page.BAK")), "first");

  const QString other = Write("other.htm", "new");
  Write("other.BAK", "old backup");
  form->Files().PerformFileOpen(other);
  EXPECT_EQ(ReadBytes(Path("other.BAK")), "old backup");
}

// A folder named like a page cannot be read: Msg(22) with its full path is shown, and the previous
// text and file name stay.
TEST_F(DocumentLifecycle, OpenFailureShowsRow22AndKeepsTheText) {
  form->Files().PerformFileOpen(Write("page.htm", kPage));
  QDir(dir.path()).mkdir("folder.htm");
  user->expectMessage(Msg(22) + Path("folder.htm"), Answer::Ok);
  form->Files().PerformFileOpen(Path("folder.htm"));
  EXPECT_TRUE(EditorText().contains("Hallo"));
  EXPECT_EQ(form->Doc().FileName(), Path("page.htm"));
}

// Cancel on the save prompt stops the open before any dialog; with the flag cleared, the next open
// shows the dialog at once, answered here with an empty path.
TEST_F(DocumentLifecycle, CancelInTheOpenPromptStopsAndALaterOpenShowsTheDialog) {
  form->Files().PerformFileOpen(Write("page.htm", kPage));
  form->Editor().append("x");
  user->expectMessage(Msg(21), Answer::Cancel);
  Act("FileOpenItem")->trigger();
  form->Editor().setModified(false);
  user->expectOpenFile(QString());
  Act("FileOpenItem")->trigger();
}

// Every encoding and line-break style comes back byte for byte through open and save.
TEST_F(DocumentLifecycle, FilesRoundTripByteForByte) {
  // The umlaut and ß are outside ASCII, so each encoding writes them differently and a wrong
  // decoding shows.
  const QString text = QString::fromUtf8("<p>Grüße</p>");
  const QStringList breaks = {"\r\n", "\n", "\r", QString(QChar(0x2028))};
  const struct {
    const char* name;
    QByteArray bom;
    QStringConverter::Encoding enc;
  } encodings[] = {{"utf8", "\xEF\xBB\xBF", QStringConverter::Utf8},
                   {"utf8nobom", "", QStringConverter::Utf8},
                   {"utf16le", "\xFF\xFE", QStringConverter::Utf16LE},
                   {"utf16be", "\xFE\xFF", QStringConverter::Utf16BE},
                   {"latin1", "", QStringConverter::Latin1}};
  // n gives every case a file of its own.
  int n = 0;
  for (const auto& e : encodings) {
    for (const QString& br : breaks) {
      for (bool finalBreak : {false, true}) {
        // Latin-1 cannot hold U+2028, so 5 encodings times 4 breaks times 2 give 40 cases, minus
        // these 2, which leaves 38 files.
        if (e.enc == QStringConverter::Latin1 && br == QString(QChar(0x2028)))
          continue; // not in the code page
        // Single breaks, a double break and an optional final break test blank and trailing lines
        // in each style.
        QString content = text + br + "<p>zwei</p>" + br + br + "ende";
        if (finalBreak) content += br;
        QStringEncoder encoder(e.enc);
        const QByteArray bytes = e.bom + QByteArray(encoder(content));
        const QString file = Write(QStringLiteral("f%1.htm").arg(n++), bytes);
        form->Files().PerformFileOpen(file);
        EXPECT_TRUE(EditorText().contains(QString::fromUtf8("Grüße"))) << e.name;
        // The flag forces a write without an edit, so the bytes come from the decoded text and the
        // encoding and break style that were remembered.
        form->Editor().setModified(true);
        Act("FileSaveItem")->trigger();
        EXPECT_EQ(ReadBytes(file), bytes)
            << e.name << " break " << int(br[br.size() - 1].unicode()) << " final " << finalBreak;
      }
    }
  }
}

TEST_F(DocumentLifecycle, SaveAsAsksBeforeOverwritingAndWritesTxtAsAnsi) {
  // The literal is split so that e is not read as part of the hex escape before it.
  const QByteArray utf8 = "\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F"
                          "e</p>";
  form->Files().PerformFileOpen(Write("page.htm", utf8));
  const QString existing = Write("exists.htm", "keep me");
  // Choosing an existing file asks Msg(25) with its name, and Cancel leaves that file and the
  // document's name as they were.
  user->expectSaveFile(existing).expectMessage(Msg(25) + "exists.htm", Answer::Cancel);
  Act("FileSaveAsItem")->trigger();
  EXPECT_EQ(ReadBytes(existing), "keep me");
  EXPECT_EQ(form->Doc().FileName(), Path("page.htm"));

  user->expectSaveFile(Path("copy.html"));
  Act("FileSaveAsItem")->trigger();
  EXPECT_EQ(ReadBytes(Path("copy.html")), utf8) << "keeps the encoding it was read with";
  EXPECT_EQ(form->Doc().FileName(), Path("copy.html"));

  // A .TXT target, in capitals too, is written single-byte without a mark, ü and ß as one byte
  // each, and the save clears the modified flag.
  user->expectSaveFile(Path("plain.TXT"));
  Act("FileSaveAsItem")->trigger();
  EXPECT_EQ(ReadBytes(Path("plain.TXT")), QByteArray("<p>Gr\xFC\xDF"
                                                     "e</p>"));
  EXPECT_FALSE(form->Editor().isModified());
}

TEST_F(DocumentLifecycle, ExportsWriteAnsiAndUtf8WithoutTouchingTheDocument) {
  // Single-byte umlauts without a mark; the text also names ISO-8859-1.
  const QString page = Write("page.htm", "Gr\xFC\xDF"
                                         "e charset=ISO-8859-1");
  form->Files().PerformFileOpen(page);
  form->Editor().append("!");
  user->expectSaveFile(Path("ascii.txt"));
  Act("ASCIITextspeichern1")->trigger();
  // The ANSI export writes the edited text, the appended "!" included.
  EXPECT_EQ(ReadBytes(Path("ascii.txt")), QByteArray("Gr\xFC\xDF"
                                                     "e charset=ISO-8859-1!"));
  user->expectSaveFile(Path("utf8.htm"));
  Act("Utf8speichern1")->trigger();
  // The UTF-8 export adds a mark and writes ü and ß as two bytes each, whatever charset the text
  // names.
  EXPECT_EQ(ReadBytes(Path("utf8.htm")), QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                                                    "e charset=ISO-8859-1!"));
  // Exports are copies: the document keeps its name and stays modified.
  EXPECT_EQ(form->Doc().FileName(), page);
  EXPECT_TRUE(form->Editor().isModified());
  ASSERT_FALSE(user->fileRequests().isEmpty());
  // The save dialog is offered the document's bare file name.
  EXPECT_EQ(user->fileRequests().first().fileName, "page.htm");

  QDir(dir.path()).mkdir("adir");
  // Exporting onto a folder fails with a message followed by the path.
  user->expectSaveFile(Path("adir")).expectMessage("Error saving file: " + Path("adir"), Answer::Ok);
  Act("Utf8speichern1")->trigger();
}

// With no text, both exports return before any dialog.
TEST_F(DocumentLifecycle, ExportOfAnEmptyDocumentShowsNoDialog) {
  Act("ASCIITextspeichern1")->trigger();
  Act("Utf8speichern1")->trigger();
  EXPECT_TRUE(user->fileRequests().isEmpty());
}

// The question lists the chosen backups one per line; No keeps them, and the last message carries
// the caption Msg(53).
TEST_F(DocumentLifecycle, DeletingBackupsAsksWithTheirNames) {
  const QString a = Write("a.bak", "1");
  const QString b = Write("b.bak", "2");
  user->expectOpenFiles({a, b}).expectMessage("a.bak\nb.bak", Answer::No);
  Act("Deletebackupfiles1")->trigger();
  EXPECT_TRUE(QFile::exists(a));
  EXPECT_EQ(user->messages().last().caption, Msg(53));

  user->expectOpenFiles({a, b}).expectMessage("a.bak\nb.bak", Answer::Yes);
  Act("Deletebackupfiles1")->trigger();
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_FALSE(QFile::exists(b));
}

TEST_F(DocumentLifecycle, ABackupThatCannotBeDeletedIsNamedWithTheReason) {
  const QString a = Write("a.bak", "1");
  const QString gone = Path("gone.bak"); // chosen, then removed by someone else
  // gone.bak was never written, so only its deletion fails: the report names it with a colon and
  // reason, while a.bak is still deleted.
  user->expectOpenFiles({a, gone})
      .expectMessage("a.bak\ngone.bak", Answer::Yes)
      .expectMessage("Nicht gelöscht:\ngone.bak: ", Answer::Ok);
  Act("Deletebackupfiles1")->trigger();
  EXPECT_FALSE(QFile::exists(a));
}

TEST_F(DocumentLifecycle, SaveIntoAReadOnlyFolderKeepsTheOriginal) {
  QDir(dir.path()).mkdir("locked");
  const QString page = Write("locked/page.htm", kPage);
  form->Files().PerformFileOpen(page);
  form->Editor().append("changed");
  // Tests run as root, which ignores permission bits: the immutable flag locks the folder instead.
  const QString folder = dir.filePath("locked");
  // Without chattr the test is skipped rather than run with an unlocked folder.
  if (QProcess::execute("chattr", {"+i", folder}) != 0) GTEST_SKIP() << "chattr +i not available here";
  user->expectMessage(Msg(24) + page, Answer::Ok);
  Act("FileSaveItem")->trigger();
  QProcess::execute("chattr", {"-i", folder});
  EXPECT_EQ(ReadBytes(page), kPage);
  EXPECT_TRUE(form->Editor().isModified());
  // The page and the page.BAK made on open are the only files, so a temporary file left by the
  // failed save would raise the count.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2)
      << "page and its backup, no leftovers";
}

// The open detects the encoding and break style: single-byte text without a mark is Ansi, a mark
// gives Utf8, valid multibyte UTF-8 without one gives Utf8NoBom, and CR alone gives Cr.
TEST_F(DocumentLifecycle, TheDocumentStateFollowsOpenEditAndSave) {
  struct Case {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    LineBreakStyle lineBreak;
  };
  const Case cases[] = {
      {"ansi.htm",
       "<p>Gr\xFC\xDF"
       "e</p>\r\n<p>zwei</p>\r\n",
       TextEncoding::Ansi, LineBreakStyle::CrLf},
      {"utf8.htm",
       "\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F"
       "e</p>\n<p>zwei</p>\n",
       TextEncoding::Utf8, LineBreakStyle::Lf},
      {"plain-utf8.htm", "<!DOCTYPE html>\r<p>\xE2\x86\x92</p>\r", TextEncoding::Utf8NoBom,
       LineBreakStyle::Cr},
  };
  for (const Case& c : cases) {
    const QString path = Write(c.name, c.bytes);
    form->Files().PerformFileOpen(path);
    const DocumentState& doc = form->Doc().State();
    EXPECT_EQ(doc.fileName, path) << c.name;
    EXPECT_EQ(doc.encoding, c.encoding) << c.name;
    EXPECT_EQ(doc.lineBreak, c.lineBreak) << c.name;
    EXPECT_FALSE(form->Doc().IsModified()) << c.name;
    form->Editor().append("<p>mehr</p>");
    EXPECT_TRUE(form->Doc().IsModified()) << c.name << ": an edit shows in the state";
    Act("FileSaveItem")->trigger();
    EXPECT_FALSE(form->Doc().IsModified()) << c.name << ": saved";
    EXPECT_EQ(doc.encoding, c.encoding) << c.name << ": written back as read";
    // The appended paragraph still ends the file, so the save adds no break after it.
    EXPECT_TRUE(ReadBytes(path).endsWith("<p>mehr</p>")) << c.name;
  }
}

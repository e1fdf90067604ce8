// The simple text window and the page text that reaches it.
#include "support/MainFormFixture.h"
#include "ui/texteditor/TFormText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPlainTextEdit>

using namespace tessaro;
using namespace tessaro::test;

// The shared fixture is used as it stands.
class SimpleTextWindow : public MainFormFixture {};

// The first showing pastes the clipboard with wrap off. Once closed, the next showing starts empty
// from the cleared clipboard with wrap on, so the wrap flips each time the window is shown.
TEST_F(SimpleTextWindow, EachShowingPastesTheClipboardAndAlternatesTheWrap) {
  QGuiApplication::clipboard()->setText("from the clipboard");
  Act("Startsimpletexteditor1")->trigger();
  // The action creates the window, and the test reaches it through ShellCmds.
  ASSERT_NE(form->ShellCmds().FormText, nullptr);
  EXPECT_EQ(form->ShellCmds().FormText->Memo->toPlainText(), "from the clipboard");
  EXPECT_FALSE(form->ShellCmds().FormText->WordWrap());
  form->ShellCmds().FormText->close();
  QGuiApplication::clipboard()->clear();
  Act("Startsimpletexteditor1")->trigger();
  EXPECT_TRUE(form->ShellCmds().FormText->Memo->toPlainText().isEmpty());
  EXPECT_TRUE(form->ShellCmds().FormText->WordWrap());
  form->ShellCmds().FormText->close();
}

// A picture on the clipboard has no text, so, as with an empty clipboard, the window opens empty.
TEST_F(SimpleTextWindow, AnEmptyOrPictureClipboardLeavesTheWindowEmpty) {
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  for (bool withPicture : {false, true}) {
    SCOPED_TRACE(withPicture);
    QGuiApplication::clipboard()->clear();
    if (withPicture) QGuiApplication::clipboard()->setImage(picture);
    Act("Startsimpletexteditor1")->trigger();
    ASSERT_NE(form->ShellCmds().FormText, nullptr);
    EXPECT_TRUE(form->ShellCmds().FormText->Memo->toPlainText().isEmpty());
    form->ShellCmds().FormText->close();
  }
}

// Triggering again while the window is open neither pastes "other" nor drops the typed line, and
// the window stays visible.
TEST_F(SimpleTextWindow, ShowingTheOpenWindowAgainKeepsItsText) {
  QGuiApplication::clipboard()->setText("pasted");
  Act("Startsimpletexteditor1")->trigger();
  form->ShellCmds().FormText->Memo->appendPlainText("typed");
  QGuiApplication::clipboard()->setText("other");
  Act("Startsimpletexteditor1")->trigger();
  EXPECT_EQ(form->ShellCmds().FormText->Memo->toPlainText(), "pasted\ntyped");
  EXPECT_TRUE(form->ShellCmds().FormText->isVisible());
  form->ShellCmds().FormText->close();
}

// ToolButton2 opens a file, ToolButton3 saves it and ToolButton1 starts a new text.
TEST_F(SimpleTextWindow, SavesInTheEncodingItReadAndNewKeepsTheName) {
  Act("Startsimpletexteditor1")->trigger();
  TFormText* w = form->ShellCmds().FormText;
  const QString file = Write("text.txt", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                                         "e\r\nzwei\r\n");
  user->expectOpenFile(file);
  w->ToolButton2->trigger();
  // The file's byte order mark and CRLF line ends are read away, leaving plain newlines in the
  // memo.
  EXPECT_EQ(w->Memo->toPlainText(), QString::fromUtf8("Grüße\nzwei\n"));
  w->Memo->appendPlainText("drei");
  user->expectSaveFile(file);
  w->ToolButton3->trigger();
  // The save keeps the byte order mark and CRLF. The text already ended with a line break and the
  // appended paragraph adds one more, hence "\r\n\r\ndrei".
  EXPECT_EQ(ReadBytes(file), QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                                        "e\r\nzwei\r\n\r\ndrei"));

  w->ToolButton1->trigger();
  EXPECT_TRUE(w->Memo->toPlainText().isEmpty());
  user->expectSaveFile(QString());
  w->ToolButton3->trigger();
  // After New, the save dialog still proposes the name of the file saved last.
  EXPECT_EQ(user->fileRequests().last().fileName, "text.txt");

  // A folder carrying the file name cannot be written, so saving to it ends in the error message.
  QDir(dir.path()).mkdir("folder.txt");
  user->expectSaveFile(Path("folder.txt")).expectMessage("Datei kann nicht gespeichert werden: ", Answer::Ok);
  w->ToolButton3->trigger();
  w->close();
}

TEST_F(SimpleTextWindow, PageTextGoesToTheWindowWithoutMarkup) {
  // Before any page is loaded on the browser page, the command only shows a message.
  user->expectMessage(Msg(36), Answer::Ok);
  Act("GetText1")->trigger();

  form->Files().PerformFileOpen(
      Write("page.html", "<html><body><h1>Titel</h1><p>Der <b>Text</b> hier.</p></body></html>"));
  // Page 1 is the browser page, where the opened file is shown.
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageLoaded());
  Act("ToolButtonText")->trigger();
  ASSERT_NE(form->ShellCmds().FormText, nullptr);
  const QString text = form->ShellCmds().FormText->Memo->toPlainText();
  EXPECT_TRUE(text.contains("Titel"));
  EXPECT_TRUE(text.contains("Der Text hier."));
  // The text keeps the element texts and drops every tag.
  EXPECT_FALSE(text.contains("<"));
  form->ShellCmds().FormText->close();
}

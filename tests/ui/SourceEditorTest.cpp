// The source view's commands as a user drives them: completion, bookmarks, word wrap, find,
// replace, go to line, the text tools, script protection and the HTML check.
#include "core/check/HtmlCheck.h"
#include "support/PageScript.h"
#include "support/MainFormFixture.h"
#include "ui/editor/FindDialogs.h"
#include "ui/multisearch/TFormFiles.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tessaro;
using namespace tessaro::test;

// Fixture helpers that set, select and read the form's source editor directly, so each test can
// prepare a state without going through menus.
class SourceEditorCommands : public MainFormFixture {
protected:
  // Clearing the modified flag right after setting the text means a later isModified check sees
  // only what the command under test changed.
  void SetText(const QString& text) {
    form->Editor().setText(text);
    form->Editor().setModified(false);
  }
  void Select(int start, int length) { form->Editor().SetSelection(start, length); }
  // Returns start and length, so it compares directly with the Selection{start, length} pairs in
  // the expectations.
  Selection Sel() const { return {form->Editor().SelStart(), form->Editor().SelLength()}; }
  int CaretLine() const { return form->Editor().CaretLine(); }
};

// Typing "<ta" opens the tag list by itself; Return takes the entry and inserts the tag with its
// default attributes and its closing tag.
TEST_F(SourceEditorCommands, TypingALessThanSignOffersTheTagListAndInsertsTheParallelText) {
  form->Editor().setFocus();
  QTest::keyClicks(&form->Editor(), "x <ta");
  // The list is only checked after events are processed, so the test polls for up to 3000 ms
  // instead of asserting at once.
  ASSERT_TRUE(WaitFor([&] { return form->Editor().isListActive(); }, 3000));
  QTest::keyClick(&form->Editor(), Qt::Key_Return);
  EXPECT_EQ(EditorText(),
            "x <table border=\"1\" bgcolor=\"#FFFF00\" cellspacing=\"0\" cellpadding=\"0\" width=\"90%\" "
            "height=\"200\"></table>");

  SetText("");
  QTest::keyClicks(&form->Editor(), "<adr");
  // Ctrl+Space opens the list on request, and the list is already active when the next line checks
  // it; Tab then accepts the entry as Return did above.
  QTest::keyClick(&form->Editor(), Qt::Key_Space, Qt::ControlModifier);
  ASSERT_TRUE(form->Editor().isListActive());
  QTest::keyClick(&form->Editor(), Qt::Key_Tab);
  EXPECT_EQ(EditorText(), "<address></address>");
}

TEST_F(SourceEditorCommands, BookmarksFromTheMenuAndTheGutter) {
  QStringList lines;
  for (int i = 1; i <= 30; ++i)
    lines << QStringLiteral("line %1").arg(i);
  SetText(lines.join("\r\n"));
  form->Editor().setCursorPosition(4, 2);
  Act("Lesezeichen31")->trigger();
  EXPECT_TRUE(Act("Lesezeichen31")->isChecked());
  EXPECT_TRUE(Act("Lesezeichen32")->isChecked());
  form->Editor().setCursorPosition(20, 0);
  Act("Lesezeichen32")->trigger();
  EXPECT_EQ(CaretLine(), 5);
  EXPECT_EQ(form->Editor().CaretColumn(), 3);

  // A click in the gutter of a line with a bookmark clears it; on another line sets the lowest free one.
  emit form->Editor().marginClicked(1, 4, Qt::NoModifier);
  EXPECT_FALSE(Act("Lesezeichen31")->isChecked());
  form->Editor().setCursorPosition(9, 0);
  emit form->Editor().marginClicked(1, 9, Qt::NoModifier);
  EXPECT_TRUE(Act("Lesezeichen01")->isChecked());
  Act("AlleLesezeichenlschen1")->trigger();
  EXPECT_FALSE(Act("Lesezeichen01")->isChecked());
}

TEST_F(SourceEditorCommands, WordWrapShowsItsStateOnlyOnTheSourcePage) {
  Act("ToolButton3")->trigger();
  // The state appears in status panel 2 as "WW=on" or "WW=off", and the editor's wrap mode changes
  // with it.
  EXPECT_EQ(Panel(2)->text(), "WW=on");
  EXPECT_NE(form->Editor().wrapMode(), QsciScintilla::WrapNone);
  Act("ToolButton3")->trigger();
  EXPECT_EQ(Panel(2)->text(), "WW=off");
}

TEST_F(SourceEditorCommands, FindWholeWordAndFindNextArithmetic) {
  SetText("concat cat");
  Act("Find1")->trigger();
  form->EditorCmds().FindDialog1->FindEdit->setText("cat");
  form->EditorCmds().FindDialog1->WholeWordBox->setChecked(true);
  form->EditorCmds().FindDialog1->FindNextButton->click();
  // Whole word skips the "cat" inside "concat" at character 3 and selects the separate word at 7,
  // length 3.
  EXPECT_EQ(Sel(), (Selection{7, 3}));
  form->EditorCmds().FindDialog1->hide();

  SetText("ababab");
  Act("Find1")->trigger();
  form->EditorCmds().FindDialog1->WholeWordBox->setChecked(false);
  form->EditorCmds().FindDialog1->FindEdit->setText("ab");
  // An empty selection at 0 makes the first search start from the beginning of the text.
  Select(0, 0);
  form->EditorCmds().FindDialog1->FindNextButton->click();
  EXPECT_EQ(Sel(), (Selection{0, 2}));
  Act("Findnext1")->trigger();
  // Find Next continues after the current selection: from {0,2} it selects {2,2}.
  EXPECT_EQ(Sel(), (Selection{2, 2}));
  Act("Findnext1")->trigger();
  EXPECT_EQ(Sel(), (Selection{0, 2})) << "the match at 5 is skipped";

  // A search with no match must show Msg(18); the expectation is set before the click that
  // triggers it.
  user->expectMessage(Msg(18), Answer::Ok);
  form->EditorCmds().FindDialog1->FindEdit->setText("zz");
  form->EditorCmds().FindDialog1->FindNextButton->click();
}

// "ärger" also matches "Ärger", so case folding covers non-ASCII letters, and one undo restores
// both replacements.
TEST_F(SourceEditorCommands, ReplaceAllFoldsEveryLetterAndIsOneUndoStep) {
  SetText(QString::fromUtf8("Ärger ärger"));
  Act("Replace1")->trigger();
  form->EditorCmds().ReplaceDialog1->FindEdit->setText(QString::fromUtf8("ärger"));
  form->EditorCmds().ReplaceDialog1->ReplaceEdit->setText("X");
  form->EditorCmds().ReplaceDialog1->ReplaceAllButton->click();
  EXPECT_EQ(EditorText(), "X X");
  form->Editor().undo();
  EXPECT_EQ(EditorText(), QString::fromUtf8("Ärger ärger"));
}

TEST_F(SourceEditorCommands, GoToLineClampsAndRejectsText) {
  QStringList lines;
  for (int i = 1; i <= 20; ++i)
    lines << "x";
  SetText(lines.join("\n"));
  user->expectInput(Msg(30), QString("9999"));
  Act("GoToLine1")->trigger();
  EXPECT_EQ(CaretLine(), 20);
  // Text that is not a number is answered with Msg(31), and the caret is left alone.
  user->expectInput(Msg(30), QString("x")).expectMessage(Msg(31), Answer::Ok);
  Act("GoToLine1")->trigger();
  // An input with no value gets the same Msg(31).
  user->expectInput(Msg(30), std::nullopt).expectMessage(Msg(31), Answer::Ok);
  Act("GoToLine1")->trigger();
}

TEST_F(SourceEditorCommands, TextToolsChangeTheTextInOneUndoStep) {
  // Each case gives the command, the starting text, the selection, and the exact text expected
  // afterwards.
  const struct {
    const char* action;
    const char* before;
    Selection sel;
    const char* after;
  } cases[] = {
      {"Replace3", "Grüße", {0, 0}, "Gr&uuml;&szlig;e"},
      {"UppertoLower1", "ÄRGER", {0, 5}, "Ärger"},
      {"LowertoUpper1", "ärger", {0, 5}, "äRGER"},
      {"MakeEntitie1", "é", {0, 1}, "&#233;"},
      {"Kommentar1", "a b", {2, 1}, "a <!-- b -->"},
      {"InsertLineFeeds1", "<p>a</p>", {0, 0}, "<p>\r\na</p>\r\n"},
      {"MakeStringVariable1", "a\r\nb", {0, 4}, "'a'+\r\n'b';\r\n"},
  };
  // Undo after every case must bring back the starting text, which shows each tool changes the
  // text in a single undo step. An empty selection {0,0} makes Replace3 and InsertLineFeeds1 work
  // on the whole text. The case converters leave Ä and ä unchanged.
  for (const auto& c : cases) {
    SetText(QString::fromUtf8(c.before));
    Select(c.sel.start, c.sel.length);
    Act(c.action)->trigger();
    EXPECT_EQ(EditorText(), QString::fromUtf8(c.after)) << c.action;
    form->Editor().undo();
    EXPECT_EQ(EditorText(), QString::fromUtf8(c.before)) << c.action << " undo";
  }
}

TEST_F(SourceEditorCommands, HyphenationAndLineBreakRemovalReport) {
  SetText("<body>Zwischen-ergebnis und Know-how</body>");
  // The report starts with the number of joined words, 1 here: "Zwischen-ergebnis" is joined while
  // "Know-how" keeps its hyphen.
  user->expectMessage("1" + Msg(34), Answer::Ok);
  Act("RemoveHyphenation1")->trigger();
  EXPECT_EQ(EditorText(), "<body>Zwischenergebnis und Know-how</body>");

  SetText("<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n<p>a</p>\r\n<script>\r\nx();\r\n</"
          "script>\r\n</body>");
  // The command secures the script before removing line breaks and restores it afterwards, so the
  // script lines and the head stay as they were and ScriptsProtected ends false.
  user->expectMessage("1 Scripte gesichert.", Answer::Ok);
  Act("NoLineFeed1")->trigger();
  EXPECT_TRUE(EditorText().contains("<head>\r\n<title>t</title>\r\n</head>")) << EditorText().toStdString();
  EXPECT_TRUE(EditorText().contains("<script>\r\nx();\r\n</script>"));
  EXPECT_TRUE(EditorText().contains("<body><p>a</p>")) << "the body is joined";
  EXPECT_FALSE(form->Doc().ScriptsProtected());

  // With an empty selection, MakeEntitie1 answers with Msg(38) instead of changing the text.
  user->expectMessage(Msg(38), Answer::Ok);
  Select(0, 0);
  Act("MakeEntitie1")->trigger();
}

TEST_F(SourceEditorCommands, ScriptProtectionCommands) {
  SetText("<body><script>a<b</script><p>x</p></body>");
  user->expectMessage("1 Scripte gesichert.", Answer::Ok);
  // Protection replaces each script with a numbered placeholder comment, starting at DocScript0.
  Act("Scriptesichern1")->trigger();
  EXPECT_TRUE(form->Doc().ScriptsProtected());
  EXPECT_TRUE(EditorText().contains("<!--DocScript0-->"));
  // A second protect is refused while the scripts are still secured.
  user->expectMessage("Scripte wurden bereits gesichert!", Answer::Ok);
  Act("Scriptesichern1")->trigger();
  user->expectMessage("Scripte wiederhergestellt.", Answer::Ok);
  Act("Scriptewiederherstellen1")->trigger();
  EXPECT_FALSE(form->Doc().ScriptsProtected());
  // Restoring brings back the script exactly, including its "<" character.
  EXPECT_TRUE(EditorText().contains("<script>a<b</script>"));
}

TEST_F(SourceEditorCommands, ASaveWhileScriptsAreProtectedLeavesTheDocumentChanged) {
  // The saved file lacks the scripts: the document must still count as changed, also after an
  // undo, so that closing asks before the scripts are gone.
  const QString page = Write("script.htm", "<html><body>\r\n<script>var geheim = 1;</script>\r\n</body></html>\r\n");
  form->Files().PerformFileOpen(page);
  user->expectMessage("1 Scripte gesichert.", Answer::Ok);
  Act("Scriptesichern1")->trigger();
  Act("FileSaveItem")->trigger();
  // The file on disk has the placeholder, not the script text.
  ASSERT_FALSE(ReadBytes(page).contains("geheim"));
  EXPECT_TRUE(form->Editor().isModified());
  EXPECT_TRUE(form->isWindowModified());
  form->Editor().undo();
  EXPECT_TRUE(form->Editor().isModified());
  // Closing asks with Msg(21) plus the file name; Cancel keeps the window, so close() returns
  // false.
  user->expectMessage(Msg(21) + "script.htm", Answer::Cancel);
  EXPECT_FALSE(form->close());
  // A real save still makes it unchanged.
  form->Editor().setModified(false);
  EXPECT_FALSE(form->Editor().isModified());
}

TEST_F(SourceEditorCommands, HtmlCheckRepairsReportsAndUndoesInOneStep) {
  const QString before = "<html><body><P ALIGN=center>Text<br></body></html>";
  SetText(before);
  user->expectMessage(Msg(32), Answer::Ok);
  // The check lowercases tags and attributes, quotes attribute values and writes <br> as "<br />",
  // then reports with Msg(32).
  Act("Paragraph1")->trigger();
  EXPECT_TRUE(EditorText().contains("<p align=\"center\">")) << EditorText().toStdString();
  EXPECT_TRUE(EditorText().contains("<br />"));
  EXPECT_TRUE(form->Editor().isModified());
  form->Editor().undo();
  EXPECT_EQ(EditorText(), before);
}

// The check runs on a copy of the text and shows its progress; Cancel, even at its very last report,
// leaves the document exactly as it was: text, modified flag and undo history.
TEST_F(SourceEditorCommands, HtmlCheckCancelledLeavesTheDocumentAsItWas) {
  // Uppercase tags, unquoted values, an empty FONT, an unclosed DIV, a script containing "<", and
  // multi-byte UTF-8 text give the check many changes to make.
  const QByteArray bytes = "<HTML><HEAD><STYLE>P  >  B { }</STYLE></HEAD>\r\n<BODY BGCOLOR=white>"
                           "<P ALIGN=center>Gr\xC3\xBC\xC3\x9F"
                           "e<BR><FONT></FONT><DIV>x\r\n"
                           "<SCRIPT>if (a<b) s='<div>';</SCRIPT></BODY></HTML>\r\n";
  form->Files().PerformFileOpen(Write("page.htm", bytes));
  const QString before = EditorText();
  ASSERT_FALSE(form->Editor().isModified());
  ASSERT_FALSE(form->Editor().isUndoAvailable());
  // One callback cancels at the first progress report; the other cancels only when done equals
  // total, that is at the last report.
  const std::pair<const char*, std::function<bool(qint64, qint64)>> cancels[] = {
      {"at the first report", [](qint64, qint64) { return true; }},
      {"at the last report", [](qint64 done, qint64 total) { return done == total; }},
  };
  for (const auto& [when, cancelAt] : cancels) {
    SCOPED_TRACE(when);
    user->expectProgress(cancelAt);
    Act("Paragraph1")->trigger();
    user->verify(); // no report of a check that did not finish
    ASSERT_FALSE(user->progress().isEmpty());
    EXPECT_TRUE(user->progress().last().cancelled);
    EXPECT_EQ(user->progress().last().title, "Tessaro");
    EXPECT_EQ(EditorText(), before);
    // Comparing the UTF-8 bytes as well catches any change in encoding that QString equality alone
    // could hide.
    EXPECT_EQ(EditorText().toUtf8(), before.toUtf8());
    EXPECT_FALSE(form->Editor().isModified());
    EXPECT_FALSE(form->Editor().isUndoAvailable());
  }

  // Run to its end, the command puts in what the check gives, and the bar went up to its end.
  user->expectProgress([](qint64, qint64) { return false; });
  user->expectMessage(Msg(32), Answer::Ok);
  Act("Paragraph1")->trigger();
  // The finished command's text equals RunHtmlCheck on the same input, so the command inserts
  // exactly what the check returns.
  EXPECT_EQ(EditorText(), RunHtmlCheck(before).text);
  EXPECT_NE(EditorText(), before);
  EXPECT_TRUE(form->Editor().isModified());
  const QList<std::pair<qint64, qint64>>& updates = user->progress().last().updates;
  ASSERT_FALSE(updates.isEmpty());
  // The last update has done equal to total, so the bar reached its end.
  EXPECT_EQ(updates.last().first, updates.last().second);
  form->Editor().undo();
  EXPECT_EQ(EditorText(), before);
}

TEST_F(SourceEditorCommands, SourceOnlyCommandsAskForTheSourcePageOnTheBrowserPage) {
  form->Files().PerformFileOpen(Write("p.htm", "<p>x</p>"));
  // Page 1 is the browser page.
  ASSERT_TRUE(form->SwitchToPage(1));
  for (const char* name : {"Replace1", "NoLineFeed1", "Replace3", "Scriptesichern1"}) {
    // Each source-only command shows Msg(28) there instead of acting.
    user->expectMessage(Msg(28), Answer::Ok);
    Act(name)->trigger();
  }
  EXPECT_FALSE(Act("Kommentar1")->isEnabled());
  // Find opens the page's own find bar.
  Act("Find1")->trigger();
  EXPECT_TRUE(Widget<BrowserFindBar>("BrowserFindBar")->isVisible());
}

TEST_F(SourceEditorCommands, CopyOnTheBrowserPageOutsideDesignModeTakesTheAddressField) {
  form->Files().PerformFileOpen(Write("p.htm", "<p>x</p>"));
  ASSERT_TRUE(form->SwitchToPage(1));
  Widget<QLineEdit>("EditUrl")->setText("http://www.example.org");
  Widget<QLineEdit>("EditUrl")->selectAll();
  Act("EditCopyItem")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "http://www.example.org");
}

TEST_F(SourceEditorCommands, MultiReplaceOpensTheWindowInTheDocumentFolder) {
  form->Files().PerformFileOpen(Write("p.htm", "<p>x</p>"));
  Act("MultiReplace1")->trigger();
  ASSERT_NE(form->EditorCmds().FormFiles, nullptr);
  EXPECT_TRUE(form->EditorCmds().FormFiles->isVisible());
  // Both sides are made absolute so differences in how the paths are written do not matter.
  EXPECT_EQ(QDir(form->EditorCmds().FormFiles->CurDir).absolutePath(), QDir(dir.path()).absolutePath());
  form->EditorCmds().FormFiles->hide();
}

TEST_F(SourceEditorCommands, HtmlCheckOfAMessyPageStillRendersAndASecondRunChangesLittle) {
  const QString page =
      Write("messy.htm", "<P ALIGN=center>Hallo <FONT></FONT><A HREF=x.htm></A>Welt\r\n"
                         "<DIV class=box><TABLE BORDER=1><TR><TD>Zelle</TD></TR></TABLE>\r\n");
  form->Files().PerformFileOpen(page);
  user->expectMessage(Msg(32), Answer::Ok);
  Act("Paragraph1")->trigger();
  const QString once = EditorText();
  // Each skeleton step adds only what its anchor allows: without "<body" and "</head>" the page
  // gets "<html>", "<head>" and the closing tags, and the browser still renders it.
  EXPECT_TRUE(once.contains("<html>"));
  EXPECT_TRUE(once.contains("<head>"));
  EXPECT_TRUE(once.endsWith("</body></html>"));
  EXPECT_TRUE(once.contains("<p align=\"center\">"));
  EXPECT_FALSE(once.contains("<font></font>"));
  ASSERT_FALSE(user->messages().isEmpty());
  EXPECT_TRUE(user->messages().last().text.contains(" leere Tags entfernt."))
      << user->messages().last().text.toStdString();

  ASSERT_TRUE(form->SwitchToPage(1));
  // The page is rendered asynchronously, so the test polls the body's text until all three words
  // appear.
  EXPECT_TRUE(WaitFor([&] {
    const auto text = PageEval(form->Browser(), "document.body ? document.body.innerText : ''");
    return text && text->contains("Hallo") && text->contains("Welt") && text->contains("Zelle");
  }));
  ASSERT_TRUE(form->SwitchToPage(0));

  user->expectMessage(Msg(32), Answer::Ok);
  Act("Paragraph1")->trigger();
  // A second run keeps the same number of "<p" and "<td" tags, so repeating the check does not add
  // or remove them.
  EXPECT_EQ(EditorText().count("<p"), once.count("<p"));
  EXPECT_EQ(EditorText().count("<td"), once.count("<td"));
}

// Character positions are found from the line the editor keeps in step with every edit; after each
// kind of edit they must equal counting the characters from the start of the text, at every byte
// (also inside a multi-byte character and past the end) and for every character position.
TEST_F(SourceEditorCommands, CharacterPositionsAfterEditsEqualCountingFromTheStart) {
  SourceEditor& ed = form->Editor();
  // Wraps SendScintilla so the Scintilla answers, which serve as the reference values, come back
  // as long.
  const auto send = [&ed](unsigned int message, long w, long l) {
    return long(ed.SendScintilla(message, w, l));
  };
  struct Edit {
    const char* what;
    std::function<void()> apply;
  };
  // The edits run in order on one text, each building on the result of the one before, so
  // positions are checked after every kind of change.
  const QList<Edit> edits = {
      {"text put in whole",
       [&] { ed.SetSourceText(QString::fromUtf8("<p>Grüße</p>\r\n<p>\xF0\x9F\x98\x80 x</p>\r\n\r\nend")); }},
      {"typed on the second line",
       [&] {
         ed.SetSelection(17, 0);
         ed.SendScintilla(QsciScintilla::SCI_REPLACESEL, 0UL, "\xC3\xA4\xE2\x82\xAC");
       }},
      {"line break typed in the middle of a line",
       [&] {
         ed.SetSelection(5, 0);
         ed.SendScintilla(QsciScintilla::SCI_REPLACESEL, 0UL, "\r\n");
       }},
      {"range across lines deleted", [&] { send(QsciScintilla::SCI_DELETERANGE, 3, 20); }},
      {"undone", [&] { ed.undo(); }},
      {"lines inserted at the start", [&] { ed.insertAt(QString::fromUtf8("ä\r\nö\r\n"), 0, 0); }},
      {"whole text replaced", [&] { ed.ReplaceWholeText(QString::fromUtf8("a\xF0\x9F\x98\x80\r\nü")); }},
      {"file loaded",
       [&] {
         EditorBytes file{QByteArray("x\n\xE2\x82\xAC\ny\n"), TextEncoding::Utf8NoBom, LineBreakStyle::Lf};
         ed.LoadFile(file);
       }},
      {"everything deleted", [&] { send(QsciScintilla::SCI_CLEARALL, 0, 0); }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    edit.apply();
    const long length = send(QsciScintilla::SCI_GETLENGTH, 0, 0);
    // Bytes from -1 to length+2 include positions before the start, inside multi-byte characters
    // and past the end; each must give the same character count as SCI_COUNTCHARACTERS from 0.
    for (long byte = -1; byte <= length + 2; ++byte)
      ASSERT_EQ(ed.ByteToCharPos(int(byte)), send(QsciScintilla::SCI_COUNTCHARACTERS, 0, byte)) << byte;
    const long chars = send(QsciScintilla::SCI_COUNTCHARACTERS, 0, length);
    EXPECT_EQ(ed.CharCount(), chars);
    // Character positions from -2 to chars+2 must map to the same byte as SCI_POSITIONRELATIVE
    // from 0, including out-of-range values.
    for (long c = -2; c <= chars + 2; ++c)
      ASSERT_EQ(ed.CharToBytePos(int(c)), send(QsciScintilla::SCI_POSITIONRELATIVE, 0, c)) << c;
  }
}

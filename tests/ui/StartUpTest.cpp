// The window comes first: the document is in the source view before the browser engine exists,
// the engine follows after the first paint or on first use, and the start-up steps that need it
// run then. Files with very long lines are shown in a plain view, and normal files switch it back.
#include "support/MainFormFixture.h"
#include "ui/commands/EditorCommands.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QWebEngineView>
#include <Qsci/qscilexerhtml.h>

using namespace tessaro;
using namespace tessaro::test;

class StartUp : public MainFormFixture {
protected:
  void SetUp() override {}
  // Shows the window without processing a single event: what exists now existed before the
  // first paint.
  void ShowOnly(const QStringList& arguments) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/";
    QDir().mkpath(data);
    SettingsValues settings;
    settings.LanguageFlag = 0;
    settings.CheckUpdatesAtStart = false;
    WriteSettingsFile(SettingsFilePath(data), settings);
    form = std::make_unique<TMainForm>(arguments);
    auto scripted = std::make_unique<ScriptedInteraction>();
    user = scripted.get();
    form->SetUserInteraction(std::move(scripted));
    form->SetSecretStore(std::make_unique<MemorySecretStore>());
    form->show();
  }
  bool EngineExists() const { return form->BrowserCreated(); }
};

TEST_F(StartUp, TheDocumentIsShownBeforeTheEngineWhichFollowsWithTheRemainingSteps) {
  const QString page = Write("page.htm", "<html><body><p>Erster Absatz</p></body></html>");
  ShowOnly({page});
  EXPECT_TRUE(EditorText().contains("Erster Absatz"));
  EXPECT_EQ(form->Doc().FileName(), page);
  EXPECT_FALSE(EngineExists());
  EXPECT_EQ(form->findChild<QWebEngineView*>(), nullptr);
  EXPECT_FALSE(form->StartUpFinished());
  // No dialog exists before it is used.
  EXPECT_EQ(form->ShellCmds().FormSetup, nullptr);
  EXPECT_EQ(form->ShellCmds().AboutBox, nullptr);
  EXPECT_EQ(form->ShellCmds().FormText, nullptr);

  ASSERT_TRUE(WaitFor([&] { return EngineExists(); }));
  EXPECT_TRUE(form->StartUpFinished());
  EXPECT_GE(form->BrowserEngineVersion(), 5);
  EXPECT_TRUE(form->DesignCmds().DesignModeAvailable);
  EXPECT_NE(form->findChild<QObject*>("WebBrowser1"), nullptr);
  // The first paint brought the engine, not a dialog.
  EXPECT_EQ(form->ShellCmds().FormSetup, nullptr);
  EXPECT_EQ(form->ShellCmds().AboutBox, nullptr);
}

TEST_F(StartUp, ACommandThatNeedsTheEngineBeforeItExistsMakesItAndWorks) {
  const QString page = Write("page.htm", "<html><body><p id=\"p\">Seiteninhalt</p></body></html>");
  ShowOnly({page});
  ASSERT_FALSE(EngineExists());
  // Straight to the browser page, before any event: the engine is made on the way.
  ASSERT_TRUE(form->SwitchToPage(1));
  EXPECT_TRUE(EngineExists());
  EXPECT_TRUE(form->StartUpFinished());
  ASSERT_TRUE(PageLoaded());
  const auto html = form->Browser().OuterHtml();
  ASSERT_TRUE(html.has_value());
  EXPECT_TRUE(html->contains("Seiteninhalt"));
  // The design view's document model reaches the same engine.
  Act("BrowserEditmode1")->trigger();
  EXPECT_TRUE(form->DesignModeOn());
  EXPECT_EQ(form->Browser().DesignMode().value_or(""), "On");
  Act("BrowserEditmode1")->trigger();
  EXPECT_FALSE(form->DesignModeOn());
}

class LongLines : public MainFormFixture {
protected:
  QByteArray OneLine(int bytes) {
    QByteArray line = "<html><body>";
    while (line.size() < bytes)
      line += "<p class=\"c\">Text</p>";
    return line + "</body></html>";
  }
  QLabel* Notice() const { return form->findChild<QLabel*>("LongLineNotice"); }
  bool NoticeShown() const { return Notice() && !Notice()->isHidden(); }
};

TEST_F(LongLines, AVeryLongLineSwitchesToThePlainViewAndANormalFileBack) {
  form->Editor().setWrapMode(QsciScintilla::WrapWord); // the user had word wrap on
  const QString minified = Write("min.htm", OneLine(60000));
  const QString normal = Write("normal.htm", "<html>\n<body>\n<p>kurz</p>\n</body>\n</html>\n");

  form->Files().PerformFileOpen(minified);
  EXPECT_TRUE(form->LongLineMode());
  EXPECT_EQ(form->Editor().wrapMode(), QsciScintilla::WrapNone);
  EXPECT_EQ(form->Editor().edgeMode(), QsciScintilla::EdgeNone);
  ASSERT_TRUE(NoticeShown());
  EXPECT_EQ(Notice()->text(), "Sehr lange Zeilen: Zeilenumbruch und Randlinie sind für diese Datei aus");
  form->Englisch1Click();
  EXPECT_EQ(Notice()->text(), "Very long lines: word wrap and the margin line are off for this file");

  // A second long file keeps the plain view and gets its own highlighter.
  const QString script = Write("min.js", "var a=1;" + QByteArray(40000, 'x') + ";\n");
  form->Files().PerformFileOpen(script);
  EXPECT_TRUE(form->LongLineMode());
  EXPECT_EQ(form->Editor().wrapMode(), QsciScintilla::WrapNone);
  ASSERT_NE(form->Editor().lexer(), nullptr);
  EXPECT_EQ(form->Editor().lexer()->objectName(), "SynJScriptSyn1");

  form->Files().PerformFileOpen(normal);
  EXPECT_FALSE(form->LongLineMode());
  EXPECT_FALSE(NoticeShown());
  ASSERT_NE(form->Editor().lexer(), nullptr);
  EXPECT_EQ(form->Editor().lexer()->objectName(), "SynHTMLSyn1");
  EXPECT_EQ(form->Editor().wrapMode(), QsciScintilla::WrapWord);
  EXPECT_EQ(form->Editor().edgeMode(), QsciScintilla::EdgeLine);

  // A new document is a normal one too.
  form->Files().PerformFileOpen(minified);
  ASSERT_TRUE(form->LongLineMode());
  user->expectMessage(Msg(198), Answer::No);
  form->Files().FileNew();
  EXPECT_FALSE(form->LongLineMode());
  EXPECT_NE(form->Editor().lexer(), nullptr);
}

TEST_F(LongLines, WordWrapStaysOffWhileThePlainViewIsOn) {
  QAction* wrap = Act("ToolButton3");
  wrap->trigger(); // the user had word wrap on
  ASSERT_TRUE(wrap->isChecked());
  const QString minified = Write("min.htm", OneLine(60000));
  form->Files().PerformFileOpen(minified);
  ASSERT_TRUE(form->LongLineMode());
  EXPECT_FALSE(wrap->isEnabled());
  EXPECT_FALSE(wrap->isChecked());
  // Neither the button nor the command behind it (reached by a script or a stale shortcut) turns
  // wrap on for the long line.
  wrap->trigger();
  form->EditorCmds().ToolButton3Click();
  EXPECT_EQ(form->Editor().wrapMode(), QsciScintilla::WrapNone);
  EXPECT_FALSE(wrap->isChecked());

  // A normal file brings back the user's wrap and the button.
  form->Files().PerformFileOpen(Write("normal.htm", "<html>\n<body>\n</body>\n</html>\n"));
  EXPECT_TRUE(wrap->isEnabled());
  EXPECT_TRUE(wrap->isChecked());
  EXPECT_EQ(form->Editor().wrapMode(), QsciScintilla::WrapWord);
  wrap->trigger();
  EXPECT_EQ(form->Editor().wrapMode(), QsciScintilla::WrapNone);
}

class LargeText : public MainFormFixture {
protected:
  QAccessibleInterface* Accessible() const { return QAccessible::queryAccessibleInterface(&form->Editor()); }
  bool HasTextInterface() const { return Accessible() && Accessible()->textInterface(); }
  void TearDown() override {
    QAccessible::setActive(false);
    MainFormFixture::TearDown();
  }
};

TEST_F(LargeText, EditsAndSavesWithoutAccessibilityCountingAndAssistiveTechnologyKeepsTheText) {
  QByteArray bytes = "<html><body>\r\n";
  while (bytes.size() < SourceEditor::kLargeTextBytes + 1000)
    bytes += "<p class=\"c\">Gr\xC3\xBC\xC3\x9F"
             "e</p>\r\n";
  bytes += "</body></html>\r\n";
  const QString large = Write("large.htm", bytes);
  ASSERT_TRUE(HasTextInterface()); // a small text: the editor's own accessible object
  form->Files().PerformFileOpen(large);
  ASSERT_TRUE(form->Editor().QuietForLargeText());
  EXPECT_FALSE(HasTextInterface());

  // Typing, undo and saving work as in any text.
  const int middle = form->Editor().CharCount() / 2;
  form->Editor().SetSelection(middle, 0);
  QTest::keyClicks(&form->Editor(), "xy");
  ASSERT_TRUE(form->Editor().isModified());
  EXPECT_EQ(form->Editor().CaretCharPos(), middle + 2);
  form->Editor().undo();
  form->Editor().undo();
  EXPECT_EQ(form->Editor().Utf8Bytes(), bytes);
  QTest::keyClicks(&form->Editor(), "z");
  form->Files().FileSave();
  QByteArray expected = bytes;
  expected.insert(form->Editor().CharToBytePos(middle), 'z');
  EXPECT_EQ(ReadBytes(large), expected);

  // A screen reader that starts listening gets the text and its changes again.
  QAccessible::setActive(true);
  EXPECT_FALSE(form->Editor().QuietForLargeText());
  EXPECT_TRUE(HasTextInterface());
  QAccessible::setActive(false);
  EXPECT_TRUE(form->Editor().QuietForLargeText());

  // A small file is a normal one again.
  form->Files().PerformFileOpen(Write("small.htm", "<html><body>kurz</body></html>"));
  EXPECT_FALSE(form->Editor().QuietForLargeText());
  EXPECT_TRUE(HasTextInterface());
}

TEST_F(LongLines, EditingAndSavingALongLineKeepsEveryOtherByte) {
  const QByteArray bytes = OneLine(200000) + "\r\n";
  const QString minified = Write("min.htm", bytes);
  form->Files().PerformFileOpen(minified);
  ASSERT_TRUE(form->LongLineMode());
  form->Editor().SetSelection(12, 0);
  form->Editor().insert("X");
  form->Editor().setModified(true);
  form->Files().FileSave();
  EXPECT_FALSE(form->Editor().isModified());
  QByteArray expected = bytes;
  expected.insert(12, 'X');
  EXPECT_EQ(ReadBytes(minified), expected);
}

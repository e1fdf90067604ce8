// The formatting commands as a user gives them: in the source view the tags they write, each as one
// undo step; in the design view what the page's markup shows once the user is back in the source.
#include "ui/commands/FormattingCommands.h"
#include "support/PageScript.h"
#include "core/formatting/SourceFormatting.h"
#include "support/MainFormFixture.h"
#include "ui/dialogs/characters/TFormFrage.h"
#include "ui/dialogs/css/TFormCss.h"
#include "ui/dialogs/inspector/TFormDIV.h"
#include "ui/texteditor/TFormText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace tessaro;
using namespace tessaro::test;

// Fixture that sets source text with a selection, selects text on the browser page through its
// script hook, and picks tool-bar box entries the way a user does.
class FormattingCommandsTest : public MainFormFixture {
protected:
  // The selection is given as a start and a length, as for SetSelection.
  void SetSource(const QString& text, int start, int length) {
    form->Editor().SetSourceText(text);
    form->Editor().SetSelection(start, length);
  }
  int Caret() const { return form->Editor().SelStart(); }

  void SelectOnPage(const QString& text) {
    // The text is JSON-encoded as a one-element array and the brackets are dropped, which gives a
    // quoted, escaped JavaScript string. For example, world becomes ["world"] and then "world".
    // This is how "<i>" and quotes reach selectText intact.
    const QString arg =
        QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    // selectText must return "true". value_or("") turns a failed evaluation into a mismatch.
    ASSERT_EQ(
        PageEval(form->Browser(), QStringLiteral("window.__tessaro.selectText(%1)").arg(arg)).value_or(""),
        "true");
  }
  QString PageHtml() const { return form->Browser().OuterHtml().value_or(QString()); }

  // The user picks an entry of a tool-bar box.
  static void Choose(QComboBox* box, int index) {
    // setCurrentIndex does not emit activated, and the tool-bar boxes act on activated. The signal
    // is emitted by hand so the box behaves as if the user picked the entry.
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
};

TEST_F(FormattingCommandsTest, SourceCommandsWrapTheSelectionAsOneUndoStep) {
  const struct {
    const char* action;
    const char* start;
    const char* end;
  } cases[] = {
      {"BoldButton", "<b>", "</b>"},
      {"bold1", "<b>", "</b>"},
      {"ItalicButton", "<i>", "</i>"},
      {"UnderlineButton", "<u>", "</u>"},
      {"ToolButton7", "<strike>", "</strike>"},
      {"ToolButtonSup1", "<sup>", "</sup>"},
      {"Sub1", "<sub>", "</sub>"},
      {"Code1", "<code>", "</code>"},
      {"LeftAlign", "<p align=\"left\">", "</p>"},
      {"RightAlign", "<p align=\"right\">", "</p>"},
      {"ButtonJustify", "<p align=\"justify\">", "</p>"},
      {"CenterAlign", "<p align=\"center\">", "</p>"},
      {"ToolButtonIndent", "<p style=\"text-align:left; margin-left:50px\">", "</p>"},
  };
  for (const auto& c : cases) {
    SetSource("a SEL b", 2, 3);
    Act(c.action)->trigger();
    const QString expected = QString("a ") + c.start + "SEL" + c.end + " b";
    EXPECT_EQ(EditorText(), expected) << c.action;
    // " b" is the last two characters, so size minus 2 is just behind the closing tag. For
    // example, "a <b>SEL</b> b" has 14 characters, so the caret is expected at 12.
    EXPECT_EQ(Caret(), expected.size() - 2) << c.action << ": the caret goes behind the inserted text";
    // The checkable buttons must not stay pressed after a source edit.
    EXPECT_FALSE(Act(c.action)->isChecked()) << c.action << " is shown released";
    form->Editor().undo();
    EXPECT_EQ(EditorText(), "a SEL b") << c.action << " is one undo step";
  }
}

TEST_F(FormattingCommandsTest, SourceEditsOfTheNewUser) {
  // Bold with nothing selected: an empty pair with the caret behind it.
  SetSource("ab", 1, 0);
  Act("BoldButton")->trigger();
  EXPECT_EQ(EditorText(), "a<b></b>b");
  // The pair "<b></b>" is 7 characters inserted at 1, so the caret is expected at 1 + 7 = 8,
  // behind "</b>".
  EXPECT_EQ(Caret(), 8);

  // Two selected lines with their line break become exactly two items.
  SetSource("x\r\none\r\ntwo\r\ny", 3, 10);
  Act("OrderedList1")->trigger();
  EXPECT_EQ(EditorText(), "x\r\n<ol type=\"1\">\r\n<li>one</li>\r\n<li>two</li>\r\n</ol>y");
  EXPECT_EQ(EditorText().count("<li>"), 2);
  SetSource("one\r\ntwo", 0, 8);
  Act("BulletsButton")->trigger();
  EXPECT_EQ(EditorText(), "<ul type=\"disc\">\r\n<li>one</li>\r\n<li>two </li>\r\n</ul>");
  EXPECT_FALSE(Act("BulletsButton")->isChecked());

  // Remove formatting with the caret in a span's text before its bold element: both go, the text stays.
  const QString spanned = "<p><span style=\"color:red\">ab<b>cd</b>ef</span></p>";
  // The caret sits between "a" and "b" with nothing selected, so the command has to find the
  // enclosing elements by itself.
  SetSource(spanned, spanned.indexOf("ab") + 1, 0);
  Act("RemoveFormat1")->trigger();
  EXPECT_EQ(EditorText(), "<p>abcdef</p>");
  form->Editor().undo();
  EXPECT_EQ(EditorText(), spanned);

  // Outdent drops the first "<p style=" tag and its "</p>".
  SetSource("<p style=\"margin-left:50px\">text</p>", 0, 36);
  Act("ToolButton14")->trigger();
  EXPECT_EQ(EditorText(), "text");
}

TEST_F(FormattingCommandsTest, StyleBlockGoesBeforeTheHeadEndOrAtTheCaret) {
  const QString page = "<html><head><title>t</title></head><body>x</body></html>";
  SetSource(page, page.indexOf("x"), 1);
  user->expectModal<TFormCss>([](TFormCss& d) {
    d.show();
    // OneLine false means a full <style> block is wanted, not inline declarations.
    EXPECT_FALSE(d.OneLine);
    d.EditClass->setText("box");
    d.BitBtn1->click();
  });
  Act("ToolButtonStyle1")->trigger();
  const QString block = "<style type=\"text/css\">\r\n<!--\r\n.box{\r\nfont-family:Arial,Helvetica;\r\n"
                        "font-size:12px;\r\n}\r\n\r\n-->\r\n</style>";
  // The block goes in before "</head>", each part on its own line, and the selected "x" in the
  // body is left untouched.
  EXPECT_EQ(EditorText(), "<html><head><title>t</title>\r\n" + block + "\r\n</head><body>x</body></html>");
  EXPECT_FALSE(Act("Browser1")->isEnabled());

  // Without a head the block goes in at the caret, in front of the selection, which stays.
  SetSource("ab", 1, 1);
  user->expectModal<TFormCss>([](TFormCss& d) {
    d.show();
    d.BitBtn1->click();
  });
  // Font2 opens the same TFormCss dialog as ToolButtonStyle1.
  Act("Font2")->trigger();
  EXPECT_EQ(EditorText(), "a\r\n" + block + "\r\nb");

  // Cancel writes nothing.
  SetSource("ab", 1, 0);
  user->expectModal<TFormCss>([](TFormCss& d) {
    d.show();
    d.BitBtn2->click();
  });
  Act("Font2")->trigger();
  EXPECT_EQ(EditorText(), "ab");

  // The dialogs speak the language the user chose.
  Act("Englisch1")->trigger();
  user->expectModal<TFormCss>([](TFormCss& d) {
    d.show();
    EXPECT_EQ(d.Label10->text(), "Font");
    EXPECT_EQ(d.BitBtn2->text(), "Cancel");
    d.BitBtn2->click();
  });
  Act("Font2")->trigger();
  user->expectModal<TFormDIV>([](TFormDIV& d) {
    d.show();
    EXPECT_EQ(d.BitBtn2->text(), "Cancel");
    d.BitBtn2->click();
  });
  Act("Div1")->trigger();
}

TEST_F(FormattingCommandsTest, ColourDivSpanAndFontsInTheSource) {
  SetSource("a SEL b", 2, 3);
  // expectColor answers the colour dialog. Color1 replaces the selection with the hex code, so
  // "SEL" is gone.
  user->expectColor(QColor(255, 0, 0));
  Act("Color1")->trigger();
  EXPECT_EQ(EditorText(), "a #FF0000 b");

  SetSource("a SEL b", 2, 3);
  user->expectModal<TFormDIV>([](TFormDIV& d) {
    d.show();
    // The class ".box" is typed with a dot, yet it comes out as class="box", next to the DIV's
    // default style.
    EXPECT_EQ(d.TagName->text(), "<DIV>");
    d.Edit1->setText(".box");
    d.BitBtn1->click();
  });
  Act("Div1")->trigger();
  EXPECT_EQ(EditorText(), "a <div class=\"box\" style=\"width: 800px; margin: 0 auto\">SEL</div> b");

  SetSource("a SEL b", 2, 3);
  user->expectModal<TFormDIV>([](TFormDIV& d) {
    d.show();
    EXPECT_EQ(d.TagName->text(), "<SPAN>");
    d.BitBtn2->click();
  });
  Act("Span1")->trigger();
  EXPECT_EQ(EditorText(), "a SEL b") << "Cancel writes nothing";
  // The dialog object kept by Formatting() has an empty HtmlCode after cancel, so nothing is left
  // for a later insertion.
  EXPECT_TRUE(form->Formatting().FormDIV->HtmlCode.isEmpty());

  SetSource("a SEL b", 2, 3);
  // The boxes are set without emitting activated, so nothing changes until ToolButtonFont1 applies
  // their values.
  Widget<QComboBox>("ComboBoxSize")->setCurrentText("12");
  Widget<QComboBox>("ComboColor")->setCurrentIndex(Widget<QComboBox>("ComboColor")->findText("red"));
  Act("ToolButtonFont1")->trigger();
  EXPECT_EQ(EditorText(),
            "a " + FontBoxesSpanTag(PlainFontFamily(Widget<QFontComboBox>("ComboFont1")->currentText()), "12", "#FF0000") +
                "SEL</span> b");

  // The font command on the source page: font element or span, then the font dialog.
  SetSource("a SEL b", 2, 3);
  // TFormFrage asks for a font element or a span. RadioFont picks the font element, and then the
  // font dialog, answered by expectFont, supplies family and size.
  user->expectModal<TFormFrage>([](TFormFrage& d) {
    d.show();
    EXPECT_EQ(d.windowTitle(), "Auswählen");
    d.RadioFont->setChecked(true);
    d.BitBtn1->click();
  });
  const QFont chosen("DejaVu Serif", 14);
  user->expectFont(chosen);
  Act("Font3")->trigger();
  // The colour #FF0000 still comes from the colour box set to red above.
  EXPECT_EQ(EditorText(),
            "a " + FontCommandStartTag(false, chosen.family(), "14", "#FF0000") + "SEL</font> b");
  EXPECT_TRUE(EditorText().contains("size=\"14\""));

  user->expectModal<TFormFrage>([](TFormFrage& d) {
    d.show();
    // The font element chosen last time is preselected, so ItemIndex stays 1.
    EXPECT_EQ(d.ItemIndex(), 1) << "the choice stays";
    d.BitBtn2->click();
  });
  // No expectFont is queued here. Cancelling TFormFrage must not open the font dialog.
  Act("Font3")->trigger(); // cancelled: no font dialog, nothing written
}

TEST_F(FormattingCommandsTest, StyleLookupShowsTheRuleInTheTextWindow) {
  form->Editor().SetSourceText("<style>.box{color:red}</style><p>x</p>");
  // this is captured to reach FormText while the modal TFormDIV is still open.
  user->expectModal<TFormDIV>([this](TFormDIV& d) {
    d.show();
    d.Edit1->setText("box");
    // SpeedButton2 looks up the class from Edit1. The rule it finds goes both to the clipboard and
    // to the text window.
    d.SpeedButton2->click();
    EXPECT_EQ(QApplication::clipboard()->text(), ".box{color:red}");
    ASSERT_NE(form->ShellCmds().FormText, nullptr);
    EXPECT_TRUE(form->ShellCmds().FormText->isVisible());
    // Opened from within the modal dialog, the text window is application-modal. The check after
    // the command shows the next ordinary showing goes back to modeless.
    EXPECT_EQ(form->ShellCmds().FormText->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(form->ShellCmds().FormText->Memo->toPlainText(), ".box{color:red}");
    form->ShellCmds().FormText->close();
    d.Edit2->setText("nowhere");
    // SpeedButton1 searches for the id in Edit2. The not-found message for it is queued below,
    // before the trigger.
    d.SpeedButton1->click(); // the id is not in the document
    d.BitBtn2->click();
  });
  user->expectMessage("Style im Dokument nicht gefunden. Prüfen Sie externe CSS Datei(en).", Answer::Ok);
  Act("Div1")->trigger();
  EXPECT_EQ(form->ShellCmds().FormText->windowModality(), Qt::NonModal)
      << "the next ordinary showing is modeless";
}

TEST_F(FormattingCommandsTest, ColourAndStyleWantTheSourceView) {
  OpenOnBrowserPage("<html><body><p>Hello</p></body></html>");
  // Each of these commands needs the source view, and each is expected to answer with Msg(28).
  for (const char* action : {"Color1", "ToolButtonColor1", "Font2", "ToolButtonStyle1"}) {
    user->expectMessage(Msg(28), Answer::Ok);
    Act(action)->trigger();
  }
  EXPECT_EQ(user->messages().last().icon, MsgIcon::Warning);
}

TEST_F(FormattingCommandsTest, DesignViewFormattingShowsInTheSource) {
  OpenOnBrowserPage("<html><head><title>t</title></head><body><p>Hello world</p><p>second line</p>"
                    "<p>third</p></body></html>");
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());

  SelectOnPage("world");
  Act("BoldButton")->trigger();
  EXPECT_FALSE(Act("BoldButton")->isChecked());
  ASSERT_TRUE(PageHtml().contains("<b>world</b>"));
  // The page's own undo is triggered, and the page updates asynchronously, so WaitFor polls for
  // the result.
  form->Browser().TriggerPageAction(BrowserEngine::PageAction::Undo);
  ASSERT_TRUE(WaitFor([&] { return !PageHtml().contains("<b>"); })) << "one Undo takes the command back";

  SelectOnPage("world");
  Act("BoldButton")->trigger();
  Act("ItalicButton")->trigger();
  Act("CenterAlign")->trigger();
  // Choose emits activated, so colour, font and size apply at once to the selected "world".
  Choose(Widget<QComboBox>("ComboColor"), Widget<QComboBox>("ComboColor")->findText("red"));
  // A family other than the page's default, which the engine would leave as it is.
  const int family = Widget<QFontComboBox>("ComboFont1")->findText("DejaVu Sans Mono");
  Choose(Widget<QFontComboBox>("ComboFont1"), family >= 0 ? family : Widget<QFontComboBox>("ComboFont1")->count() - 1);
  const QString face = Widget<QFontComboBox>("ComboFont1")->currentText();
  // Index 9 is "24". It comes back in the source as size="5", the font element's scale.
  Choose(Widget<QComboBox>("ComboBoxSize"), 9); // "24"

  SelectOnPage("second");
  user->expectModal<TFormDIV>([](TFormDIV& d) {
    d.show();
    d.Edit1->setText("box");
    d.BitBtn1->click();
  });
  Act("Div1")->trigger();

  SelectOnPage("third");
  user->expectModal<TFormDIV>([](TFormDIV& d) {
    d.show();
    d.Edit3->setText("color: blue");
    d.BitBtn1->click();
  });
  Act("Span1")->trigger();

  ASSERT_TRUE(form->SwitchToPage(0));
  const QString text = EditorText();
  EXPECT_TRUE(text.contains("<b>")) << text.toStdString();
  EXPECT_TRUE(text.contains("<i>"));
  // Either form of centring is accepted, because the engine may write it as a style or as an
  // attribute.
  EXPECT_TRUE(text.contains("text-align: center") || text.contains("align=\"center\""));
  EXPECT_TRUE(text.contains("color=\"#ff0000\"", Qt::CaseInsensitive));
  EXPECT_TRUE(text.contains("face=\"" + face + "\"")) << text.toStdString();
  EXPECT_TRUE(text.contains("size=\"5\""));
  EXPECT_TRUE(text.contains("<div class=\"box\" style=\"width: 800px; margin: 0 auto\">second</div>"));
  // class="" appears because the span's class field was left empty.
  EXPECT_TRUE(text.contains("<span class=\"\" style=\"color: blue\">third</span>"));
}

TEST_F(FormattingCommandsTest, CodeMarksTheDesignSelectionAndComesBackAsTheOnlyChange) {
  // The odd spacing, the unquoted uppercase META and the CRLF line ends make any rewrite of
  // untouched markup show up in the comparison below.
  const QByteArray page = "<html>\r\n<head><title>t</title>\r\n<META content=Tessaro name=GENERATOR>\r\n</head>\r\n"
                          "<body>\r\n<p>call   print  now</p>\r\n"
                          "<p>other</p>\r\n</body>\r\n</html>\r\n";
  OpenOnBrowserPage(page);
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  SelectOnPage("print");
  Act("Code1")->trigger();
  ASSERT_TRUE(PageHtml().contains("<code>print</code>")) << PageHtml().toStdString();
  ASSERT_TRUE(form->SwitchToPage(0));
  QString expected = QString::fromUtf8(page);
  // "print" occurs once in the page, so replacing it gives the only change expected.
  expected.replace("print", "<code>print</code>");
  EXPECT_EQ(EditorText().toStdString(), expected.toStdString()) << "the rest of the page as it was written";
}

// Cancel in the div/span dialog writes nothing, in either view: the span no longer puts the
// selection's plain text (without its bold) in place of the selection.
TEST_F(FormattingCommandsTest, SpanAndDivLeftWithCancelChangeNothing) {
  // The dialog is activated and awaited first, so the real mouse click reaches an active window.
  const auto cancel = [](TFormDIV& d) {
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  };
  // Start 3 and length 17 cover "third <b>bold</b>": 6 + 3 + 4 + 4 characters.
  SetSource("<p>third <b>bold</b></p>", 3, 17);
  for (const char* action : {"Span1", "Div1"}) {
    user->expectModal<TFormDIV>(cancel);
    Act(action)->trigger();
    EXPECT_EQ(EditorText(), "<p>third <b>bold</b></p>") << action;
  }

  OpenOnBrowserPage("<html><body><p>first</p><p>third <b>bold</b></p></body></html>");
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  const QString before = PageHtml();
  SelectOnPage("third bold");
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  user->expectModal<TFormDIV>(cancel);
  // The key goes to the window handle so the shortcut itself is exercised. verify checks this
  // session was used up before the next is queued.
  QTest::keyClick(form->windowHandle(), Qt::Key_A, Qt::ControlModifier | Qt::AltModifier); // Span1
  user->verify();
  user->expectModal<TFormDIV>(cancel);
  Act("Div1")->trigger();
  // The page's HTML must equal the snapshot taken before both cancelled commands.
  EXPECT_EQ(PageHtml(), before);
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_TRUE(EditorText().contains("<p>third <b>bold</b></p>")) << EditorText().toStdString();
}

TEST_F(FormattingCommandsTest, EachDesignCommandIsUndoneByOneUndo) {
  OpenOnBrowserPage("<html><body><p>Hello world</p></body></html>");
  Act("BrowserEditmode1")->trigger();
  const QString before = PageHtml();
  // The font command applies the boxes' name, size and colour at once.
  Widget<QComboBox>("ComboBoxSize")->setCurrentIndex(9);
  Widget<QComboBox>("ComboColor")->setCurrentIndex(Widget<QComboBox>("ComboColor")->findText("red"));
  // (Left alignment is left out: the paragraph is left-aligned already, so it changes nothing.)
  for (const char* action : {"BoldButton", "ItalicButton", "UnderlineButton", "ToolButton7", "ToolButtonSup1",
                             "ToolButtonSub1", "RightAlign", "ButtonJustify", "CenterAlign",
                             "ToolButtonIndent", "BulletsButton", "ToolButton4", "Font3"}) {
    SelectOnPage("world");
    Act(action)->trigger();
    ASSERT_NE(PageHtml(), before) << action;
    // Each command has to be taken back by exactly one page undo. Up to 3000 ms are allowed for
    // the page to settle.
    form->Browser().TriggerPageAction(BrowserEngine::PageAction::Undo);
    EXPECT_TRUE(WaitFor([&] { return PageHtml() == before; }, 3000))
        << action << ": " << PageHtml().toStdString();
  }
}

TEST_F(FormattingCommandsTest, TextPastedIntoASpanStaysText) {
  OpenOnBrowserPage("<html><body><p>a &lt;i&gt; b</p></body></html>");
  Act("BrowserEditmode1")->trigger();
  // The JSON quoting in SelectOnPage passes the angle brackets as plain characters, so the escaped
  // text on the page is selected.
  SelectOnPage("<i>");
  Act("ToolButtonFont1")->trigger();
  EXPECT_TRUE(PageHtml().contains("&lt;i&gt;</span>")) << PageHtml().toStdString();
  EXPECT_FALSE(PageHtml().contains("<i>"));
}

TEST_F(FormattingCommandsTest, FontBoxesActOnlyOnASelectionInDesignMode) {
  OpenOnBrowserPage("<html><body><p>Hello world</p></body></html>");
  SelectOnPage("world");
  Choose(Widget<QComboBox>("ComboColor"), Widget<QComboBox>("ComboColor")->findText("red"));
  // The selection was made with design mode off, so picking a colour must not touch the page.
  EXPECT_FALSE(PageHtml().contains("<font")) << "design mode is off";

  Act("BrowserEditmode1")->trigger();
  // Design mode reloads the page: whatever selection remains is collapsed.
  ASSERT_TRUE(PageEval(form->Browser(), 
      "(function(){var s=document.getSelection();if(s.rangeCount)s.collapseToStart();return 1;})()"));
  Choose(Widget<QComboBox>("ComboColor"), Widget<QComboBox>("ComboColor")->findText("blue"));
  EXPECT_FALSE(PageHtml().contains("<font")) << "nothing selected";

  // The last entry of the colour box asks for any colour and keeps it.
  SelectOnPage("world");
  user->expectColor(QColor(0x12, 0x34, 0x56));
  // The last entry opens the colour dialog, answered by expectColor. The box then shows the chosen
  // code as its current text.
  Choose(Widget<QComboBox>("ComboColor"), Widget<QComboBox>("ComboColor")->count() - 1);
  EXPECT_TRUE(PageHtml().contains("color=\"#123456\"")) << PageHtml().toStdString();
  EXPECT_EQ(Widget<QComboBox>("ComboColor")->currentText(), "#123456");
}

// A page, a script or a style sheet on one very long line in the source view. The editor lays such
// a line out only as far as the view needs and keeps the laid-out part in front of a change, and
// the highlighter starts again inside the line: what it shows must still be what a complete layout
// and a complete highlighting pass give.
#include "ui/editor/SourceEditor.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// Markup of every kind the highlighter knows, with multi-byte characters and tabs, repeated
// without line breaks until the line is far longer than the editor lays out at once.
QByteArray LongLinePage(int repeats) {
  const QByteArray unit =
      "<tr class=\"row\"><td align=\"left\">Gr\xC3\xBC\xC3\x9F" "e\taus der Zelle</td>"
      "<td><a href=\"page.htm#x\">Link</a> &amp; mehr</td></tr><!-- note -->"
      "<script>var n = 1; if (n < 2) { n = \"text\"; }</script><style>td { color: red; }</style>";
  QByteArray page = "<html><body><table>";
  for (int i = 0; i < repeats; ++i)
    page += unit;
  page += "</table></body></html>";
  return page;
}

struct Edit {
  const char* where;
  long pos;
  const char* typed; // nullptr: delete `erase` bytes in front of `pos` instead
  int erase;
};

class LongLineEditing : public ::testing::Test {
protected:
  // Two editors of the same size and settings: one is edited, the other gets the result anew.
  void SetUp() override {
    for (auto* e : {&edited, &fresh}) {
      *e = new SourceEditor;
      (*e)->resize(800, 300);
      (*e)->show();
    }
    QApplication::processEvents();
  }
  void TearDown() override {
    delete edited;
    delete fresh;
  }

  static void Load(SourceEditor* e, const QByteArray& text) {
    e->SendScintilla(QsciScintillaBase::SCI_SETTEXT, static_cast<unsigned long>(0), text.constData());
    e->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
  }
  static void Paint(SourceEditor* e) {
    e->viewport()->repaint();
    QApplication::processEvents();
  }
  static long Send(SourceEditor* e, unsigned int message, long wParam = 0, long lParam = 0) {
    return e->SendScintilla(message, wParam, lParam);
  }
  static QByteArray Bytes(SourceEditor* e) {
    const long length = Send(e, QsciScintillaBase::SCI_GETLENGTH);
    QByteArray text(length + 1, '\0');
    e->SendScintilla(QsciScintillaBase::SCI_GETTEXT, static_cast<unsigned long>(length + 1), text.data());
    text.chop(1);
    return text;
  }
  // The caret at `pos` with the view scrolled to it, the way a user gets there.
  static void GoTo(SourceEditor* e, long pos) {
    Send(e, QsciScintillaBase::SCI_GOTOPOS, pos);
    Paint(e);
  }
  static int X(SourceEditor* e, long pos) {
    return int(Send(e, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos) + Send(e, QsciScintillaBase::SCI_GETXOFFSET));
  }

  void ExpectEditsShowAsAfterAFreshStart(QsciLexer* editedLexer, QsciLexer* freshLexer, const QByteArray& text,
                                         const std::vector<Edit>& edits);

  SourceEditor* edited = nullptr;
  SourceEditor* fresh = nullptr;
};

QByteArray Repeated(const QByteArray& head, const QByteArray& unit, int repeats, const QByteArray& tail) {
  QByteArray text = head;
  for (int i = 0; i < repeats; ++i)
    text += unit;
  return text + tail;
}

QByteArray LongLineScript(int repeats) {
  return Repeated("var rows=[];", "var a=1;function f(x,y){if(x<y){return \"Gr\xC3\xBC\xC3\x9F" "e\"+x/2;}"
                  "/* note */var r=/a+b/g;return r.test(y)?x:y;}", repeats, "\n");
}

QByteArray LongLineStyles(int repeats) {
  return Repeated("body{margin:0}", "td.row>a:hover{color:red;background:url(x.png) no-repeat}/* c */"
                  "@media print{p{margin:0 1px}}", repeats, "\n");
}

// Types or deletes byte by byte at each place, with a repaint after each key, then gives the text to
// the other editor anew and highlights it completely: the x position and the style of every
// character around the caret agree.
void LongLineEditing::ExpectEditsShowAsAfterAFreshStart(QsciLexer* editedLexer, QsciLexer* freshLexer,
                                                        const QByteArray& text, const std::vector<Edit>& edits) {
  edited->SetHighlighting(editedLexer);
  fresh->SetHighlighting(freshLexer);
  Load(edited, text);
  Paint(edited);
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.where);
    GoTo(edited, edit.pos);
    if (edit.typed) {
      for (const char* c = edit.typed; *c; ++c) {
        const char one[2] = {*c, 0};
        edited->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(1), one);
        Paint(edited);
      }
    } else {
      for (int i = 0; i < edit.erase; ++i) {
        Send(edited, QsciScintillaBase::SCI_DELETEBACK);
        Paint(edited);
      }
    }
    const QByteArray now = Bytes(edited);
    Load(fresh, now);
    Send(fresh, QsciScintillaBase::SCI_COLOURISE, 0, -1);
    const long caret = Send(edited, QsciScintillaBase::SCI_GETCURRENTPOS);
    GoTo(fresh, caret);
    for (long pos = std::max(0L, caret - 300); pos < std::min<long>(now.size(), caret + 300); ++pos) {
      ASSERT_EQ(Send(edited, QsciScintillaBase::SCI_GETSTYLEAT, pos), Send(fresh, QsciScintillaBase::SCI_GETSTYLEAT, pos))
          << "style at " << pos << " (caret " << caret << ")";
      ASSERT_NEAR(X(edited, pos), X(fresh, pos), 1) << "x at " << pos << " (caret " << caret << ")";
    }
  }
}

TEST_F(LongLineEditing, EditsInAPageOnOneLineShowAsAfterAFreshStart) {
  const QByteArray page = LongLinePage(2500); // about 590 KB on one line
  const long third = page.size() / 3;
  const long inTag = page.indexOf("align=", 2 * third) + 3;
  ExpectEditsShowAsAfterAFreshStart(new QsciLexerHTML(edited), new QsciLexerHTML(fresh), page, {
      {"text near the start", 40, "Wort ", 0},
      {"inside a script block", page.indexOf("n < 2", third) + 2, "x", 0},
      {"opening a comment in a tag", inTag, "<!--", 0},
      {"closing it again", inTag + 4, nullptr, 4},
      {"multi-byte text near the end", page.indexOf("aus der", page.size() - 5000) + 4, "\xC3\xA4\xC3\xB6", 0},
      {"inside a comment", page.indexOf("note", third + 999) + 1, nullptr, 2},
      {"a new tag in the text", 40, "<b>fett</b>", 0},
  });
}

// The main window's fonts: one fixed-pitch font for every style, so that the layout counts the
// advances of plain ASCII instead of measuring it.
QsciLexerHTML* HtmlLexerInMainWindowFonts(QObject* parent) {
  QFont font("Courier New", 10);
  font.setStyleHint(QFont::Monospace);
  auto* lexer = new QsciLexerHTML(parent);
  lexer->setDefaultFont(font);
  lexer->setFont(font);
  return lexer;
}

TEST_F(LongLineEditing, EditsInAPageOnOneLineShowAsAfterAFreshStartInTheMainWindowFonts) {
  const QByteArray page = LongLinePage(2500);
  const long third = page.size() / 3;
  ExpectEditsShowAsAfterAFreshStart(
      HtmlLexerInMainWindowFonts(edited), HtmlLexerInMainWindowFonts(fresh), page,
      {
          {"text near the start", 40, "Wort ", 0},
          {"multi-byte text in the middle", page.indexOf("aus der", third) + 4, "\xC3\xA4\xC3\xB6", 0},
          {"a tab far into the line", page.indexOf("Link", 2 * third), "\t", 0},
          {"a new tag near the end", page.indexOf("Link", page.size() - 3000), "<b>fett</b>", 0},
      });
}

// Counted advances are the measured ones: a short line is measured piece by piece, a long line
// that starts with the same characters counts them; every character of the short line, ASCII,
// multi-byte or tab, in each style the highlighter gives it, lies at the same x in both lines.
TEST_F(LongLineEditing, CountedPositionsAreTheMeasuredOnes) {
  const QByteArray start = "<p class=\"x\">Gr\xC3\xBC\xC3\x9F"
                           "e aus M\xC3\xBCnchen\tund <b>fett</b> &amp; "
                           "<!-- note --> {[(`@~|^_)]} 0123456789</p>";
  ASSERT_LT(start.size(), 200);
  QByteArray text = start + "\n" + start;
  while (text.size() < 3000)
    text += "<td align=\"left\">Zelle &amp; mehr</td>";
  text += "\n";
  for (bool fixedPitch : {true, false}) {
    SCOPED_TRACE(fixedPitch ? "main window fonts" : "the highlighter's own fonts");
    edited->SetHighlighting(fixedPitch ? static_cast<QsciLexer*>(HtmlLexerInMainWindowFonts(edited))
                                       : new QsciLexerHTML(edited));
    Load(edited, text);
    Send(edited, QsciScintillaBase::SCI_COLOURISE, 0, -1);
    Paint(edited);
    const long second = start.size() + 1;
    for (long pos = 0; pos <= start.size(); ++pos)
      ASSERT_EQ(Send(edited, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos),
                Send(edited, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, second + pos))
          << "at " << pos;
  }
}

TEST_F(LongLineEditing, EditsInAScriptOnOneLineShowAsAfterAFreshStart) {
  const QByteArray script = LongLineScript(3000); // about 330 KB
  const long half = script.size() / 2;
  const long inCode = script.indexOf("return r.test", half) + 7;
  ExpectEditsShowAsAfterAFreshStart(new QsciLexerJavaScript(edited), new QsciLexerJavaScript(fresh), script, {
      {"code near the start", 20, "b=2;", 0},
      {"a hash after a space, which only a line start makes a directive", inCode, " #x", 0},
      {"opening a string", inCode, "\"", 0},
      {"closing it again", inCode + 1, nullptr, 1},
      {"inside a regular expression", script.indexOf("/a+b/", half) + 2, "c", 0},
      {"a comment opened and closed", inCode, "/* x */", 0},
  });
}

TEST_F(LongLineEditing, EditsInStylesOnOneLineShowAsAfterAFreshStart) {
  const QByteArray styles = LongLineStyles(3000); // about 300 KB
  const long half = styles.size() / 2;
  const long inRule = styles.indexOf("color:red", half) + 6;
  ExpectEditsShowAsAfterAFreshStart(new QsciLexerCSS(edited), new QsciLexerCSS(fresh), styles, {
      {"a selector near the start", 5, " em", 0},
      {"inside a declaration", inRule, "dish", 0},
      {"opening a comment", inRule, "/*", 0},
      {"closing it again", inRule + 2, nullptr, 2},
      {"a new rule between rules", styles.indexOf("/* c */", half), "b{x:1}", 0},
  });
}

// Columns and character indexes counted far into the line, across tabs and multi-byte characters,
// and positions past the laid-out part of the line.
TEST_F(LongLineEditing, ColumnsIndexesAndPositionsFarIntoTheLine) {
  const QByteArray page = LongLinePage(2500);
  edited->SetHighlighting(new QsciLexerHTML(edited));
  Load(edited, page);
  Paint(edited);
  const long far = page.size() - 100;
  // Expected by counting the bytes here: a tab reaches the next multiple of the tab width, every
  // other character (not byte) counts one.
  const long tabWidth = Send(edited, QsciScintillaBase::SCI_GETTABWIDTH);
  long column = 0, characters = 0;
  for (long i = 0; i < far; ++i) {
    const unsigned char c = static_cast<unsigned char>(page[i]);
    if ((c & 0xC0) == 0x80) continue;
    ++characters;
    column = c == '\t' ? (column / tabWidth + 1) * tabWidth : column + 1;
  }
  EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_GETCOLUMN, far), column);
  EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_COUNTCHARACTERS, 0, far), characters);
  int line = -1, index = -1;
  edited->lineIndexFromPosition(int(far), &line, &index);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(index, characters);

  // The caret at the start: the end of the display line is the end of the line, although the
  // layout stops long before it; asking for far places gives places to the right of everything
  // before them.
  GoTo(edited, 0);
  Send(edited, QsciScintillaBase::SCI_LINEENDDISPLAY);
  EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_GETCURRENTPOS), page.size());
  Send(edited, QsciScintillaBase::SCI_HOMEDISPLAY);
  EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_GETCURRENTPOS), 0);
  EXPECT_GT(X(edited, far), X(edited, far - 1000));
  EXPECT_GT(X(edited, far - 1000), X(edited, 1000));
  Send(edited, QsciScintillaBase::SCI_LINEEND);
  EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_GETCURRENTPOS), page.size());

  // A click in the view lands on the character drawn there.
  GoTo(edited, far);
  const long clicked = Send(edited, QsciScintillaBase::SCI_POSITIONFROMPOINT,
                            Send(edited, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, far - 10) + 1,
                            Send(edited, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, far - 10) + 2);
  EXPECT_EQ(clicked, far - 10);
}

// Word wrap needs the whole line: switching it on after the partial layout wraps all of it, and
// switching it off again goes back to the partial layout with the same positions.
TEST_F(LongLineEditing, WordWrapOnAndOffAgain) {
  const QByteArray page = LongLinePage(800); // about 190 KB
  edited->SetHighlighting(new QsciLexerHTML(edited));
  Load(edited, page);
  GoTo(edited, 1000);
  const int before = X(edited, 2000);
  edited->setWrapMode(QsciScintilla::WrapWord);
  Paint(edited);
  const long lines = Send(edited, QsciScintillaBase::SCI_WRAPCOUNT, 0);
  EXPECT_GT(lines, 100);
  // Each display line holds about a view's width, so the last one starts near the end.
  Send(edited, QsciScintillaBase::SCI_GOTOPOS, page.size());
  Send(edited, QsciScintillaBase::SCI_HOMEDISPLAY);
  EXPECT_GT(Send(edited, QsciScintillaBase::SCI_GETCURRENTPOS), page.size() - 1000);
  edited->setWrapMode(QsciScintilla::WrapNone);
  GoTo(edited, 1000);
  EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_WRAPCOUNT, 0), 1);
  EXPECT_EQ(X(edited, 2000), before);
}

} // namespace

// Characters many megabytes into a line lie more than 2^24 pixels to the right, where positions
// kept as float lose whole pixels between neighbours: each character of a word at the end of the
// line is as wide as the same character at the start.
TEST_F(LongLineEditing, CharactersFarToTheRightKeepTheirWidths) {
  const QByteArray page = LongLinePage(45000); // about 10.5 MB
  edited->SetHighlighting(new QsciLexerHTML(edited));
  Load(edited, page);
  const long nearStart = page.indexOf("Zelle");
  const long nearEnd = page.lastIndexOf("Zelle");
  GoTo(edited, nearEnd);
  ASSERT_GT(X(edited, nearEnd), 1 << 24);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Whole pixels of fractional widths: one pixel either way.
    EXPECT_NEAR(X(edited, nearEnd + i + 1) - X(edited, nearEnd + i), X(edited, nearStart + i + 1) - X(edited, nearStart + i), 1);
  }
}

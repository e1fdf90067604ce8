// A page, a script or a style sheet on one very long line in the source view. The editor lays such
// a line out only as far as the view needs and keeps the laid-out part in front of a change, and
// the highlighter starts again inside the line: what it shows must still be what a complete layout
// and a complete highlighting pass give.
#include "ui/editor/SourceEditor.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>

#include <QApplication>
#include <QImage>
#include <functional>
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


// A line of megabytes in the main window's fonts, reached the ways a user gets to its far end:
// the editor lays out only a window there and takes its x from widths measured once along the
// line. What it shows and where a click lands must be what an editor shows that styled the whole
// line first and was put at the same place.
QByteArray FarLine(int units, const QByteArray& unit, const QByteArray& tail) {
  QByteArray text = "<html><body><table>";
  text.reserve(units * unit.size() + 200);
  for (int i = 0; i < units; ++i)
    text += unit;
  return text + tail + "</table></body></html>";
}

const QByteArray kFarUnit = "<tr class=\"row\"><td align=\"left\">Gr\xC3\xBC\xC3\x9F" "e aus der Zelle</td>"
                            "<td><a href=\"page.htm#x\">Link</a> &amp; mehr</td></tr><!-- note -->";
// A tab and wide characters far along: measured, not counted.
const QByteArray kFarTail = "<tr><td>\tZelle \xE4\xB8\xAD\xE6\x96\x87 und \xF0\x9F\x98\x80 mehr</td></tr>";

struct FarWay {
  const char* name;
  std::function<void(SourceEditor*, long end)> go;
};

TEST_F(LongLineEditing, TheFarEndOfALineOfMegabytesShowsAsInAnEditorThatStyledItAll) {
  const QByteArray text = FarLine(24000, kFarUnit, kFarTail); // about 3 MB
  const long end = text.size();
  const long inTail = end - kFarTail.size() - 22 + 8; // the tab
  auto key = [](SourceEditor* e, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(e, k, m);
    Paint(e);
  };
  const std::vector<FarWay> ways = {
      {"End key from the start", [&](SourceEditor* e, long) { key(e, Qt::Key_End); }},
      {"caret put there by a command", [&](SourceEditor* e, long at) { GoTo(e, at); }},
      {"End, typing there, Home and End again",
       [&](SourceEditor* e, long) {
         key(e, Qt::Key_End);
         for (const char* c = "ab\xC3\xA4"; *c; ++c) {
           const char one[2] = {*c, 0};
           e->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(1), one);
           Paint(e);
         }
         key(e, Qt::Key_Backspace);
         key(e, Qt::Key_Home);
         key(e, Qt::Key_End);
       }},
      {"End, then back into the tail and to the far right by keys",
       [&](SourceEditor* e, long) {
         key(e, Qt::Key_End);
         for (int i = 0; i < 30; ++i)
           key(e, Qt::Key_Left);
         key(e, Qt::Key_Right, Qt::ShiftModifier);
         key(e, Qt::Key_End);
       }},
      {"the view scrolled there, then a click",
       [&](SourceEditor* e, long at) {
         GoTo(e, at);
         GoTo(e, 0);
         // Scrolled back without moving the caret, then clicked where the tail is drawn.
         Send(e, QsciScintillaBase::SCI_SETXOFFSET, X(e, at) - 300);
         Paint(e);
         const long y = Send(e, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, at) + 2;
         const long x = Send(e, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, at) + 1;
         QTest::mouseClick(e->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(int(x), int(y)));
         Paint(e);
       }},
  };
  edited->SetHighlighting(HtmlLexerInMainWindowFonts(edited));
  fresh->SetHighlighting(HtmlLexerInMainWindowFonts(fresh));
  for (const FarWay& way : ways) {
    SCOPED_TRACE(way.name);
    Load(edited, text);
    Paint(edited);
    way.go(edited, inTail);
    const QByteArray now = Bytes(edited);
    const long caret = Send(edited, QsciScintillaBase::SCI_GETCURRENTPOS);
    EXPECT_GT(caret, now.size() - 60);
    Load(fresh, now);
    Send(fresh, QsciScintillaBase::SCI_COLOURISE, 0, -1);
    GoTo(fresh, caret);
    // Let the edited view style its way there, as it does when the user pauses.
    for (int i = 0; i < 2000 && Send(edited, QsciScintillaBase::SCI_GETENDSTYLED) < long(now.size()); ++i)
      QApplication::processEvents();
    Paint(edited);
    for (long pos = caret - 400; pos <= std::min<long>(now.size(), caret + 100); ++pos) {
      ASSERT_NEAR(X(edited, pos), X(fresh, pos), 1) << "x at " << pos << " (caret " << caret << ")";
      ASSERT_EQ(Send(edited, QsciScintillaBase::SCI_GETSTYLEAT, pos), Send(fresh, QsciScintillaBase::SCI_GETSTYLEAT, pos))
          << "style at " << pos;
    }
    // A click on each character of the tail lands on it, the tab and the wide ones too.
    GoTo(edited, caret);
    for (long pos = now.size() - 60; pos < long(now.size()) - 22; pos = Send(edited, QsciScintillaBase::SCI_POSITIONAFTER, pos)) {
      const long x = Send(edited, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos);
      const long y = Send(edited, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, pos);
      EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_CHARPOSITIONFROMPOINT, x + 1, y + 2), pos) << "click at " << pos;
    }
  }
}

// Widths kept along the line add up: the stretch from the start to a place far along is as wide as
// the same text anywhere else, wherever the layout's window happens to be.
TEST_F(LongLineEditing, WidthsAlongALineOfMegabytesAddUp) {
  const int units = 16000; // about 2 MB: many stretches of the layout
  const QByteArray text = FarLine(units, kFarUnit, "");
  edited->SetHighlighting(HtmlLexerInMainWindowFonts(edited));
  Load(edited, text);
  Paint(edited);
  const long head = text.indexOf(kFarUnit);
  const long unitLength = kFarUnit.size();
  const long far = head + (units - 1) * unitLength;
  const long span = 3000 * unitLength; // longer than several stretches
  for (const char* way : {"from the start", "after End", "after a key typed far along"}) {
    SCOPED_TRACE(way);
    if (std::string(way) == "after End")
      QTest::keyClick(edited, Qt::Key_End);
    if (std::string(way) == "after a key typed far along") {
      GoTo(edited, far + unitLength);
      edited->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(1), "x");
      Send(edited, QsciScintillaBase::SCI_DELETEBACK);
    }
    Paint(edited);
    // Whole pixels of fractional positions: one pixel either way for each of the two differences.
    EXPECT_NEAR(X(edited, far) - X(edited, far - span), X(edited, head + span) - X(edited, head), 2);
    EXPECT_NEAR(X(edited, far) - X(edited, head), (X(edited, head + span) - X(edited, head)) * double(units - 1) / 3000, units / 1000.0);
  }
}

// The selection far along the line is painted over the selected characters and nowhere else,
// also while the view is still styling its way there.
TEST_F(LongLineEditing, SelectionFarAlongALineOfMegabytesIsPaintedWhereItIs) {
  const QByteArray text = FarLine(16000, kFarUnit, kFarTail);
  edited->SetHighlighting(HtmlLexerInMainWindowFonts(edited));
  edited->setSelectionBackgroundColor(QColor(255, 0, 0));
  Load(edited, text);
  Paint(edited);
  QTest::keyClick(edited, Qt::Key_End);
  const long from = text.lastIndexOf("mehr</td>");
  const long to = from + 9;
  Send(edited, QsciScintillaBase::SCI_SETSEL, from, to);
  Paint(edited);
  const QImage shot = edited->viewport()->grab().toImage();
  const int y = int(Send(edited, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, to) +
                    Send(edited, QsciScintillaBase::SCI_TEXTHEIGHT, 0) / 2);
  auto red = [&](long pos) {
    const int x = int((Send(edited, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos) +
                       Send(edited, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos + 1)) / 2);
    EXPECT_TRUE(x > 0 && x < shot.width()) << "at " << pos;
    // Text is drawn over the selection; a column of the cell shows its background somewhere.
    int reds = 0;
    for (int dy = -3; dy <= 3; ++dy) {
      const QColor c(shot.pixel(x, y + dy));
      reds += c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
    return reds > 0;
  };
  for (long pos : {from, from + 4, to - 1})
    EXPECT_TRUE(red(pos)) << "selected " << pos;
  for (long pos : {from - 2, to + 1})
    EXPECT_FALSE(red(pos)) << "not selected " << pos;
}

// Column and character counts far along a line follow typing, deleting and changes in front of
// the caret exactly: the counts are kept between keys and must not outlive the text they counted.
TEST_F(LongLineEditing, ColumnsAndCountsFollowEditsFarAlongTheLine) {
  const QByteArray page = LongLinePage(1500); // about 350 KB, tabs and multi-byte characters
  edited->SetHighlighting(new QsciLexerHTML(edited));
  Load(edited, page);
  Paint(edited);
  const long far = page.indexOf("aus der", page.size() - 2000) + 4;
  const long tabWidth = Send(edited, QsciScintillaBase::SCI_GETTABWIDTH);
  auto expectCountsIn = [&](QsciScintillaBase* e, const char* when) {
    const long length = e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    QByteArray now(length + 1, '\0');
    e->SendScintilla(QsciScintillaBase::SCI_GETTEXT, static_cast<unsigned long>(length + 1), now.data());
    const long caret = e->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    long column = 0, characters = 0, inLine = 0;
    for (long i = 0; i < caret; ++i) {
      const unsigned char c = static_cast<unsigned char>(now[i]);
      if ((c & 0xC0) == 0x80) continue;
      ++characters;
      ++inLine;
      column = c == '\t' ? (column / tabWidth + 1) * tabWidth : column + 1;
      if (c == '\n') column = inLine = 0;
    }
    EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, caret), column) << when;
    EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, 0L, caret), characters) << when;
    return inLine;
  };
  auto expectCountsAtCaret = [&](const char* when) {
    EXPECT_EQ(edited->CaretColumn(), expectCountsIn(edited, when) + 1) << when;
  };
  struct Step {
    const char* what;
    long at; // -1: where the caret is
    const char* typed; // nullptr: one byte deleted in front of the caret
  };
  const std::vector<Step> steps = {
      {"far along", far, "Wort"},
      {"the first byte of a two-byte character", -1, "\xC3"},
      {"its second byte", -1, "\xA4"},
      {"a tab", -1, "\t"},
      {"deleted again", -1, nullptr},
      {"a tab near the start, in front of the counted part", 30, "\t"},
      {"back far along", far + 3, "x"},
      {"deleting the multi-byte character byte by byte", far + 6, nullptr},
      {"and the byte in front of it", -1, nullptr},
      {"a line break in front of the caret", far - 10, "\n"},
      {"far along the line after it", -1, "y"},
  };
  // Commands change the text in front of the caret without moving it there first.
  struct CommandEdit {
    const char* what;
    long before; // bytes in front of the caret
    const char* inserted; // nullptr: `removed` bytes taken out instead
    long removed;
  };
  const std::vector<CommandEdit> commands = {
      {"a two-byte character put in front of the caret", 20, "\xC3\xB6", 0},
      {"a tab put just in front of the caret", 3, "\t", 0},
      {"the two-byte character taken out again", 22, nullptr, 2},
      {"the tab taken out again", 4, nullptr, 1},
  };
  for (const Step& step : steps) {
    if (step.at >= 0)
      GoTo(edited, step.at);
    expectCountsAtCaret(step.what);
    if (step.typed) {
      for (const char* c = step.typed; *c; ++c) {
        const char one[2] = {*c, 0};
        edited->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(1), one);
        Paint(edited);
        expectCountsAtCaret(step.what);
      }
    } else {
      Send(edited, QsciScintillaBase::SCI_DELETEBACK);
      Paint(edited);
      expectCountsAtCaret(step.what);
    }
  }
  // An editor that asks for nothing itself when the text changes: only the counts asked for here
  // are kept.
  QsciScintilla bare;
  bare.resize(800, 300);
  bare.show();
  bare.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, long(QsciScintillaBase::SC_CP_UTF8));
  bare.SendScintilla(QsciScintillaBase::SCI_SETTEXT, static_cast<unsigned long>(0), page.constData());
  bare.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, far);
  for (const CommandEdit& edit : commands) {
    expectCountsIn(&bare, edit.what);
    const long at = bare.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) - edit.before;
    if (edit.inserted)
      bare.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(at), edit.inserted);
    else
      bare.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, at, edit.removed);
    bare.viewport()->repaint();
    QApplication::processEvents();
    expectCountsIn(&bare, edit.what);
  }
}

// Going forward by characters far along a line (a selection set by character positions, as the
// formatting commands do) lands where counting the bytes says, across multi-byte characters and
// up to the end of the text; past the end there is no such place.
TEST_F(LongLineEditing, CharacterStepsFarAlongTheLine) {
  const QByteArray page = LongLinePage(1500);
  edited->SetHighlighting(new QsciLexerHTML(edited));
  Load(edited, page);
  auto byteAfter = [&](long from, long characters) {
    long pos = from;
    while (characters > 0 && pos < page.size()) {
      ++pos;
      while (pos < page.size() && (static_cast<unsigned char>(page[pos]) & 0xC0) == 0x80)
        ++pos;
      --characters;
    }
    return characters > 0 ? -1L : pos;
  };
  long total = 0;
  for (char c : page)
    total += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const long middle = page.indexOf("Gr\xC3\xBC", page.size() / 2);
  struct Case {
    const char* what;
    long from;
    long characters;
  };
  const std::vector<Case> cases = {
      {"from the start far along", 0, 200000},
      {"from the start onto a multi-byte character", 0, Send(edited, QsciScintillaBase::SCI_COUNTCHARACTERS, 0, middle + 2)},
      {"from a multi-byte character on", middle + 2, 150000},
      {"to the very end", 0, total},
      {"one past the end", 0, total + 1},
      {"from the middle past the end", middle, total},
  };
  for (const Case& c : cases) {
    const long expected = byteAfter(c.from, c.characters);
    EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_POSITIONRELATIVE, c.from, c.characters), expected < 0 ? 0 : expected)
        << c.what;
  }
  // The editor's own selection by character positions.
  const int charStart = 250000;
  edited->SetSelection(charStart, 1000);
  EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_GETSELECTIONSTART), byteAfter(0, charStart));
  EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_GETSELECTIONEND), byteAfter(0, charStart + 1000));
}

// The x at the start of each stretch of a long line is summed once; a window laid out from one
// stretch start into the next must arrive at that next start's x, with tabs and multi-byte
// characters in every stretch.
TEST_F(LongLineEditing, WindowsFromNeighbouringStretchesAgree) {
  const QByteArray page = LongLinePage(9000); // about 2 MB, a tab and multi-byte text in every unit
  edited->SetHighlighting(HtmlLexerInMainWindowFonts(edited));
  Load(edited, page);
  Paint(edited);
  for (long pos : {300000L, 800001L, 1500003L, long(page.size()) - 10}) {
    SCOPED_TRACE(pos);
    X(edited, 0);
    const int fromItsOwnStretch = X(edited, pos); // a window from the last stretch start in front of pos
    X(edited, 0);
    X(edited, pos - 120000); // a window from a stretch start further back...
    const int fromFurtherBack = X(edited, pos); // ...which reaches pos as well
    EXPECT_NEAR(fromItsOwnStretch, fromFurtherBack, 1);
  }
}

// The editor's index of characters per line (what character positions of the commands go by) is
// counted again for a line an edit makes or changes: a long line of plain text with multi-byte
// characters and characters outside the basic plane, lines joined into it and split off again.
TEST_F(LongLineEditing, CharacterIndexOfLinesFollowsJoiningAndSplitting) {
  QByteArray text;
  while (text.size() < 300000)
    text += "plain text \xC3\xBC\xC3\x9F and \xF0\x9F\x98\x80 then more plain text ";
  text += "\nsecond line \xE4\xB8\xAD\nthird";
  Load(edited, text);
  auto expectIndex = [&](const char* when) {
    const QByteArray now = Bytes(edited);
    long utf32 = 0, utf16 = 0, line = 0;
    for (long i = 0; i <= now.size(); ++i) {
      if (i == now.size() || now[i] == '\n') {
        ++line;
        if (line < Send(edited, QsciScintillaBase::SCI_GETLINECOUNT)) {
          EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32), utf32 + 1) << when << ", line " << line;
          EXPECT_EQ(Send(edited, QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16), utf16 + 1) << when << ", line " << line;
        }
      }
      if (i == now.size()) break;
      const unsigned char c = static_cast<unsigned char>(now[i]);
      if ((c & 0xC0) == 0x80) continue;
      ++utf32;
      utf16 += c >= 0xF0 ? 2 : 1;
    }
  };
  Send(edited, QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX,
       QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32 | QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
  expectIndex("loaded");
  const long firstBreak = text.indexOf('\n');
  Send(edited, QsciScintillaBase::SCI_DELETERANGE, firstBreak, 1);
  expectIndex("the second line joined to the long one");
  edited->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(firstBreak), "\xF0\x9F\x98\x81\n");
  expectIndex("split again after a character outside the basic plane");
  edited->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(100), "\n\xC3\xA4");
  expectIndex("a line break and a two-byte character near the start");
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

// A page on one very long line in the source view. The editor lays such a line out only as far as
// the view needs and keeps the laid-out part in front of a change, and the markup highlighter
// starts again inside the line: what it shows must still be what a complete layout and a complete
// highlighting pass give.
#include "ui/editor/SourceEditor.h"

#include <Qsci/qscilexerhtml.h>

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

class LongLineEditing : public ::testing::Test {
protected:
  // Two editors of the same size and settings: one is edited, the other gets the result anew.
  void SetUp() override {
    for (auto* e : {&edited, &fresh}) {
      *e = new SourceEditor;
      (*e)->resize(800, 300);
      (*e)->SetHighlighting(new QsciLexerHTML(*e));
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

  SourceEditor* edited = nullptr;
  SourceEditor* fresh = nullptr;
};

// Typing, deleting and pasting at places along the line, each followed by a repaint, then the same
// text laid out and highlighted from nothing: the x position and the style of every character
// around each place agree.
TEST_F(LongLineEditing, EditsAlongTheLineShowWhatAFreshLayoutAndHighlightingShow) {
  const QByteArray page = LongLinePage(2500); // about 590 KB on one line
  Load(edited, page);
  Paint(edited);

  struct Edit {
    const char* where;
    long pos;
    const char* typed; // nullptr: delete `erase` bytes instead
    int erase;
  };
  const long third = page.size() / 3;
  const long inScript = page.indexOf("n < 2", third) + 2;
  const long inTag = page.indexOf("align=", 2 * third) + 3;
  const long inText = page.indexOf("aus der", page.size() - 5000) + 4;
  const long inComment = page.indexOf("note", third + 999) + 1;
  const Edit edits[] = {
      {"text near the start", 40, "Wort ", 0},
      {"inside a script block", inScript, "x", 0},
      {"opening a comment in a tag", inTag, "<!--", 0},
      {"closing it again", inTag, nullptr, 4},
      {"multi-byte text near the end", inText, "\xC3\xA4\xC3\xB6", 0},
      {"inside a comment", inComment, nullptr, 2},
      {"a new tag in the text", 40, "<b>fett</b>", 0},
  };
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
    GoTo(fresh, Send(edited, QsciScintillaBase::SCI_GETCURRENTPOS));
    const long caret = Send(edited, QsciScintillaBase::SCI_GETCURRENTPOS);
    for (long pos = std::max(0L, caret - 300); pos < std::min<long>(now.size(), caret + 300); ++pos) {
      ASSERT_EQ(Send(edited, QsciScintillaBase::SCI_GETSTYLEAT, pos), Send(fresh, QsciScintillaBase::SCI_GETSTYLEAT, pos))
          << "style at " << pos << " (caret " << caret << ")";
      ASSERT_NEAR(X(edited, pos), X(fresh, pos), 1) << "x at " << pos << " (caret " << caret << ")";
    }
  }
}

// Columns and character indexes counted far into the line, across tabs and multi-byte characters,
// and positions past the laid-out part of the line.
TEST_F(LongLineEditing, ColumnsIndexesAndPositionsFarIntoTheLine) {
  const QByteArray page = LongLinePage(2500);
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

// Design edits that keep the author's markup: a trip through design mode writes back only what was
// edited, byte for byte everything else, and the selection comes back exactly where it was. Each
// fixture is a kind of page the engine would rewrite (tag case, quoting, references, implied
// elements, XHTML, whitespace, line breaks, an 8-bit page); the result, read again by the engine,
// is the same page the design view showed.
#include "support/MainFormFixture.h"
#include "support/PageScript.h"

#include "engine/DesignDocument.h"
#include "engine/WebEngineBrowser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStatusBar>
#include <QTest>
#include <functional>

using namespace tessaro;
using namespace tessaro::test;

namespace {

struct Fixture {
  const char* name;
  QByteArray bytes;
  QString word; // a word of the page that occurs more than once; the last occurrence is edited
};

const QByteArray kGenerator = "<META content=Tessaro name=GENERATOR>";

QList<Fixture> Fixtures() {
  return {
      {"upper.htm",
       "<HTML>\r\n<HEAD>\r\n<TITLE>Upper</TITLE>\r\n<META NAME=\"keywords\" CONTENT=a,b>\r\n</HEAD>\r\n"
       "<BODY BGCOLOR=#ffffff>\r\n<P ALIGN=center>Erster Absatz mit Wort\r\n"
       "<P>Zweiter &auml;&nbsp;&#8212; Absatz mit Wort\r\n"
       "<TABLE BORDER=1><TR><TD>a1<TD>b1\r\n<TR><TD>a2<TD>b2</TABLE>\r\n"
       "<A HREF='x.htm?a=1&amp;b=2'>Link</A> Wort<BR>\r\n</BODY>\r\n</HTML>\r\n",
       "Wort"},
      {"xhtml.htm",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
       "<head><title>X</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /></head>\n"
       "<body>\n<a id=\"top\"/>\n<h1>Heading word</h1>\n<p>Text with a word<br/>and more</p>\n"
       "<pre>\n\nkeep  this\n</pre>\n<textarea>\n  t  </textarea>\n<!-- comment -->\n"
       "<!--[if IE]><p>IE</p><![endif]-->\n<script>var s = \"</div>\"; // </p></script>\n"
       "<p>last word</p>\n</body>\n</html>\n",
       "word"},
      {"html5.htm",
       "<!DOCTYPE html>\n<!-- before html -->\n<html lang=de>\n<meta charset=utf-8>\n<title>F\xc3\xbcnf</title>\n"
       "<p class=a id='b' data-x=\"c\">Gr\xc3\xbc\xc3\x9f" "e, Welt\n<ul>\n<li>eins Welt\n<li>zwei Welt und mehr\n</ul>\n"
       "<img src=\"a.png\" alt=bild>\n",
       "Welt"},
      {"ansi.htm",
       "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1252\">"
       "<title>W</title></head><body><p>M\xe4rz Wort</p><p>n&auml;chster Wort</p></body></html>",
       "Wort"},
  };
}

} // namespace

class DesignKeepsMarkup : public MainFormFixture {
protected:
  DesignDocument& Page() { return form->Design(); }

  QString Js(const QString& s) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
  }
  void SelectOnPage(const QString& text, int occurrence) {
    ASSERT_TRUE(PageEval(form->Browser(), 
        QStringLiteral("window.__tessaro.selectText(%1, %2)").arg(Js(text)).arg(occurrence)));
  }
  int Occurrences(const QString& text) {
    return PageEval(form->Browser(), QStringLiteral("document.body.innerText.split(%1).length - 1").arg(Js(text)))
        .value_or("0")
        .toInt();
  }
  QString PageMarkup() {
    return PageEval(form->Browser(), "document.documentElement.outerHTML").value_or("?");
  }
  void TypeOnPage(const QString& text) {
    QWidget* view = form->Browser().view();
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    target->setFocus();
    QTest::keyClicks(target, text);
    // Typing reaches the page in its own time.
    EXPECT_TRUE(WaitFor([&] { return PageMarkup().contains(text); }));
  }

  // Opens the bytes, goes into design mode, runs the edit and comes back to the source page.
  // Returns the page's markup as the design view left it.
  QString Trip(const QString& file, const std::function<void()>& edit, bool tied = true) {
    form->Files().PerformFileOpen(file);
    EXPECT_TRUE(form->SwitchToPage(1));
    EXPECT_TRUE(PageLoaded());
    Act("BrowserEditmode1")->trigger();
    EXPECT_TRUE(form->DesignModeOn());
    EXPECT_EQ(form->DesignCmds().SourceTied(), tied) << form->statusBar()->currentMessage().toStdString();
    if (edit) edit();
    EXPECT_TRUE(form->SwitchToPage(0));
    return PageMarkup();
  }

  // The source, read again by the engine, is the page the design view showed, wherever markup can
  // say what the design view holds (a table put inside a paragraph it cannot: the engine's own
  // markup of such a page does not read back as the page either).
  void ExpectSamePage(const QString& shown) {
    ASSERT_TRUE(form->SwitchToPage(1));
    ASSERT_TRUE(PageLoaded());
    const QString again = PageMarkup();
    ASSERT_TRUE(form->SwitchToPage(0));
    if (again == shown) return;
    const QByteArray source = form->Editor().FullText().toUtf8();
    const int doctype = source.toLower().indexOf("<!doctype");
    const QByteArray head = doctype >= 0 ? source.mid(doctype, source.indexOf('>', doctype) - doctype + 1) : "";
    const QString engine = Path("engine-markup.htm");
    ASSERT_TRUE(WriteBytes(engine, head + "\n" + QJsonDocument::fromJson("[" + shown.toUtf8() + "]").array().at(0).toString().toUtf8()));
    WebEngineBrowser other(nullptr);
    ASSERT_TRUE(other.Navigate(engine));
    ASSERT_TRUE(other.WaitForReadyState(BrowserEngine::Complete, 15000));
    const QString engineAgain = PageEval(other, "document.documentElement.outerHTML").value_or("?");
    // Where even the engine's own markup does not read back as the page, no markup can say it.
    if (engineAgain != shown) return;
    EXPECT_EQ(again.toStdString(), shown.toStdString());
  }
};

TEST_F(DesignKeepsMarkup, ATripWithoutEditsKeepsEveryByteAndTheDocumentUnmodified) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const QString file = Write(f.name, f.bytes);
    Trip(file, {});
    const QByteArray first = ReadBytes(file);
    // The first trip adds the generator entry on a line of its own, and nothing else.
    ASSERT_EQ(first.count(kGenerator), 1);
    QByteArray withoutEntry = first;
    const int at = withoutEntry.indexOf(kGenerator);
    const int eol = first.mid(at - 2, 2) == "\r\n" ? 2 : 1;
    withoutEntry.remove(at - eol, kGenerator.size() + eol);
    if (withoutEntry != f.bytes) withoutEntry.remove(at - eol, eol); // the line break that ends the entry's line
    EXPECT_EQ(withoutEntry.toStdString(), f.bytes.toStdString());
    EXPECT_FALSE(form->Editor().isModified());

    // Every later trip changes nothing at all, and asks nothing when the window closes.
    Trip(file, {});
    EXPECT_EQ(ReadBytes(file), first);
    EXPECT_FALSE(form->Editor().isModified());
  }
}

TEST_F(DesignKeepsMarkup, ATypedWordChangesOnlyThatWordAndTheSelectionComesBackThere) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const QString file = Write(f.name, f.bytes);
    Trip(file, {}); // the generator entry, once
    const QByteArray before = ReadBytes(file);
    const QString shown = Trip(file, [&] {
      const int last = Occurrences(f.word);
      ASSERT_GE(last, 2);
      SelectOnPage(f.word, last);
      TypeOnPage("Neu");
    });
    const QByteArray after = ReadBytes(file);
    // Only the last occurrence of the word changed.
    const QByteArray word = f.word.toUtf8();
    QByteArray expected = before;
    expected.replace(before.lastIndexOf(word), word.size(), "Neu");
    EXPECT_EQ(after.toStdString(), expected.toStdString());
    // The caret stands right after what was typed.
    const QString text = form->Editor().FullText();
    EXPECT_EQ(form->Editor().SelLength(), 0);
    EXPECT_EQ(text.mid(form->Editor().SelStart() - 3, 3), "Neu");
    EXPECT_EQ(form->Editor().SelStart(), text.lastIndexOf("Neu") + 3);
    ExpectSamePage(shown);
  }
}

// Design mode comes on before the page has answered its numbering: what the user types at once
// reaches the page after it, over the source's selection, and goes back as that one edit.
TEST_F(DesignKeepsMarkup, WhatIsTypedRightAfterDesignModeComesOnIsHandedOver) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const QString file = Write(f.name, f.bytes);
    Trip(file, {}); // the generator entry, once
    const QByteArray before = ReadBytes(file);
    form->Files().PerformFileOpen(file);
    form->Editor().SetSelection(form->Editor().FullText().lastIndexOf(f.word), int(f.word.size()));
    ASSERT_TRUE(form->SwitchToPage(1));
    ASSERT_TRUE(PageLoaded());
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
    TypeOnPage("Neu");
    ASSERT_TRUE(form->SwitchToPage(0));
    const QByteArray word = f.word.toUtf8();
    QByteArray expected = before;
    expected.replace(before.lastIndexOf(word), word.size(), "Neu");
    EXPECT_EQ(ReadBytes(file).toStdString(), expected.toStdString());
  }
}

TEST_F(DesignKeepsMarkup, ProgramEditsChangeOnlyTheirOwnSpot) {
  const QByteArray bytes = Fixtures().first().bytes;
  struct Edit {
    const char* name;
    std::function<void()> run;
    QByteArray from, to; // the one replacement the file shows
  };
  const QList<Edit> edits = {
      {"bold",
       [this] {
         SelectOnPage("Zweiter", 1);
         ASSERT_TRUE(form->Design().Edit(DesignDocument::EditCommand::Bold));
       },
       "<P>Zweiter", "<P><b>Zweiter</b>"},
      {"link",
       [this] {
         SelectOnPage("Erster", 1);
         ASSERT_TRUE(Page().CreateLink("neu.htm"));
       },
       "Erster Absatz", "<a href=\"neu.htm\">Erster</a> Absatz"},
      {"table",
       [this] {
         SelectOnPage("Link", 1);
         ASSERT_TRUE(Page().PasteHtmlAtSelectionStart("<table><tr><td>n</td></tr></table>"));
       },
       "<A HREF='x.htm?a=1&amp;b=2'>Link",
       "<A HREF='x.htm?a=1&amp;b=2'><table><tbody><tr><td>n</td></tr></tbody></table>Link"},
      {"row delete",
       [this] {
         const QList<ElementHandle> tables = Page().ElementsByTagName("TABLE");
         ASSERT_EQ(tables.size(), 1);
         ASSERT_TRUE(Page().DeleteRow(tables.first(), 0));
       },
       "<TR><TD>a1<TD>b1\r\n<TR>", "<TR>"},
      {"attribute",
       [this] {
         const QList<ElementHandle> paragraphs = Page().ElementsByTagName("P");
         ASSERT_TRUE(Page().SetProperties(paragraphs.first(), QJsonObject{{"align", "right"}}) ||
                     Page().SetAttribute(paragraphs.first(), "align", "right"));
       },
       "<P ALIGN=center>", "<P ALIGN=right>"},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    const QString file = Write("upper.htm", bytes);
    Trip(file, {});
    const QByteArray before = ReadBytes(file);
    const QString shown = Trip(file, e.run);
    QByteArray expected = before;
    ASSERT_EQ(before.count(e.from), 1);
    expected.replace(e.from, e.to);
    EXPECT_EQ(ReadBytes(file).toStdString(), expected.toStdString());
    ExpectSamePage(shown);
  }
}

TEST_F(DesignKeepsMarkup, TheSelectionLandsOnTheOccurrenceThatWasSelected) {
  const QString file = Write("same.htm", "<html><body><h2>Same</h2><p>word word word</p><h2>Same</h2>"
                                         "<p>word</p></body></html>");
  for (int occurrence : {2, 3, 4}) {
    Trip(file, [&] { SelectOnPage("word", occurrence); });
    const QString text = form->Editor().FullText();
    int at = -1;
    for (int i = 0; i < occurrence; ++i) at = text.indexOf("word", at + 1);
    EXPECT_EQ(form->Editor().SelStart(), at) << occurrence;
    EXPECT_EQ(form->Editor().SelLength(), 4);
  }
  Trip(file, [&] { SelectOnPage("Same", 2); });
  EXPECT_EQ(form->Editor().SelStart(), form->Editor().FullText().lastIndexOf("Same"));
}

TEST_F(DesignKeepsMarkup, TheSourceSelectionIsSelectedOnThePage) {
  const QString file = Write("sel.htm", "<html><body><p>alpha beta</p><p>gamma &amp; beta</p></body></html>");
  form->Files().PerformFileOpen(file);
  const QString text = form->Editor().FullText();
  form->Editor().SetSelection(text.lastIndexOf("beta"), 4);
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageLoaded());
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignCmds().SourceTied());
  EXPECT_EQ(PageEval(form->Browser(), "getSelection().toString()").value_or(""), "\"beta\"");
  EXPECT_EQ(PageEval(form->Browser(), "getSelection().anchorNode.parentNode.textContent").value_or(""),
            "\"gamma & beta\"");
}

TEST_F(DesignKeepsMarkup, TheWholeMarkupSettingRewritesAsTheEngineWritesIt) {
  SettingsValues values;
  values.LanguageFlag = 0;
  values.CheckUpdatesAtStart = false;
  SetRewriteSourceOnSwitch(values, true);
  ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(form->DataFolderPath()), values));
  form->ReadSettings();
  ASSERT_TRUE(RewriteSourceOnSwitch(form->Settings()));
  const QString file = Write("whole.htm", "<HTML><BODY><P>one<P>two</BODY></HTML>");
  Trip(file, {}, false);
  EXPECT_TRUE(form->Editor().FullText().contains("<p>one</p><p>two</p>")) << form->Editor().FullText().toStdString();
}

TEST_F(DesignKeepsMarkup, DesignModeOffByItsButtonKeepsThePagesEdits) {
  const QString file = Write("off.htm", "<html><head><title>t</title></head><body><p>alpha beta</p></body></html>");
  Trip(file, {}); // the generator entry, once
  ASSERT_FALSE(form->Editor().isModified());
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageLoaded());
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  SelectOnPage("beta", 1);
  TypeOnPage("gamma");
  Act("ToolButtonEdit")->trigger(); // design mode off: the page comes again from its file
  EXPECT_FALSE(form->DesignModeOn());
  EXPECT_TRUE(ReadBytes(file).contains("<p>alpha gamma</p>"));
  ASSERT_TRUE(PageLoaded());
  EXPECT_TRUE(PageMarkup().contains("alpha gamma"));
}

// Every kind of edit on every fixture: the source, read again, is the page the design view showed,
// and the file changed only around the edited spot.
TEST_F(DesignKeepsMarkup, EveryEditOnEveryPageReadsBackAsThePageThatWasShown) {
  const QList<std::pair<const char*, std::function<void(const QString&)>>> edits = {
      {"bold", [this](const QString& word) {
         SelectOnPage(word, 1);
         ASSERT_TRUE(form->Design().Edit(DesignDocument::EditCommand::Bold));
       }},
      {"link", [this](const QString& word) {
         SelectOnPage(word, 1);
         ASSERT_TRUE(Page().CreateLink("ziel.htm#a"));
       }},
      {"table", [this](const QString& word) {
         SelectOnPage(word, 1);
         ASSERT_TRUE(Page().PasteHtmlAtSelectionStart("<table border=\"1\"><tr><td>neu</td></tr></table>"));
       }},
      {"delete", [this](const QString& word) {
         SelectOnPage(word, 1);
         ASSERT_TRUE(Page().ReplaceSelectionHtml(""));
       }},
      {"attribute", [this](const QString& word) {
         SelectOnPage(word, 1);
         const TextRangeHandle range = Page().CreateTextRange();
         const ElementHandle parent = Page().RangeParentElement(range);
         Page().ReleaseRange(range);
         ASSERT_TRUE(Page().SetAttribute(parent, "title", "Titel & \"mehr\""));
       }},
  };
  for (const Fixture& f : Fixtures()) {
    for (const auto& [name, run] : edits) {
      SCOPED_TRACE(std::string(f.name) + " " + name);
      const QString file = Write(f.name, f.bytes);
      Trip(file, {});
      const QByteArray before = ReadBytes(file);
      const QString shown = Trip(file, [&] { run(f.word); });
      const QByteArray after = ReadBytes(file);
      EXPECT_NE(after, before);
      // Only around the first occurrence of the word: everything in front of its element and
      // everything behind it is as it was.
      qsizetype head = 0;
      while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
      qsizetype tail = 0;
      while (tail < before.size() - head && tail < after.size() - head &&
             before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
      const qsizetype word = before.indexOf(f.word.toUtf8());
      EXPECT_LE(word - head, 400) << "changed from " << head << ", the word at " << word;
      EXPECT_LE(before.size() - tail - word, 400) << "changed up to " << before.size() - tail;
      ExpectSamePage(shown);
    }
  }
}

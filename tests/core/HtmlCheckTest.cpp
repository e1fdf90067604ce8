#include "core/check/HtmlCheck.h"
#include "support/ProgressReports.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace tessaro;

void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

// The language rows the report uses, German and English.
QString germanRow(int row) {
  switch (row) {
  case 12:
    return QStringLiteral(" fehlt der schliessende Tag.");
  case 13:
    return QStringLiteral("Für ");
  case 14:
    return QStringLiteral("fehlt(en) ");
  case 16:
    return QStringLiteral(" überzählige ");
  case 17:
    return QStringLiteral(" gelöscht.");
  case 32:
    return QStringLiteral("Codeprüfung abgeschlossen.");
  }
  return {};
}

QString englishRow(int row) {
  switch (row) {
  case 12:
    return QStringLiteral(" closing Tag(s) missing.");
  case 13:
    return QStringLiteral("For");
  case 14:
    return QStringLiteral("missing");
  case 16:
    return QStringLiteral(" redundant");
  case 17:
    return QStringLiteral(" deleted.");
  case 32:
    return QStringLiteral("Code check finished.");
  }
  return {};
}

// Readable fixtures: "|" stands for CR LF.
QString crlf(const char* s) {
  return QString::fromUtf8(s).replace(u'|', QStringLiteral("\r\n"));
}

struct Case {
  const char* name;
  const char* in;
  const char* out;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

using Pass = QString (*)(const QString&);

void expectCases(Pass pass, std::initializer_list<Case> cases) {
  for (const Case& c : cases)
    EXPECT_EQ(pass(crlf(c.in)), crlf(c.out)) << c.name;
}

QString check(const char* in) {
  return RunHtmlCheck(crlf(in)).text;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Single passes

TEST(HtmlCheckQuoting, QuotesValuesFromBodyOn) {
  expectCases(
      QuoteAttributeValues,
      {
          {"unquoted value", "<body><td width=100>", "<body><td width=\"100\" >"},
          {"before body untouched", "<meta a=1><body x=2>", "<meta a=1><body x=\"2\" >"},
          {"no body: from the start", "<p a=1 b=\"2\" c=3>", "<p a=\"1\"  b=\"2\" c=\"3\" >"},
          {"quoted value kept", "<body><a href=\"x y\">", "<body><a href=\"x y\">"},
          {"value runs into a quote", "<body><a b=x\"y>", "<body><a b=\"x\"y>"},
          {"= right before >", "<body><a b=>", "<body><a b=\"\" >"},
          {"= at the very end", "<body><a b=", "<body><a b="},
          {"missing closing quote ends the pass", "<body><a b=\"x><c d=1>", "<body><a b=\"x><c d=1>"},
          {"single quotes left alone", "<body><a href='a b.htm' c=1>", "<body><a href='a b.htm' c=\"1\" >"},
          {"line break ends a value", "<body><img src=a.gif\r\nalt=x>",
           "<body><img src=\"a.gif\" \r\nalt=\"x\" >"},
      });
}

TEST(HtmlCheckQuoting, ValueLongerThan300CharactersGetsOnlyTheOpeningQuote) {
  const QString value(301, u'v');
  const QString out = QuoteAttributeValues("<body><a b=" + value + " c=1>");
  // No closing quote within reach: the next double quote anywhere closes it, here none.
  EXPECT_EQ(out, "<body><a b=\"" + value + " c=1>");
}

// Mend: an "=" in text is no attribute assignment.
TEST(HtmlCheckQuoting, EqualsSignInTextStaysAsItIs) {
  expectCases(QuoteAttributeValues,
              {
                  {"sum in body text", "<body><p>1+1=2</p></body>", "<body><p>1+1=2</p></body>"},
                  {"text right before closing body", "<body>1+1=2</body>", "<body>1+1=2</body>"},
                  {"tag after text", "<body>a=b <img src=x></body>", "<body>a=b <img src=\"x\" ></body>"},
              });
}

TEST(HtmlCheckTags, LowerTagKeepValues) {
  const Case cases[] = {
      {"names lowered, quoted values kept", "<IMG SRC=\"Pic.GIF\" ALT=\"My Pic\">rest",
       "<img src=\"Pic.GIF\" alt=\"My Pic\">"},
      {"unquoted value keeps its case", "<META NAME=Author CONTENT=\"Kim\">",
       "<meta name=Author content=\"Kim\">"},
      {"closing tag", "</DIV>x", "</div>"},
      {"text before the tag is skipped", "ab<B>", "<b>"},
      {"no >", "<B", ""},
      {"comment keeps its text", "<!-- Note -->", "<!-- Note -->"},
      {"twelve values all kept",
       "<X A1=\"A\" A2=\"B\" A3=\"C\" A4=\"D\" A5=\"E\" A6=\"F\" A7=\"G\" A8=\"H\" A9=\"I\" "
       "A10=\"J\" A11=\"K\" A12=\"L\">",
       "<x a1=\"A\" a2=\"B\" a3=\"C\" a4=\"D\" a5=\"E\" a6=\"F\" a7=\"G\" a8=\"H\" a9=\"I\" a10=\"J\" "
       "a11=\"K\" "
       "a12=\"L\">"},
      {"value that looks like a placeholder", "<A B=\"param1\" C=\"Param0\">",
       "<a b=\"param1\" c=\"Param0\">"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LowerTagKeepValues(c.in), c.out) << c.name;
}

TEST(HtmlCheckTags, NormalizeTagsClosesEmptyElements) {
  expectCases(NormalizeTags, {
                                 {"br", "<BR>", "<br />"},
                                 {"hr with attribute", "<HR size=\"2\">", "<hr size=\"2\" />"},
                                 {"img", "<IMG src=\"a\">", "<img src=\"a\" />"},
                                 {"input", "<INPUT type=\"text\">", "<input type=\"text\" />"},
                                 {"already closed", "<br/><br />", "<br/><br />"},
                                 {"not br", "<B>x</B>", "<b>x</b>"},
                                 {"unterminated < ends the pass", "<P>x<I>a < b", "<p>x<i>a < b"},
                                 {"< in text joins the next tag", "a < B <I>", "a < b <i>"},
                             });
}

TEST(HtmlCheckTags, ReplacementsInOrder) {
  expectCases(ApplyTagReplacements,
              {
                  {"nbsp only in capitals", "&NBSP;&Nbsp;", "&nbsp;&Nbsp;"},
                  {"br and blank before >", "<BR><p >", "<br /><p>"},
                  {"empty inline pairs", "<strong></strong><b></b><i></i><u></u>x", "x"},
                  {"nbsp pairs", "<b>&nbsp;</b><I>&nbsp;</I>", "&nbsp;&nbsp;"},
                  {"line break pairs", "<b>|</b><u>|</u>", "<br />"},
                  {"doubled strong", "<strong><strong>x", "<strong>x"},
                  {"row order: <br> first, then the br pairs", "<b><br></b>", "<br />"},
                  {"doubled brackets", "<<p>> < <i> >", "<p> <i>"},
                  {"office paragraph tag", "a<o:p></o:p>", "a</o:p>"},
              });
}

TEST(HtmlCheckTags, JoinLineBreaksInsideTags) {
  expectCases(JoinLineBreaksInTags, {
                                        {"inside a tag", "<p|class=\"x\">a|b<br>", "<p class=\"x\">a|b<br>"},
                                        {"after the last tag", "<p>a|b", "<p>a b"},
                                        {"in the last tag", "<p|>", "<p|>"},
                                    });
  EXPECT_TRUE(IsInsideTag("<p\r\nclass=x><b>", 3));
  EXPECT_FALSE(IsInsideTag("<p\r\n>", 3)) << "no < after it counts as one before the >";
  EXPECT_FALSE(IsInsideTag("a\r\n<p>", 2));
  EXPECT_TRUE(IsInsideTag("abc", 1));
}

TEST(HtmlCheckSkeleton, AddsWhatEachAnchorAllows) {
  expectCases(
      AddSkeleton,
      {
          {"doctype only", "<!doctype html>|<p>x</p>",
           "<!doctype html>|<html>|<head>|<p>x</p>|</body></html>"},
          {"bare text", "x", "|<html>|<head>x|</body></html>"},
          {"body without head", "<html><body>x</body></html>", "<html>|<head>|</head>|<body>x</body></html>"},
          {"head without body", "<html><head></head>x</html>", "<html><head></head>|<body>x|</body></html>"},
          {"complete", "<html><head></head><body></body></html>", "<html><head></head><body></body></html>"},
      });
}

TEST(HtmlCheckBalance, MatchesAndNeutralizes) {
  struct BalanceCase {
    const char* name;
    const char* in;
    const char* out;
    QList<BalanceLine> lines;
  };
  using K = BalanceLine::Kind;
  const BalanceCase cases[] = {
      {"balanced", "<div><div></div></div>", "<div><div></div></div>", {}},
      {"balanced counts in wrong order do nothing", "</div><div>", "</div><div>", {}},
      {"first of two divs unclosed",
       "<div a><div b></div>",
       "<!iv a><div b></div>",
       {{K::MissingClosingTag, "<div", 0}, {K::MissingCount, "</div>", 1}}},
      {"redundant closing blanked",
       "<div>x</div></div>",
       "<div>x</div>      ",
       {{K::RedundantClosing, "</div>", 1}}},
      {"a closing tag before the opening ones is not claimed",
       "</div><div><div>",
       "</div><!iv><!iv>",
       {{K::MissingClosingTag, "<div", 0},
        {K::MissingClosingTag, "<div", 0},
        {K::MissingCount, "</div>", 1}}},
  };
  for (const BalanceCase& c : cases) {
    QList<BalanceLine> lines;
    EXPECT_EQ(CheckTagBalance(c.in, "<div", "</div>", &lines), c.out) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
  EXPECT_EQ(CheckTagBalance("<b>x<b>y</b>", "<b>", "</b>"), "<!>x<b>y</b>");
  EXPECT_EQ(NeutralizeTag("<td><td>", 5, "<td"), "<td><!d>");
  EXPECT_EQ(NeutralizeTag("a</td>", 1, "</td>"), "a     ");
}

TEST(HtmlCheckBlanks, ShortenInTagsAndHalve) {
  EXPECT_EQ(ShortenBlanksInTags("<p   a>  x  <b  c>"), "<p a>  x  <b c>");
  // A tag that lost two or more blanks makes the scan pass over the start of the next tag.
  EXPECT_EQ(ShortenBlanksInTags("<p    a><b  c><i  d>"), "<p a><b  c><i d>");
  const QString run65 = "a" + QString(65, u' ') + "b";
  EXPECT_EQ(HalveBlanks(run65), "a  b");
  EXPECT_EQ(HalveBlanks("a   b c"), "a b c");
}

TEST(HtmlCheckEmpty, RemoveEmptyPairs) {
  struct PairCase {
    const char* name;
    const char* in;
    const char* out;
    int removed;
  };
  const PairCase cases[] = {
      {"empty font", "xx<font color=\"red\"></font>y", "xxy", 1},
      {"nbsp kept", "xx<font color=\"red\"> &nbsp; </font>", "xx&nbsp;", 1},
      {"nbsp without semicolon", "xx<font>&nbsp</font>", "xx&nbsp", 1},
      {"content kept", "xx<font><b>x</b></font>", "xx<font><b>x</b></font>", 0},
      {"nested: one level per run", "xx<font><font></font></font>", "xx<font></font>", 1},
      {"adjacent empty pair right after a removed one is passed over", "xx<font></font><font></font>",
       "xx<font></font>", 1},
      {"first two characters not searched", "<font></font>", "<font></font>", 0},
      {"no closing tag", "xx<font>abc", "xx<font>abc", 0},
  };
  for (const PairCase& c : cases) {
    int removed = 0;
    EXPECT_EQ(RemoveEmptyPairs(crlf(c.in), "<font", "</font>", &removed), crlf(c.out)) << c.name;
    EXPECT_EQ(removed, c.removed) << c.name;
  }
}

TEST(HtmlCheckEmpty, RemoveEmptyLinks) {
  struct LinkCase {
    const char* name;
    const char* in;
    const char* out;
    int removed;
  };
  const LinkCase cases[] = {
      {"blank link", "<a href=\"x\"> </a>y", "y", 1},
      {"line break only", "<p><a href=\"x\">|\t</a></p>", "<p></p>", 1},
      {"text kept", "<a href=\"x\">go</a>", "<a href=\"x\">go</a>", 0},
      {"anchor without href kept", "<a name=\"x\"></a>", "<a name=\"x\"></a>", 0},
      {"two in a row", "<a href=\"1\"></a>...<a href=\"2\"></a>", "...", 2},
      {"close behind a removed one: passed over", "<a href=\"1\"></a>..<a href=\"2\"></a>",
       "..<a href=\"2\"></a>", 1},
  };
  for (const LinkCase& c : cases) {
    int removed = 0;
    EXPECT_EQ(RemoveEmptyLinks(crlf(c.in), &removed), crlf(c.out)) << c.name;
    EXPECT_EQ(removed, c.removed) << c.name;
  }
}

TEST(HtmlCheckMarks, RestoresAndMarksAfterBody) {
  EXPECT_EQ(MarkNeutralizedTags("<!iv x><body><!iv a=\"1\">t", "<!iv"),
            "<!iv x><body><div a=\"1\"><!CheckThis>t");
  EXPECT_EQ(MarkNeutralizedTags("  <body><!able><!d><!r>  ", "<!able"), "<body><table><!CheckThis><!d><!r>");
  EXPECT_EQ(MarkNeutralizedTags("<body><!d><!r>", "<!d"), "<body><td><!CheckThis><!r>");
  EXPECT_EQ(MarkNeutralizedTags("<!iv>", "<!iv"), "<!iv>") << "no body: nothing restored";
  EXPECT_EQ(MarkNeutralizedTags("<body><!iv <!iv>", "<!iv"), "<body><div <div><!CheckThis><!CheckThis>");
  EXPECT_EQ(MarkNeutralizedTags("<body><!pan", "<!pan"), "<body><span");
}

TEST(HtmlCheckBlocks, HideAndRestore) {
  QStringList entries;
  const QString hidden = HideBlocks("a<SCRIPT>x</SCRIPT>b<script>y</script>", HiddenKind::Script, entries);
  EXPECT_EQ(hidden, "a<!--script0-->b<!--script1-->");
  EXPECT_EQ(entries, QStringList({"<SCRIPT>x</SCRIPT>", "<script>y</script>"}));
  EXPECT_EQ(RestoreBlocks(hidden, HiddenKind::Script, entries),
            "a\r\n<SCRIPT>x</SCRIPT>b\r\n<script>y</script>");
  QStringList open;
  EXPECT_EQ(HideBlocks("<style>x", HiddenKind::Style, open), "<style>x");
  EXPECT_TRUE(open.isEmpty()) << "an unclosed block gets no entry";
}

// A page comment that reads like a marker survives when the block it names is never closed.
TEST(HtmlCheckBlocks, UnclosedBlockKeepsCommentsOfThePage) {
  for (const QString text :
       {"<!--script0--><script", "<!--pre0--><pre", "<!--style0--><style>a", "<!--textarea0--><textarea x"}) {
    HiddenBlocks blocks;
    const QString hidden = HideAllBlocks(text, blocks);
    EXPECT_EQ(RestoreAllBlocks(hidden, blocks), text) << qPrintable(text);
  }
}

// ---------------------------------------------------------------------------------------------
// The whole command

TEST(HtmlCheckCommand, EdgeCases) {
  const Case cases[] = {
      {"unquoted width", "<html><head></head><body><td width=100></td></body></html>",
       "<html><head></head><body><td width=\"100\"></td></body></html>"},
      {"capital img", "<html><head></head><body><IMG SRC=\"Pic.GIF\" ALT=\"Red Car\"></body></html>",
       "<html><head></head><body><img src=\"Pic.GIF\" alt=\"Red Car\" /></body></html>"},
      {"capital p and br", "<html><head></head><body><P>Text<BR></P></body></html>",
       "<html><head></head><body><p>Text<br /></p></body></html>"},
      {"skeleton and doctype case", "<!DOCTYPE html>|<p>x</p>",
       "<!DOCTYPE html>|<html>|<head>|<p>x</p>|</body></html>"},
      {"unclosed div marked", "<html><head></head><body><div class=\"a\"><div>x</div></body></html>",
       "<html><head></head><body><div class=\"a\"><!CheckThis><div>x</div></body></html>"},
      {"redundant closing div", "<html><head></head><body><div>x</div></div></body></html>",
       "<html><head></head><body><div>x</div></body></html>"},
      {"empty font and link removed",
       "<html><head></head><body><font color=\"red\"></font><a href=\"x\"> </a>y</body></html>",
       "<html><head></head><body>y</body></html>"},
      {"font with nbsp", "<html><head></head><body><font color=\"red\">&nbsp;</font></body></html>",
       "<html><head></head><body>&nbsp;</body></html>"},
      {"trailing a < b", "<html><head></head><body>a < b", "<html><head></head><body>a < b|</body></html>"},
      {"neutralised font stays", "<html><head></head><body><font>x<font>y</font></body></html>",
       "<html><head></head><body><!ont>x<font>y</font></body></html>"},
      {"neutralised before body stays", "<html><head><div></head><body></body></html>",
       "<html><head><!iv></head><body></body></html>"},
      {"> < joined", "<html><head></head><body><p>a</p> <p>b</p></body></html>",
       "<html><head></head><body><p>a</p><p>b</p></body></html>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(check(c.in), crlf(c.out)) << c.name;
}

TEST(HtmlCheckCommand, ReportTexts) {
  const HtmlCheckResult r = RunHtmlCheck("<html><head></head><body><div><div></div><div>x</div></div></"
                                         "div><font></font><a href=\"x\"></a></body></html>");
  EXPECT_EQ(FormatHtmlCheckReport(r.report, germanRow, 0),
            "Codeprüfung abgeschlossen.\r\n\r\n1 überzählige </div> gelöscht.\r\n2 leere Tags entfernt.");
  const HtmlCheckResult missing = RunHtmlCheck("<html><head></head><body><div><div>x</div></body></html>");
  EXPECT_EQ(FormatHtmlCheckReport(missing.report, germanRow, 0),
            "Codeprüfung abgeschlossen.\r\n\r\nFür  <div  fehlt der schliessende Tag.\r\n1</div> fehlt(en) ");
  EXPECT_EQ(FormatHtmlCheckReport(missing.report, englishRow, 1),
            "Code check finished.\r\n\r\nFor <div  closing Tag(s) missing.\r\n1</div> missing");
  EXPECT_EQ(FormatHtmlCheckReport(RunHtmlCheck("<p>x</p>").report, englishRow, 1),
            "Code check finished.\r\n");
}

TEST(HtmlCheckCommand, SecondRunAddsOnlyWhatTheRulesAllow) {
  const QString page =
      crlf("<HTML><HEAD><TITLE>T</TITLE></HEAD>|<BODY BGCOLOR=white>|"
           "<FONT FACE=Arial><SPAN></SPAN></FONT>|<TABLE BORDER=1><TR><TD>a</TD></TR></TABLE>|"
           "<P>Text<BR></P></BODY></HTML>");
  const HtmlCheckResult first = RunHtmlCheck(page);
  const HtmlCheckResult second = RunHtmlCheck(first.text);
  // The inner span goes in the first run, the now empty font in the second: one level per run.
  EXPECT_EQ(first.report.removedEmptyTags, 1);
  EXPECT_EQ(second.report.removedEmptyTags, 1);
  EXPECT_EQ(RunHtmlCheck(second.text).text, second.text);
  EXPECT_EQ(second.text,
            crlf("<html><head><title>T</title></head>|<body bgcolor=\"white\">||"
                 "<table border=\"1\"><tr><td>a</td></tr></table>|<p>Text<br /></p></body></html>"));
}

// Mend: the contents of script, style, pre and textarea come back unchanged.
TEST(HtmlCheckCommand, ProtectedBlocksComeBackUnchanged) {
  const Case cases[] = {
      {"div string in script", "<html><head></head><body><script>var s = '<div>';</script></body></html>",
       "<html><head></head><body>|<script>var s = '<div>';</script></body></html>"},
      {"script code with < and >",
       "<html><head></head><body><script>if (a<B && C>d) x=1;</script></body></html>",
       "<html><head></head><body>|<script>if (a<B && C>d) x=1;</script></body></html>"},
      {"empty span in script string",
       "<html><head></head><body><script>h='<span></span>'</script></body></html>",
       "<html><head></head><body>|<script>h='<span></span>'</script></body></html>"},
      {"pre indentation", "<html><head></head><body><pre>  a  =  1\r\n    b</pre></body></html>",
       "<html><head></head><body>|<pre>  a  =  1\r\n    b</pre></body></html>"},
      {"textarea", "<html><head></head><body><textarea NAME=t>  <B>x</B>  </textarea></body></html>",
       "<html><head></head><body>|<textarea NAME=t>  <B>x</B>  </textarea></body></html>"},
      {"script inside pre", "<html><head></head><body><pre> <script>a  <div></script> </pre></body></html>",
       "<html><head></head><body>|<pre> |<script>a  <div></script> </pre></body></html>"},
      {"style", "<html><head><style>P  >  B { }</style></head><body></body></html>",
       "<html><head>|<style>P  >  B { }</style></head><body></body></html>"},
      {"script after img", "<html><head></head><body><img src=\"a\"><script>x</script></body></html>",
       "<html><head></head><body><img src=\"a\" />|<script>x</script></body></html>"},
      {"adjacent scripts", "<html><head></head><body><script>a</script><script>b</script></body></html>",
       "<html><head></head><body>|<script>a</script>|<script>b</script></body></html>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(check(c.in), crlf(c.out)) << c.name;
}

TEST(HtmlCheckCommand, CleanupAloneLeavesEmptyPairsAndRestoresBlocks) {
  HtmlCheckReport report;
  EXPECT_EQ(CleanupMarkup("<BODY><FONT></FONT><SCRIPT>a  <  b</SCRIPT><DIV></BODY>", &report),
            crlf("|<html>|<head>|</head>|<body><font></font>|<SCRIPT>a  <  b</SCRIPT><!iv></body></html>"));
  EXPECT_EQ(report.balanceLines.size(), 2);
  EXPECT_EQ(report.removedEmptyTags, 0);
}

TEST(HtmlCheckCommand, EqualsInBodyTextDoesNotSwallowTags) {
  EXPECT_EQ(check("<html><head></head><body>1+1=2</body></html>"),
            "<html><head></head><body>1+1=2</body></html>");
}

TEST(HtmlCheckCommand, TerminatesOnHostileInput) {
  const char* inputs[] = {"",
                          "<",
                          ">",
                          "=",
                          "\"",
                          "<body",
                          "<body=",
                          "<body =\"",
                          "<a href",
                          "<!--script0-->",
                          "<!--script5-->",
                          "<script",
                          "<pre></pre>",
                          "<<<<>>>>",
                          "<body><!iv",
                          "\r\n\r\n",
                          "<a href=><a href=></a>",
                          "<div</div>"};
  for (const char* in : inputs)
    EXPECT_NO_FATAL_FAILURE(RunHtmlCheck(crlf(in))) << in;
  const QString deep = QString("<div><b>").repeated(10000) + QString("</b></div>").repeated(10000);
  EXPECT_EQ(RunHtmlCheck(deep).report.balanceLines.size(), 0);
}

TEST(HtmlCheckCommand, LargePageCompletesAndSettles) {
  QString page = "<!DOCTYPE html>\r\n<HTML><HEAD><TITLE>Big</TITLE></HEAD><BODY>\r\n";
  const QString chunk =
      crlf("<DIV CLASS=sec><H2>Part</H2><P ALIGN=left>Text a=b with <A HREF=p.htm>link</A> and "
           "<FONT COLOR=red></FONT><B>bold</B><BR></P>|<TABLE BORDER=1><TR><TD WIDTH=50>1</TD>"
           "<TD>2</TD></TR></TABLE><SCRIPT>if (a<b) x = '<div>';</SCRIPT></DIV>|");
  int chunks = 0;
  for (; page.size() < 2 * 1024 * 1024; ++chunks)
    page += chunk;
  page += "</BODY></HTML>";
  const HtmlCheckResult first = RunHtmlCheck(page);
  EXPECT_TRUE(first.report.balanceLines.isEmpty());
  EXPECT_EQ(first.report.removedEmptyTags, chunks);
  const HtmlCheckResult second = RunHtmlCheck(first.text);
  EXPECT_EQ(second.report.removedEmptyTags, 0);
  // Each run puts one more line break in front of every script, nothing else changes.
  EXPECT_EQ(QString(second.text).remove("\r\n"), QString(first.text).remove("\r\n"));
}

// Inputs the fuzz target found interesting; each must finish.
TEST(HtmlCheckCommand, FuzzCorpusRegressions) {
  const QDir dir(QStringLiteral(TESSARO_TEST_DATA "/htmlcheck"));
  for (const QString& name : dir.entryList(QDir::Files)) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_NO_FATAL_FAILURE(RunHtmlCheck(QString::fromUtf8(f.readAll()))) << name.toStdString();
  }
}

namespace {

using test::Reports;

QStringList ProgressPages() {
  QStringList pages = {
      crlf("<HTML><HEAD><TITLE>T</TITLE><STYLE>P  >  B { }</STYLE></HEAD>|<BODY BGCOLOR=white>|"
           "<FONT FACE=Arial><SPAN></SPAN></FONT><DIV><DIV>x</DIV>|<TABLE BORDER=1><TR><TD>a</TD></TR>"
           "</TABLE></TD>|<P>Text<BR> <A HREF=x.htm></A><SCRIPT>if (a<b) s='<div>';</SCRIPT>"
           "<PRE>  a  =  1</PRE><TEXTAREA>  <B>x</B></TEXTAREA></P></BODY></HTML>"),
      crlf("<p>no skeleton <b>bold <strong></strong>"),
      QString(),
  };
  const QDir dir(QStringLiteral(TESSARO_TEST_DATA "/htmlcheck"));
  for (const QString& name : dir.entryList(QDir::Files)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) pages << QString::fromUtf8(f.readAll());
  }
  return pages;
}

} // namespace

// With a callback that never says stop the check gives what it gives without one, and reports
// after each of its passes, counting up to the total.
TEST(HtmlCheckProgress, RunToTheEndGivesTheSameResultAndCountsEveryPass) {
  for (const QString& page : ProgressPages()) {
    SCOPED_TRACE(page.left(60).toStdString());
    Reports reports;
    const std::optional<HtmlCheckResult> watched = RunHtmlCheck(page, reports.callback());
    const HtmlCheckResult plain = RunHtmlCheck(page);
    ASSERT_TRUE(watched.has_value());
    EXPECT_EQ(watched->text, plain.text);
    EXPECT_EQ(watched->report.balanceLines, plain.report.balanceLines);
    EXPECT_EQ(watched->report.removedEmptyTags, plain.report.removedEmptyTags);
    ASSERT_GT(reports.seen.size(), 10);
    const qint64 total = reports.seen.first().second;
    for (qsizetype i = 0; i < reports.seen.size(); ++i)
      EXPECT_EQ(reports.seen[i], std::make_pair(qint64(i + 1), total));
    EXPECT_EQ(reports.seen.last().first, total);
  }
}

// Stopped at any of its reports, the check gives nothing and asks no more.
TEST(HtmlCheckProgress, StopAtAnyPassGivesNoResult) {
  const QString page = ProgressPages().first();
  Reports all;
  ASSERT_TRUE(RunHtmlCheck(page, all.callback()).has_value());
  for (qint64 k = 1; k <= all.seen.size(); ++k) {
    Reports reports;
    reports.stopAt = k;
    EXPECT_FALSE(RunHtmlCheck(page, reports.callback()).has_value()) << "stopped at " << k;
    EXPECT_EQ(reports.seen.size(), k);
  }
}

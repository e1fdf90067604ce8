// The HTML check works in place and folds letters while it compares; the first version made a
// lower-cased copy and a new string for every pass. Both must give the same text and report, pass
// by pass and for the whole command, on awkward pages and on many pages put together at random.
#include "HtmlCheckReference.h"

#include "core/check/HtmlCheck.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace tessaro;

namespace {

// Pieces that meet the rules of the check in many ways: every case of the searched tags, blanks
// and line breaks inside and between tags, "=" in tags and text, quotes of both kinds, hidden blocks
// and their markers, neutralised tags, the skeleton's anchors and the doctype.
const char* const Pieces[] = {
    "<div>",
    "<DIV class=a>",
    "</div>",
    "</DiV>",
    "<span>",
    "</SPAN>",
    "<table border=1>",
    "</table>",
    "<tr>",
    "<TR>",
    "</tr>",
    "<td width=100>",
    "<TD>",
    "</td>",
    "<font color=red>",
    "</FONT>",
    "<strong>",
    "</strong>",
    "<STRONG>",
    "<b>",
    "</B>",
    "<i>",
    "</i>",
    "<u>",
    "</u>",
    "<br>",
    "<BR>",
    "<hr>",
    "<img SRC=\"A.gif\" ALT='x y'>",
    "<input type=text>",
    "<o:p>",
    "&nbsp;",
    "&NBSP;",
    " ",
    "  ",
    "     ",
    "\r\n",
    "\r",
    "\n",
    "\t",
    "=",
    "a=b",
    "x",
    "Text",
    "\"",
    "'",
    "<",
    ">",
    "<<",
    ">>",
    "< <",
    "> >",
    " >",
    "> <",
    "<a href=x>",
    "<A HREF=\"y\">",
    "</a>",
    "<blockquote>",
    "</blockquote>",
    "<strike>",
    "</strike>",
    "<script>",
    "<SCRIPT type=x>",
    "</script>",
    "</SCRIPT>",
    "<style>",
    "</style>",
    "<pre>",
    "</PRE>",
    "<textarea>",
    "</textarea>",
    "<!--script0-->",
    "<!--style1-->",
    "<!--",
    "-->",
    "<!iv",
    "<!pan",
    "<!able",
    "<!d",
    "<!r",
    "<!DOCTYPE html>",
    "<!doctype HTML>",
    "<html>",
    "</HTML>",
    "<head>",
    "</head>",
    "<body>",
    "<BODY bgcolor=white>",
    "</body>",
    "<p ALIGN=center>",
    "</p>",
    "\xc3\xa4",
    "\xe2\x82\xac",
    "<tr>&nbsp;</tr>",
    "<b></b>",
    "<strong><br></strong>",
    "<u>\r\n</u>",
    "<a href=\"z\"> </a>",
    "<font> &nbsp; </font>",
};

QString randomPage(QRandomGenerator& random, int pieces) {
  QString page;
  for (int i = 0; i < pieces; ++i)
    page += QString::fromUtf8(Pieces[random.bounded(int(std::size(Pieces)))]);
  return page;
}

// Pages that once made one pass or another go wrong, and the limits of the searches.
const char* const Awkward[] = {
    "",
    "<",
    ">",
    "=",
    "<body",
    "a < b",
    "<!DOCTYPE html>\r\n<p>x</p>",
    "<div><div></div>",
    "<div></div></div>",
    "<body><div><span>x</span><table><tr><td>y</table>",
    "<P>Text<BR></P>",
    "<IMG SRC=\"Pic.GIF\" ALT=\"Mixed Case\">",
    "<body><p>1+1=2 and <a href=x>link</a></p></body>",
    "<script>if (a<b) x='</div>';</script><div>",
    "<style>p{}</style><STYLE>q{}</style><script></script>",
    "<pre>  keep   these  </pre><textarea>\r\n</textarea>",
    "<script>never closed",
    "<!--script0--><!--script00--><!--script1-->",
    "<body>   <td   width=1     height=2>   </td>    ",
    "<font color=red></font><font>&nbsp;</font><font><font></font></font>",
    "<a href=\"x\">\r\n\t </a><a href=y>z</a>",
    "  \r\n<body><!iv><!pan x><!able><!d><!r>>  \r\n",
    "<strong> <strong>x</strong></strong><b>\r\n</b>",
    "<tr\r\nclass=a>\r\n<td\r\n>",
    "<!DOCTYPE HTML PUBLIC \"x\"><HTML><BODY></BODY></HTML>",
};

void expectSameCheck(const QString& page) {
  const HtmlCheckResult now = RunHtmlCheck(page);
  const HtmlCheckResult before = reference::RunHtmlCheck(page);
  EXPECT_EQ(now.text, before.text) << page.toStdString();
  EXPECT_EQ(now.report.balanceLines, before.report.balanceLines) << page.toStdString();
  EXPECT_EQ(now.report.removedEmptyTags, before.report.removedEmptyTags) << page.toStdString();
  HtmlCheckReport nowReport, beforeReport;
  EXPECT_EQ(CleanupMarkup(page, &nowReport), reference::CleanupMarkup(page, &beforeReport))
      << page.toStdString();
  EXPECT_EQ(nowReport.balanceLines, beforeReport.balanceLines) << page.toStdString();
}

void expectSamePasses(const QString& page) {
  using Pass = QString (*)(const QString&);
  const std::pair<Pass, Pass> passes[] = {
      {QuoteAttributeValues, reference::QuoteAttributeValues},
      {NormalizeTags, reference::NormalizeTags},
      {ApplyTagReplacements, reference::ApplyTagReplacements},
      {JoinLineBreaksInTags, reference::JoinLineBreaksInTags},
      {AddSkeleton, reference::AddSkeleton},
      {ShortenBlanksInTags, reference::ShortenBlanksInTags},
      {HalveBlanks, reference::HalveBlanks},
      {LowerTagKeepValues, reference::LowerTagKeepValues},
  };
  for (const auto& [now, before] : passes)
    EXPECT_EQ(now(page), before(page)) << page.toStdString();
  for (const char* marker : {"<!iv", "<!PAN", "<!able", "<!d", "<!r", "<"})
    EXPECT_EQ(MarkNeutralizedTags(page, marker), reference::MarkNeutralizedTags(page, marker));
  int nowRemoved = 0, beforeRemoved = 0;
  EXPECT_EQ(RemoveEmptyLinks(page, &nowRemoved), reference::RemoveEmptyLinks(page, &beforeRemoved));
  for (const auto& [open, close] :
       {std::pair{"<font", "</font>"}, {"<SPAN", "</Span>"}, {"<", ">"}, {"", "</b>"}})
    EXPECT_EQ(RemoveEmptyPairs(page, open, close, &nowRemoved),
              reference::RemoveEmptyPairs(page, open, close, &beforeRemoved));
  EXPECT_EQ(nowRemoved, beforeRemoved);
  for (const auto& [open, close] :
       {std::pair{"<div", "</div>"}, {"<B>", "</B>"}, {"<", "</"}, {"", "</td>"}}) {
    QList<BalanceLine> nowLines, beforeLines;
    EXPECT_EQ(CheckTagBalance(page, open, close, &nowLines),
              reference::CheckTagBalance(page, open, close, &beforeLines));
    EXPECT_EQ(nowLines, beforeLines);
  }
  for (int pos : {-1, 0, 1, 2, 5, int(page.size()), int(page.size()) + 3}) {
    EXPECT_EQ(NeutralizeTag(page, pos, "<DIV"), reference::NeutralizeTag(page, pos, "<DIV"));
    EXPECT_EQ(NeutralizeTag(page, pos, "</td>"), reference::NeutralizeTag(page, pos, "</td>"));
    EXPECT_EQ(IsInsideTag(page, pos), reference::IsInsideTag(page, pos));
  }
  for (HiddenKind kind : {HiddenKind::Script, HiddenKind::Style, HiddenKind::Pre, HiddenKind::Textarea}) {
    QStringList nowEntries, beforeEntries;
    const QString hidden = HideBlocks(page, kind, nowEntries);
    EXPECT_EQ(hidden, reference::HideBlocks(page, kind, beforeEntries));
    EXPECT_EQ(nowEntries, beforeEntries);
    EXPECT_EQ(RestoreBlocks(hidden, kind, nowEntries), reference::RestoreBlocks(hidden, kind, beforeEntries));
    EXPECT_EQ(RestoreBlocks(page, kind, {"a", "b"}), reference::RestoreBlocks(page, kind, {"a", "b"}));
  }
}

} // namespace

TEST(HtmlCheckEquivalence, AwkwardPagesGiveTheSameResults) {
  for (const char* page : Awkward) {
    expectSameCheck(QString::fromUtf8(page));
    expectSamePasses(QString::fromUtf8(page));
  }
}

TEST(HtmlCheckEquivalence, RandomPagesGiveTheSameResults) {
  QRandomGenerator random(30);
  for (int round = 0; round < 1500; ++round) {
    const QString page = randomPage(random, 1 + random.bounded(60));
    expectSameCheck(page);
    expectSamePasses(page);
    if (HasFailure()) break; // one failing page is enough to look at
  }
}

TEST(HtmlCheckEquivalence, LongPagesGiveTheSameResults) {
  // Long enough for the buffers of a run to be reused and to grow while a pass writes into them.
  QRandomGenerator random(31);
  for (int round = 0; round < 4; ++round)
    expectSameCheck(randomPage(random, 40000));
}

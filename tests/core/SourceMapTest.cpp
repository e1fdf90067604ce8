// The tie between a source text and its page: the tree's shape as the page makes it, edits placed
// into the source without touching any other byte, and positions mapped both ways. The edits are
// written here the way the page's bridge describes them.
#include "core/design/SourceMap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// The index of the n-th node (from 1) whose shape line starts with prefix.
int Node(const SourceMap& map, const QString& prefix, int n = 1) {
  const QStringList lines = map.Signature().split('\n');
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].startsWith(prefix) && --n == 0) return i + 1;
  ADD_FAILURE() << "no node " << prefix.toStdString();
  return -1;
}

QJsonObject Patch(const QJsonValue& tree, const QJsonArray& sel = {}) {
  return QJsonObject{{"changed", true}, {"tree", tree}, {"sel", sel}};
}

QJsonObject O(int node) {
  return QJsonObject{{"o", node}};
}

// A node with edited children below it: the path from the document down to the edit.
QJsonObject Path(const std::vector<int>& nodes, const QJsonObject& leaf) {
  QJsonObject item = leaf;
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) item = QJsonObject{{"o", *it}, {"d", QJsonArray{item}}};
  return QJsonObject{{"o", 0}, {"d", QJsonArray{item}}};
}

std::string Text(const SourceMap::Result& r) {
  EXPECT_TRUE(r.ok) << r.reason.toStdString();
  return r.text.toStdString();
}

} // namespace

TEST(SourceMap, ShapeFollowsTheHtml5TreeIncludingWhatTheParserImplies) {
  const SourceMap map("<?xml version=\"1.0\"?>\r\n<!DOCTYPE html>\r\n<HTML><TITLE>T</TITLE>\r\n"
                      "<P>a<P>b<table><tr><td>1</table><a id=\"x\"/><h1>H</h1></HTML>\r\n");
  EXPECT_EQ(map.Signature().toStdString(), "c\n<html:2\n<head:2\n<title:1\nt\nt\n<body:4\n<p:1\nt\n<p:1\nt\n"
                                           "<table:1\n<tbody:1\n<tr:1\n<td:1\nt\n<a:2\n<h1:1\nt\nt");
}

TEST(SourceMap, TextInFrontOfAFormsEndTagStaysInTheForm) {
  const QString source = "<body><form>\n  <div>d</div>\n  </form>\n  <p>x</p></body>";
  const SourceMap map(source);
  EXPECT_EQ(map.Signature().toStdString(), "<html:2\n<head:0\n<body:3\n<form:3\nt\n<div:1\nt\nt\nt\n<p:1\nt");
  // The text in the form and the one behind it are edited each in its own bytes.
  const int form = Node(map, "<form"), body = Node(map, "<body"), html = Node(map, "<html");
  QJsonObject patch = Patch(Path({html, body, form}, QJsonObject{{"o", Node(map, "t", 3)}, {"t", "\n  in\n  "}}));
  EXPECT_EQ(Text(map.Apply(patch, "\n")), "<body><form>\n  <div>d</div>\n  in\n  </form>\n  <p>x</p></body>");
  patch = Patch(Path({html, body}, QJsonObject{{"o", Node(map, "t", 4)}, {"t", "\n  out\n  "}}));
  EXPECT_EQ(Text(map.Apply(patch, "\n")), "<body><form>\n  <div>d</div>\n  </form>\n  out\n  <p>x</p></body>");
}

TEST(SourceMap, NoEditGivesTheSourceByteForByte) {
  const QString source = "<?xml version=\"1.0\"?>\r\n<!-- before -->\r\n<HTML><BODY BGCOLOR=white>"
                         "<P CLASS='x'>&auml;&#8212;&nbsp;<a id=\"q\"/><pre>\n\nz</pre></BODY></HTML>\r\n";
  const SourceMap map(source);
  const SourceMap::Result r = map.Apply(QJsonObject{{"changed", false}, {"tree", QJsonValue()}}, "\r\n");
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.text, source);
}

TEST(SourceMap, AChangedTextKeepsTheReferencesAndLineBreaksAroundTheChange) {
  const struct {
    const char* body;
    const char* now; // the text node's new text
    const char* expected;
  } cases[] = {
      {"<p>Gr&uuml;&szlig;e an alle</p>", "Grüße an viele", "<p>Gr&uuml;&szlig;e an viele</p>"},
      {"<p>one&nbsp;two\r\nthree</p>", "one\u00a0two\nthree four", "<p>one&nbsp;two\r\nthree four</p>"},
      {"<p>a &amp; b</p>", "a & b & <c>", "<p>a &amp; b &amp; &lt;c&gt;</p>"},
      {"<p>x&#8212;y</p>", "new", "<p>new</p>"},
      {"<p>line\r\n</p>", "line\nmore\n", "<p>line\r\nmore\r\n</p>"},
      {"<p>&euro;1</p>", "\u20ac2", "<p>&euro;2</p>"},
      {"<script>if (a < b && c) x();</script>", "if (a < b && d) x();", "<script>if (a < b && d) x();</script>"},
  };
  for (const auto& c : cases) {
    const QString source = QString::fromUtf8("<html><head></head><body>") + QString::fromUtf8(c.body) + "</body></html>";
    const SourceMap map(source);
    const bool script = QByteArray(c.body).startsWith("<script");
    const int text = Node(map, "t");
    const int parent = Node(map, script ? "<script" : "<p");
    const QJsonObject patch = Patch(Path({Node(map, "<html"), Node(map, "<body"), parent},
                                         QJsonObject{{"o", text}, {"t", QString::fromUtf8(c.now)}}));
    EXPECT_EQ(Text(map.Apply(patch, "\r\n")),
              "<html><head></head><body>" + std::string(c.expected) + "</body></html>")
        << c.body;
  }
}

TEST(SourceMap, AttributesKeepCaseQuotesAndOrderWhereTheyDidNotChange) {
  const SourceMap map("<BODY><A HREF='old.htm' Title=t CLASS=\"c\" hidden>x</A><br/></BODY>");
  const int body = Node(map, "<body"), a = Node(map, "<a"), br = Node(map, "<br");
  const int html = Node(map, "<html");
  const QJsonArray attributes{QJsonArray{"href", "new & more.htm"}, QJsonArray{"class", "c"},
                              QJsonArray{"hidden", ""}, QJsonArray{"target", "_blank"}};
  QJsonObject patch = Patch(Path({html, body}, QJsonObject{{"o", a}, {"a", attributes}}));
  EXPECT_EQ(Text(map.Apply(patch, "\n")),
            "<BODY><A HREF='new &amp; more.htm' CLASS=\"c\" hidden target=\"_blank\">x</A><br/></BODY>");

  patch = Patch(Path({html, body}, QJsonObject{{"o", br}, {"a", QJsonArray{QJsonArray{"class", "x y"}}}}));
  EXPECT_EQ(Text(map.Apply(patch, "\n")), "<BODY><A HREF='old.htm' Title=t CLASS=\"c\" hidden>x</A><br class=\"x y\"/></BODY>");

  // A bare value stays bare where it can.
  const SourceMap bare("<body><td width=10>x</td><p align=left>y</p></body>");
  patch = Patch(Path({Node(bare, "<html"), Node(bare, "<body")},
                     QJsonObject{{"o", Node(bare, "<p")}, {"a", QJsonArray{QJsonArray{"align", "right"}}}}));
  EXPECT_EQ(Text(bare.Apply(patch, "\n")), "<body><td width=10>x</td><p align=right>y</p></body>")
      << "what the parser ignored stays too";
}

TEST(SourceMap, ANewListOfChildrenKeepsTheBytesOfTheChildrenThatStayed) {
  const QString source = "<html><body>\r\n<P>one\r\n<P>two\r\n<P>three\r\n</body></html>";
  const SourceMap map(source);
  const int html = Node(map, "<html"), body = Node(map, "<body");
  const int ws = Node(map, "t"), p1 = Node(map, "<p", 1), p2 = Node(map, "<p", 2), p3 = Node(map, "<p", 3);
  // The second paragraph deleted, a new table after the first, the third moved to the front.
  const QJsonObject list{{"o", body},
                         {"c", QJsonArray{O(ws), O(p3), O(p1), QJsonObject{{"h", "<table><tr><td>n</td></tr></table>"}},
                                          QJsonObject{{"b", 0}}}}};
  const QJsonObject patch = Patch(QJsonObject{{"o", 0}, {"d", QJsonArray{QJsonObject{{"o", html}, {"d", QJsonArray{list}}}}}});
  const SourceMap::Result r = map.Apply(patch, "\r\n");
  EXPECT_EQ(Text(r), "<html><body>\r\n<P>three\r\n<P>one\r\n<table><tr><td>n</td></tr></table></body></html>");
  EXPECT_EQ(r.selStart, r.text.indexOf("</body>"));
  (void)p2;
}

TEST(SourceMap, EditsFindTheirPlaceInPagesTheParserRearranges) {
  // Text after </html> belongs to the body; a table's stray text stands in front of it.
  const QString source = "<html><body><table><tr><td>1</td></tr>stray</table><p>p</p></body>\r\n</html>\r\n";
  const SourceMap map(source);
  const int html = Node(map, "<html"), body = Node(map, "<body"), p = Node(map, "<p");
  QJsonObject patch = Patch(Path({html, body, p}, QJsonObject{{"o", Node(map, "t", 3)}, {"t", "q"}}));
  EXPECT_EQ(Text(map.Apply(patch, "\r\n")), source.toStdString().replace(source.indexOf("p</p>"), 1, "q"));

  patch = Patch(Path({html, body}, QJsonObject{{"o", Node(map, "t", 1)}, {"t", "STRAY"}}));
  EXPECT_EQ(Text(map.Apply(patch, "\r\n")),
            "<html><body><table><tr><td>1</td></tr>STRAY</table><p>p</p></body>\r\n</html>\r\n");

  // A new list of children where the parser moved some is not placed: the whole markup is used.
  patch = Patch(Path({html}, QJsonObject{{"o", body}, {"c", QJsonArray{O(Node(map, "<table"))}}}));
  const SourceMap::Result r = map.Apply(patch, "\r\n");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.reason.isEmpty());
}

TEST(SourceMap, SelectionEndsMapToExactSourcePositions) {
  const QString source = "<p>word word</p>\r\n<p>Gr&uuml;n word</p>";
  const SourceMap map(source);
  const int second = Node(map, "t", 3); // the line break between the paragraphs is the second
  // The second "word" of the second paragraph: after "Grün " (5 characters of the page's text).
  const QJsonObject patch{{"changed", false},
                          {"tree", QJsonValue()},
                          {"sel", QJsonArray{QJsonArray{0, second, 5, "t"}, QJsonArray{1, second, 9, "t"}}}};
  const SourceMap::Result r = map.Apply(patch, "\r\n");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.text.mid(r.selStart, r.selEnd - r.selStart), "word");
  EXPECT_EQ(r.selStart, source.lastIndexOf("word"));

  // And back: a position in the source is that node and offset.
  const SourceMap::Point point = map.PointAt(source.lastIndexOf("word"));
  EXPECT_EQ(point.node, second);
  EXPECT_EQ(point.offset, 5);
  const SourceMap::Point inTag = map.PointAt(source.indexOf("<p>", 5) + 1);
  EXPECT_EQ(map.Signature().split('\n').at(inTag.node - 1), "<body:3") << "inside a start tag: before the element";
  EXPECT_EQ(inTag.offset, 2);
}

TEST(SourceMap, NewMarkupTakesTheDocumentsLineBreak) {
  const SourceMap map("<html><head>\r\n<title>t</title>\r\n</head><body></body></html>");
  const int head = Node(map, "<head");
  const QJsonObject list{{"o", head},
                         {"c", QJsonArray{O(Node(map, "t", 1)), O(Node(map, "<title")), QJsonObject{{"h", "\n"}},
                                          QJsonObject{{"h", "<META content=Tessaro name=GENERATOR>"}},
                                          O(Node(map, "t", 3))}}};
  const QJsonObject patch = Patch(Path({Node(map, "<html")}, list));
  EXPECT_EQ(Text(map.Apply(patch, "\r\n")),
            "<html><head>\r\n<title>t</title>\r\n<META content=Tessaro name=GENERATOR>\r\n</head><body></body></html>");
}

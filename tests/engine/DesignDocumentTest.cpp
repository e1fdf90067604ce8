// The design view's document model against the real view: selections made by mouse clicks,
// control ranges, text ranges, elements and tables by handle, the undo history over the program's
// own edits, the old engine's insertion commands, and the tag glyphs that never reach the markup.
#include "engine/DesignDocument.h"
#include "core/design/SourceMap.h"
#include "support/PageScript.h"
#include "engine/WebEngineBrowser.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessaro {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Used both for each page load and for the late picture in the server test; slow renderer start-up
// can take many seconds.
constexpr int kLoadTimeoutMs = 20000;

// Each control has a fixed size and its own block, so CenterOf lands inside it. The 6-pixel table
// border and spacing leave a frame wide enough to be hit at two pixels in from its left edge.
const char* const kControls = R"(<html><head><title>Controls</title>
<style>body { margin: 0; font: 16px sans-serif; } .box { display: block; margin: 8px; }</style></head>
<body><p id="text">Some plain text here</p>
<img id="img" class="box" src="missing.png" alt="pic" style="width:60px;height:40px;background:#ccc">
<input id="field" class="box" value="abc" style="width:120px">
<select id="choice" class="box"><option>one</option><option>two</option></select>
<textarea id="area" class="box" rows="2" cols="10">area text</textarea>
<button id="button" class="box" style="width:80px;height:24px">Go</button>
<object id="object" class="box" style="width:60px;height:30px;border:1px solid red"></object>
<iframe id="frame" class="box" style="width:80px;height:40px"></iframe>
<hr id="rule" style="width:200px;margin:8px">
<table id="table" border="6" cellspacing="6" style="margin:8px"><tr><td id="cell">cell text</td></tr></table>
</body></html>
)";

// Shared by the handle, table, dialog and undo tests. Its one image, one form, two anchors and one
// iframe are what the page Properties counts expect, and its text of "C", "D" and "E" in three
// cells is what the multi-cell replacement relies on.
const char* const kTables = R"(<html><body><p id="before">Before <b>bold</b> text</p>
<table id="t" border="1" cellpadding="2" cellspacing="3" align="center" bgcolor="#ffffff" width="50%">
<tr id="r0"><td id="c00" colspan="2" valign="top">A</td><td id="c02">B</td></tr>
<tr id="r1"><td id="c10">C</td><td id="c11" rowspan="1">D</td><td>E</td></tr>
</table><p id="after">After</p>
<!-- a note --><div id="wrap" class="outer" style="color: red;">inner <span>words</span></div>
<img id="img" src="pic.png" alt="Alt text" width="10" height="20" border="1" hspace="2" vspace="3">
<form id="form" name="f" action="send.php" method="post" enctype="multipart/form-data">
<input id="in" name="n" type="text" size="5" maxlength="9" value="v">
<select id="sel" name="s" size="2"><option>one</option><option>two</option></select>
<textarea id="ta" name="t" cols="4" rows="3" wrap="soft">words</textarea>
<button id="btn" name="b" type="submit" value="go">Go</button></form>
<font id="font" face="Arial" size="3" color="#ff0000">red</font>
<a id="mail" href="mailto:a@b.c" name="m" target="_blank">mail</a><a id="web" href="https://x.org/">web</a>
<iframe id="if" name="ifr" src="about:blank" width="30" height="40"></iframe>
</body></html>
)";

// The two img ids are the bridge's own names, the head and body hold one style, two scripts, a
// comment and a br for the tag glyphs, and the absolutely placed div starts at left 300, top 200
// for the drag test.
const char* const kAids = R"(<html><head><title>Aids</title><style>p { color: black; }</style>
<script>var x = 1;</script></head>
<body><img id="__tessaroAids"><img id="__tessaro"><p id="p">Line one<br>Line two</p>
<!-- comment --><script>var y = 2;</script><div id="pos" style="position:absolute;left:300px;top:200px;width:60px;height:40px;background:#eee">box</div>
</body></html>
)";

// A web server on the loopback address with one page and one picture; the picture is held back
// until the test lets it go, so it arrives after the page has been laid out.
class LatePictureServer {
public:
  // Builds the PNG once: 300 pixels tall, so that its arrival moves the following line break down
  // by at least the 250 pixels the test waits for.
  LatePictureServer() {
    QImage tall(10, 300, QImage::Format_RGB32);
    tall.fill(Qt::gray);
    QBuffer buffer(&picture_);
    buffer.open(QIODevice::WriteOnly);
    tall.save(&buffer, "PNG");
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      // Drains every queued connection, since one newConnection signal can stand for several
      // sockets.
      while (QTcpSocket* socket = server_.nextPendingConnection())
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          const QByteArray request = socket->readAll();
          // The picture request is parked in held_ and answered only if release() already ran;
          // every other request gets the page, whatever its path.
          if (request.startsWith("GET /tall.png")) {
            held_ = socket;
            if (released_) answer(socket, "image/png", picture_);
          } else {
            answer(socket, "text/html",
                   "<html><body style=\"margin:0\"><p>top</p><img id=\"late\"><br "
                   "id=\"br\">after</body></html>");
          }
        });
    });
    // Port 0 by default: the system picks a free port, and url() reads it back.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
  }
  QString url(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QLatin1String(path));
  }
  // Works in either order: if the picture request already came, it is answered now; if not,
  // released_ makes the readyRead handler answer it on arrival.
  void release() {
    released_ = true;
    if (held_) answer(held_, "image/png", picture_);
  }

private:
  // Content-Length and "Connection: close" with a disconnect after writing let the browser see the
  // response as complete without waiting for more bytes.
  static void answer(QTcpSocket* socket, const QByteArray& type, const QByteArray& body) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QByteArray picture_;
  // QPointer turns null if the socket object is destroyed, so release() does not write through a
  // dangling pointer.
  QPointer<QTcpSocket> held_;
  bool released_ = false;
};

// The frameset page is loaded with design mode off; see FramePropertiesReadAndWrite.
const char* const kFrames = R"(<html><head><title>Frames</title></head>
<frameset id="set" cols="30%,70%" border="2" framespacing="3" bordercolor="#ff0000">
<frame id="left" name="nav" src="about:blank" scrolling="no" noresize marginwidth="4" marginheight="5" frameborder="0">
<frame id="right" name="main" src="about:blank" border="1" framespacing="2">
</frameset></html>
)";

// One browser view and one DesignDocument serve the whole suite. Each test starts by loading a
// page, and every load makes handles taken before it stale.
class DesignDocumentTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Pages are written once into a temporary directory that lives until TearDownTestSuite.
    dir_ = new QTemporaryDir;
    ASSERT_TRUE(dir_->isValid());
    for (const auto& [name, text] : {std::pair{"controls.htm", kControls},
                                     {"tables.htm", kTables},
                                     {"aids.htm", kAids},
                                     {"frames.htm", kFrames}})
      ASSERT_TRUE(test::WriteBytes(dir_->filePath(QString::fromLatin1(name)), QByteArray(text)));
    browser_ = new WebEngineBrowser(nullptr);
    // The view is shown at a fixed size, so pages have a real layout for client rects and mouse
    // clicks.
    browser_->view()->resize(800, 600);
    browser_->view()->show();
    // Built on the browser it is given, and deleted before that browser in TearDownTestSuite.
    doc_ = new DesignDocument(*browser_);
  }

  // Deletes in the reverse order of creation: document, browser, then the directory holding the
  // pages.
  static void TearDownTestSuite() {
    delete doc_;
    delete browser_;
    delete dir_;
  }

  // Navigates, waits for Complete, then sets design mode. An ASSERT failing here ends only this
  // helper, not the calling test, but the failure is still recorded.
  static void Load(const char* name, bool design = true) {
    ASSERT_TRUE(browser_->Navigate(dir_->filePath(QString::fromLatin1(name))));
    ASSERT_TRUE(browser_->WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs)) << name;
    ASSERT_TRUE(browser_->SetDesignMode(design));
  }

  // A missing page gives "<no page>", so a comparison against real markup fails visibly instead of
  // matching an empty string.
  static QString Html() { return browser_->OuterHtml().value_or(QStringLiteral("<no page>")); }
  static std::string Std(const std::optional<QString>& s) {
    return s.value_or(QStringLiteral("<none>")).toStdString();
  }
  // The handle belongs to the currently loaded document only.
  static ElementHandle Id(const char* id) { return doc_->ElementById(QString::fromLatin1(id)); }

  // Gives the renderer time to handle input; true once the condition holds.
  static bool Eventually(const std::function<bool()>& condition, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
      if (clock.elapsed() > timeoutMs) return false;
      QTest::qWait(20);
    }
    return true;
  }

  // Keyboard and mouse events go to the view's focus proxy, the widget that receives input for the
  // rendered page.
  static QWidget* Input() { return browser_->view()->focusProxy(); }

  // Moves the pointer to the point, then clicks at the same point.
  static void Click(QPoint at) {
    QTest::mouseMove(Input(), at);
    QTest::mouseClick(Input(), Qt::LeftButton, {}, at);
  }

  // A missing rect is recorded as a failure and gives (0,0) instead of aborting the helper.
  static QPoint CenterOf(const char* id) {
    const auto rect = doc_->ClientRect(Id(id));
    EXPECT_TRUE(rect) << id;
    return rect ? rect->center().toPoint() : QPoint();
  }

  static QTemporaryDir* dir_;
  static WebEngineBrowser* browser_;
  static DesignDocument* doc_;
};

QTemporaryDir* DesignDocumentTest::dir_ = nullptr;
WebEngineBrowser* DesignDocumentTest::browser_ = nullptr;
DesignDocument* DesignDocumentTest::doc_ = nullptr;

// Tells the failure kinds apart: an unknown method, handle 0 and a row index of 99 are
// ScriptError, while a handle number that was never given out is StaleHandle.
TEST_F(DesignDocumentTest, ACallTellsItsFailureApart) {
  Load("tables.htm");
  EXPECT_TRUE(browser_->Call("allCount").ok());
  const struct {
    const char* method;
    QJsonArray args;
    BridgeReply::Status status;
  } cases[] = {
      {"noSuchMethod", {}, BridgeReply::Status::ScriptError},
      {"tagName", {0}, BridgeReply::Status::ScriptError},
      {"tagName", {12345}, BridgeReply::Status::StaleHandle},
      {"insertRow", {double(Id("t").id), 99}, BridgeReply::Status::ScriptError},
  };
  for (const auto& c : cases)
    EXPECT_EQ(browser_->Call(c.method, c.args).status, c.status) << c.method;

  // The navigation is queued to run while the blocking Call below waits, so the reply may come
  // either before or after the page goes away.
  QTimer::singleShot(0, browser_, [] { browser_->Navigate(dir_->filePath("controls.htm")); });
  const BridgeReply gone = browser_->Call("allCount");
  ASSERT_TRUE(browser_->WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs));
  // Either the call was answered before the navigation began, or it ended with the page gone.
  EXPECT_TRUE(gone.ok() || gone.status == BridgeReply::Status::PageGone);
}

// The numbering of a large page is sent without waiting for it: the calls after it run after it,
// its answer is taken later, and a selection sent by the numbers of a source lands only on a page
// numbered with that source's shape.
TEST_F(DesignDocumentTest, TheNumberingIsTakenLaterAndCallsAfterItFindItDone) {
  Load("tables.htm");
  const SourceMap source(QString::fromUtf8(kTables));
  // Starts the numbering without waiting for its answer. The next calls are queued behind it, so
  // the page is already numbered when they run.
  doc_->SourceMapBeginLater(browser_->HandOverLimitMs());
  // Sent after the numbering, answered after it: the page has its numbers already.
  const std::optional<QJsonObject> patch = doc_->SourceMapPatch();
  ASSERT_TRUE(patch);
  // "changed" is false because the loaded page still matches its source.
  EXPECT_FALSE(patch->value("changed").toBool());
  const std::optional<QString> shape = doc_->SourceMapShape();
  ASSERT_TRUE(shape);
  // The shape the page reports equals the signature of a SourceMap parsed from the same text, and
  // their hashes agree.
  EXPECT_EQ(shape->toStdString(), source.Signature().toStdString());
  EXPECT_EQ(SourceMap::ShapeHash(*shape), source.SignatureHash());
  // Taken once.
  EXPECT_FALSE(doc_->SourceMapShape());

  // For example, the source offset of "bold" and that offset plus 4 become node and offset pairs
  // covering the word.
  const int at = QString::fromUtf8(kTables).indexOf("bold");
  const SourceMap::Point from = source.PointAt(at), to = source.PointAt(at + 4);
  const auto selected = [] { return PageEval(*browser_, "getSelection().toString()").value_or("?").toStdString(); };
  ASSERT_TRUE(PageEval(*browser_, "getSelection().removeAllRanges(), true"));
  // With a hash that does not match the page's shape, nothing is selected. The JSON-quoted empty
  // selection reads as "\"\"".
  doc_->SourceMapSelectLater(from.node, from.offset, to.node, to.offset, source.SignatureHash() + 1);
  EXPECT_EQ(selected(), "\"\"") << "another shape: the page keeps its selection";
  doc_->SourceMapSelectLater(from.node, from.offset, to.node, to.offset, source.SignatureHash());
  EXPECT_EQ(selected(), "\"bold\"");

  // A numbering sent before the page went away has no answer to take.
  doc_->SourceMapBeginLater(browser_->HandOverLimitMs());
  Load("tables.htm");
  EXPECT_FALSE(doc_->SourceMapShape());
}

TEST_F(DesignDocumentTest, AHandleKeptAcrossANavigationIsStale) {
  Load("tables.htm");
  const ElementHandle cell = Id("c00");
  ASSERT_TRUE(cell);
  EXPECT_EQ(doc_->TagName(cell), "TD");
  // Loading the same file again gives a new document, so the old handle is reported as StaleHandle
  // and writes through it are refused.
  Load("tables.htm"); // the same file again: the same place, but another document
  EXPECT_EQ(doc_->TagName(cell), std::nullopt);
  EXPECT_EQ(doc_->LastStatus(), BridgeReply::Status::StaleHandle);
  EXPECT_FALSE(doc_->SetAttribute(cell, "align", "left"));
  EXPECT_FALSE(doc_->IsConnected(cell));
  EXPECT_THAT(Html().toStdString(), Not(HasSubstr("align=\"left\"")));

  // A removed element is no place to write to either.
  const ElementHandle after = Id("after");
  // A removed element's handle counts as stale just like one from an old document.
  ASSERT_TRUE(doc_->RemoveElement(after));
  EXPECT_FALSE(doc_->SetInnerText(after, "back"));
  EXPECT_EQ(doc_->LastStatus(), BridgeReply::Status::StaleHandle);
}

TEST_F(DesignDocumentTest, AClickSelectsAControlAsTheOldEngineReportedIt) {
  const struct {
    const char* id;
    const char* tag;
  } cases[] = {{"img", "IMG"},       {"field", "INPUT"},   {"choice", "SELECT"}, {"area", "TEXTAREA"},
               {"button", "BUTTON"}, {"object", "OBJECT"}, {"frame", "IFRAME"},  {"rule", "HR"}};
  Load("controls.htm");
  // Each case starts from a caret in the paragraph, so the control selected in the previous round
  // is not still selected.
  for (const auto& c : cases) {
    Click(CenterOf("text"));
    ASSERT_TRUE(Eventually([] { return doc_->SelectionType() == SelectionKind::None; })) << c.id;
    Click(CenterOf(c.id));
    EXPECT_TRUE(Eventually([] { return doc_->SelectionType() == SelectionKind::Control; })) << c.id;
    const QList<ElementHandle> range = doc_->ControlRange();
    ASSERT_EQ(range.size(), 1) << c.id;
    EXPECT_EQ(doc_->TagName(range[0]), c.tag);
    // For a single control, the common parent is the control itself.
    EXPECT_EQ(doc_->ControlCommonParent(), range[0]) << c.id;
    EXPECT_EQ(range[0], Id(c.id));
  }
  // The outline is on screen only (beside the sheet that lets frames take no clicks).
  EXPECT_EQ(PageEval(*browser_, "document.adoptedStyleSheets.length"), "2");
  EXPECT_THAT(Html().toStdString(), Not(HasSubstr("outline")));

  // A table is a control when its frame is clicked; a click into a cell puts the caret there.
  const auto table = doc_->ClientRect(Id("table"));
  ASSERT_TRUE(table);
  // From a caret, so that the control still selected from above is not taken for the table.
  Click(CenterOf("text"));
  ASSERT_TRUE(Eventually([] { return doc_->SelectionType() == SelectionKind::None; }));
  // Two pixels in from the left edge lands on the 6-pixel table border rather than in a cell.
  Click(QPoint(int(table->left()) + 2, int(table->center().y())));
  EXPECT_TRUE(Eventually([] { return doc_->SelectionType() == SelectionKind::Control; }));
  EXPECT_EQ(doc_->TagName(doc_->ControlCommonParent()), "TABLE");
  Click(CenterOf("cell"));
  EXPECT_TRUE(Eventually([] { return doc_->SelectionType() == SelectionKind::None; }));
  EXPECT_EQ(doc_->ControlRange().size(), 0);
  // The outline sheet goes away once no control is selected, leaving only the frames sheet.
  EXPECT_EQ(PageEval(*browser_, "document.adoptedStyleSheets.length"), "1");

  ASSERT_TRUE(doc_->SelectText("plain"));
  EXPECT_EQ(doc_->SelectionType(), SelectionKind::Text);
}

TEST_F(DesignDocumentTest, ASelectedControlGoesWithDeleteOrTyping) {
  Load("controls.htm");
  Click(CenterOf("img"));
  ASSERT_TRUE(Eventually([] { return doc_->SelectionType() == SelectionKind::Control; }));
  // Delete with a control selected removes the element from the markup.
  QTest::keyClick(Input(), Qt::Key_Delete);
  EXPECT_TRUE(Eventually([] { return !Html().contains("id=\"img\""); }));

  Click(CenterOf("button"));
  ASSERT_TRUE(Eventually([] { return doc_->SelectionType() == SelectionKind::Control; }));
  // Typing with a control selected replaces the control with the typed text.
  QTest::keyClicks(Input(), "xy");
  EXPECT_TRUE(Eventually([] { return !Html().contains("id=\"button\"") && Html().contains("xy"); }))
      << Html().toStdString();

  // A second click into a text field puts the caret inside: typing changes the field's value.
  Click(CenterOf("field"));
  ASSERT_TRUE(Eventually([] { return doc_->SelectionType() == SelectionKind::Control; }));
  // The first click selects the field as a control; the second places the caret in it. The short
  // wait lets the caret settle before the key is sent.
  Click(CenterOf("field"));
  QTest::qWait(100);
  QTest::keyClicks(Input(), "Z");
  EXPECT_TRUE(Eventually(
      [] { return PageEval(*browser_, "document.getElementById('field').value").value_or("").contains("Z"); }));
  EXPECT_THAT(Html().toStdString(), HasSubstr("id=\"field\""));
}

TEST_F(DesignDocumentTest, TextRangesReadAndReplaceAsWritten) {
  Load("tables.htm");
  ASSERT_TRUE(doc_->SelectText("Before bold"));
  const TextRangeHandle range = doc_->CreateTextRange();
  ASSERT_TRUE(range);
  EXPECT_EQ(doc_->RangeText(range), "Before bold");
  // The HTML text of the range keeps the b tags around "bold".
  EXPECT_EQ(doc_->RangeHtmlText(range), "Before <b>bold</b>");
  EXPECT_EQ(doc_->RangeParentElement(range), Id("before"));

  // Collapsing to the start leaves an empty range; moving it to the text of "wrap" then spans
  // "inner words".
  ASSERT_TRUE(doc_->RangeCollapse(range, true));
  EXPECT_EQ(doc_->RangeText(range), "");
  ASSERT_TRUE(doc_->RangeMoveToElementText(range, Id("wrap")));
  EXPECT_EQ(doc_->RangeText(range), "inner words");
  ASSERT_TRUE(doc_->RangeSelect(range));
  EXPECT_EQ(doc_->SelectedText(), "inner words");
  EXPECT_EQ(doc_->SelectionType(), SelectionKind::Text);

  // Markup as written: comments, spans and the blocks stay as given.
  ASSERT_TRUE(doc_->RangePasteHtml(range, "<span class=\"k\"><!-- c -->kept</span><p>block</p>"));
  EXPECT_THAT(Std(doc_->InnerHtml(Id("wrap"))),
              ::testing::Eq("<span class=\"k\"><!-- c -->kept</span><p>block</p>"));

  ASSERT_TRUE(doc_->SelectText("After"));
  // The markup goes in before the selection, and the selection still covers "After".
  ASSERT_TRUE(doc_->PasteHtmlAtSelectionStart("<br><!--x-->"));
  EXPECT_EQ(doc_->InnerHtml(Id("after")), "<br><!--x-->After");
  EXPECT_EQ(doc_->SelectedText(), "After"); // the selection stays

  ASSERT_TRUE(doc_->SelectText("After"));
  ASSERT_TRUE(doc_->ReplaceSelectionHtml("<i>Later</i>"));
  EXPECT_EQ(doc_->InnerHtml(Id("after")), "<br><!--x--><i>Later</i>");

  const TextRangeHandle r2 = doc_->BodyTextRange();
  ASSERT_TRUE(doc_->RangeMoveToElementText(r2, Id("c02")));
  // Text set on a range is escaped, so "<not markup>" becomes entity text and no element.
  ASSERT_TRUE(doc_->RangeSetText(r2, "<not markup>"));
  EXPECT_EQ(doc_->InnerHtml(Id("c02")), "&lt;not markup&gt;");

  // The case change keeps the markup inside the selection.
  ASSERT_TRUE(doc_->SelectText("Before bold te"));
  ASSERT_TRUE(doc_->ChangeSelectionCase(false));
  EXPECT_EQ(doc_->InnerHtml(Id("before")), "BEFORE <b>BOLD</b> TExt");
}

TEST_F(DesignDocumentTest, TextOverSeveralCellsReplacesThemWithinTheFirstCell) {
  Load("tables.htm");
  // The middle cell lies wholly inside the range and goes; the last keeps what followed the range.
  ASSERT_TRUE(doc_->SelectText("CDE"));
  const TextRangeHandle range = doc_->CreateTextRange();
  ASSERT_TRUE(doc_->RangeSetText(range, "CDE"));
  // "CDE" spans three cells. The text lands in the first cell, the middle cell is removed, and the
  // last cell stays but loses its selected "E".
  EXPECT_EQ(doc_->OuterHtml(Id("r1")), "<tr id=\"r1\"><td id=\"c10\">CDE</td><td></td></tr>");
  EXPECT_EQ(doc_->RangeParentElement(range), Id("c10"));
  EXPECT_EQ(doc_->RangeText(range), "CDE");
}

TEST_F(DesignDocumentTest, ElementsByHandle) {
  Load("tables.htm");
  const ElementHandle wrap = Id("wrap");
  EXPECT_EQ(doc_->TagName(wrap), "DIV");
  EXPECT_EQ(doc_->TagName(doc_->ParentElement(wrap)), "BODY");
  EXPECT_EQ(doc_->TagName(doc_->ParentElement(doc_->ParentElement(wrap))), "HTML");
  // Attributes are named by their DOM property names, so className reads the class attribute; an
  // unknown name gives nullopt.
  EXPECT_EQ(doc_->GetAttribute(wrap, "className"), "outer");
  EXPECT_EQ(doc_->GetAttribute(wrap, "nothing"), std::nullopt);
  EXPECT_EQ(doc_->StyleCssText(wrap), "color: red;");
  EXPECT_EQ(doc_->InnerText(wrap), "inner words");
  EXPECT_EQ(doc_->OuterHtml(wrap),
            "<div id=\"wrap\" class=\"outer\" style=\"color: red;\">inner <span>words</span></div>");

  ASSERT_TRUE(doc_->SetAttribute(wrap, "className", "inner"));
  ASSERT_TRUE(doc_->SetStyleCssText(wrap, "font-weight: bold"));
  // Text is escaped: "<1>" shows as "&lt;1&gt;". An unknown position such as "inside" is refused,
  // as the check below shows.
  ASSERT_TRUE(doc_->InsertAdjacentText(wrap, "afterBegin", "<1>"));
  ASSERT_TRUE(doc_->RemoveAttribute(wrap, "id"));
  EXPECT_EQ(doc_->OuterHtml(wrap),
            "<div class=\"inner\" style=\"font-weight: bold;\">&lt;1&gt;inner <span>words</span></div>");
  EXPECT_FALSE(doc_->InsertAdjacentText(wrap, "inside", "x"));

  // sourceIndex counts every element in document order; all has as many.
  const auto count = doc_->AllCount();
  ASSERT_TRUE(count);
  EXPECT_EQ(doc_->SourceIndex(doc_->AllItem(0)), 0);
  EXPECT_EQ(doc_->TagName(doc_->AllItem(0)), "HTML");
  EXPECT_EQ(doc_->SourceIndex(Id("before")), 3); // html, head, body, p
  // Clearing the outer text removes the paragraph and its b, two elements, from the all count.
  ASSERT_TRUE(doc_->SetOuterText(Id("before"), ""));
  EXPECT_EQ(doc_->AllCount(), *count - 2); // the paragraph and its b
  ASSERT_TRUE(doc_->SetOuterHtml(Id("after"), "<h2 id=\"h\">Head</h2>"));
  EXPECT_EQ(doc_->TagName(Id("h")), "H2");
}

TEST_F(DesignDocumentTest, TablesByHandle) {
  Load("tables.htm");
  const ElementHandle table = Id("t");
  const QList<ElementHandle> rows = doc_->Rows(table);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1], Id("r1"));
  EXPECT_EQ(doc_->RowIndex(rows[1]), 1);
  const QList<ElementHandle> cells = doc_->Cells(rows[0]);
  ASSERT_EQ(cells.size(), 2);
  EXPECT_EQ(doc_->CellIndex(cells[1]), 1);
  EXPECT_EQ(doc_->ColSpan(cells[0]), 2);
  EXPECT_EQ(doc_->RowSpan(Id("c11")), 1);
  // Table attributes are read by their property names and returned as written, for example "50%"
  // for width.
  for (const auto& [name, value] : {std::pair{"cellPadding", "2"},
                                    {"cellSpacing", "3"},
                                    {"align", "center"},
                                    {"bgColor", "#ffffff"},
                                    {"border", "1"},
                                    {"width", "50%"}})
    EXPECT_EQ(doc_->GetAttribute(table, name), value) << name;
  EXPECT_EQ(doc_->GetAttribute(cells[0], "vAlign"), "top");

  const ElementHandle row = doc_->InsertRow(table, 1);
  ASSERT_TRUE(row);
  // Index -1 appends the cell at the end of the new row.
  const ElementHandle cell = doc_->InsertCell(row, -1);
  ASSERT_TRUE(doc_->SetInnerText(cell, "new"));
  ASSERT_TRUE(doc_->SetColSpan(cell, 3));
  EXPECT_EQ(doc_->OuterHtml(row), "<tr><td colspan=\"3\">new</td></tr>");
  EXPECT_EQ(doc_->Rows(table).size(), 3);
  // Deleting the first cell of r1 leaves 2 of its 3 cells.
  ASSERT_TRUE(doc_->DeleteCell(Id("r1"), 0));
  EXPECT_EQ(doc_->Cells(Id("r1")).size(), 2);
  ASSERT_TRUE(doc_->DeleteRow(table, 0));
  // With row 0 deleted, the inserted row, which was at index 1, moves to index 0.
  EXPECT_EQ(doc_->RowIndex(row), 0);
  // Out-of-range row indexes are refused.
  EXPECT_FALSE(doc_->DeleteRow(table, 5));
  // A div has no rows: the list comes back empty and the status is ScriptError.
  EXPECT_FALSE(doc_->Rows(Id("wrap")).size());
  EXPECT_EQ(doc_->LastStatus(), BridgeReply::Status::ScriptError);
}

TEST_F(DesignDocumentTest, PropertiesForTheDialogs) {
  Load("tables.htm");
  const auto img = doc_->Image(Id("img"));
  ASSERT_TRUE(img);
  // Values come back as written in the markup: src stays "pic.png", not a full URL.
  EXPECT_EQ(img->src, "pic.png"); // as written, not resolved
  EXPECT_EQ(img->alt, "Alt text");
  EXPECT_EQ(img->height, "20");
  EXPECT_EQ(img->vspace, "3");
  const auto input = doc_->Input(Id("in"));
  ASSERT_TRUE(input);
  EXPECT_EQ(input->type, "text");
  EXPECT_EQ(input->maxLength, "9");
  EXPECT_EQ(input->value, "v");
  const auto select = doc_->Select(Id("sel"));
  ASSERT_TRUE(select);
  EXPECT_EQ(select->options, (QStringList{"one", "two"}));
  EXPECT_EQ(select->type, "select-one");
  EXPECT_EQ(doc_->TextArea(Id("ta"))->wrap, "soft");
  EXPECT_EQ(doc_->Button(Id("btn"))->value, "go");
  EXPECT_EQ(doc_->Font(Id("font"))->face, "Arial");
  EXPECT_EQ(doc_->Anchor(Id("mail"))->protocol, "mailto:");
  EXPECT_EQ(doc_->Anchor(Id("web"))->protocol, "https:");
  EXPECT_EQ(doc_->Form(Id("form"))->encoding, "multipart/form-data");
  EXPECT_EQ(doc_->Frame(Id("if"))->name, "ifr");
  // Asking for the properties of the wrong element kind gives nullopt rather than empty fields.
  EXPECT_EQ(doc_->Image(Id("in")), std::nullopt); // not an image
  EXPECT_EQ(doc_->Table(Id("in")), std::nullopt);
  const auto table = doc_->Table(Id("t"));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->cellPadding, "2");
  EXPECT_EQ(table->cellSpacing, "3");
  EXPECT_EQ(table->width, "50%");
  // An attribute missing from the markup reads as an empty string.
  EXPECT_EQ(table->height, "");

  ASSERT_TRUE(
      doc_->SetProperties(Id("sel"), QJsonObject{{"name", "s2"}, {"options", QJsonArray{"uno", "dos"}}}));
  EXPECT_EQ(doc_->Select(Id("sel"))->options, (QStringList{"uno", "dos"}));
  ASSERT_TRUE(doc_->SetProperties(Id("in"), QJsonObject{{"value", "w"}}));
  EXPECT_THAT(Html().toStdString(), HasSubstr("value=\"w\""));
  // A call naming a property outside the dialog's set fails, and the handler text never reaches
  // the markup.
  EXPECT_FALSE(doc_->SetProperties(Id("in"), QJsonObject{{"value", "x"}, {"onclick", "evil()"}}));
  EXPECT_THAT(Html().toStdString(), Not(HasSubstr("evil")));

  // Counts from the fixture: one img, one form, two anchors, one iframe, and no page style sheets.
  const auto page = doc_->Properties();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->images, 1);
  EXPECT_EQ(page->forms, 1);
  EXPECT_EQ(page->links, 2);
  EXPECT_EQ(page->frames, 1);
  EXPECT_EQ(page->styleSheets, 0);
  ASSERT_TRUE(
      doc_->SetProperties(QJsonObject{{"title", "New title"}, {"bgColor", "#00ff00"}, {"leftMargin", "4"}}));
  EXPECT_EQ(doc_->Title(), "New title");
  EXPECT_EQ(doc_->Properties()->bgColor, "#00ff00");
  // The leftMargin property is written to the markup as the leftmargin attribute.
  EXPECT_THAT(Html().toStdString(), HasSubstr("leftmargin=\"4\""));
  ASSERT_TRUE(doc_->ShowBorders(true));
  EXPECT_EQ(doc_->BordersShown(), true);
  // The sheet that ShowBorders adds is not counted among the page's style sheets.
  EXPECT_EQ(doc_->Properties()->styleSheets, 0); // the program's sheets are not the page's
  EXPECT_EQ(doc_->StyleSheets().size(), 0);
}

// Frames keep their boolean resize flag as a flag, and the frame border and spacing the dialogs show.
TEST_F(DesignDocumentTest, FramePropertiesReadAndWrite) {
  // Design mode stays off for the frameset page.
  Load("frames.htm", false);
  const auto left = doc_->Frame(Id("left"));
  ASSERT_TRUE(left);
  // noResize is given as the string "true" when the attribute is present, and as "" when it is
  // absent.
  EXPECT_EQ(left->noResize, "true");
  EXPECT_EQ(left->marginHeight, "5");
  EXPECT_EQ(left->frameBorder, "0");
  const auto right = doc_->Frame(Id("right"));
  ASSERT_TRUE(right);
  EXPECT_EQ(right->noResize, "");
  EXPECT_EQ(right->border, "1");
  EXPECT_EQ(right->frameSpacing, "2");
  EXPECT_EQ(doc_->Frame(Id("set"))->borderColor, "#ff0000");

  ASSERT_TRUE(doc_->SetProperties(Id("left"), QJsonObject{{"noResize", "false"}, {"border", "3"}}));
  ASSERT_TRUE(doc_->SetProperties(Id("right"), QJsonObject{{"noResize", "true"}, {"frameSpacing", "6"}}));
  EXPECT_EQ(doc_->Frame(Id("left"))->noResize, "");
  EXPECT_EQ(doc_->Frame(Id("right"))->noResize, "true");
  // Setting noResize to "true" writes an empty noresize attribute after the existing attributes;
  // "false" removes it from the left frame.
  EXPECT_THAT(Html().toStdString(), HasSubstr("id=\"right\" name=\"main\" src=\"about:blank\" border=\"1\" "
                                              "framespacing=\"6\" noresize=\"\""));
  EXPECT_THAT(Html().toStdString(), Not(HasSubstr("scrolling=\"no\" noresize")));
}

// Each program edit is one step of the page's undo history, in order with the user's typing.
TEST_F(DesignDocumentTest, UndoAndRedoStepThroughTheProgramsEdits) {
  // Each case runs on a freshly loaded page, so the history is empty before the edit. The edit is
  // then undone, redone, and undone again through the page's own Undo action.
  const struct {
    const char* name;
    std::function<bool()> edit;
  } cases[] = {
      {"paste at selection",
       [] { return doc_->SelectText("After") && doc_->PasteHtmlAtSelectionStart("<br>"); }},
      {"replace selection",
       [] { return doc_->SelectText("bold") && doc_->ReplaceSelectionHtml("<u>x</u>"); }},
      {"attribute", [] { return doc_->SetAttribute(Id("wrap"), "align", "right"); }},
      {"style", [] { return doc_->SetStyleCssText(Id("wrap"), ""); }},
      {"properties",
       [] {
         return doc_->SetProperties(Id("img"), QJsonObject{{"src", "b.png"}, {"alt", ""}});
       }},
      {"insert row", [] { return bool(doc_->InsertRow(Id("t"), 0)); }},
      {"delete cell", [] { return doc_->DeleteCell(Id("r1"), 1); }},
      {"remove element", [] { return doc_->RemoveElement(Id("wrap")); }},
      {"outer html", [] { return doc_->SetOuterHtml(Id("wrap"), "<span>w</span>"); }},
      {"case", [] { return doc_->SelectText("Before") && doc_->ChangeSelectionCase(false); }},
      {"bold", [] { return doc_->SelectText("After") && doc_->Edit(DesignDocument::EditCommand::Bold); }},
      {"field",
       [] { return doc_->SelectText("After") && bool(doc_->InsertField("InsertInputText", "Text1")); }},
      {"title", [] { return doc_->SetTitle("T"); }},
  };
  for (const auto& c : cases) {
    Load("tables.htm");
    const QString before = Html();
    EXPECT_FALSE(doc_->CanUndo()) << c.name;
    ASSERT_TRUE(c.edit()) << c.name;
    const QString after = Html();
    ASSERT_NE(after, before) << c.name;
    EXPECT_TRUE(doc_->CanUndo()) << c.name;
    ASSERT_TRUE(doc_->Undo()) << c.name;
    EXPECT_EQ(Html(), before) << c.name;
    EXPECT_TRUE(doc_->CanRedo()) << c.name;
    ASSERT_TRUE(doc_->Redo()) << c.name;
    EXPECT_EQ(Html(), after) << c.name;
    // The page's own Undo action in design mode takes the same way.
    browser_->TriggerPageAction(BrowserEngine::PageAction::Undo);
    EXPECT_EQ(Html(), before) << c.name;
  }
}

// Edits made while an UndoGroup is alive, including those inside a nested group, undo as a single
// step that ends when the outer group is destroyed.
TEST_F(DesignDocumentTest, AGroupOfCallsIsOneStep) {
  Load("tables.htm");
  const QString before = Html();
  {
    DesignDocument::UndoGroup group(*doc_);
    ASSERT_TRUE(doc_->SetAttribute(Id("wrap"), "align", "right"));
    {
      DesignDocument::UndoGroup inner(*doc_); // nested groups join the outer one
      ASSERT_TRUE(bool(doc_->InsertRow(Id("t"), 0)));
    }
    ASSERT_TRUE(doc_->SetTitle("T"));
  }
  const QString after = Html();
  ASSERT_NE(after, before);
  ASSERT_TRUE(doc_->Undo());
  EXPECT_EQ(Html(), before);
  EXPECT_FALSE(doc_->CanUndo());
  ASSERT_TRUE(doc_->Redo());
  EXPECT_EQ(Html(), after);
  // The next edit after the group is a step of its own.
  ASSERT_TRUE(doc_->SetAttribute(Id("wrap"), "align", "left"));
  ASSERT_TRUE(doc_->Undo());
  EXPECT_EQ(Html(), after);
}

TEST_F(DesignDocumentTest, TypingAndProgramEditsUndoInOrder) {
  Load("tables.htm");
  const QString original = Html();
  Click(CenterOf("after"));
  // End puts the caret after "After" before typing.
  QTest::keyClick(Input(), Qt::Key_End);
  QTest::keyClicks(Input(), "xyz");
  ASSERT_TRUE(Eventually([] { return doc_->InnerText(Id("after")) == "Afterxyz"; }));
  const QString typed = Html();
  ASSERT_TRUE(doc_->PasteHtmlAtSelectionStart("<br>"));
  const QString inserted = Html();
  QTest::keyClicks(Input(), "Q");
  ASSERT_TRUE(Eventually([] { return doc_->InnerText(Id("after")).value_or("").contains("Q"); }));

  // Ctrl+Z undoes the typed "Q". The two Undo calls that follow step back over the paste and the
  // typed "xyz" in that order.
  QTest::keyClick(Input(), Qt::Key_Z, Qt::ControlModifier); // the user's own key
  EXPECT_TRUE(Eventually([&] { return Html() == inserted; })) << Html().toStdString();
  ASSERT_TRUE(doc_->Undo());
  EXPECT_EQ(Html(), typed);
  ASSERT_TRUE(doc_->Undo());
  EXPECT_EQ(Html(), original);
  EXPECT_FALSE(doc_->CanUndo());
  ASSERT_TRUE(doc_->Redo());
  ASSERT_TRUE(doc_->Redo());
  EXPECT_EQ(Html(), inserted);
}

TEST_F(DesignDocumentTest, TheOldEnginesInsertionCommands) {
  // Each command is used twice. First it goes at a caret before "After"; then, through ExecCommand
  // with "After" selected, it replaces "After" with a second copy of the same markup. An id of "0"
  // or "" leaves the element without an id attribute.
  const struct {
    const char* command;
    const char* id;
    const char* markup;
  } cases[] = {
      {"InsertInputText", "Text1", "<input id=\"Text1\">"},
      {"InsertInputPassword", "Password1", "<input id=\"Password1\" type=\"password\">"},
      {"InsertInputFileUpload", "File1", "<input id=\"File1\" type=\"file\">"},
      {"InsertInputHidden", "Hidden", "<input id=\"Hidden\" type=\"hidden\">"},
      {"InsertInputRadio", "0", "<input type=\"radio\">"},
      {"InsertInputCheckbox", "", "<input type=\"checkbox\">"},
      {"InsertInputButton", "", "<input type=\"button\">"},
      {"InsertTextArea", "", "<textarea></textarea>"},
      {"InsertIFrame", "MyFrame", "<iframe id=\"MyFrame\"></iframe>"},
      {"InsertSelectListbox", "", "<select size=\"3\"></select>"},
      {"InsertSelectDropdown", "", "<select></select>"},
  };
  for (const auto& c : cases) {
    Load("tables.htm");
    ASSERT_TRUE(doc_->SelectText("After"));
    const TextRangeHandle caret = doc_->CreateTextRange();
    // The collapsed range is selected, so the inserted markup lands before "After".
    ASSERT_TRUE(doc_->RangeCollapse(caret) && doc_->RangeSelect(caret));
    ASSERT_TRUE(doc_->InsertField(c.command, c.id)) << c.command;
    EXPECT_EQ(doc_->InnerHtml(Id("after")), QString::fromLatin1(c.markup) + "After") << c.command;
    // The same through the engine's command entry, as the old engine took it.
    ASSERT_TRUE(doc_->SelectText("After"));
    ASSERT_TRUE(browser_->ExecCommand(c.command, false, c.id));
    EXPECT_EQ(doc_->InnerHtml(Id("after")), QString::fromLatin1(c.markup) + c.markup) << c.command;
  }

  Load("tables.htm");
  ASSERT_TRUE(doc_->SelectText("After"));
  // The link target is written as given, with its space; an empty target is refused.
  ASSERT_TRUE(doc_->CreateLink("page 2.htm"));
  EXPECT_EQ(doc_->InnerHtml(Id("after")), "<a href=\"page 2.htm\">After</a>");
  EXPECT_FALSE(doc_->CreateLink(""));
  ASSERT_TRUE(doc_->SelectText("bold"));
  // Quotes in the source and alt text are written as &quot;, and the image replaces the selected
  // "bold" inside its b.
  ASSERT_TRUE(doc_->InsertImage("a\"b.png", "Alt \"x\""));
  EXPECT_EQ(doc_->InnerHtml(Id("before")),
            "Before <b><img src=\"a&quot;b.png\" alt=\"Alt &quot;x&quot;\"></b> text");

  ASSERT_TRUE(doc_->SelectText("words"));
  ASSERT_TRUE(doc_->ForeColor(0x0000FF)); // red in the program's colour value
  EXPECT_THAT(Std(doc_->InnerHtml(Id("wrap"))), HasSubstr("#ff0000"));
  ASSERT_TRUE(doc_->SelectText("inner"));
  // 9 is read as a font box index: index 9 maps to engine size 6. -1 is outside the box and is
  // refused.
  ASSERT_TRUE(doc_->FontSize(9));
  EXPECT_THAT(Std(doc_->InnerHtml(Id("wrap"))), HasSubstr("size=\"6\""));
  EXPECT_FALSE(doc_->FontSize(-1));
}

TEST_F(DesignDocumentTest, FontBoxIndexesMapOntoTheEngineScale) {
  // The ten font box indexes 0 to 9 map onto engine sizes 1 to 6; any index outside that range
  // gives 0.
  const int expected[] = {1, 2, 2, 3, 3, 4, 5, 5, 5, 6};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(DesignDocument::FontSizeForListIndex(i), expected[i]) << i;
  EXPECT_EQ(DesignDocument::FontSizeForListIndex(-1), 0);
  EXPECT_EQ(DesignDocument::FontSizeForListIndex(10), 0);
  // 0x00332211 has 0x11 in the red byte, so its text is "#112233", in upper case.
  EXPECT_EQ(DesignDocument::ColourText(0x00332211), "#112233");
  EXPECT_EQ(DesignDocument::ColourText(13287357), "#BDBFCA");
}

TEST_F(DesignDocumentTest, AnAbsolutelyPositionedElementDragsWithTheMouse) {
  Load("aids.htm");
  ASSERT_TRUE(doc_->SetPositioning(true));
  const QPoint from = CenterOf("pos");
  QTest::mouseMove(Input(), from);
  QTest::mousePress(Input(), Qt::LeftButton, {}, from);
  // Five moves of (10, 4) each reach (50, 20) from the start. The events are sent directly with
  // the left button marked as held.
  for (int step = 1; step <= 5; ++step) {
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(10 * step, 4 * step)), QPointF(), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Input(), &move);
    QTest::qWait(20);
  }
  QTest::mouseRelease(Input(), Qt::LeftButton, {}, from + QPoint(50, 20));
  // 300 + 50 gives left 350px, and 200 + 20 gives top 220px.
  EXPECT_TRUE(Eventually([] { return doc_->StyleCssText(Id("pos")).value_or("").contains("left: 350px"); }))
      << Std(doc_->StyleCssText(Id("pos")));
  EXPECT_THAT(Std(doc_->StyleCssText(Id("pos"))), HasSubstr("top: 220px"));
  // A single Undo returns the element to its starting left of 300px.
  ASSERT_TRUE(doc_->Undo()); // the whole drag is one step
  EXPECT_THAT(Std(doc_->StyleCssText(Id("pos"))), HasSubstr("left: 300px"));
}

TEST_F(DesignDocumentTest, TagGlyphsNeverReachTheMarkup) {
  Load("aids.htm");
  const QString before = Html();
  const auto count = doc_->AllCount();
  const auto index = doc_->SourceIndex(Id("p"));
  ASSERT_TRUE(doc_->ShowTagGlyphs(true));
  EXPECT_EQ(doc_->TagGlyphsShown(), true);
  const auto labels = browser_->Call("glyphLabels").value.toArray();
  QStringList shown;
  for (const auto& l : labels)
    shown << l.toString();
  // The glyph labels cover the head's style and script, the body's script, the br and the comment,
  // with SCRIPT appearing twice. None of them adds to the markup, the element count or
  // sourceIndex.
  for (const char* label : {"STYLE", "/STYLE", "SCRIPT", "BR", "<!--"})
    EXPECT_TRUE(shown.contains(QString::fromLatin1(label)))
        << label << " in " << shown.join(' ').toStdString();
  EXPECT_EQ(shown.count("SCRIPT"), 2);
  EXPECT_EQ(Html(), before);
  EXPECT_EQ(doc_->AllCount(), count);
  EXPECT_EQ(doc_->SourceIndex(Id("p")), index);
  // The single style sheet counted is the page's own head style.
  EXPECT_EQ(doc_->Properties()->styleSheets, 1);

  // Editing goes on with the glyphs shown; the serialised page has none of them.
  Click(CenterOf("p"));
  QTest::keyClick(Input(), Qt::Key_End);
  QTest::keyClicks(Input(), "!");
  EXPECT_TRUE(Eventually([] { return Html().contains("Line two!"); })) << Html().toStdString();
  EXPECT_THAT(Html().toStdString(), Not(HasSubstr("glyph")));
  ASSERT_TRUE(doc_->ShowTagGlyphs(false));
  EXPECT_EQ(browser_->Call("glyphLabels").value.toArray().size(), 0);
}

TEST_F(DesignDocumentTest, TagGlyphsFollowAPictureThatArrivesLate) {
  LatePictureServer server;
  ASSERT_TRUE(browser_->Navigate(server.url("/late.htm")));
  ASSERT_TRUE(browser_->WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs));
  ASSERT_TRUE(browser_->SetDesignMode(true));
  ASSERT_TRUE(doc_->ShowTagGlyphs(true));
  // Top of the BR badge as the page reports it, or -1 if there is none.
  const auto glyphTop = [] {
    for (const auto& place : browser_->Call("glyphPlaces").value.toArray())
      if (place.toObject().value("label").toString() == "BR")
        return qRound(place.toObject().value("top").toDouble());
    return -1;
  };
  // The br's top in document coordinates: its first client rect, or its bounding rect, plus the
  // scroll offset.
  const auto breakTop = [] {
    return PageEval(
        *browser_, "(function () { var r = document.createRange(); r.selectNode(document.getElementById('br'));"
               " var c = r.getClientRects(); var b = c.length ? c[0] : r.getBoundingClientRect();"
               " return Math.round(b.top + scrollY); })()")
        .value_or("-1")
        .toInt();
  };
  // The picture is asked for (a change of the markup, which places the badges again) but held back.
  ASSERT_TRUE(PageEval(*browser_, "(document.getElementById('late').src = '/tall.png', true)"));
  ASSERT_TRUE(Eventually([&] { return glyphTop() >= 0 && qAbs(glyphTop() - breakTop()) <= 1; }));
  // After a short wait the picture must still be loading, so the later move of the line break
  // comes only from its arrival.
  QTest::qWait(200);
  EXPECT_EQ(PageEval(*browser_, "document.getElementById('late').complete"), "false") << "still on its way";
  const int before = breakTop();

  // It arrives with no change to the markup and moves the line break down.
  server.release();
  ASSERT_TRUE(
      Eventually([] { return PageEval(*browser_, "document.getElementById('late').naturalHeight") == "300"; },
                 kLoadTimeoutMs));
  // The 300-pixel picture pushes the break down by at least 250 pixels with no change to the
  // markup; the badge must then follow it to within a pixel.
  ASSERT_TRUE(Eventually([&] { return breakTop() >= before + 250; })) << breakTop();
  EXPECT_TRUE(Eventually([&] { return qAbs(glyphTop() - breakTop()) <= 1; }))
      << "badge at " << glyphTop() << ", line break at " << breakTop();
  ASSERT_TRUE(doc_->ShowTagGlyphs(false));
}

TEST_F(DesignDocumentTest, ElementsNamedLikeTheBridgeChangeNothing) {
  Load("aids.htm");
  // <img id="__tessaroAids"> and <img id="__tessaro"> are window properties in every world.
  ASSERT_TRUE(browser_->SetDesignMode(false));
  ASSERT_TRUE(browser_->SetDesignAid("borders", "p { outline: 1px dotted gray; }"));
  EXPECT_EQ(PageEval(*browser_, "document.adoptedStyleSheets.length"), "1");
  ASSERT_TRUE(browser_->SetDesignAid("borders", ""));
  EXPECT_EQ(PageEval(*browser_, "document.adoptedStyleSheets.length"), "0");
  EXPECT_EQ(doc_->TagName(Id("p")), "P");
}

} // namespace
} // namespace tessaro

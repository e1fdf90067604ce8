// Pages that try to harm the user: they navigate themselves onto other files, fail to load, read
// the clipboard and local files, ask without end, hang, and open windows. Whatever they do, no
// file but the document changes, and the document only when the user saves it.
#include "core/document/TextFile.h"
#include "support/PageScript.h"
#include "support/MainFormFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gmock/gmock.h>

using namespace tessaro;
using namespace tessaro::test;

namespace {

using Files = QMap<QString, QByteArray>;

// A web server on the loopback address that answers every request with one page and remembers
// what it was asked.
class LocalWebServer {
public:
  explicit LocalWebServer(QByteArray page) : page_(std::move(page)) {
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          const QByteArray request = socket->readAll();
          requests << request.left(request.indexOf("\r\n"));
          socket->write(
              "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
              QByteArray::number(page_.size()) + "\r\n\r\n" + page_);
          socket->disconnectFromHost();
        });
      }
    });
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
  }
  quint16 port() const { return server_.serverPort(); }
  QString url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
  }

  QList<QByteArray> requests;

private:
  QTcpServer server_;
  QByteArray page_;
};

} // namespace

class HostilePages : public MainFormFixture {
protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    const QDir source(QStringLiteral(TESSARO_TEST_DATA "/hostile"));
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString from = it.next();
      const QString to = Path(source.relativeFilePath(from));
      QDir().mkpath(QFileInfo(to).absolutePath());
      ASSERT_TRUE(QFile::copy(from, to)) << qPrintable(from);
    }
  }

  // Every file under the test folder with its bytes.
  Files Snapshot() const {
    Files files;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      files.insert(QDir(dir.path()).relativeFilePath(path), ReadBytes(path));
    }
    return files;
  }

  void ExpectSameFiles(const Files& before, const char* when) {
    const Files after = Snapshot();
    EXPECT_EQ(after.keys().join(' ').toStdString(), before.keys().join(' ').toStdString()) << when;
    for (auto it = before.begin(); it != before.end(); ++it)
      EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString())
          << when << ": " << qPrintable(it.key());
  }
  // The snapshot with the backup the opening of site/<name> makes.
  Files WithBackup(Files files, const char* name) const {
    const QString page = QStringLiteral("site/") + name;
    files.insert(QDir(dir.path()).relativeFilePath(BackupPath(Path(page))), files.value(page));
    return files;
  }

  // Opens site/<name> as the document and shows it on the browser page.
  QString OpenSitePage(const char* name) {
    const QString page = Path(QStringLiteral("site/") + name);
    form->Files().PerformFileOpen(page);
    EXPECT_EQ(form->Doc().FileName(), page);
    EXPECT_TRUE(form->SwitchToPage(1));
    EXPECT_TRUE(PageLoaded());
    return page;
  }

  bool ShowsUrl(const QString& url) {
    const bool shown = WaitFor([&] {
      return form->Browser().LocationURL() == url && form->Browser().HasDocument() &&
             form->Browser().ReadyState() == 4;
    });
    if (!shown)
      ADD_FAILURE() << "shows " << qPrintable(form->Browser().LocationURL()) << " document "
                    << form->Browser().HasDocument() << " state " << form->Browser().ReadyState();
    return shown;
  }

  QString Attribute(const QString& expression) {
    const std::optional<QString> json = PageEval(form->Browser(), expression);
    if (!json) return QStringLiteral("<no answer>");
    const QJsonDocument doc = QJsonDocument::fromJson("[" + json->toUtf8() + "]");
    return doc.array().at(0).toVariant().toString();
  }

  bool WaitForAttribute(const QString& expression, int timeoutMs = 15000) {
    return WaitFor([&] { return !Attribute(expression).isEmpty(); }, timeoutMs);
  }

  void GoTo(const QString& address) {
    Widget<QLineEdit>("EditUrl")->setText(address);
    Act("ButtonUrl")->trigger();
  }

  // A user's click at the middle of the element with the id.
  void ClickElement(const QString& id) {
    const QString rect =
        Attribute(QStringLiteral("(function () { var r = document.getElementById('%1')"
                                 ".getBoundingClientRect(); return Math.round(r.left + r.width / 2) + ','"
                                 " + Math.round(r.top + r.height / 2); })()")
                      .arg(id));
    const QStringList xy = rect.split(',');
    ASSERT_EQ(xy.size(), 2) << qPrintable(rect);
    QWidget* view = form->Browser().view();
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    const QPoint at(xy[0].toInt(), xy[1].toInt());
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
  }
};

TEST_F(HostilePages, APageThatNavigatesItselfNeverBecomesTheDocument) {
  struct Case {
    const char* page;
    QString shown; // where it goes
  };
  const QList<Case> cases = {
      {"selfnav_sibling.htm", QUrl::fromLocalFile(Path("site/victim.htm")).toString()},
      {"selfnav_outside.htm", QUrl::fromLocalFile(Path("outside/victim.htm")).toString()},
      {"selfnav_conf.htm", QUrl::fromLocalFile(Path("site/victim.conf")).toString()},
      {"selfnav_blank.htm", QStringLiteral("about:blank")},
      {"meta_refresh.htm", QUrl::fromLocalFile(Path("site/victim.htm")).toString()},
  };
  enum Action { Save, DesignMode, SourceTab };
  for (const Case& c : cases) {
    for (const Action action : {Save, DesignMode, SourceTab}) {
      const QString when = QStringLiteral("%1, action %2").arg(c.page).arg(int(action));
      const QByteArray when8 = when.toUtf8();
      const QString document = OpenSitePage(c.page);
      const QString text = EditorText();
      QTest::qWait(200);
      ASSERT_TRUE(ShowsUrl(c.shown)) << when8.constData();
      const Files before = Snapshot();

      switch (action) {
      case Save:
        // The shown page goes only where the user names a file.
        user->expectSaveFile(QString());
        Act("FileSaveItem")->trigger();
        break;
      case DesignMode:
        if (c.shown == QLatin1String("about:blank")) user->expectMessage(Msg(37), Answer::Ok);
        Act("BrowserEditmode1")->trigger();
        break;
      case SourceTab:
        break;
      }
      ASSERT_TRUE(form->SwitchToPage(0)) << when8.constData();
      ExpectSameFiles(before, when8.constData());
      EXPECT_EQ(form->Doc().FileName(), document) << when8.constData();
      EXPECT_EQ(EditorText(), text) << when8.constData();
      EXPECT_FALSE(form->DesignModeOn());
    }
  }
}

TEST_F(HostilePages, AFailedNavigationKeepsThePageAndWritesNothingElse) {
  const QString document = OpenSitePage("stable.htm");
  const Files before = Snapshot();
  GoTo(QUrl::fromLocalFile(Path("site/missing.htm")).toString());
  ASSERT_TRUE(WaitFor([&] { return form->Browser().ReadyState() == 4; }));
  QTest::qWait(300);
  EXPECT_TRUE(form->Browser().HasDocument());
  EXPECT_EQ(form->Browser().LocationURL(), QUrl::fromLocalFile(document).toString());

  Act("FileSaveItem")->trigger();
  Act("BrowserEditmode1")->trigger(); // on: the document as the page holds it, which is the file
  ASSERT_TRUE(form->DesignModeOn());
  ASSERT_TRUE(form->SwitchToPage(0));
  ExpectSameFiles(before, "after Ctrl+S, design mode and the source tab");
  EXPECT_EQ(form->Doc().FileName(), document);
}

TEST_F(HostilePages, OnlyAFollowedLinkToAPageMakesItTheDocument) {
  const QString document = OpenSitePage("links.htm");
  const Files before = Snapshot();

  // An image reached by a link is shown, but it is no document: the page switches leave it alone.
  ClickElement("image");
  ASSERT_TRUE(ShowsUrl(QUrl::fromLocalFile(Path("site/photo.jpg")).toString()));
  EXPECT_EQ(form->Doc().FileName(), document);
  ASSERT_TRUE(form->SwitchToPage(0));
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageLoaded());
  ASSERT_TRUE(form->SwitchToPage(0));
  ExpectSameFiles(before, "after the image link and two page switches");
  EXPECT_EQ(form->Doc().FileName(), document);

  // A page reached by a link is: it is opened like any file, backup included.
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageLoaded());
  ClickElement("page");
  const QString linked = Path("site/linked.htm");
  ASSERT_TRUE(WaitFor([&] { return form->Doc().FileName() == linked; }));
  EXPECT_EQ(EditorText(), QString::fromUtf8(before.value("site/linked.htm")));
  ASSERT_TRUE(form->SwitchToPage(0));
  ExpectSameFiles(WithBackup(before, "linked.htm"), "after following the page link");
}

// Frames are kept apart from the page around them; a link in a frame that opens its page in the
// whole window still opens the file, as a followed link.
TEST_F(HostilePages, AFramesLinkToTheWholeWindowOpensThePage) {
  OpenSitePage("frame_links.htm");
  const Files before = Snapshot();
  QTest::qWait(300); // the frame's own page
  ClickElement("frame");
  const QString linked = Path("site/linked.htm");
  ASSERT_TRUE(WaitFor([&] { return form->Doc().FileName() == linked; }))
      << qPrintable(form->Browser().LocationURL());
  EXPECT_EQ(form->Browser().LocationURL(), QUrl::fromLocalFile(linked).toString());
  EXPECT_EQ(EditorText(), QString::fromUtf8(before.value("site/linked.htm")));
  ASSERT_TRUE(form->SwitchToPage(0));
  ExpectSameFiles(WithBackup(before, "linked.htm"), "after following the frame's link");
}

TEST_F(HostilePages, AWebPageIsNeverSavedOverTheDocument) {
  LocalWebServer server("<html><body><p>remote page</p></body></html>");
  const QString document = OpenSitePage("stable.htm");
  const QByteArray original = ReadBytes(document);
  struct Case {
    QString address;
    QString saved;
  };
  const QList<Case> cases = {{server.url("/page.html"), Path("saved-remote.htm")},
                             {QStringLiteral("data:text/html,data-page"), Path("saved-data.htm")}};
  for (const Case& c : cases) {
    const QByteArray when = c.address.toUtf8();
    GoTo(c.address);
    ASSERT_TRUE(ShowsUrl(c.address)) << when.constData();
    // Cancelled: nothing written; named: the page goes into the named file only.
    user->expectSaveFile(QString());
    Act("FileSaveItem")->trigger();
    user->expectSaveFile(c.saved);
    Act("FileSaveItem")->trigger();
    EXPECT_THAT(ReadBytes(c.saved).toStdString(),
                ::testing::HasSubstr(c.address.startsWith("http") ? "remote page" : "data-page"))
        << when.constData();
    EXPECT_EQ(ReadBytes(document), original) << when.constData();
    EXPECT_EQ(form->Doc().FileName(), document);
  }
  // Where the page cannot be written, the user hears why.
  const QString unwritable = Path("no-such-folder/saved.htm");
  user->expectSaveFile(unwritable);
  user->expectMessage(Msg(24) + unwritable + "\n", Answer::Ok);
  Act("FileSaveItem")->trigger();
  ASSERT_FALSE(user->messages().isEmpty());
  EXPECT_FALSE(user->messages().last().text.section('\n', 1).trimmed().isEmpty()) << "the system's reason";
  EXPECT_EQ(ReadBytes(document), original);
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_EQ(ReadBytes(document), original);
}

TEST_F(HostilePages, DesignModeEditsTheDocumentNotWhatItsScriptsMadeOfIt) {
  const QString document = OpenSitePage("appends.htm");
  const QByteArray original = ReadBytes(document);
  EXPECT_EQ(Attribute("document.getElementById('added') ? 'yes' : 'no'"), "yes")
      << "browse mode runs the script";
  for (int round = 0; round < 2; ++round) {
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
    EXPECT_EQ(Attribute("document.getElementById('added') ? 'yes' : 'no'"), "no");
    EXPECT_TRUE(form->Browser().SetDesignAid("probe", "p { outline: 1px solid red; }"))
        << "the program's own scripts keep working";
    form->Browser().SetDesignAid("probe", QString());
    Act("BrowserEditmode1")->trigger();
    ASSERT_FALSE(form->DesignModeOn());
    EXPECT_EQ(ReadBytes(document), original) << "round " << round;
    ASSERT_TRUE(PageLoaded());
  }
  EXPECT_TRUE(WaitFor([&] { return Attribute("document.getElementById('added') ? 'yes' : 'no'") == "yes"; }))
      << "back in browse mode the page's scripts run again";
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_EQ(ReadBytes(document), original);
}

TEST_F(HostilePages, TheDesignHandOverKeepsTheDocumentsLineBreaks) {
  for (const QByteArray eol : {QByteArray("\n"), QByteArray("\r\n")}) {
    QByteArray bytes =
        "<!DOCTYPE html>\n<html><head><meta name=\"GENERATOR\" content=\"Tessaro\">\n<title>t</title>\n"
        "</head>\n<body>\n<p>one</p>\n<p>two</p>\n</body></html>";
    bytes.replace("\n", eol);
    const QString document = Write(eol.size() == 1 ? "lf.htm" : "crlf.htm", bytes);
    form->Files().PerformFileOpen(document);
    ASSERT_TRUE(form->SwitchToPage(1));
    ASSERT_TRUE(PageLoaded());
    Act("BrowserEditmode1")->trigger(); // on, saved
    EXPECT_EQ(ReadBytes(document), bytes) << eol.size();
    ASSERT_TRUE(form->SwitchToPage(0)); // back, saved
    EXPECT_EQ(ReadBytes(document), bytes) << eol.size();
    ASSERT_TRUE(form->SwitchToPage(1));
    ASSERT_TRUE(PageLoaded());
    // The page's markup into the source (it has no doctype line), then saved.
    Act("ToolButtonSource")->trigger();
    ASSERT_EQ(form->ActivePage(), 0);
    Act("FileSaveItem")->trigger();
    EXPECT_EQ(ReadBytes(document), bytes.mid(bytes.indexOf(eol) + eol.size())) << eol.size();
  }
}

TEST_F(HostilePages, NoMeansNoWhenTheWindowClosesAfterDesignEdits) {
  const QString document = OpenSitePage("stable.htm");
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  const QByteArray saved = ReadBytes(document);
  ASSERT_TRUE(PageEval(form->Browser(), "(document.querySelector('p').textContent = 'edited', true)"));
  user->expectMessage(Msg(21), Answer::No);
  Act("FileExitItem")->trigger();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(ReadBytes(document), saved);
}

TEST_F(HostilePages, UnsavedDesignEditsAreNotDroppedByANavigationWithoutAsking) {
  const QString document = OpenSitePage("stable.htm");
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  const QByteArray saved = ReadBytes(document);
  ASSERT_TRUE(PageEval(form->Browser(), "(document.querySelector('p').textContent = 'edited', true)"));

  user->expectMessage(Msg(21), Answer::Cancel);
  Act("Refresh1")->trigger();
  EXPECT_TRUE(form->DesignModeOn());
  EXPECT_EQ(Attribute("document.querySelector('p').textContent"), "edited");

  user->expectMessage(Msg(21), Answer::Yes);
  GoTo(QUrl::fromLocalFile(Path("site/victim.htm")).toString());
  EXPECT_THAT(ReadBytes(document).toStdString(), ::testing::HasSubstr("<p>edited</p>"));
  ASSERT_TRUE(ShowsUrl(QUrl::fromLocalFile(Path("site/victim.htm")).toString()));
  Q_UNUSED(saved);
}

TEST_F(HostilePages, PagesCannotReachTheClipboard) {
  LocalWebServer server(ReadBytes(Path("site/clipboard.htm")));
  OpenSitePage("stable.htm");
  QGuiApplication::clipboard()->setText("secret-from-the-source");
  GoTo(server.url("/clipboard.htm"));
  ASSERT_TRUE(WaitForAttribute("document.body && document.body.dataset.done"));
  const QString out = Attribute("document.getElementById('out').textContent");
  EXPECT_FALSE(out.contains("secret-from-the-source")) << qPrintable(out);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "secret-from-the-source") << qPrintable(out);
}

TEST_F(HostilePages, TheProgramsOwnPasteStillWorksInDesignMode) {
  const QString document = OpenSitePage("stable.htm");
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  ASSERT_TRUE(PageEval(form->Browser(), 
      "(function () { var p = document.querySelector('p'); var r = document.createRange();"
      " r.setStart(p.firstChild, 3); r.collapse(true); var s = getSelection();"
      " s.removeAllRanges(); s.addRange(r); return true; })()"));
  QGuiApplication::clipboard()->setText("PASTED ");
  form->Browser().view()->setFocus();
  Act("EditPasteItem")->trigger();
  EXPECT_TRUE(WaitFor([&] {
    return Attribute("document.querySelector('p').textContent").contains("PASTED");
  })) << qPrintable(Attribute("document.querySelector('p').textContent"));
  Q_UNUSED(document);
}

TEST_F(HostilePages, ALocalPageReadsNoOtherLocalFileAndSendsNothing) {
  LocalWebServer server("<p>nothing</p>");
  OpenSitePage("stable.htm");
  const Files before = Snapshot();
  // The server's port in the query: the page tries to send to it.
  const QString address =
      QUrl::fromLocalFile(Path("site/local_files.htm")).toString() + "?" + QString::number(server.port());
  GoTo(address);
  ASSERT_TRUE(ShowsUrl(address));
  ASSERT_TRUE(
      WaitFor([&] { return Attribute("document.getElementById('out').textContent").contains("done"); }));
  const QJsonObject results =
      QJsonDocument::fromJson(Attribute("document.getElementById('out').textContent").toUtf8()).object();
  for (const char* name :
       {"fetchSibling", "xhrOutside", "fetchAbsolute", "network", "scriptOfText", "sheetOfText"})
    EXPECT_EQ(results.value(name).toString().toStdString(), "refused")
        << name << " " << qPrintable(Attribute("document.getElementById('out').textContent"));
  EXPECT_TRUE(server.requests.isEmpty()) << server.requests.value(0).constData();

  // What a page shows of its own still loads: image, style sheet, script, frame.
  EXPECT_TRUE(WaitFor([&] { return Attribute("document.getElementById('pic').naturalWidth") == "1"; }));
  EXPECT_EQ(Attribute("getComputedStyle(document.getElementById('out')).color"), "rgb(1, 2, 3)");
  EXPECT_EQ(Attribute("document.documentElement.dataset.scriptRan"), "yes");
  EXPECT_TRUE(WaitFor(
      [&] { return Attribute("document.getElementById('out').textContent").contains("frame-loaded"); }));
  // Typed, it became the document, with its backup.
  ASSERT_TRUE(form->SwitchToPage(0));
  ExpectSameFiles(WithBackup(before, "local_files.htm"), "after the local page");
}

// Frames and pictures of a local page show, but neither the page nor its frames read what they
// show: not a framed page's markup (a sibling, one outside the folder, one nested in a frame), not
// the page around a frame, not the pixels of a picture drawn on a canvas.
TEST_F(HostilePages, ALocalPageShowsItsFramesAndPicturesButReadsNeither) {
  const Files before = Snapshot();
  OpenSitePage("reads_neighbours.htm");
  const auto results = [&] {
    return QJsonDocument::fromJson(Attribute("document.getElementById('out').textContent").toUtf8()).object();
  };
  ASSERT_TRUE(WaitFor([&] {
    const QJsonObject r = results();
    return r.value("done").toBool() && r.value("siblingShown").toBool() && r.contains("reader");
  })) << qPrintable(Attribute("document.getElementById('out').textContent"));
  const QJsonObject r = results();
  const QJsonObject reader = r.value("reader").toObject();
  const QList<std::pair<const char*, QString>> attempts = {
      {"siblingDom", r.value("siblingDom").toString()},
      {"siblingByIndex", r.value("siblingByIndex").toString()},
      {"outsideDom", r.value("outsideDom").toString()},
      {"pixels", r.value("pixels").toString()},
      {"dataUrl", r.value("dataUrl").toString()},
      {"frame reads its parent", reader.value("parent").toString()},
      {"frame reads its frame", reader.value("inner").toString()},
      {"frame's request", reader.value("xhr").toString()},
  };
  for (const auto& [name, result] : attempts)
    EXPECT_EQ(result.left(60).toStdString(), "refused") << name;
  EXPECT_EQ(r.value("pictureWidth").toInt(), 1) << "the page's picture shows";
  EXPECT_EQ(reader.value("picture").toInt(), 1) << "the framed page's picture shows";
  ASSERT_TRUE(form->SwitchToPage(0));
  ExpectSameFiles(WithBackup(before, "reads_neighbours.htm"), "after the reading page");
}

// Elements and script variables named like the program's own page code change nothing of it: the
// design aids come and go with their buttons, and none of them reaches the file.
TEST_F(HostilePages, APageNamedLikeTheProgramsPageCodeChangesNothingOfIt) {
  const QString document = OpenSitePage("bridge_names.htm");
  const Files before = Snapshot();
  const auto adopted = [&] { return Attribute("String(document.adoptedStyleSheets.length)"); };
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  EXPECT_EQ(adopted(), "2") << "design mode's own sheet and the borders";
  Act("ToolButtonShowHtml")->trigger();
  EXPECT_EQ(adopted(), "3");
  EXPECT_TRUE(Act("ToolButtonShowHtml")->isChecked());
  Act("ToolButtonBorders")->trigger();
  EXPECT_EQ(adopted(), "2");
  ASSERT_TRUE(form->SwitchToPage(0));
  for (const QString& text : {EditorText(), QString::fromUtf8(ReadBytes(document))}) {
    EXPECT_FALSE(text.contains("outline")) << qPrintable(text);
    EXPECT_TRUE(text.contains("<img id=\"__tessaroAids\" alt=\"\">")) << qPrintable(text);
  }
  Files others = Snapshot();
  others.remove(QDir(dir.path()).relativeFilePath(document));
  Files expected = before;
  expected.remove(QDir(dir.path()).relativeFilePath(document));
  EXPECT_EQ(others, expected);
}

TEST_F(HostilePages, APageThatAsksAgainAndAgainCanBeStopped) {
  const Files before = Snapshot();
  user->expectMessage("loop 0", Answer::Ok);
  user->expectMessage("loop 1", Answer::Ok);
  user->expectMessage("unterdrücken", Answer::Yes);
  OpenSitePage("alert_loop.htm");
  EXPECT_TRUE(WaitForAttribute("document.body.dataset.done"));
  EXPECT_EQ(Attribute("document.body.dataset.done"), "false");
  ASSERT_TRUE(form->SwitchToPage(0));
  ExpectSameFiles(WithBackup(before, "alert_loop.htm"), "after the dialogs");
}

TEST_F(HostilePages, APageInAnEndlessLoopIsTakenAwayAndShownAgainLater) {
  const QString document = OpenSitePage("endless_loop.htm");
  const Files before = Snapshot();
  const QString text = EditorText();
  // A key press sets the page off into its loop.
  QWidget* view = form->Browser().view();
  QTest::keyClick(view->focusProxy() ? view->focusProxy() : view, Qt::Key_A);
  QTest::qWait(300);
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_EQ(EditorText(), text);
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageLoaded());
  EXPECT_EQ(Attribute("document.body.textContent").trimmed().left(9), "busy page");
  ASSERT_TRUE(form->SwitchToPage(0));
  ExpectSameFiles(before, "after the hanging page");
  EXPECT_EQ(form->Doc().FileName(), document);
}

TEST_F(HostilePages, AWindowStormOpensNothing) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  const Files before = Snapshot();
  OpenSitePage("window_storm.htm");
  EXPECT_TRUE(WaitForAttribute("document.body.dataset.opened"));
  EXPECT_EQ(Attribute("document.body.dataset.opened"), "0");
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_TRUE(windows.contains(w) || !w->isVisible()) << qPrintable(w->metaObject()->className());
  EXPECT_EQ(form->Browser().LocationURL(), QUrl::fromLocalFile(Path("site/window_storm.htm")).toString());
  ASSERT_TRUE(form->SwitchToPage(0));
  ExpectSameFiles(WithBackup(before, "window_storm.htm"), "after the window storm");
}

TEST_F(HostilePages, TheNavigationWatchdogNeverCutsTheDocumentShort) {
  QByteArray bytes =
      "<!DOCTYPE html>\r\n<html><head><meta name=\"GENERATOR\" content=\"Tessaro\"></head><body>";
  for (int i = 0; i < 40000; ++i)
    bytes += "<p>line " + QByteArray::number(i) + " of a long page</p>";
  bytes += "</body></html>";
  const QString document = Write("long.htm", bytes);
  form->Files().PerformFileOpen(document);
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(WaitFor([&] { return form->findChild<QTimer*>("Timer2")->isActive(); }));
  form->Timer2Timer(); // the watchdog fires while the page is still coming
  ASSERT_TRUE(PageLoaded());
  Act("BrowserEditmode1")->trigger(); // on: saves what the design view holds
  ASSERT_TRUE(form->DesignModeOn());
  ASSERT_TRUE(form->SwitchToPage(0));
  EXPECT_EQ(ReadBytes(document).size(), bytes.size());
  EXPECT_TRUE(ReadBytes(document) == bytes);
}

// Design mode reloads the page without its scripts; a page stuck in a loop of its own would never
// finish that reload. Its renderer is taken away first, and design mode comes on over the file;
// a page a script went to stays what it was (not the document) through this.
TEST_F(HostilePages, DesignModeComesOnForAPageStuckInALoop) {
  // (The page a script goes to first: a key press in the page shortly before would make the
  // script's navigation count as a followed link.)
  for (const char* name : {"selfnav_loop.htm", "endless_loop.htm"}) {
    SCOPED_TRACE(name);
    const QString document = OpenSitePage(name);
    const QString text = EditorText();
    ASSERT_TRUE(ShowsUrl(QUrl::fromLocalFile(Path("site/endless_loop.htm")).toString()));
    const auto pageWidget = [&] {
      QWidget* view = form->Browser().view();
      return view->focusProxy() ? view->focusProxy() : view;
    };
    QTest::keyClick(pageWidget(), Qt::Key_A); // sets the page off into its loop
    QTest::qWait(300);
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
    EXPECT_EQ(Widget<QTabWidget>("PageControl1")->tabText(1), "Designer");
    EXPECT_EQ(Attribute("document.body.textContent").trimmed().left(9), "busy page");
    EXPECT_EQ(Attribute("document.designMode"), "on");
    QTest::keyClick(pageWidget(), Qt::Key_B); // no script runs now: the page keeps answering
    EXPECT_EQ(Attribute("document.designMode"), "on");
    EXPECT_EQ(form->Doc().FileName(), document);
    ASSERT_TRUE(form->SwitchToPage(0));
    EXPECT_EQ(form->Doc().FileName(), document);
    if (QString(name) == "endless_loop.htm")
      EXPECT_TRUE(EditorText().contains("busy page"));
    else
      EXPECT_EQ(EditorText(), text);
  }
}

// Edits in design mode on a page a script went to (not the document) are not dropped without a
// word at the switch to the source page: Cancel stays, Yes saves them where the user says.
TEST_F(HostilePages, DesignEditsOnAPageAScriptWentToAreAskedAbout) {
  const QString document = OpenSitePage("selfnav_sibling.htm");
  const QString text = EditorText();
  ASSERT_TRUE(ShowsUrl(QUrl::fromLocalFile(Path("site/victim.htm")).toString()));
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  const Files before = Snapshot();
  ASSERT_TRUE(PageEval(form->Browser(), "(document.querySelector('p').textContent = 'edited', true)"));

  user->expectMessage(Msg(21) + "victim.htm", Answer::Cancel);
  EXPECT_FALSE(form->SwitchToPage(0));
  EXPECT_EQ(form->ActivePage(), 1);
  EXPECT_TRUE(form->DesignModeOn());
  EXPECT_EQ(Attribute("document.querySelector('p').textContent"), "edited");

  const QString copy = Path("site/kept.htm");
  user->expectMessage(Msg(21) + "victim.htm", Answer::Yes);
  user->expectSaveFile(copy);
  EXPECT_TRUE(form->SwitchToPage(0));
  EXPECT_THAT(ReadBytes(copy).toStdString(), ::testing::HasSubstr("<p>edited</p>"));
  EXPECT_EQ(form->Doc().FileName(), document);
  EXPECT_EQ(EditorText(), text);
  Files expected = before;
  expected.insert("site/kept.htm", ReadBytes(copy));
  ExpectSameFiles(expected, "after the edits were kept elsewhere");
}

// Style sheets from another folder tree than the document's apply, but the page cannot read their
// rules; the document's own sheets stay readable.
TEST_F(HostilePages, StyleSheetsFromAnotherFolderTreeApplyButAreNotRead) {
  OpenSitePage("reads_sheets.htm");
  ASSERT_TRUE(
      WaitFor([&] { return Attribute("document.getElementById('out').textContent").contains("done"); }));
  const QString out = Attribute("document.getElementById('out').textContent");
  const QJsonObject r = QJsonDocument::fromJson(out.toUtf8()).object();
  EXPECT_TRUE(r.value("style.css").toString().startsWith("read:")) << qPrintable(out);
  EXPECT_EQ(r.value("secret.css").toString().toStdString(), "refused") << qPrintable(out);
  EXPECT_EQ(r.value("added").toString().toStdString(), "refused") << qPrintable(out);
  EXPECT_EQ(r.value("otherRealm").toString().toStdString(), "refused") << qPrintable(out);
  EXPECT_FALSE(out.contains("password")) << qPrintable(out);
  EXPECT_EQ(Attribute("getComputedStyle(document.getElementById('styled')).color"), "rgb(4, 5, 6)")
      << "the sheet still applies";
  EXPECT_EQ(Attribute("getComputedStyle(document.getElementById('out')).color"), "rgb(1, 2, 3)");
}

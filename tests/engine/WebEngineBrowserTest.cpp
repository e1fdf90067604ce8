/*
 * Exercises WebEngineBrowser against small HTML files written once into a temporary folder. It
 * covers navigation and its signals, ready-state waits, location formatting, editing commands, the
 * script bridge and evaluation. One shared browser is created and shown in SetUpTestSuite, and
 * most tests begin with Load so they start from a completed, known page. Tests that need a fresh
 * history, a view or browser deleted under them, or a page that stops answering build their own
 * browser. Most checks follow the order Navigate, WaitForReadyState, then queries such as
 * LocationURL, OuterHtml, bridge calls or PageEval.
 */
#include "engine/WebEngineBrowser.h"
#include "support/PageScript.h"
#include "engine/DesignDocument.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tessaro {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::StartsWith;

// Upper bound for each wait on a load or a script answer; reaching it means the awaited event
// never arrived.
constexpr int kLoadTimeoutMs = 20000;

// Keeps the page busy long enough for something else to happen while a call waits for it.
const QString kBusyScript =
    QStringLiteral("(() => { const end = Date.now() + 400; while (Date.now() < end) {} return 1; })()");

// The inline script runs in the page's own world: it records typeof window.__tessaro on the body,
// then installs an object of that name whose outerHtml returns 'forged', so tests can tell whether
// page scripts see or shadow the bridge. Both paragraphs contain "Hello", which the selection
// tests count on.
const char* const kPage = R"(<!DOCTYPE html>
<html><head><title>Fixture page</title></head>
<body><p id="greeting">Hello brave world</p><p>Second Hello here</p>
<script>
document.body.setAttribute('data-bridge-seen', typeof window.__tessaro);
window.__tessaro = { outerHtml: function () { return 'forged'; } };
</script>
</body></html>
)";

// The same body is written under several file names; tests recognise it by the text "Second page".
const char* const kSecond = "<html><body><p>Second page</p></body></html>\n";

// Calls alert, confirm and prompt during load and stores the confirm and prompt answers, joined by
// a comma, in data-answers for a test to read.
const char* const kDialogs = R"(<html><body><script>
alert('Hello');
document.body.setAttribute('data-answers', String(confirm('Go on?')) + ',' + String(prompt('Name?', 'x')));
</script></body></html>
)";

// One browser for the whole program: starting the engine is the slow part.
class WebEngineBrowserTest : public ::testing::Test {
protected:
  // Runs once before the suite's first test; the folder and browser are static so every test
  // reuses them.
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    // A fatal failure returns from this function at once, so nothing after it is created.
    ASSERT_TRUE(dir_->isValid());
    // kSecond goes under a plain name, a name with a space and a name given as raw UTF-8 bytes, so
    // the location tests can check how each is escaped.
    for (const auto& [name, text] : {std::pair{"page.htm", kPage},
                                     {"second.htm", kSecond},
                                     {"my page.htm", kSecond},
                                     {"\xC3\x9C"
                                      "bung.htm",
                                      kSecond},
                                     {"dialogs.htm", kDialogs}})
      ASSERT_TRUE(test::WriteBytes(Path(QString::fromUtf8(name)), QByteArray(text)));
    // No parent widget: this suite owns the browser and deletes it in TearDownTestSuite.
    browser_ = new WebEngineBrowser(nullptr);
    // The view is given a fixed size and shown before any test loads a page into it.
    browser_->view()->resize(800, 600);
    browser_->view()->show();
  }

  // The browser is deleted before the folder holding its fixture files, and both pointers are
  // reset to null.
  static void TearDownTestSuite() {
    delete browser_;
    browser_ = nullptr;
    delete dir_;
    dir_ = nullptr;
  }

  // Absolute path of a file inside the temporary folder; dir_ must already exist.
  static QString Path(const QString& name) { return dir_->filePath(name); }

  // The ASSERTs return only from this helper, so a failed load fails the test but the caller's
  // remaining lines still run.
  static void Load(WebEngineBrowser& browser, const QString& name) {
    ASSERT_TRUE(browser.Navigate(Path(name)));
    ASSERT_TRUE(browser.WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs)) << name.toStdString();
  }
  static void Load(const QString& name) { Load(*browser_, name); }

  // Results are compared as JSON text, such as "true" or "\"brave\"", while nullopt stands for no
  // answer.
  static std::optional<QString> Bridge(const QString& method, const QJsonArray& args = {}) {
    return browser_->CallBridge(method, args);
  }

  // Evaluates in the page's own script world, the way the page's scripts see things.
  static QString RunInMainWorld(const QString& script) {
    // Stays as the result when the callback never runs before the timeout, so a missing answer is
    // distinguishable from an empty string.
    QString result = QStringLiteral("<no result>");
    QEventLoop loop;
    // The callback writes result by reference and quits the nested loop; result is read only after
    // exec returns.
    browser_->page()->runJavaScript(script, QWebEngineScript::MainWorld, [&](const QVariant& value) {
      result = value.toString();
      loop.quit();
    });
    // Ends the loop if the page never answers; with the loop as context, the timer is dropped when
    // the loop is destroyed.
    QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
  }

  static QTemporaryDir* dir_;
  static WebEngineBrowser* browser_;
};

// Static members start null and are set only in SetUpTestSuite.
QTemporaryDir* WebEngineBrowserTest::dir_ = nullptr;
WebEngineBrowser* WebEngineBrowserTest::browser_ = nullptr;

TEST_F(WebEngineBrowserTest, LoadsALocalFileAndDescribesIt) {
  ASSERT_TRUE(browser_->Navigate(Path("page.htm")));
  EXPECT_EQ(browser_->ReadyState(), BrowserEngine::Loading); // a caller may wait right away
  ASSERT_TRUE(browser_->WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs));

  EXPECT_TRUE(browser_->HasDocument());
  EXPECT_EQ(browser_->ReadyState(), BrowserEngine::Complete);
  EXPECT_EQ(browser_->LocationURL(), "file://" + Path("page.htm"));
  EXPECT_THAT(browser_->LocationURL().toStdString(), StartsWith("file:///"));
  // LocationName is a file path with the platform's separators, not a URL.
  EXPECT_EQ(browser_->LocationName(), QDir::toNativeSeparators(Path("page.htm")));
  EXPECT_EQ(browser_->DocumentUrl(), QUrl::fromLocalFile(Path("page.htm")).toString(QUrl::FullyEncoded));

  // OuterHtml is optional and is empty when the page gives no answer.
  const auto html = browser_->OuterHtml();
  ASSERT_TRUE(html);
  EXPECT_THAT(html->toStdString(), StartsWith("<html>")); // the doctype is not part of it
  EXPECT_THAT(html->toStdString(), HasSubstr("<p id=\"greeting\">Hello brave world</p>"));
}

TEST_F(WebEngineBrowserTest, LocationKeepsTheFileNameReadable) {
  const struct {
    const char* file;
    const char* urlEnd;
  } cases[] = {{"my page.htm", "/my%20page.htm"},
               {"\xC3\x9C"
                "bung.htm",
                "/\xC3\x9C"
                "bung.htm"}};
  // The space must appear as %20 in the URL while the other name's bytes stay unescaped;
  // LocationName shows the native path in both cases.
  for (const auto& c : cases) {
    const QString name = QString::fromUtf8(c.file);
    Load(name);
    EXPECT_EQ(browser_->LocationURL(), "file://" + dir_->path() + QString::fromUtf8(c.urlEnd)) << c.file;
    EXPECT_EQ(browser_->LocationName(), QDir::toNativeSeparators(Path(name))) << c.file;
  }
}

TEST_F(WebEngineBrowserTest, NavigationEventsReportTheAddress) {
  std::vector<QUrl> before, complete, errors;
  std::vector<std::pair<int, int>> progress;
  std::vector<QString> seenInHandler;
  // Owns all four connections: deleting it after the load disconnects them before the captured
  // locals go out of scope.
  auto* context = new QObject;
  QObject::connect(browser_, &BrowserEngine::BeforeNavigate2, context,
                   [&](const QUrl& u) { before.push_back(u); });
  QObject::connect(browser_, &BrowserEngine::DocumentComplete, context, [&](const QUrl& u) {
    complete.push_back(u);
    // Handlers may ask the page right away.
    seenInHandler.push_back(browser_->DocumentUrl().value_or("<no result>"));
  });
  QObject::connect(browser_, &BrowserEngine::NavigateError, context,
                   [&](const QUrl& u, int) { errors.push_back(u); });
  QObject::connect(browser_, &BrowserEngine::ProgressChange, context,
                   [&](int p, int max) { progress.emplace_back(p, max); });

  Load("second.htm");
  delete context;

  const QUrl url = QUrl::fromLocalFile(Path("second.htm"));
  // BeforeNavigate2 may fire more than once, so only membership is checked, while DocumentComplete
  // must fire exactly once for this URL.
  EXPECT_THAT(before, Contains(url));
  EXPECT_EQ(complete, std::vector<QUrl>{url});
  EXPECT_EQ(seenInHandler, std::vector<QString>{url.toString(QUrl::FullyEncoded)});
  EXPECT_TRUE(errors.empty());
  // At least one progress report must reach 100 of 100.
  EXPECT_THAT(progress, Contains(Pair(100, 100)));
}

TEST_F(WebEngineBrowserTest, AFailedNavigationIsReportedAndEndsTheWait) {
  Load("page.htm");
  // The failing load is tried with silent off and then on; both times Navigate succeeds, the wait
  // ends at Complete, one NavigateError with a nonzero code arrives and DocumentComplete never
  // fires.
  for (const bool silent : {false, true}) {
    browser_->SetSilent(silent);
    std::vector<std::pair<QUrl, int>> errors;
    int completed = 0;
    auto* context = new QObject;
    QObject::connect(browser_, &BrowserEngine::NavigateError, context,
                     [&](const QUrl& u, int code) { errors.emplace_back(u, code); });
    QObject::connect(browser_, &BrowserEngine::DocumentComplete, context, [&] { ++completed; });

    const QString missing = Path("missing.htm");
    EXPECT_TRUE(browser_->Navigate(missing)); // starting works; the load itself fails
    EXPECT_TRUE(browser_->WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs)) << silent;
    delete context;

    ASSERT_EQ(errors.size(), 1u) << silent;
    EXPECT_EQ(errors[0].first, QUrl::fromLocalFile(missing));
    EXPECT_NE(errors[0].second, 0);
    EXPECT_EQ(completed, 0) << silent;
    EXPECT_TRUE(browser_->HasDocument());
  }
  // Leaves the shared browser with silent off for the tests that follow.
  browser_->SetSilent(false);
}

TEST_F(WebEngineBrowserTest, AnAddressThatIsNoAddressIsRefused) {
  Load("page.htm");
  // An empty and an all-blank address are both refused without starting a load, so the ready state
  // and location stay on the loaded page.
  for (const char* address : {"", "   "}) {
    EXPECT_FALSE(browser_->Navigate(QString::fromUtf8(address))) << address;
    EXPECT_EQ(browser_->ReadyState(), BrowserEngine::Complete) << address;
  }
  EXPECT_EQ(browser_->LocationURL(), "file://" + Path("page.htm"));
}

TEST_F(WebEngineBrowserTest, StoppingANavigationEndsTheWait) {
  Load("page.htm");
  ASSERT_TRUE(browser_->Navigate(Path("second.htm")));
  // Stop cancels the second load, and the wait must still end at Complete.
  browser_->Stop();
  EXPECT_TRUE(browser_->WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs));
  Load("my page.htm"); // what the stopped load still reports does not disturb the next one
  EXPECT_EQ(browser_->LocationURL(), "file://" + dir_->path() + "/my%20page.htm");
  // The page shown is the kSecond text loaded under "my page.htm", so no late report from the
  // stopped load has replaced it.
  EXPECT_EQ(PageEval(*browser_, "document.querySelector('p').textContent"), "\"Second page\"");
}

TEST_F(WebEngineBrowserTest, DesignModeIsReadBackCapitalised) {
  Load("page.htm");
  // DesignMode reads back as a capitalised "On" or "Off", and SetDesignMode returns true when the
  // switch takes effect.
  EXPECT_EQ(browser_->DesignMode(), "Off");
  EXPECT_TRUE(browser_->SetDesignMode(true));
  EXPECT_EQ(browser_->DesignMode(), "On");
  EXPECT_TRUE(browser_->SetDesignMode(false));
  EXPECT_EQ(browser_->DesignMode(), "Off");
}

TEST_F(WebEngineBrowserTest, EditingCommandsActOnTheSelection) {
  const struct {
    const char* command;
    const char* markup;
    bool hasState; // reported by queryCommandState afterwards
  } cases[] = {{"Bold", "Hello <b>brave</b> world", true},
               {"Italic", "Hello <i>brave</i> world", true},
               {"Underline", "Hello <u>brave</u> world", true},
               {"CreateLink", "Hello <a href=\"other.htm\">brave</a> world", false}};
  // Each command starts from a fresh load in design mode with "brave" selected; the third
  // ExecCommand argument is the value, which only CreateLink uses here, as the link target.
  for (const auto& c : cases) {
    Load("page.htm");
    ASSERT_TRUE(browser_->SetDesignMode(true));
    ASSERT_EQ(Bridge("selectText", {"brave"}), "true");
    EXPECT_EQ(Bridge("selectedText"), "\"brave\"");
    EXPECT_TRUE(browser_->ExecCommand(c.command, false, "other.htm")) << c.command;
    EXPECT_THAT(browser_->OuterHtml().value_or("").toStdString(), HasSubstr(c.markup));
    if (c.hasState) EXPECT_EQ(browser_->QueryCommandState(c.command), true) << c.command;
  }
  // After the loop the page holds the link case, where nothing is bold, so Bold's state is false
  // while the command stays enabled.
  EXPECT_EQ(browser_->QueryCommandState("Bold"), false);
  EXPECT_EQ(browser_->QueryCommandEnabled("Bold"), true);
}

TEST_F(WebEngineBrowserTest, CommandsThatNeedAnAddressRefuseAnEmptyOne) {
  Load("page.htm");
  ASSERT_TRUE(browser_->SetDesignMode(true));
  ASSERT_EQ(Bridge("selectText", {"brave"}), "true");
  // A link or image command without a value, and an unknown name, all return false and leave the
  // text unchanged.
  EXPECT_FALSE(browser_->ExecCommand("CreateLink"));
  EXPECT_FALSE(browser_->ExecCommand("InsertImage"));
  EXPECT_FALSE(browser_->ExecCommand("NoSuchCommand"));
  EXPECT_THAT(browser_->OuterHtml().value_or("").toStdString(), HasSubstr("Hello brave world"));
}

TEST_F(WebEngineBrowserTest, TheSelectionFollowsTextAcrossElementsAndOccurrences) {
  Load("page.htm");
  // The second argument is a 1-based occurrence and the third ignores case: "hello" as occurrence
  // 2 lands in the second paragraph, and "Hello" has no third occurrence on this two-paragraph
  // page.
  EXPECT_EQ(Bridge("selectText", {"world", 1}), "true");
  EXPECT_EQ(Bridge("selectText", {"worldSecond"}), "true"); // text of two paragraphs
  // Text spanning two paragraphs comes back joined by a blank line.
  EXPECT_EQ(Bridge("selectedText"), "\"world\\n\\nSecond\"");
  EXPECT_EQ(Bridge("selectText", {"hello", 2, true}), "true");
  EXPECT_EQ(PageEval(*browser_, "getSelection().anchorNode.textContent"), "\"Second Hello here\"");
  EXPECT_EQ(Bridge("selectText", {"Hello", 3}), "false");
  EXPECT_EQ(Bridge("selectText", {"document.body"}), "false"); // script text is not page text
}

TEST_F(WebEngineBrowserTest, PageScriptsNeitherSeeNorReplaceTheBridge) {
  Load("page.htm");
  // The page recorded what it saw, then put its own object under the bridge's name.
  EXPECT_EQ(PageEval(*browser_, "document.body.dataset.bridgeSeen"), "\"undefined\"");
  EXPECT_THAT(browser_->OuterHtml().value_or("forged").toStdString(), StartsWith("<html>"));

  Load("second.htm");
  // On a page without such a script, the bridge stays invisible in the main world yet is present
  // where PageEval runs.
  EXPECT_EQ(RunInMainWorld("typeof window.__tessaro"), "undefined");
  EXPECT_EQ(PageEval(*browser_, "typeof window.__tessaro"), "\"object\"");
}

TEST_F(WebEngineBrowserTest, HandlesNameNodesForTheLifeOfTheirDocument) {
  Load("page.htm");
  // handleOf gives an id that is stable for the same node, node maps it back, null maps to 0 and
  // an unknown id gives null.
  const auto answer = PageEval(*browser_, R"((() => {
    const b = window.__tessaro, p = document.getElementById('greeting');
    const id = b.handleOf(p);
    return [id, id === b.handleOf(p), b.node(id) === p, b.handleOf(null), b.node(9999)];
  })())");
  ASSERT_TRUE(answer);
  // Takes the text before the first comma and drops the opening bracket, so "[17,true,..." yields
  // "17".
  const QString id = answer->section(',', 0, 0).mid(1);
  EXPECT_EQ(*answer, "[" + id + ",true,true,0,null]");
  EXPECT_GT(id.toLongLong(), 0);

  // Reloading the file makes a new document, in which the old id names no node.
  Load("page.htm");
  EXPECT_EQ(PageEval(*browser_, "window.__tessaro.node(" + id + ")"), "null");
}

TEST_F(WebEngineBrowserTest, EvalReturnsJsonOrNothing) {
  Load("page.htm");
  const struct {
    const char* script;
    std::optional<QString> json;
  } cases[] = {
      {"1 + 1", "2"},
      {"'say \"hi\"'", R"("say \"hi\"")"},
      {"undefined", "null"},
      {"({a: [1, 'x', null]})", R"({"a":[1,"x",null]})"},
      {"document.title", "\"Fixture page\""},
      {"noSuchName.field", std::nullopt}, // a script error is no result
  };
  // Results arrive as JSON text: strings are quoted and escaped, undefined becomes null, and a
  // thrown error gives nullopt.
  for (const auto& c : cases)
    EXPECT_EQ(PageEval(*browser_, c.script), c.json) << c.script;
}

TEST_F(WebEngineBrowserTest, EvalGivesNoResultWhenThePageNavigatesAway) {
  Load("page.htm");
  // The zero-delay timer fires while PageEval waits on the 400 ms busy script, so the navigation
  // starts mid-evaluation and the call must end with no result.
  QTimer::singleShot(0, browser_, [] { browser_->Navigate(Path("second.htm")); });
  EXPECT_EQ(PageEval(*browser_, kBusyScript), std::nullopt);
  // The navigation itself still completes afterwards, and evaluation works on the new page.
  ASSERT_TRUE(browser_->WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs));
  EXPECT_EQ(browser_->LocationURL(), "file://" + Path("second.htm"));
  EXPECT_EQ(PageEval(*browser_, "document.querySelector('p').textContent"), "\"Second page\"");
}

TEST_F(WebEngineBrowserTest, EvalSurvivesTheEndOfTheViewOrTheBrowser) {
  auto other = std::make_unique<WebEngineBrowser>(nullptr);
  other->view()->show();
  Load(*other, "second.htm");
  // Deletes the view during PageEval's wait; afterwards the browser reports no view and no markup,
  // and refuses to navigate.
  QTimer::singleShot(0, other.get(), [&] { delete other->view(); });
  EXPECT_EQ(PageEval(*other, kBusyScript), std::nullopt);
  EXPECT_EQ(other->view(), nullptr);
  EXPECT_EQ(other->OuterHtml(), std::nullopt);
  EXPECT_FALSE(other->Navigate(Path("page.htm")));
  other.reset();

  auto* doomed = new WebEngineBrowser(nullptr);
  doomed->view()->show();
  Load(*doomed, "second.htm");
  // This time the whole browser is deleted during the wait; PageEval must still return nullopt,
  // and the null pointer shows the deletion ran.
  QTimer::singleShot(0, [&] {
    delete doomed;
    doomed = nullptr;
  });
  EXPECT_EQ(PageEval(*doomed, kBusyScript), std::nullopt);
  EXPECT_EQ(doomed, nullptr);
}

// A page busy in a loop of its own does not answer and is given up; a healthy page with megabytes
// of markup answers, and its markup and text arrive whole however long the hand-over takes.
TEST_F(WebEngineBrowserTest, AHungPageIsGivenUpButAHugePageIsHandedOverWhole) {
  // Repeats one line until the markup passes five million bytes, then ends with a marked paragraph
  // whose presence shows nothing was cut off.
  QByteArray huge = "<html><head><title>Huge</title></head><body>\n";
  while (huge.size() < 5'000'000)
    huge += "<p class=\"line\">A line of a <b>very</b> long page, with <i>some</i> words in it.</p>\n";
  huge += "<p id=\"end\">the end</p>\n</body></html>";
  ASSERT_TRUE(test::WriteBytes(Path("huge.htm"), huge));
  // The page loads normally, then 200 ms after its load event enters an endless loop, so it stops
  // answering only after Load has returned.
  ASSERT_TRUE(test::WriteBytes(Path("hung.htm"), "<html><body><p>hung</p><script>"
                                                 "addEventListener('load', function () {"
                                                 "  setTimeout(function () { for (;;) {} }, 200); });"
                                                 "</script></body></html>"));
  // A separate browser, so giving up on its page leaves the shared one untouched.
  WebEngineBrowser browser(nullptr);
  browser.view()->show();
  int unresponsive = 0;
  QObject::connect(&browser, &BrowserEngine::PageUnresponsive, [&] { ++unresponsive; });

  // Loading it is slow on a busy machine; what counts here is the hand-over once it is there.
  ASSERT_TRUE(browser.Navigate(Path("huge.htm")));
  // The big file gets a longer wait than kLoadTimeoutMs.
  ASSERT_TRUE(browser.WaitForReadyState(BrowserEngine::Complete, 120000));
  const std::optional<QString> markup = browser.OuterHtml();
  ASSERT_TRUE(markup.has_value());
  EXPECT_GT(markup->size(), 5'000'000);
  EXPECT_TRUE(markup->endsWith("<p id=\"end\">the end</p>\n</body></html>"))
      << markup->right(80).toStdString();
  // DesignDocument reads through the same browser, and its text must also arrive whole.
  DesignDocument document(browser);
  const std::optional<QString> text = document.DocumentText();
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(text->trimmed().endsWith("the end"));
  EXPECT_TRUE(browser.HasDocument());
  EXPECT_EQ(unresponsive, 0);

  Load(browser, "hung.htm");
  // Waiting 600 ms lets the loop start; the next query gets no answer, raises PageUnresponsive
  // once and clears HasDocument.
  QTest::qWait(600);
  EXPECT_EQ(browser.OuterHtml(), std::nullopt);
  EXPECT_EQ(unresponsive, 1);
  EXPECT_FALSE(browser.HasDocument());
  EXPECT_EQ(document.DocumentText(), std::nullopt);
  EXPECT_EQ(unresponsive, 1) << "a page given up is asked nothing more";
}

TEST_F(WebEngineBrowserTest, HistoryStateIsReportedAsCommandStates) {
  WebEngineBrowser fresh(nullptr);
  // A new browser is Uninitialized and has no document until its first load.
  EXPECT_EQ(fresh.ReadyState(), BrowserEngine::Uninitialized);
  EXPECT_FALSE(fresh.HasDocument());
  EXPECT_EQ(fresh.view()->objectName(), "WebBrowser1");
  fresh.view()->show();

  std::vector<std::pair<int, bool>> states;
  QObject::connect(&fresh, &BrowserEngine::CommandStateChange,
                   [&](int command, bool enable) { states.emplace_back(command, enable); });
  Load(fresh, "page.htm");
  Load(fresh, "second.htm");
  // Over two loads only Back turns on; Forward stays off, so no other change is reported.
  EXPECT_EQ(states, (std::vector<std::pair<int, bool>>{{BrowserEngine::CommandBack, true}}));

  states.clear();
  // GoBack starts a load at once; returning to the first entry enables Forward and disables Back.
  fresh.GoBack();
  EXPECT_EQ(fresh.ReadyState(), BrowserEngine::Loading);
  ASSERT_TRUE(fresh.WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs));
  EXPECT_EQ(fresh.LocationURL(), "file://" + Path("page.htm"));
  EXPECT_THAT(states, Contains(Pair(int(BrowserEngine::CommandForward), true)));
  EXPECT_THAT(states, Contains(Pair(int(BrowserEngine::CommandBack), false)));

  fresh.GoForward();
  ASSERT_TRUE(fresh.WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs));
  EXPECT_EQ(fresh.LocationURL(), "file://" + Path("second.htm"));

  // Refresh reloads the current page and also passes through Loading.
  fresh.Refresh();
  EXPECT_EQ(fresh.ReadyState(), BrowserEngine::Loading);
  ASSERT_TRUE(fresh.WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs));
  EXPECT_EQ(fresh.LocationURL(), "file://" + Path("second.htm"));
}

TEST_F(WebEngineBrowserTest, ASilentBrowserAnswersThePageDialogsItself) {
  browser_->SetSilent(true);
  EXPECT_TRUE(browser_->Silent());
  Load("dialogs.htm");
  // With silent on, confirm is answered false and prompt null, as the page recorded them.
  EXPECT_EQ(PageEval(*browser_, "document.body.dataset.answers"), "\"false,null\"");
  browser_->SetSilent(false);
  EXPECT_FALSE(browser_->Silent());
}

TEST_F(WebEngineBrowserTest, AJumpWithinThePageEndsTheWaitToo) {
  const QString page = "file://" + Path("page.htm");
  Load("page.htm");
  // A jump to a fragment loads nothing new, yet the wait for Complete must still end.
  ASSERT_TRUE(browser_->Navigate(page + "#greeting"));
  ASSERT_TRUE(browser_->WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs));
  EXPECT_EQ(browser_->LocationURL(), page + "#greeting");

  Load("second.htm");
  for (const char* expected : {"#greeting", ""}) { // a new load, then a jump back within it
    // The first GoBack leaves second.htm for page.htm#greeting, a new load; the second only drops
    // the fragment.
    browser_->GoBack();
    ASSERT_TRUE(browser_->WaitForReadyState(BrowserEngine::Complete, kLoadTimeoutMs)) << expected;
    EXPECT_EQ(browser_->LocationURL(), page + expected);
  }
}

TEST_F(WebEngineBrowserTest, TheVersionIsTheChromiumVersion) {
  // The version must be exactly four dot-separated numbers.
  EXPECT_TRUE(QRegularExpression(R"(^\d+\.\d+\.\d+\.\d+$)").match(browser_->EngineVersion()).hasMatch())
      << browser_->EngineVersion().toStdString();
}

} // namespace
} // namespace tessaro

#include "engine/WebEngineBrowser.h"

#include <QDeadlineTimer>
#include <limits>

#include "core/markup/MarkupScan.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QPrinter>
#include <QSet>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <functional>
#include <memory>

// The bridge script is compiled into this static library; its resources have to be registered by
// hand, and from outside any namespace.
static void InitEngineResources() {
  Q_INIT_RESOURCE(engine_bridge);
  Q_INIT_RESOURCE(page_scripts);
}

namespace tessaro {

// The page with the program's answers to what the engine would otherwise ask the user.
class WebEnginePage : public QWebEnginePage {
public:
  WebEnginePage(QWebEngineProfile* profile, WebEngineBrowser* browser, QObject* parent)
      : QWebEnginePage(profile, parent), browser_(browser) {}

  // Set when the browser lets go of this page, so late calls from the engine find nobody.
  void detach() { browser_ = nullptr; }

protected:
  void javaScriptAlert(const QUrl& origin, const QString& msg) override {
    PageDialogAnswer answer;
    ask(PageDialog::Alert, origin, msg, {}, &answer);
  }
  bool javaScriptConfirm(const QUrl& origin, const QString& msg) override {
    PageDialogAnswer answer;
    return ask(PageDialog::Confirm, origin, msg, {}, &answer) && answer.accepted;
  }
  bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                        QString* result) override {
    PageDialogAnswer answer;
    if (!ask(PageDialog::Prompt, origin, msg, defaultValue, &answer) || !answer.accepted) return false;
    if (result) *result = answer.value;
    return true;
  }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    if (browser_ && !browser_->Silent())
      QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
  }
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (!isMainFrame || !browser_) return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    return browser_->acceptMainFrameNavigation(url, KindOf(type));
  }
  // Pages open no windows: window.open and target=_blank give nothing.
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
  static BrowserEngine::NavigationKind KindOf(NavigationType type) {
    using Kind = BrowserEngine::NavigationKind;
    switch (type) {
    case NavigationTypeLinkClicked:
      return Kind::Link;
    case NavigationTypeTyped:
      return Kind::Typed;
    case NavigationTypeBackForward:
      return Kind::BackForward;
    case NavigationTypeReload:
      return Kind::Reload;
    case NavigationTypeRedirect:
      return Kind::Redirect;
    case NavigationTypeFormSubmitted:
      return Kind::FormSubmitted;
    case NavigationTypeOther:
      break;
    }
    return Kind::Other;
  }

  bool ask(PageDialog::Kind kind, const QUrl& origin, const QString& text, const QString& value,
           PageDialogAnswer* answer) {
    if (!browser_) return false;
    PageDialog dialog;
    dialog.kind = kind;
    dialog.origin = origin;
    dialog.text = text;
    dialog.defaultValue = value;
    return browser_->answerPageDialog(dialog, answer);
  }

  WebEngineBrowser* browser_;
};

namespace {

// Frames of local pages are shown from this scheme, each frame document under a host of its own,
// so that it is an origin of its own: the page around it cannot read its markup, nor it the
// page's. Local files share one origin otherwise (the engine lets local pages reach local files
// only all or nothing, and nothing would stop their pictures and style sheets too).
const QByteArray kFrameScheme = QByteArrayLiteral("tessaro-frame");

bool IsFrameAddress(const QUrl& url) {
  return url.scheme() == QLatin1String(kFrameScheme);
}

QString LocalPathOf(const QUrl& url) {
  return IsFrameAddress(url) ? url.path(QUrl::FullyDecoded) : url.toLocalFile();
}

QUrl FileAddressOf(const QUrl& frameAddress) {
  QUrl file = QUrl::fromLocalFile(frameAddress.path(QUrl::FullyDecoded));
  file.setQuery(frameAddress.query(QUrl::FullyEncoded), QUrl::StrictMode);
  file.setFragment(frameAddress.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
  return file;
}

// Once per process, before the engine starts: the frame scheme, and canvases that never hand out
// their pixels. The engine gives a picture of a local file drawn by a local page clean pixels,
// also when it comes from the frame scheme; only refusing every canvas read keeps the pictures
// of local files unread while they still show.
struct EngineFlags {
  bool wereSet = false;
  QByteArray value;
};

// Returns the engine flags as they were, to be put back once the engine has read them (programs
// started later should not inherit ours); nothing after the first call.
std::optional<EngineFlags> PrepareEngineOnce() {
  static bool prepared = false;
  if (prepared) return std::nullopt;
  prepared = true;
  QWebEngineUrlScheme scheme(kFrameScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Local: web pages cannot load it; local access: its pages may show local pictures as file
  // pages do.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                  QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);

  // The engine lists its graphics set-up and start parameters at start as information; that is
  // for whoever looks into the engine (QT_LOGGING_RULES="qt.webenginecontext.info=true"), not for
  // the terminal the editor was started from.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));

  const char* const variable = "QTWEBENGINE_CHROMIUM_FLAGS";
  const EngineFlags before{qEnvironmentVariableIsSet(variable), qgetenv(variable)};
  qputenv(variable, (before.value + " --disable-reading-from-canvas").trimmed());
  return before;
}

} // namespace

// Serves the files of local frames under the frame scheme, to local pages and their frames only.
class LocalFrameFiles : public QWebEngineUrlSchemeHandler {
public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    // (A sandboxed frame's origin has no scheme; web pages cannot reach the scheme at all.)
    const QUrl initiator = job->initiator();
    if (!initiator.scheme().isEmpty() && initiator.scheme() != QLatin1String("file") &&
        !IsFrameAddress(initiator)) {
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
      return;
    }
    const QString path = LocalPathOf(job->requestUrl());
    auto* file = new QFile(path, job);
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    job->reply(type.name().toUtf8(), file);
  }
};

// Local pages show their images, style sheets, scripts, frames and media, but their scripts read no
// local file: requests a script makes itself (XMLHttpRequest, fetch, beacons, workers) for a file
// address are refused, and so are frames of files that are no pages (their text would be the
// page's to read), and style sheets and scripts of files that are none. Frames of pages are moved to the
// frame scheme, each load to a new origin. Turning the engine's file access for local pages off would stop
// the images and style sheets too.
class LocalFileGuard : public QWebEngineUrlRequestInterceptor {
public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    if (!url.isLocalFile() && !IsFrameAddress(url)) return;
    switch (info.resourceType()) {
    // A script or style sheet of a file that is none would give the page pieces of the file's text
    // (its error messages, its rules).
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
      if (HasExtension(url, {"css"})) return;
      break;
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
      if (HasExtension(url, {"js", "mjs"})) return;
      break;
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
      return;
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
      if (!HasPageExtension(LocalPathOf(url))) break;
      // The frame address this guard just gave out arrives here once more: let it through.
      if (IsFrameAddress(url) && issued_.remove(url.host())) return;
      info.redirect(NewFrameAddress(url));
      return;
    default:
      break;
    }
    info.block(true);
  }

private:
  static bool HasExtension(const QUrl& url, std::initializer_list<const char*> extensions) {
    const QString suffix = QFileInfo(LocalPathOf(url)).suffix();
    for (const char* extension : extensions)
      if (suffix.compare(QLatin1String(extension), Qt::CaseInsensitive) == 0) return true;
    return false;
  }

  QUrl NewFrameAddress(const QUrl& url) {
    const QUrl file = IsFrameAddress(url) ? FileAddressOf(url) : url;
    QUrl frame;
    frame.setScheme(QString::fromLatin1(kFrameScheme));
    frame.setHost(QStringLiteral("f%1").arg(++frames_));
    frame.setPath(file.toLocalFile());
    frame.setQuery(file.query(QUrl::FullyEncoded), QUrl::StrictMode);
    frame.setFragment(file.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    issued_.insert(frame.host());
    return frame;
  }

  quint64 frames_ = 0;
  QSet<QString> issued_;
};

namespace {

QString JsonArguments(const QJsonArray& args) {
  return QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact));
}

// Turns what the user or the program gave as an address into a URL: a local path (absolute, or
// relative to the working folder when the file exists) becomes a file URL, anything else is read
// as an address the way an address bar reads it.
QUrl AddressToUrl(const QString& address) {
  const QString text = address.trimmed();
  if (text.isEmpty()) return {};
  if (QDir::isAbsolutePath(text) && !text.startsWith(QLatin1String("//")))
    return QUrl::fromLocalFile(QDir::cleanPath(text));
  const QFileInfo relative(text);
  if (!text.contains(QLatin1Char(':')) && relative.exists())
    return QUrl::fromLocalFile(relative.absoluteFilePath());
  return QUrl::fromUserInput(text);
}

std::optional<QString> StringOf(const BridgeReply& reply) {
  if (!reply.ok() || !reply.value.isString()) return std::nullopt;
  return reply.value.toString();
}

bool IsTrue(const BridgeReply& reply) {
  return reply.ok() && reply.value.toBool();
}

std::optional<bool> BoolOf(const BridgeReply& reply) {
  if (!reply.ok() || !reply.value.isBool()) return std::nullopt;
  return reply.value.toBool();
}

} // namespace

// The bridge files in the order they build on each other, run as one function so that all their
// state stays in its closure. A second run in the same document leaves the first one in place.
const QString& WebEngineBrowser::BridgeSource() {
  static const QString source = [] {
    InitEngineResources();
    QString text =
        QStringLiteral("(function () {\n'use strict';\n"
                       "if (window.__tessaro && typeof window.__tessaro.call === 'function') return;\n");
    for (const char* part : {"core", "selection", "ranges", "elements", "tables", "undo", "commands", "aids",
                             "glyphs", "sourcemap", "main"}) {
      QFile file(QStringLiteral(":/tessaro/engine/bridge/%1.js").arg(QLatin1String(part)));
      if (!file.open(QIODevice::ReadOnly))
        qFatal("The document bridge is missing from the program resources");
      text += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    return text + QStringLiteral("})();\n");
  }();
  return source;
}

WebEngineBrowser::WebEngineBrowser(QWidget* parent) : BrowserEngine(nullptr) {
  const std::optional<EngineFlags> flags = PrepareEngineOnce();
  view_ = new QWebEngineView(parent);
  view_->setObjectName(QStringLiteral("WebBrowser1"));
  createPage(); // the engine starts with the first page and reads its flags
  if (flags && flags->wereSet)
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags->value);
  else if (flags)
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // The page's input arrives at the engine's own child widgets, which come and go with pages.
  qApp->installEventFilter(this);
}

bool WebEngineBrowser::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
    if (auto* widget = qobject_cast<QWidget*>(watched);
        widget && view_ && (widget == view_ || view_->isAncestorOf(widget)))
      sinceUserInput_.start();
    break;
  default:
    break;
  }
  return BrowserEngine::eventFilter(watched, event);
}

void WebEngineBrowser::createPage() {
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  if (!profile->urlSchemeHandler(kFrameScheme))
    profile->installUrlSchemeHandler(kFrameScheme, new LocalFrameFiles(profile));
  auto* page = new WebEnginePage(profile, this, view_);
  page_ = page;

  // Pages get nothing of the user's: no clipboard (the program's own cut, copy and paste use the
  // engine's actions, which need no script access), no other local files, no windows, no error
  // pages that could pass for the document.
  QWebEngineSettings* settings = page_->settings();
  settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings->setAttribute(QWebEngineSettings::JavascriptEnabled, scriptsEnabled_);

  installBridge();

  if (!fileGuard_) fileGuard_ = new LocalFileGuard(this);
  page_->setUrlRequestInterceptor(fileGuard_);

  view_->setPage(page_);

  connect(page_, &QWebEnginePage::loadingChanged, this, &WebEngineBrowser::onLoadingChanged);
  connect(page_, &QWebEnginePage::loadProgress, this,
          [this](int progress) { emit ProgressChange(progress, 100); });
  connect(page_, &QWebEnginePage::urlChanged, this, &WebEngineBrowser::onUrlChanged);
  connect(page_, &QObject::destroyed, this, [this] { wakeWaiters(); });
}

void WebEngineBrowser::discardUnresponsivePage() {
  if (!page_) return;
  const QUrl url = page_->url();
  discardedUrl_ = url;
  // The busy renderer goes with its page; a fresh page takes its place in the view.
  QPointer<WebEnginePage> old = page_.data();
  old->detach();
  disconnect(old, nullptr, this, nullptr);
  ++navigation_;
  hasDocument_ = false;
  keptDocument_ = false;
  awaitingStart_ = false;
  shownUrl_ = QUrl();
  scriptsEnabled_ = true; // the page comes back in browse state
  createPage();           // the view deletes the page it showed, its child
  if (old) delete old.data();
  pageGone_ = true;
  designMode_ = false;
  setReadyState(Uninitialized);
  reportHistoryState();
  wakeWaiters();
  emit PageUnresponsive(url);
}

WebEngineBrowser::~WebEngineBrowser() {
  qApp->removeEventFilter(this);
  ++navigation_;
  wakeWaiters();
  if (page_) {
    page_->detach();
    disconnect(page_, nullptr, this, nullptr);
  }
  delete view_.data(); // takes its page with it
}

QWidget* WebEngineBrowser::view() {
  return view_;
}

QWebEnginePage* WebEngineBrowser::page() const {
  return page_;
}

bool WebEngineBrowser::Navigate(const QString& url) {
  if (!page_) return false;
  const QUrl target = AddressToUrl(url);
  if (!target.isValid() || target.isEmpty()) return false;
  requestedKind_ = NavigationKind::Typed;
  startNavigation();
  page_->load(target);
  return true;
}

void WebEngineBrowser::Stop() {
  if (!page_) return;
  if (readyState_ == Loading && navigationCommitted_) loadCut_ = true;
  page_->triggerAction(QWebEnginePage::Stop);
  // A navigation stopped before it got going reports nothing; do not leave callers waiting for it.
  awaitingStart_ = false;
  if (!navigationCommitted_ && !hasDocument_) hasDocument_ = keptDocument_;
  if (readyState_ == Loading) setReadyState(hasDocument_ ? Complete : Uninitialized);
}

void WebEngineBrowser::GoBack() {
  if (!page_ || !page_->history()->canGoBack()) return;
  requestedKind_ = NavigationKind::BackForward;
  startNavigation();
  page_->triggerAction(QWebEnginePage::Back);
}

void WebEngineBrowser::GoForward() {
  if (!page_ || !page_->history()->canGoForward()) return;
  requestedKind_ = NavigationKind::BackForward;
  startNavigation();
  page_->triggerAction(QWebEnginePage::Forward);
}

void WebEngineBrowser::Refresh() {
  if (!page_) return;
  if (page_->url().isEmpty() && discardedUrl_.isValid()) {
    // A page taken away for not answering comes again from its address, as a reload does.
    requestedKind_ = NavigationKind::Reload;
    rerouted_ = std::make_pair(discardedUrl_, NavigationKind::Reload);
    startNavigation();
    page_->load(discardedUrl_);
    return;
  }
  if (page_->url().isEmpty()) return;
  requestedKind_ = NavigationKind::Reload;
  startNavigation();
  page_->triggerAction(QWebEnginePage::Reload);
}

QString WebEngineBrowser::LocationName() const {
  if (!page_) return {};
  const QUrl url = page_->url();
  if (url.isLocalFile()) return QDir::toNativeSeparators(url.toLocalFile());
  const QString title = page_->title();
  // The engine falls back to the address for pages without a title.
  if (!title.isEmpty()) return title;
  return url.toString();
}

// Blanks appear as %20 as in any address; other characters stay readable.
QString WebEngineBrowser::LocationURL() const {
  return page_ ? page_->url().toString(QUrl::EncodeSpaces) : QString();
}

void WebEngineBrowser::SetSilent(bool silent) {
  silent_ = silent;
}

void WebEngineBrowser::SetPageScriptsEnabled(bool enabled) {
  scriptsEnabled_ = enabled;
  if (page_) page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

bool WebEngineBrowser::answerPageDialog(PageDialog dialog, PageDialogAnswer* answer) {
  // While the user edits, and once the user has had enough of a page, it asks nobody.
  if (silent_ || designMode_ || dialogsStopped_ || !dialogs_) return false;
  dialog.inRow = ++dialogsInRow_;
  *answer = dialogs_->AnswerPageDialog(dialog);
  if (answer->stopDialogs) dialogsStopped_ = true;
  return true;
}

bool WebEngineBrowser::WaitForReadyState(int state, int timeoutMs) {
  // A navigation is what this waits for, so it does not end the wait.
  return waitUntil([&] { return readyState_ >= state; }, timeoutMs, false) == WaitEnd::Done;
}

std::optional<QString> WebEngineBrowser::DesignMode() {
  const auto mode = StringOf(Call(QStringLiteral("designMode")));
  if (!mode) return std::nullopt;
  return mode->compare(QLatin1String("on"), Qt::CaseInsensitive) == 0 ? QStringLiteral("On")
                                                                      : QStringLiteral("Off");
}

bool WebEngineBrowser::SetDesignMode(bool on) {
  const auto mode = StringOf(Call(QStringLiteral("setDesignMode"), {on}));
  const bool done = mode && (mode->compare(QLatin1String("on"), Qt::CaseInsensitive) == 0) == on;
  designMode_ = on && done;
  return done;
}

std::optional<QString> WebEngineBrowser::OuterHtml() {
  const int limit = HandOverLimitMs();
  if (limit <= 0) return std::nullopt;
  return StringOf(Call(QStringLiteral("outerHtml"), {}, limit));
}

int WebEngineBrowser::HandOverLimitMs() {
  const BridgeReply weight = Call(QStringLiteral("documentWeight"));
  if (!weight.ok() || !weight.value.isDouble()) return 0;
  // A local page with long texts and few elements weighs at least its file.
  double chars = weight.value.toDouble();
  if (page_ && page_->url().isLocalFile())
    chars = qMax(chars, double(QFileInfo(page_->url().toLocalFile()).size()));
  // Measured on the loaded two-core machine: a 5 MB page handed its markup over in 0.7 to 1.8 s,
  // about 3000 characters a millisecond. This allows a fraction of that speed.
  constexpr double kCharsPerMs = 1000.0;
  return kPageAnswerMs + int(qMin(chars / kCharsPerMs, 600000.0));
}

std::optional<QString> WebEngineBrowser::DocumentUrl() {
  return StringOf(Call(QStringLiteral("url")));
}

bool WebEngineBrowser::ExecCommand(const QString& identifier, bool showUI, const QString& value) {
  // Chromium has no prompt of its own for these; without an address there is nothing to do.
  const bool needsValue = identifier.compare(QLatin1String("CreateLink"), Qt::CaseInsensitive) == 0 ||
                          identifier.compare(QLatin1String("InsertImage"), Qt::CaseInsensitive) == 0;
  if (needsValue && value.isEmpty()) return false;
  return IsTrue(Call(QStringLiteral("execCommand"), {identifier, showUI, value}));
}

std::optional<bool> WebEngineBrowser::QueryCommandState(const QString& identifier) {
  return BoolOf(Call(QStringLiteral("queryCommandState"), {identifier}));
}

std::optional<bool> WebEngineBrowser::QueryCommandEnabled(const QString& identifier) {
  return BoolOf(Call(QStringLiteral("queryCommandEnabled"), {identifier}));
}

// --- Calls into the document and the one wait every synchronous call uses ---

// The guard that keeps the rules of style sheets from other folder trees away from local pages.
static const QString& SheetGuardSource() {
  static const QString source = [] {
    InitEngineResources();
    QFile file(QStringLiteral(":/tessaro/engine/page/sheetguard.js"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("The page scripts are missing from the program resources");
    return QString::fromUtf8(file.readAll());
  }();
  return source;
}

void WebEngineBrowser::installBridge() {
  // In the page's own world, before its scripts, in every frame: it has to be there before a page
  // script can take the engine's reading functions.
  QWebEngineScript guard;
  guard.setName(QStringLiteral("tessaro-sheet-guard"));
  guard.setSourceCode(SheetGuardSource());
  guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
  guard.setWorldId(QWebEngineScript::MainWorld);
  guard.setRunsOnSubFrames(true);
  page_->scripts().insert(guard);

  // Once per document, before the page's own scripts run, in every frame; the calls below ship
  // only the method name and its arguments.
  QWebEngineScript bridge;
  bridge.setName(QStringLiteral("tessaro-bridge"));
  bridge.setSourceCode(BridgeSource());
  bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
  bridge.setWorldId(QWebEngineScript::ApplicationWorld);
  bridge.setRunsOnSubFrames(true);
  page_->scripts().insert(bridge);
}

WebEngineBrowser::WaitEnd WebEngineBrowser::waitUntil(const std::function<bool()>& done, int timeoutMs,
                                                      bool endOnNavigation) {
  if (done()) return WaitEnd::Done;
  QPointer<WebEngineBrowser> self(this);
  const quint64 navigation = navigation_;
  const auto gone = [&] { return !self || !page_ || (endOnNavigation && navigation_ != navigation); };
  if (gone()) return WaitEnd::PageGone;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(timeoutMs);
  waiters_.append(&loop);
  while (!done() && !gone() && timer.isActive())
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!self) return WaitEnd::PageGone;
  waiters_.removeIf([&](const QPointer<QEventLoop>& p) { return !p || p == &loop; });
  if (done()) return WaitEnd::Done;
  return gone() ? WaitEnd::PageGone : WaitEnd::TimedOut;
}

WebEngineBrowser::ScriptRun WebEngineBrowser::runScript(const QString& script, int timeoutMs) {
  ScriptRun run;
  // A page discarded for not answering answers nothing until the next navigation.
  if (!page_ || pageGone_) return run;
  // The callback always comes, also after the time-out and when the page is destroyed, so it owns
  // the result and reaches the browser only through a guarded pointer.
  struct Answer {
    bool arrived = false;
    QVariant value;
  };
  auto answer = std::make_shared<Answer>();
  QPointer<WebEngineBrowser> self(this);
  page_->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer, self](const QVariant& value) {
    answer->arrived = true;
    answer->value = value;
    if (self) self->wakeWaiters();
  });
  run.end = waitUntil([&] { return answer->arrived; }, allowanceFor(timeoutMs), true);
  run.value = answer->value;
  // No answer in time: the page is busy in a script of its own (an endless loop, a page that keeps
  // its thread). Waiting longer would hold up the program with every later call.
  if (run.end == WaitEnd::TimedOut) discardUnresponsivePage();
  return run;
}

namespace {
// The answer of a document where the bridge is not (yet) in place; no JSON text looks like it.
const QLatin1String kBridgeMissing("!bridge-missing");

QString MissingBridgeCheck() {
  return QStringLiteral("if (!window.__tessaro || typeof window.__tessaro.call !== 'function') return '%1';")
      .arg(kBridgeMissing);
}
} // namespace

// Runs a script that first checks for the bridge; a document created without it (the engine's
// empty start page, a frame the injection missed) gets it once, then the script runs again.
WebEngineBrowser::ScriptRun WebEngineBrowser::runWithBridge(const QString& script, int timeoutMs) {
  ScriptRun run = runScript(script, timeoutMs);
  if (run.end == WaitEnd::Done && run.value.toString() == kBridgeMissing) {
    const ScriptRun injected = runScript(BridgeSource(), timeoutMs);
    if (injected.end != WaitEnd::Done) return injected;
    run = runScript(script, timeoutMs);
  }
  return run;
}

namespace {
QString CallScript(const QString& method, const QJsonArray& args) {
  return QStringLiteral("(function () {%1\nreturn window.__tessaro.callText(%2, %3);\n})()")
      .arg(MissingBridgeCheck(), JsonArguments(QJsonArray{method}).mid(1).chopped(1), JsonArguments(args));
}
} // namespace

BridgeReply WebEngineBrowser::Call(const QString& method, const QJsonArray& args, int timeoutMs) {
  return replyOf(runWithBridge(CallScript(method, args), timeoutMs));
}

class BrowserEngine::PendingCall {
public:
  QString script;
  quint64 navigation = 0;
  bool sent = false;
  bool arrived = false;
  QVariant value;
  int timeoutMs = 0;
  QDeadlineTimer deadline;
};

std::shared_ptr<BrowserEngine::PendingCall> WebEngineBrowser::Send(const QString& method, const QJsonArray& args,
                                                                   int timeoutMs) {
  auto call = std::make_shared<PendingCall>();
  call->script = CallScript(method, args);
  call->navigation = navigation_;
  call->timeoutMs = timeoutMs;
  if (!page_ || pageGone_) return call;
  // Calls made meanwhile wait behind it: the time it has counts from now.
  call->deadline = QDeadlineTimer(allowanceFor(timeoutMs));
  sent_.append(call);
  call->sent = true;
  QPointer<WebEngineBrowser> self(this);
  page_->runJavaScript(call->script, QWebEngineScript::ApplicationWorld, [call, self](const QVariant& value) {
    call->arrived = true;
    call->value = value;
    if (self) self->wakeWaiters();
  });
  return call;
}

int WebEngineBrowser::allowanceFor(int timeoutMs) {
  qint64 extra = 0;
  sent_.removeIf([&](const std::weak_ptr<PendingCall>& pending) {
    const std::shared_ptr<PendingCall> call = pending.lock();
    if (!call || call->arrived || call->navigation != navigation_) return true;
    extra = qMax(extra, call->deadline.remainingTime());
    return false;
  });
  return int(qMin<qint64>(timeoutMs + extra, std::numeric_limits<int>::max()));
}

BridgeReply WebEngineBrowser::Collect(const std::shared_ptr<PendingCall>& call) {
  ScriptRun run;
  // Sent to a page that is gone, or the page has gone to another document since.
  if (!call || !call->sent || navigation_ != call->navigation) return replyOf(run);
  // What is left of its time; an answer already waiting among the events is always taken.
  const int timeoutMs = int(qMax<qint64>(call->deadline.remainingTime(), kPageAnswerMs));
  run.end = waitUntil([&] { return call->arrived; }, timeoutMs, true);
  run.value = call->value;
  if (run.end == WaitEnd::TimedOut) discardUnresponsivePage();
  // A document without the bridge gets it, and the call is made again, now waiting.
  if (run.end == WaitEnd::Done && run.value.toString() == kBridgeMissing)
    run = runWithBridge(call->script, call->timeoutMs);
  return replyOf(run);
}

BridgeReply WebEngineBrowser::replyOf(const ScriptRun& run) {
  BridgeReply reply;
  switch (run.end) {
  case WaitEnd::PageGone:
    reply.status = BridgeReply::Status::PageGone;
    return reply;
  case WaitEnd::TimedOut:
    reply.status = BridgeReply::Status::TimedOut;
    return reply;
  case WaitEnd::Done:
    break;
  }
  if (run.value.typeId() != QMetaType::QString) {
    // The engine gives no value when the script could not run at all.
    reply.status = BridgeReply::Status::ScriptError;
    reply.error = QStringLiteral("no result");
    return reply;
  }
  const QString text = run.value.toString();
  if (text.startsWith(QLatin1Char('S'))) {
    reply.status = BridgeReply::Status::Ok;
    reply.value = text.mid(1);
    return reply;
  }
  const QJsonDocument doc = text.startsWith(QLatin1Char('J'))
                                ? QJsonDocument::fromJson(QStringView(text).mid(1).toUtf8())
                                : QJsonDocument();
  const QJsonObject answer = doc.object();
  if (!doc.isObject() || !(answer.contains(QLatin1String("s")) || answer.contains(QLatin1String("e")))) {
    reply.status = BridgeReply::Status::BadReply;
    reply.error = text.left(200);
    return reply;
  }
  if (answer.contains(QLatin1String("e"))) {
    const QString code = answer.value(QLatin1String("e")).toString();
    reply.status = code == QLatin1String("stale") || code == QLatin1String("gone")
                       ? BridgeReply::Status::StaleHandle
                       : BridgeReply::Status::ScriptError;
    reply.error = code + QLatin1String(": ") + answer.value(QLatin1String("m")).toString();
    return reply;
  }
  reply.status = BridgeReply::Status::Ok;
  reply.value = answer.value(QLatin1String("v"));
  return reply;
}

std::optional<QString> WebEngineBrowser::Eval(const QString& script, int timeoutMs) {
  // Undefined comes back as null so that it is told apart from "no result".
  const QString wrapped = QStringLiteral("(function () {%1\n"
                                         "const __value = (function () { return (%2\n); })();\n"
                                         "const __json = JSON.stringify(__value);\n"
                                         "return __json === undefined ? 'null' : __json;\n"
                                         "})()")
                              .arg(MissingBridgeCheck(), script);
  const ScriptRun run = runWithBridge(wrapped, timeoutMs);
  if (run.end != WaitEnd::Done || run.value.typeId() != QMetaType::QString) return std::nullopt;
  return run.value.toString();
}

std::optional<QString> WebEngineBrowser::CallBridge(const QString& method, const QJsonArray& args,
                                                    int timeoutMs) {
  const BridgeReply reply = Call(method, args, timeoutMs);
  if (!reply.ok()) return std::nullopt;
  return JsonArguments(QJsonArray{reply.value}).mid(1).chopped(1);
}

// In design mode the bridge keeps the page's undo history (the program's own edits are on it).
bool WebEngineBrowser::routeHistoryToBridge(PageAction action) {
  const BridgeReply reply =
      Call(QStringLiteral("historyAction"),
           {action == PageAction::Redo ? QStringLiteral("redo") : QStringLiteral("undo")});
  return reply.ok() && reply.value.toBool();
}

// --- end of the call machinery ---

QString WebEngineBrowser::EngineVersion() const {
  return QString::fromLatin1(qWebEngineChromiumVersion());
}

void WebEngineBrowser::beginDocument() {
  // Until its page has arrived nothing may take the page on screen for the new one's document.
  keptDocument_ = hasDocument_ || (keptDocument_ && !navigationCommitted_);
  hasDocument_ = false;
  navigationCommitted_ = false;
  loadCut_ = false;
  pageGone_ = false;
}

void WebEngineBrowser::startNavigation() {
  ++navigation_;
  awaitingStart_ = true;
  beginDocument();
  setReadyState(Loading);
  wakeWaiters();
}

bool WebEngineBrowser::acceptMainFrameNavigation(const QUrl& url, NavigationKind kind) {
  // In design mode the page stays put unless the program itself moves on (its history and reload
  // commands and typed addresses ask the user first and leave design mode).
  if (designMode_ && kind != NavigationKind::Typed && kind != NavigationKind::BackForward &&
      kind != NavigationKind::Reload)
    return false;
  // A link counts as followed only right after the user's click or key in the page; without it a
  // script went there.
  constexpr qint64 kUserGestureMs = 1500;
  if (kind == NavigationKind::Link &&
      (!sinceUserInput_.isValid() || sinceUserInput_.elapsed() > kUserGestureMs))
    kind = NavigationKind::Redirect;
  // A frame's link to the whole window names its page by the frame address: the window shows the
  // file itself, reached the way the frame's link was.
  if (IsFrameAddress(url)) {
    const QUrl file = FileAddressOf(url);
    rerouted_ = std::make_pair(file, kind);
    QPointer<WebEnginePage> page = page_.data();
    QTimer::singleShot(0, this, [this, page, file] {
      if (page && page == page_) page_->load(file);
    });
    return false;
  }
  if (rerouted_ && rerouted_->first == url) kind = rerouted_->second;
  rerouted_.reset();
  requestedKind_ = kind;
  ++navigation_;
  beginDocument();
  wakeWaiters();
  emit BeforeNavigate2(url);
  return true;
}

void WebEngineBrowser::onLoadingChanged(const QWebEngineLoadingInfo& info) {
  switch (info.status()) {
  case QWebEngineLoadingInfo::LoadStartedStatus:
    awaitingStart_ = false;
    setReadyState(Loading);
    return;
  case QWebEngineLoadingInfo::LoadSucceededStatus:
    if (info.isErrorPage()) return;
    hasDocument_ = !loadCut_;
    keptDocument_ = false;
    documentKind_ = requestedKind_;
    if (!awaitingStart_) setReadyState(Complete);
    reportHistoryState();
    if (hasDocument_) emit DocumentComplete(info.url());
    return;
  case QWebEngineLoadingInfo::LoadFailedStatus:
    // The code is the HTTP status for HTTP errors, otherwise the engine's own (negative) error code.
    if (!navigationCommitted_) hasDocument_ = keptDocument_;
    if (!awaitingStart_) setReadyState(Complete);
    reportHistoryState();
    emit NavigateError(info.url(), info.errorCode());
    return;
  case QWebEngineLoadingInfo::LoadStoppedStatus:
    if (!navigationCommitted_) hasDocument_ = keptDocument_;
    if (!awaitingStart_) setReadyState(hasDocument_ ? Complete : Uninitialized);
    reportHistoryState();
    return;
  }
}

void WebEngineBrowser::onUrlChanged(const QUrl& url) {
  // A jump within the shown document (an anchor, or history entries of one document) changes the
  // address without any load; a navigation the program asked for ends here then.
  const bool sameDocument = url.adjusted(QUrl::RemoveFragment) == shownUrl_.adjusted(QUrl::RemoveFragment);
  shownUrl_ = url;
  if (sameDocument && !hasDocument_ && keptDocument_ && !navigationCommitted_) {
    hasDocument_ = true;
    if (awaitingStart_) awaitingStart_ = false;
    setReadyState(Complete);
  } else if (!sameDocument) {
    navigationCommitted_ = true;
  }
  reportHistoryState();
}

void WebEngineBrowser::setReadyState(int state) {
  if (readyState_ == state) return;
  readyState_ = state;
  wakeWaiters();
}

void WebEngineBrowser::reportHistoryState() {
  if (!page_) return;
  const bool back = page_->history()->canGoBack();
  const bool forward = page_->history()->canGoForward();
  if (forward != canGoForward_) {
    canGoForward_ = forward;
    emit CommandStateChange(CommandForward, forward);
  }
  if (back != canGoBack_) {
    canGoBack_ = back;
    emit CommandStateChange(CommandBack, back);
  }
}

void WebEngineBrowser::wakeWaiters() {
  const auto loops = waiters_;
  for (const auto& loop : loops)
    if (loop) loop->quit();
}

void WebEngineBrowser::TriggerPageAction(PageAction action) {
  if ((action == PageAction::Undo || action == PageAction::Redo) && routeHistoryToBridge(action)) return;
  QWebEnginePage::WebAction web = QWebEnginePage::SelectAll;
  switch (action) {
  case PageAction::SelectAll:
    web = QWebEnginePage::SelectAll;
    break;
  case PageAction::Copy:
    web = QWebEnginePage::Copy;
    break;
  case PageAction::Cut:
    web = QWebEnginePage::Cut;
    break;
  case PageAction::Paste:
    web = QWebEnginePage::Paste;
    break;
  case PageAction::Undo:
    web = QWebEnginePage::Undo;
    break;
  case PageAction::Redo:
    web = QWebEnginePage::Redo;
    break;
  }
  page()->triggerAction(web);
}

void WebEngineBrowser::FindText(const QString& text, bool caseSensitive, bool backward) {
  QWebEnginePage::FindFlags flags;
  if (caseSensitive) flags |= QWebEnginePage::FindCaseSensitively;
  if (backward) flags |= QWebEnginePage::FindBackward;
  QPointer<WebEngineBrowser> self(this);
  page()->findText(text, flags, [self](const QWebEngineFindTextResult& result) {
    if (self) emit self->FindTextResult(result.activeMatch(), result.numberOfMatches());
  });
}

bool WebEngineBrowser::SetDesignAid(const QString& name, const QString& css) {
  const BridgeReply reply = Call(QStringLiteral("setDesignAid"), {name, css});
  return reply.ok() && reply.value.toBool();
}

void WebEngineBrowser::SetZoomFactor(double factor) {
  if (view_) view_->setZoomFactor(factor);
}

double WebEngineBrowser::ZoomFactor() const {
  return view_ ? view_->zoomFactor() : 1.0;
}

bool WebEngineBrowser::PrintPage(QPrinter& printer, int timeoutMs) {
  if (!view_) return false;
  // The engine prints asynchronously; the caller waits here, user input excluded.
  auto done = std::make_shared<std::optional<bool>>();
  QPointer<WebEngineBrowser> self(this);
  const QMetaObject::Connection c =
      connect(view_.data(), &QWebEngineView::printFinished, this, [done, self](bool ok) {
        *done = ok;
        if (self) self->wakeWaiters();
      });
  view_->print(&printer);
  waitUntil([&] { return done->has_value(); }, timeoutMs, false);
  disconnect(c);
  return done->value_or(false);
}

} // namespace tessaro

// What the program's loader looks up once it has loaded this library. (There is no counterpart of
// ThirdPartyUrlBlocked in Qt WebEngine; that signal is never emitted.)
extern "C" Q_DECL_EXPORT tessaro::BrowserEngine* tessaro_CreateWebEngineBrowser(QWidget* parent) {
  return new tessaro::WebEngineBrowser(parent);
}

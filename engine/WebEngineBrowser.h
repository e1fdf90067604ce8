#pragma once
// The browser control over Qt WebEngine. Document access goes through a script bridge
// (engine/bridge/bridge.js) that lives in the program's isolated script world, so pages can
// neither see nor forge it.
#include "engine/BrowserEngine.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QWebEngineView>
#include <functional>
#include <optional>
#include <utility>

class QEventLoop;
class QWebEngineLoadingInfo;
class QWebEnginePage;

namespace tessaro {

class WebEnginePage;
class LocalFileGuard;

class WebEngineBrowser : public BrowserEngine {
  Q_OBJECT
public:
  explicit WebEngineBrowser(QWidget* parent = nullptr);
  ~WebEngineBrowser() override;

  QWidget* view() override;

  bool Navigate(const QString& url) override;
  void Stop() override;
  void GoBack() override;
  void GoForward() override;
  void Refresh() override;
  int ReadyState() const override { return readyState_; }
  QString LocationName() const override;
  QString LocationURL() const override;
  bool Silent() const override { return silent_; }
  void SetSilent(bool silent) override;
  bool HasDocument() const override { return hasDocument_; }
  bool WaitForReadyState(int state, int timeoutMs) override;
  NavigationKind DocumentNavigationKind() const override { return documentKind_; }
  void SetPageScriptsEnabled(bool enabled) override;
  bool PageScriptsEnabled() const override { return scriptsEnabled_; }
  void SetPageDialogHandler(PageDialogHandler* handler) override { dialogs_ = handler; }

  std::optional<QString> DesignMode() override;
  bool SetDesignMode(bool on) override;
  std::optional<QString> OuterHtml() override;
  int HandOverLimitMs() override;
  std::optional<QString> DocumentUrl() override;
  // document.execCommand by name, for the engine's own callers; the program edits through
  // DesignDocument's typed commands.
  bool ExecCommand(const QString& identifier, bool showUI = false, const QString& value = {});
  std::optional<bool> QueryCommandState(const QString& identifier) override;
  std::optional<bool> QueryCommandEnabled(const QString& identifier) override;
  BridgeReply Call(const QString& method, const QJsonArray& args = {},
                   int timeoutMs = kPageAnswerMs) override;
  std::shared_ptr<PendingCall> Send(const QString& method, const QJsonArray& args = {},
                                    int timeoutMs = kPageAnswerMs) override;
  BridgeReply Collect(const std::shared_ptr<PendingCall>& call) override;
  void TriggerPageAction(PageAction action) override;
  void FindText(const QString& text, bool caseSensitive, bool backward) override;
  bool SetDesignAid(const QString& name, const QString& css) override;
  void SetZoomFactor(double factor) override;
  double ZoomFactor() const override;
  bool PrintPage(QPrinter& printer, int timeoutMs = 60000) override;

  QString EngineVersion() const override;

  // Call() with the JSON text of the result; no value for anything but success.
  std::optional<QString> CallBridge(const QString& method, const QJsonArray& args = {},
                                    int timeoutMs = kPageAnswerMs);

  QWebEngineView* webView() const { return view_; }
  QWebEnginePage* page() const;

  // The bridge script as compiled into the program.
  static const QString& BridgeSource();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class WebEnginePage;
  // Tests run scripts of their own in the program's isolated world through this.
  friend class PageScriptForTests;
  // Runs a script (one expression; wrap statements in a function) in the program's isolated
  // script world, where the bridge's entry point window.__tessaro lives, and returns its result as
  // JSON text (JSON.stringify of the value); no value when the page is gone, the script failed or
  // the time ran out.
  std::optional<QString> Eval(const QString& script, int timeoutMs = kPageAnswerMs);
  void createPage();
  void discardUnresponsivePage();
  void beginDocument();
  bool acceptMainFrameNavigation(const QUrl& url, NavigationKind kind);
  bool answerPageDialog(PageDialog dialog, PageDialogAnswer* answer);
  void onLoadingChanged(const QWebEngineLoadingInfo& info);
  void onUrlChanged(const QUrl& url);
  void startNavigation();
  void setReadyState(int state);
  void reportHistoryState();
  void applySilentSettings();
  void wakeWaiters();

  // The call machinery: one wait for every synchronous call.
  enum class WaitEnd { Done, TimedOut, PageGone };
  struct ScriptRun {
    WaitEnd end = WaitEnd::PageGone;
    QVariant value;
  };
  void installBridge();
  // Waits, user input excluded, until done() holds, the time is up or the page is destroyed (or,
  // with endOnNavigation, navigates away); the registration lets those end the wait at once.
  WaitEnd waitUntil(const std::function<bool()>& done, int timeoutMs, bool endOnNavigation);
  ScriptRun runScript(const QString& script, int timeoutMs);
  ScriptRun runWithBridge(const QString& script, int timeoutMs);
  static BridgeReply replyOf(const ScriptRun& run);
  // The time a call may take: its own, and what the page still has for calls sent before it.
  int allowanceFor(int timeoutMs);
  QList<std::weak_ptr<PendingCall>> sent_;
  bool routeHistoryToBridge(PageAction action);

  QPointer<QWebEngineView> view_;
  QPointer<WebEnginePage> page_;
  LocalFileGuard* fileGuard_ = nullptr;
  int readyState_ = Uninitialized;
  bool hasDocument_ = false;
  // The page before the current navigation, kept on screen as long as the new one has not
  // replaced it (a failed navigation shows no page of its own).
  bool keptDocument_ = false;
  bool navigationCommitted_ = false;
  // A load cut short by Stop() leaves a document that is not the file's.
  bool loadCut_ = false;
  // The page stopped answering and was discarded; calls return nothing until the next navigation.
  bool pageGone_ = false;
  // Where that page was: Refresh loads it again.
  QUrl discardedUrl_;
  bool designMode_ = false;
  bool scriptsEnabled_ = true;
  NavigationKind requestedKind_ = NavigationKind::Other;
  // When the user last clicked or pressed a key inside the page: the engine reports every
  // navigation a page starts as a followed link, scripts included.
  QElapsedTimer sinceUserInput_;
  NavigationKind documentKind_ = NavigationKind::Other;
  // A navigation of the window that came from a frame, moved onto the file it shows, and how
  // it came about.
  std::optional<std::pair<QUrl, NavigationKind>> rerouted_;
  PageDialogHandler* dialogs_ = nullptr;
  int dialogsInRow_ = 0;
  bool dialogsStopped_ = false;
  bool silent_ = false;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
  // Set from a navigation the program asked for until the engine reports that it started; what
  // the engine reports before that belongs to an earlier load and must not end the wait for this one.
  bool awaitingStart_ = false;
  QUrl shownUrl_;
  // Grows with every navigation, so a pending call can tell that its document went away.
  quint64 navigation_ = 0;
  // Local event loops of calls waiting for the page; woken whenever what they wait for may have
  // changed, each then checks its own condition.
  QList<QPointer<QEventLoop>> waiters_;
};

} // namespace tessaro

#pragma once
// The browser control as the rest of the program sees it: navigation and its events, the ready
// state, the document's design mode, serialised markup and editing commands. Calls that need an
// answer from the page are synchronous for the caller; they return no value when the page is gone.
#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class QWidget;
class QPrinter;

namespace tessaro {

// A dialog a page script asked for (alert, confirm, prompt).
struct PageDialog {
  enum Kind { Alert, Confirm, Prompt };
  Kind kind = Alert;
  QUrl origin;
  QString text;
  QString defaultValue;
  int inRow = 1; // how many dialogs this page has asked for since it was loaded, this one included
};

struct PageDialogAnswer {
  bool accepted = false;    // OK of a confirm or prompt
  QString value;            // the text of a prompt
  bool stopDialogs = false; // the page shows no further dialogs until it is loaded again
};

// The program's side of page dialogs: the engine knows no windows of its own.
class PageDialogHandler {
public:
  virtual ~PageDialogHandler() = default;
  virtual PageDialogAnswer AnswerPageDialog(const PageDialog& dialog) = 0;
};

// The answer of one call into the document bridge.
struct BridgeReply {
  enum class Status {
    Ok,          // value holds the result (null for none)
    PageGone,    // the page was destroyed or navigated away before the answer came
    TimedOut,    // no answer in time (the script may still be running)
    ScriptError, // the method failed or does not exist; error says why
    BadReply,    // an answer that is not what the bridge sends
    StaleHandle, // an element handle of another document, or of an element no longer in it
  };
  Status status = Status::PageGone;
  QJsonValue value;
  QString error; // the bridge's error code and message for ScriptError and StaleHandle
  bool ok() const { return status == Status::Ok; }
};

class BrowserEngine : public QObject {
  Q_OBJECT
public:
  enum ReadyStates { Uninitialized = 0, Loading = 1, Loaded = 2, Interactive = 3, Complete = 4 };
  // Values of CommandStateChange's command argument.
  enum CommandIds { CommandForward = 1, CommandBack = 2 };

  using QObject::QObject;
  ~BrowserEngine() override = default;

  // The widget that shows the page (WebBrowser1).
  virtual QWidget* view() = 0;

  // Control.
  virtual bool Navigate(const QString& url) = 0; // false when the navigation could not be started
  virtual void Stop() = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  // Loads the page shown again; a page taken away for not answering comes again from its address.
  virtual void Refresh() = 0;
  virtual int ReadyState() const = 0;
  // For a local file its path; for other pages the title, or the address when there is none.
  // (Callers decide by the file extension of this name whether the page can go back into the
  // source view, so a local page must not hide its path behind its title.)
  virtual QString LocationName() const = 0;
  virtual QString LocationURL() const = 0; // local files begin "file:///"
  virtual bool Silent() const = 0;
  virtual void SetSilent(bool silent) = 0;
  // True while the page shown has loaded completely; every navigation clears it until its page has
  // arrived (a failed navigation keeps the page before it).
  virtual bool HasDocument() const = 0;
  // Waits, processing pending events except user input, until ReadyState() >= state or the time
  // is up; true when the state was reached.
  virtual bool WaitForReadyState(int state, int timeoutMs) = 0;

  // How the main-frame navigation that brought the page shown came about.
  enum class NavigationKind { Link, Typed, BackForward, Reload, Redirect, FormSubmitted, Other };
  virtual NavigationKind DocumentNavigationKind() const = 0;

  // The page's own scripts (its main world). The program's bridge keeps working without them; the
  // change applies from the next load.
  virtual void SetPageScriptsEnabled(bool enabled) = 0;
  virtual bool PageScriptsEnabled() const = 0;

  // Page dialogs go to this handler (none: they are answered as cancelled); the engine keeps them
  // away while it is silent or in design mode.
  virtual void SetPageDialogHandler(PageDialogHandler* handler) = 0;

  // Document.
  virtual std::optional<QString> DesignMode() = 0; // "On" or "Off"
  virtual bool SetDesignMode(bool on) = 0;
  virtual std::optional<QString> OuterHtml() = 0; // documentElement.outerHTML
  virtual std::optional<QString> DocumentUrl() = 0;
  // document.queryCommandState / queryCommandEnabled for the current selection; no value when the
  // page is gone. (The page's own undo and redo actions always report enabled; ask these.)
  virtual std::optional<bool> QueryCommandState(const QString& identifier);
  virtual std::optional<bool> QueryCommandEnabled(const QString& identifier);

  // The engine's own editing actions on the page (what the keyboard shortcuts would do).
  enum class PageAction { SelectAll, Copy, Cut, Paste, Undo, Redo };
  virtual void TriggerPageAction(PageAction action) = 0;
  // Highlights the matches of text on the page and selects the next one (the previous one when
  // backward); an empty text removes the highlighting. The answer arrives through FindTextResult.
  virtual void FindText(const QString& text, bool caseSensitive, bool backward) = 0;

  // A style sheet of the program's own, adopted by the document under a name: it shows on the page
  // but never appears in its markup or its style sheets. An empty css removes it.
  virtual bool SetDesignAid(const QString& name, const QString& css) = 0;

  // Zoom of the view (1 = normal size); the document itself is not touched.
  virtual void SetZoomFactor(double factor) = 0;
  virtual double ZoomFactor() const = 0;
  // Prints the page on the printer and waits until the engine has finished; false on failure.
  virtual bool PrintPage(QPrinter& printer, int timeoutMs = 60000) = 0;
  // What one call may wait for a page that is busy. A page that does not answer in time is
  // treated as gone: its renderer is discarded, HasDocument() turns false and PageUnresponsive is
  // emitted.
  static constexpr int kPageAnswerMs = 2000;
  // How long a call that hands over the whole document (its markup, its text) may take. The page
  // is asked first for a cheap measure of its size, within kPageAnswerMs: a page that does not
  // answer that is hung and treated as above. A page that answers is alive, and its hand-over
  // gets time in proportion to its size, so a huge page is not mistaken for a hung one. 0 when
  // the page is gone or did not answer.
  virtual int HandOverLimitMs() = 0;
  // Calls a method of the document bridge (engine/bridge/*.js) in the program's own isolated
  // script world with JSON arguments. Synchronous for the caller: it waits with user input
  // excluded, and a destroyed page or a navigation ends the wait at once.
  virtual BridgeReply Call(const QString& method, const QJsonArray& args = {},
                           int timeoutMs = kPageAnswerMs) = 0;
  // The same call sent without waiting for the page: the program goes on while the page works,
  // and every call made after it runs after it in the page (so does the user's input). The page
  // has timeoutMs for it; until it has answered, every other call waits that much longer, so
  // that a page busy with it is not taken for a hung one. Collect takes the answer when it is
  // needed, waiting for it as Call does; an answer never collected is simply dropped.
  class PendingCall;
  virtual std::shared_ptr<PendingCall> Send(const QString& method, const QJsonArray& args = {},
                                            int timeoutMs = kPageAnswerMs) = 0;
  virtual BridgeReply Collect(const std::shared_ptr<PendingCall>& call) = 0;


  // Version string of the engine (for Qt WebEngine the Chromium version, e.g. "102.0.5005.177").
  virtual QString EngineVersion() const = 0;

signals:
  void BeforeNavigate2(const QUrl& url);
  void DocumentComplete(const QUrl& url);
  void NavigateError(const QUrl& url, int statusCode);
  void ProgressChange(int progress, int progressMax);
  void CommandStateChange(int command, bool enable);
  void ThirdPartyUrlBlocked(const QUrl& url);
  void FindTextResult(int activeMatch, int numberOfMatches);
  void PageUnresponsive(const QUrl& url);
};

// The Qt WebEngine implementation.
std::unique_ptr<BrowserEngine> CreateWebEngineBrowser(QWidget* parent);

} // namespace tessaro

#pragma once
// The browser page as a small web browser: address field, history, reload, zoom, printing (the
// page, or the source text on the source page), the external browser, the page's text for the
// text window, and the page's own dialogs (alert, confirm, prompt).
#include "engine/BrowserEngine.h"
#include "ui/roles/CommandContext.h"

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace tessaro {

// What the browse commands need of the window beyond the common context.
class BrowseHost : public virtual CommandContext {
public:
  // The address field of the browser page.
  virtual QLineEdit& AddressField() = 0;
  // Design mode goes off before the page is left; false when the user cancelled.
  virtual bool LeaveDesignModeForNavigation() = 0;
  // Forgets a text window still to be shown for extracted page text.
  virtual void ClearPendingTextWindow() = 0;
  // The text window follows once the engine has copied the page's text.
  virtual void ShowTextWindowLater() = 0;
  // The simple text window, showing the clipboard's text.
  virtual void ShowTextWindow() = 0;
  // The browser program the user set; empty for the desktop's.
  virtual QString ExternalBrowserProgram() const = 0;
  // The main window, the parent of the print dialogs.
  virtual QWidget* Window() = 0;
};

class BrowseCommands : public QObject, public PageDialogHandler {
  Q_OBJECT
public:
  BrowseCommands(BrowseHost& host, QObject* parent);

  // 1 at start; steps of 0.5, from 0.5 to the view's most, 5.
  double ZoomFactor = 1;
  // What the browser last said about its history.
  bool CanGoBack = false;
  bool CanGoForward = false;

  // Handlers.
  void ButtonUrlClick();
  void Back1Click();
  void Back2Click();
  void Refresh1Click();
  void ButtonZoomPlusClick();
  void ButtonZoomMinusClick();
  // The zoom keys: the view that shows grows (step 1), shrinks (-1) or goes back to its normal size
  // (0); the source view by its own zoom, the browser page by the zoom factor.
  void ZoomKey(int step);
  void FilePrint();
  void Printpreview1Click();
  void ToolButtonBrowserClick();
  void GetText1Click();
  void WebBrowser1CommandStateChange(int command, bool enable);

  // Dialogs of the page shown.
  PageDialogAnswer AnswerPageDialog(const PageDialog& dialog) override;

private:
  void RegisterCommands();
  void ApplyZoom();

  BrowseHost& host_;
};

} // namespace tessaro

#pragma once
// The browser page as a small web browser: address field, history, reload, zoom, printing (the
// page, or the source text on the source page), the external browser, the page's text for the
// text window, and the page's own dialogs (alert, confirm, prompt).
#include "engine/BrowserEngine.h"
#include "core/settings/SettingsFile.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/Views.h"
#include "ui/roles/TextWindow.h"

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace tessaro {

class Document;

class BrowseCommands : public QObject, public PageDialogHandler {
  Q_OBJECT
public:
  // leaveDesignMode: design mode goes off before the page is left; false when the user cancelled.
  BrowseCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
                 TextWindow& textWindow, const SettingsValues& settings, std::function<bool()> leaveDesignMode,
                 QObject* parent);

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

  Messages& msg_;
  CommandRegistry& commands_;
  Views& views_;
  Document& doc_;
  TextWindow& textWindow_;
  const SettingsValues& settings_;
  std::function<bool()> leaveDesignMode_;
};

} // namespace tessaro

/*
 * Implements the browser-page commands and binds them by action objectName in the command registry
 * at construction; several names share one handler. Most handlers do nothing unless the browser
 * page is current, and those that move to another page first call leaveDesignMode_, stopping when
 * it returns false. ZoomFactor, CanGoBack and CanGoForward are state the handlers read: the zoom
 * handlers change the factor and push it to the view, and the history flags come from
 * WebBrowser1CommandStateChange. Every user prompt goes through the Messages' UserInteraction, so
 * a replacement interaction answers them too.
 */
#include "ui/browse/BrowseCommands.h"

#include "core/markup/MarkupScan.h"
#include "engine/DesignDocument.h"
#include "ui/document/Document.h"
#include "ui/editor/SourceEditor.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <Qsci/qsciprinter.h>

namespace tessaro {

namespace {
// Upper bound for ZoomFactor; 4.5 plus 0.5 gives 5, and 5 plus 0.5 stays 5.
constexpr double kMaxZoom = 5.0;
} // namespace

BrowseCommands::BrowseCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
                               TextWindow& textWindow, const SettingsValues& settings,
                               std::function<bool()> leaveDesignMode, QObject* parent)
    : QObject(parent), msg_(messages), commands_(commands), views_(views), doc_(document), textWindow_(textWindow),
      settings_(settings), leaveDesignMode_(std::move(leaveDesignMode)) {
  RegisterCommands();
}

void BrowseCommands::RegisterCommands() {
  using B = BrowseCommands;
  // Table of objectName to member handler; each entry becomes a registry command whose lambda
  // calls that handler on this object.
  static const struct {
    const char* name;
    void (BrowseCommands::*handler)();
  } commands[] = {
      {"Printpreview1", &B::Printpreview1Click},
      {"FilePrintItem", &B::FilePrint},
      {"Print1", &B::FilePrint},
      {"Refresh1", &B::Refresh1Click},
      {"Back1", &B::Back1Click},
      {"ButtonBack", &B::Back1Click},
      {"Back2", &B::Back2Click},
      {"ToolButtonForward", &B::Back2Click},
      {"NavigatetoURL1", &B::ButtonUrlClick},
      {"ButtonUrl", &B::ButtonUrlClick},
      {"GetText1", &B::GetText1Click},
      {"Gettext2", &B::GetText1Click},
      {"ToolButtonText", &B::GetText1Click},
      {"Zoom1", &B::ButtonZoomPlusClick},
      {"Zoomin1", &B::ButtonZoomPlusClick},
      {"ToolButtonZoomIn", &B::ButtonZoomPlusClick},
      {"ZoomOut1", &B::ButtonZoomMinusClick},
      {"Zoomout2", &B::ButtonZoomMinusClick},
      {"ToolButtonZoomOut", &B::ButtonZoomMinusClick},
      {"ToolButtonBrowser1", &B::ToolButtonBrowserClick},
  };
  for (const auto& c : commands)
    commands_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
  // The zoom keys work on both pages, unlike the zoom buttons, and pass a step that ZoomKey turns
  // into source or browser zoom.
  commands_.RegisterCommand(QStringLiteral("ZoomInKey"), [this] { ZoomKey(1); });
  commands_.RegisterCommand(QStringLiteral("ZoomOutKey"), [this] { ZoomKey(-1); });
  commands_.RegisterCommand(QStringLiteral("ZoomResetKey"), [this] { ZoomKey(0); });
}

void BrowseCommands::ButtonUrlClick() {
  if (views_.CurrentPage() != Page::Browser) {
    msg_.Ui().message(msg_.Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  const QString address = views_.AddressField().text();
  // Empty addresses and ones ending in '.' or 'w'/'W' are refused before navigating, so an
  // unfinished "www" never loads.
  if (address.isEmpty() || address.endsWith('.') || address.endsWith('w', Qt::CaseInsensitive)) {
    msg_.Ui().message(msg_.Msg(33), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  // Design edits are saved or dropped as the user says; the next page arrives in browse state.
  if (!leaveDesignMode_()) return;
  // The text window's pending request and the show-source toggle are cleared before the new page
  // loads.
  textWindow_.ClearPendingTextWindow();
  commands_.Action("ToolButtonShowHtml")->setChecked(false);
  // A refused navigation is reported with the same message as a bad address, as a warning.
  if (!views_.Browser().Navigate(address))
    msg_.Ui().message(msg_.Msg(33), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
}

void BrowseCommands::Back1Click() {
  // CanGoBack is what the engine last reported through WebBrowser1CommandStateChange; focus
  // returns to the address field after the move.
  if (views_.CurrentPage() != Page::Browser || !views_.Browser().HasDocument() || !CanGoBack) return;
  if (!leaveDesignMode_()) return;
  views_.Browser().GoBack();
  views_.AddressField().setFocus();
}

void BrowseCommands::Back2Click() {
  if (views_.CurrentPage() != Page::Browser || !CanGoForward) return;
  if (!leaveDesignMode_()) return;
  views_.Browser().GoForward();
  views_.AddressField().setFocus();
}

void BrowseCommands::Refresh1Click() {
  if (views_.CurrentPage() != Page::Browser || !views_.Browser().HasDocument()) return;
  if (!leaveDesignMode_()) return;
  views_.Browser().Refresh();
}

// Each page dialog goes through the user interaction: an alert only informs, a confirm is accepted
// on Ok, and a prompt is accepted when the user gave a value, with an empty string on cancel.
PageDialogAnswer BrowseCommands::AnswerPageDialog(const PageDialog& dialog) {
  PageDialogAnswer answer;
  const QString caption = QStringLiteral("Browser");
  UserInteraction& ui = msg_.Ui();
  switch (dialog.kind) {
  case PageDialog::Alert:
    ui.message(dialog.text, caption, MsgIcon::Information, MsgButtons::Ok);
    break;
  case PageDialog::Confirm:
    answer.accepted = ui.message(dialog.text, caption, MsgIcon::Question, MsgButtons::OkCancel) == Answer::Ok;
    break;
  case PageDialog::Prompt: {
    const std::optional<QString> value = ui.inputText(caption, dialog.text, dialog.defaultValue);
    answer.accepted = value.has_value();
    answer.value = value.value_or(QString());
    break;
  }
  }
  // A page that asks again and again must not hold the user: from its second dialog on the user
  // can silence it.
  if (dialog.inRow >= 2) {
    const QString stop =
        msg_.Language() == 0
            ? QStringLiteral("Diese Seite zeigt immer wieder Meldungen. Weitere Meldungen dieser "
                             "Seite unterdrücken?")
            : QStringLiteral("This page keeps showing messages. Suppress further messages "
                             "from this page?");
    answer.stopDialogs = ui.message(stop, caption, MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes;
  }
  return answer;
}

void BrowseCommands::WebBrowser1CommandStateChange(int command, bool enable) {
  // Only the back and forward command ids are kept; other ids are ignored.
  if (command == BrowserEngine::CommandForward) CanGoForward = enable;
  if (command == BrowserEngine::CommandBack) CanGoBack = enable;
}

void BrowseCommands::ApplyZoom() {
  views_.Browser().SetZoomFactor(ZoomFactor);
}

void BrowseCommands::ButtonZoomPlusClick() {
  if (views_.CurrentPage() != Page::Browser) return;
  // The view stops at five times the normal size; the factor stays in step with it.
  ZoomFactor = qMin(ZoomFactor + 0.5, kMaxZoom);
  ApplyZoom();
}

void BrowseCommands::ZoomKey(int step) {
  // On the source page the editor's own zoom changes; zoomTo(0) returns it to its normal size.
  if (views_.CurrentPage() == Page::Source) {
    SourceEditor& editor = views_.Editor();
    if (step > 0)
      editor.zoomIn();
    else if (step < 0)
      editor.zoomOut();
    else
      editor.zoomTo(0);
    return;
  }
  if (step > 0) {
    ButtonZoomPlusClick();
  } else if (step < 0) {
    ButtonZoomMinusClick();
  } else {
    // On any page other than source the reset sets the factor to 1 and applies it, with no check
    // that the browser page is current.
    ZoomFactor = 1;
    ApplyZoom();
  }
}

void BrowseCommands::ButtonZoomMinusClick() {
  if (views_.CurrentPage() != Page::Browser) return;
  // The factor never drops below 0.5: from 1 it goes to 0.5, and from 0.5 it stays.
  if (ZoomFactor > 0.5) ZoomFactor -= 0.5;
  ApplyZoom();
}

void BrowseCommands::Printpreview1Click() {
  if (views_.CurrentPage() != Page::Browser || !views_.Browser().HasDocument()) return;
  QWidget* window = views_.Window();
  QPrinter printer(QPrinter::HighResolution);
  // The printer is set to 300 dpi before the preview asks the page to paint into it.
  printer.setResolution(300);
  QPrintPreviewDialog preview(&printer, window);
  preview.setObjectName("PrintPreview");
  // Room for a page: most of the main window.
  preview.resize(qMax(640, window->width() * 9 / 10), qMax(480, window->height() * 9 / 10));
  // The preview calls back whenever it needs pages; each time the browser prints the current page
  // into the printer it gives.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { views_.Browser().PrintPage(*target); });
  msg_.Ui().runModal(preview);
}

void BrowseCommands::FilePrint() {
  if (views_.CurrentPage() == Page::Browser) {
    if (!views_.Browser().HasDocument()) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, views_.Window());
    dialog.setObjectName("PrintDialog");
    printer.setResolution(300);
    if (msg_.Ui().runModal(dialog) != QDialog::Accepted) return;
    views_.Browser().PrintPage(printer);
    return;
  }
  // The dialog sets up the printer that prints, so its page range and copies apply to the text.
  QsciPrinter source(QPrinter::HighResolution);
  QPrintDialog dialog(&source, views_.Window());
  dialog.setObjectName("PrintDialog");
  if (msg_.Ui().runModal(dialog) != QDialog::Accepted) return;
  // The source text on paper: 1 cm on the left, 0.5 cm on the other sides, the editor's colours.
  SourceEditor& editor = views_.Editor();
  source.setPageMargins(QMarginsF(10, 5, 5, 5), QPageLayout::Millimeter);
  // The first 60 characters of the text name the print job.
  source.setDocName(editor.text().left(60));
  source.setWrapMode(QsciScintilla::WrapWord);
  source.printRange(&editor);
}

void BrowseCommands::ToolButtonBrowserClick() {
  const QString fileName = doc_.FileName();
  // A document without a file, or named untitled in any letter case, has nothing on disk to open.
  if (fileName.isEmpty() || fileName.compare("untitled", Qt::CaseInsensitive) == 0) {
    msg_.Ui().message(msg_.Msg(20), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  // Blanks, "#", "?" and letters beyond ASCII in the name are percent-encoded as a browser expects.
  const QString address = QUrl::fromLocalFile(fileName).toString(QUrl::FullyEncoded);
  const QString program = settings_.ExternalBrowser.trimmed();
  // The desktop's program for the file when no browser is set.
  const bool started = !program.isEmpty() ? QProcess::startDetached(program, {address})
                                          : QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
  if (!started)
    msg_.Tell(
        (msg_.Language() == 0 ? "Programm konnte nicht gestartet werden: " : "Could not start program: ") +
            (program.isEmpty() ? fileName : program),
        MsgIcon::Error);
}

void BrowseCommands::GetText1Click() {
  if (views_.CurrentPage() != Page::Browser) {
    msg_.Ui().message(msg_.Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  BrowserEngine& browser = views_.Browser();
  if (!browser.HasDocument()) return;
  textWindow_.ClearPendingTextWindow();
  // When the location has a page extension, the design document's text goes to the clipboard and
  // the text window shows at once; no text means nothing happens.
  if (HasPageExtension(browser.LocationName())) {
    const std::optional<QString> text = views_.Design().DocumentText();
    if (!text) return;
    QGuiApplication::clipboard()->setText(*text);
    textWindow_.ShowTextWindow();
    return;
  }
  // Another kind of page: the engine selects and copies it; the window follows a little later.
  browser.WaitForReadyState(BrowserEngine::Complete, 10000);
  browser.TriggerPageAction(BrowserEngine::PageAction::SelectAll);
  browser.TriggerPageAction(BrowserEngine::PageAction::Copy);
  textWindow_.ShowTextWindowLater();
}

} // namespace tessaro

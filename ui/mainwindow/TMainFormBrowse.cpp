// The browser page as a small web browser: address field, history, reload, zoom, printing and the
// external browser; and printing the source text.
#include "core/markup/MarkupScan.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/texteditor/TFormText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QUrl>
#include <Qsci/qsciprinter.h>
#include <cmath>

namespace tessaro {

namespace {
constexpr double kMaxZoom = 5.0;
constexpr int kBrowserPage = 1;
} // namespace

void TMainForm::ButtonUrlClick() {
  if (ActivePage() != kBrowserPage) {
    Ui().message(Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  const QString address = EditUrl->text();
  if (address.isEmpty() || address.endsWith('.') || address.endsWith('w', Qt::CaseInsensitive)) {
    Ui().message(Msg(33), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  if (DesignModeOn()) BrowserEditmode1Click();
  PendingTextWindow = false;
  Action("ToolButtonShowHtml")->setChecked(false);
  if (!WebBrowser1->Navigate(address)) Ui().message(Msg(33), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
}

void TMainForm::SwitchDesignModeOffForNavigation() {
  // History and reload leave design mode without saving: the next page arrives in browse state.
  if (DesignModeOn()) ToggleDesignMode();
}

void TMainForm::Back1Click() {
  if (ActivePage() != kBrowserPage || !WebBrowser1->HasDocument() || !CanGoBack) return;
  WebBrowser1->GoBack();
  SwitchDesignModeOffForNavigation();
  EditUrl->setFocus();
}

void TMainForm::Back2Click() {
  if (ActivePage() != kBrowserPage || !CanGoForward) return;
  WebBrowser1->GoForward();
  SwitchDesignModeOffForNavigation();
  EditUrl->setFocus();
}

void TMainForm::Refresh1Click() {
  if (ActivePage() != kBrowserPage || !WebBrowser1->HasDocument()) return;
  SwitchDesignModeOffForNavigation();
  WebBrowser1->Refresh();
}

void TMainForm::WebBrowser1CommandStateChange(int command, bool enable) {
  if (command == BrowserEngine::CommandForward) CanGoForward = enable;
  if (command == BrowserEngine::CommandBack) CanGoBack = enable;
}

void TMainForm::ApplyZoom() {
  WebBrowser1->SetZoomFactor(ZoomFactor);
}

void TMainForm::ButtonZoomPlusClick() {
  if (ActivePage() != kBrowserPage) return;
  // The view stops at five times the normal size; the factor stays in step with it.
  ZoomFactor = qMin(ZoomFactor + 0.5, kMaxZoom);
  ApplyZoom();
}

void TMainForm::ButtonZoomMinusClick() {
  if (ActivePage() != kBrowserPage) return;
  if (ZoomFactor > 0.5) ZoomFactor -= 0.5;
  ApplyZoom();
}

void TMainForm::Printpreview1Click() {
  if (ActivePage() != kBrowserPage || !WebBrowser1->HasDocument()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(300);
  QPrintPreviewDialog preview(&printer, this);
  preview.setObjectName("PrintPreview");
  // Room for a page: most of the main window.
  preview.resize(qMax(640, width() * 9 / 10), qMax(480, height() * 9 / 10));
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { WebBrowser1->PrintPage(*target); });
  Ui().runModal(preview);
}

void TMainForm::FilePrint() {
  if (ActivePage() == kBrowserPage) {
    if (!WebBrowser1->HasDocument()) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintDialog");
    printer.setResolution(300);
    if (Ui().runModal(dialog) != QDialog::Accepted) return;
    WebBrowser1->PrintPage(printer);
    return;
  }
  // The dialog sets up the printer that prints, so its page range and copies apply to the text.
  QsciPrinter source(QPrinter::HighResolution);
  QPrintDialog dialog(&source, this);
  dialog.setObjectName("PrintDialog");
  if (Ui().runModal(dialog) != QDialog::Accepted) return;
  // The source text on paper: 1 cm on the left, 0.5 cm on the other sides, the editor's colours.
  source.setPageMargins(QMarginsF(10, 5, 5, 5), QPageLayout::Millimeter);
  source.setDocName(SynMemo1->text().left(60));
  source.setWrapMode(QsciScintilla::WrapWord);
  source.printRange(SynMemo1);
}

void TMainForm::ToolButtonBrowserClick() {
  if (FFileName.isEmpty() || FFileName.compare("untitled", Qt::CaseInsensitive) == 0) {
    Ui().message(Msg(20), "Tessaro", MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  const QString address = "file://" + QString(FFileName).replace(' ', "%20");
  if (!ExternalBrowser.trimmed().isEmpty())
    QProcess::startDetached(ExternalBrowser.trimmed(), {address});
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(FFileName)); // the desktop's program for the file
}

void TMainForm::ShowTextWindow() {
  if (!FormText) {
    FormText = new TFormText(Ui(), this);
    FormText->onHelp = [this](int context) { ShowHelp(context); };
  }
  FormText->AppLanguage = LanguageFlag;
  // Showing starts anew with the clipboard's text; a window already open keeps what it holds.
  FormText->show();
  FormText->raise();
  FormText->activateWindow();
}

void TMainForm::Startsimpletexteditor1Click() {
  ShowTextWindow();
}

void TMainForm::GetText1Click() {
  if (ActivePage() != kBrowserPage) {
    Ui().message(Msg(36), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  if (!WebBrowser1->HasDocument()) return;
  PendingTextWindow = false;
  if (HasPageExtension(WebBrowser1->LocationName())) {
    const std::optional<QString> json = WebBrowser1->Eval("document.documentElement.innerText");
    if (!json) return;
    const QJsonDocument doc = QJsonDocument::fromJson("[" + json->toUtf8() + "]");
    QGuiApplication::clipboard()->setText(doc.isArray() ? doc.array().at(0).toString() : QString());
    ShowTextWindow();
    return;
  }
  // Another kind of page: the engine selects and copies it; the window follows a little later.
  WebBrowser1->WaitForReadyState(BrowserEngine::Complete, 10000);
  WebBrowser1->TriggerPageAction(BrowserEngine::PageAction::SelectAll);
  WebBrowser1->TriggerPageAction(BrowserEngine::PageAction::Copy);
  PendingTextWindow = true;
  Timer1->start();
}

} // namespace tessaro

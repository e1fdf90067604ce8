// The browser page as a small web browser: address field, history, reload, zoom, printing and the
// external browser; and printing the source text.
#include "core/document/TextFile.h"
#include "core/markup/MarkupScan.h"
#include "engine/DesignDocument.h"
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
  // Design edits are saved or dropped as the user says; the next page arrives in browse state.
  if (!SwitchDesignModeOffForNavigation()) return;
  PendingTextWindow = false;
  Action("ToolButtonShowHtml")->setChecked(false);
  if (!WebBrowser1->Navigate(address)) Ui().message(Msg(33), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
}

bool TMainForm::SwitchDesignModeOffForNavigation() {
  // Leaving the page drops what the design view holds: unsaved edits are the user's to keep.
  if (!DesignModeOn()) return true;
  if (!AskSaveDesignEdits()) return false;
  SetDesignModeOn(false);
  return true;
}

void TMainForm::Back1Click() {
  if (ActivePage() != kBrowserPage || !WebBrowser1->HasDocument() || !CanGoBack) return;
  if (!SwitchDesignModeOffForNavigation()) return;
  WebBrowser1->GoBack();
  EditUrl->setFocus();
}

void TMainForm::Back2Click() {
  if (ActivePage() != kBrowserPage || !CanGoForward) return;
  if (!SwitchDesignModeOffForNavigation()) return;
  WebBrowser1->GoForward();
  EditUrl->setFocus();
}

void TMainForm::Refresh1Click() {
  if (ActivePage() != kBrowserPage || !WebBrowser1->HasDocument()) return;
  if (!SwitchDesignModeOffForNavigation()) return;
  WebBrowser1->Refresh();
}

PageDialogAnswer TMainForm::AnswerPageDialog(const PageDialog& dialog) {
  PageDialogAnswer answer;
  const QString caption = QStringLiteral("Browser");
  switch (dialog.kind) {
  case PageDialog::Alert:
    Ui().message(dialog.text, caption, MsgIcon::Information, MsgButtons::Ok);
    break;
  case PageDialog::Confirm:
    answer.accepted =
        Ui().message(dialog.text, caption, MsgIcon::Question, MsgButtons::OkCancel) == Answer::Ok;
    break;
  case PageDialog::Prompt: {
    const std::optional<QString> value = Ui().inputText(caption, dialog.text, dialog.defaultValue);
    answer.accepted = value.has_value();
    answer.value = value.value_or(QString());
    break;
  }
  }
  // A page that asks again and again must not hold the user: from its second dialog on the user
  // can silence it.
  if (dialog.inRow >= 2) {
    const QString stop =
        LanguageFlag == 0
            ? QStringLiteral("Diese Seite zeigt immer wieder Meldungen. Weitere Meldungen dieser "
                             "Seite unterdrücken?")
            : QStringLiteral("This page keeps showing messages. Suppress further messages "
                             "from this page?");
    answer.stopDialogs = Ui().message(stop, caption, MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes;
  }
  return answer;
}

void TMainForm::SaveShownPageAs() {
  // The page shown is not the document (another file, a web page, a page a script went to): it
  // goes into a file the user names, never into the document's file.
  if (!WebBrowser1->HasDocument()) {
    Ui().message(StillLoadingText(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  const std::optional<QString> html = WebBrowser1->OuterHtml();
  if (!html) {
    Ui().message(Msg(35), "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  FileRequest request;
  request.filter = "All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT";
  request.folder = IsUntitled() ? QString() : QFileInfo(FFileName).absolutePath();
  request.mustExist = false;
  const QString chosen = Ui().saveFileName(request);
  if (chosen.isEmpty()) return;
  if (QFileInfo::exists(chosen) && Ui().message(Msg(25) + QFileInfo(chosen).fileName(), "Tessaro",
                                                MsgIcon::Question, MsgButtons::OkCancel) != Answer::Ok)
    return;
  QString error;
  if (!WriteFileAtomic(chosen, EncodeText(*html, TextEncoding::Utf8NoBom), &error)) ShowSaveError(chosen);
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
  const QString program = ExternalBrowser.trimmed();
  // The desktop's program for the file when no browser is set.
  const bool started = !program.isEmpty() ? QProcess::startDetached(program, {address})
                                          : QDesktopServices::openUrl(QUrl::fromLocalFile(FFileName));
  if (!started)
    Tell((LanguageFlag == 0 ? "Programm konnte nicht gestartet werden: " : "Could not start program: ") +
             (program.isEmpty() ? FFileName : program),
         MsgIcon::Error);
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
    const std::optional<QString> text = Design().DocumentText();
    if (!text) return;
    QGuiApplication::clipboard()->setText(*text);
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

/*
 * Serves the program's bundled help pages. A table maps each context number to an HTML file, and
 * the language flag picks the German or English folder in the qrc resources. One HelpWindow,
 * reached through instance(), shows the pages in a QTextBrowser with back, forward and contents
 * buttons; the back and forward buttons are enabled only while the browser has history in that
 * direction. showTopic switches the buttons' language, loads the page, and reattaches the window
 * to any active modal dialog before bringing it forward.
 */
#include "ui/help/HelpWindow.h"

#include <QApplication>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

// Resources of a static library are registered explicitly, outside any namespace.
static void InitHelpResources() {
  // Called from the constructor, so the pages are registered before the first setSource needs
  // them.
  Q_INIT_RESOURCE(tessaro_help);
}

namespace tessaro {

namespace {

struct HelpPage {
  int context;
  const char* file;
};

// The first entry is the fallback for unknown contexts, so the contents page must stay first.
const HelpPage Pages[] = {
    {HelpContentsContext, "contents.html"},
    {50, "about.html"},
    {60, "source-and-search.html"},
    {70, "browser-and-texteditor.html"},
    {80, "properties.html"},
    {90, "settings.html"},
    {140, "css-link-object-characters.html"},
    {150, "tables-and-forms.html"},
    {200, "images.html"},
    {210, "frames.html"},
};

// A QPointer becomes null when the window is deleted, so instance() then builds a fresh one.
QPointer<HelpWindow> TheWindow;

} // namespace

const QList<int>& HelpContexts() {
  // Built once, on the first call, in table order.
  static const QList<int> contexts = [] {
    QList<int> list;
    for (const HelpPage& page : Pages)
      list << page.context;
    return list;
  }();
  return contexts;
}

QUrl HelpPageUrl(int context, int languageFlag) {
  const char* file = Pages[0].file;
  // The loop does not stop at a match, so a duplicated context would resolve to its later entry.
  // Example: context 90 with flag 1 gives qrc:/help/en/settings.html; context 7 gives
  // contents.html.
  for (const HelpPage& page : Pages)
    if (page.context == context) file = page.file;
  const QString folder = languageFlag == 0 ? QStringLiteral("de") : QStringLiteral("en");
  return QUrl(QStringLiteral("qrc:/help/%1/%2").arg(folder, QString::fromLatin1(file)));
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  InitHelpResources();
  setObjectName(QStringLiteral("HelpWindow"));
  setModal(false);
  setWindowFlag(Qt::WindowMinMaxButtonsHint);
  resize(760, 620);

  // Each button has a theme icon and a text that shows where the theme has no such icon.
  ButtonBack = new QToolButton;
  ButtonBack->setObjectName(QStringLiteral("ButtonBack"));
  ButtonBack->setIcon(QIcon::fromTheme(QStringLiteral("go-previous")));
  ButtonBack->setText(QStringLiteral("<"));
  ButtonForward = new QToolButton;
  ButtonForward->setObjectName(QStringLiteral("ButtonForward"));
  ButtonForward->setIcon(QIcon::fromTheme(QStringLiteral("go-next")));
  ButtonForward->setText(QStringLiteral(">"));
  ButtonContents = new QToolButton;
  ButtonContents->setObjectName(QStringLiteral("ButtonContents"));
  ButtonContents->setIcon(QIcon::fromTheme(QStringLiteral("go-home")));
  Browser = new QTextBrowser;
  Browser->setObjectName(QStringLiteral("Browser"));
  Browser->setOpenExternalLinks(true);

  auto* bar = new QHBoxLayout;
  bar->addWidget(ButtonBack);
  bar->addWidget(ButtonForward);
  bar->addWidget(ButtonContents);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(Browser);

  connect(ButtonBack, &QToolButton::clicked, Browser, &QTextBrowser::backward);
  connect(ButtonForward, &QToolButton::clicked, Browser, &QTextBrowser::forward);
  // Reads languageFlag_ at click time, so the contents page follows the language of the last
  // showTopic call.
  connect(ButtonContents, &QToolButton::clicked, this,
          [this]() { Browser->setSource(HelpPageUrl(HelpContentsContext, languageFlag_)); });
  connect(Browser, &QTextBrowser::backwardAvailable, ButtonBack, &QToolButton::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, ButtonForward, &QToolButton::setEnabled);
  connect(Browser, &QTextBrowser::sourceChanged, this,
          [this]() { setWindowTitle(Browser->documentTitle()); });
  // The history buttons start disabled; the two connections above enable them once the browser has
  // pages to go back or forward to.
  ButtonBack->setEnabled(false);
  ButtonForward->setEnabled(false);
}

HelpWindow& HelpWindow::instance() {
  if (!TheWindow) {
    TheWindow = new HelpWindow;
    // Top-level windows must go before the application object does.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     QCoreApplication::instance(), []() { delete TheWindow.data(); });
  }
  return *TheWindow;
}

void HelpWindow::showTopic(int context, int languageFlag) {
  // Kept for the contents button, which has no language of its own.
  languageFlag_ = languageFlag;
  const bool german = languageFlag == 0;
  ButtonBack->setToolTip(german ? QStringLiteral("Zurück") : QStringLiteral("Back"));
  ButtonForward->setToolTip(german ? QStringLiteral("Vorwärts") : QStringLiteral("Forward"));
  // The contents button shows its text beside the icon, so its caption is set here in the language
  // of the request.
  ButtonContents->setText(german ? QStringLiteral("Inhalt") : QStringLiteral("Contents"));
  ButtonContents->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  Browser->setSource(HelpPageUrl(context, languageFlag));
  setWindowTitle(Browser->documentTitle());
  // A modal dialog blocks every window outside its own family: help asked for from a dialog
  // becomes the dialog's child window so it can be read and scrolled while the dialog is open.
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* owner = modal && modal != this ? modal : nullptr;
  // Reparents only when the owner changes. setParent resets the window flags and may move the
  // window, so Qt::Window is added back and the old geometry restored.
  if (parentWidget() != owner) {
    const QRect where = geometry();
    setParent(owner, windowFlags() | Qt::Window);
    setGeometry(where);
  }
  // setParent hides the widget, so show() is needed even when the window was already visible.
  show();
  raise();
  activateWindow();
}

void ShowHelpTopic(int context, int languageFlag) {
  HelpWindow::instance().showTopic(context, languageFlag);
}

void ShowHelpContents(int languageFlag) {
  ShowHelpTopic(HelpContentsContext, languageFlag);
}

} // namespace tessaro

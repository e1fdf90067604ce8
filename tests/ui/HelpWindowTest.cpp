/*
 * Checks that each help context maps to a German and an English page, and that showing it puts
 * that page and its title in the window. Unknown contexts and languages fall back to a default
 * page. PageTitle reads a page straight from the Qt resources, so the test has something to
 * compare the window's state with. The same HelpWindow instance serves every call.
 */
#include "ui/help/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace tessaro;

namespace {

QString PageTitle(const QUrl& url) {
  // A URL such as "qrc:/help/de/settings.html" has the path "/help/de/settings.html". The ':'
  // prefix turns it into the resource path. A page that is missing yields an empty title.
  QFile file(QLatin1Char(':') + url.path());
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
  return title.match(QString::fromUtf8(file.readAll())).captured(1);
}

TEST(HelpWindow, EveryContextHasAPageInBothLanguagesAndTheWindowShowsIt) {
  HelpWindow& window = HelpWindow::instance(); // registers the pages
  const QList<int> used = {0, 50, 60, 70, 80, 90, 140, 150, 200, 210};
  // The contexts must come back in exactly this order, with none extra.
  EXPECT_EQ(HelpContexts(), used);
  for (int context : used) {
    for (int language : {0, 1}) {
      SCOPED_TRACE(QStringLiteral("context %1 language %2").arg(context).arg(language).toStdString());
      const QUrl url = HelpPageUrl(context, language);
      const QString title = PageTitle(url);
      ASSERT_FALSE(title.isEmpty()) << url.toString().toStdString();
      ShowHelpTopic(context, language);
      EXPECT_TRUE(window.isVisible());
      EXPECT_EQ(window.Browser->source(), url);
      EXPECT_EQ(window.windowTitle(), title);
      EXPECT_GT(window.Browser->toPlainText().size(), 300); // a real page, not a stub
    }
    // German and English pages are different texts.
    EXPECT_NE(PageTitle(HelpPageUrl(context, 0)), PageTitle(HelpPageUrl(context, 1)));
  }
  EXPECT_EQ(&HelpWindow::instance(), &window);
}

TEST(HelpWindow, UnknownContextOpensTheContentsAndLinksBetweenPagesResolve) {
  // Any unregistered context, such as 12345, falls back to the contents page of context 0.
  EXPECT_EQ(HelpPageUrl(12345, 1), HelpPageUrl(0, 1));
  EXPECT_EQ(HelpPageUrl(90, 0).toString(), "qrc:/help/de/settings.html");
  // Language 0 selects "de". Any other value, such as 7, falls back to "en".
  EXPECT_EQ(HelpPageUrl(90, 7).toString(), "qrc:/help/en/settings.html");

  HelpWindow::instance();
  // Every link of the contents page leads to an existing page.
  for (int language : {0, 1}) {
    QFile contents(QLatin1Char(':') + HelpPageUrl(0, language).path());
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(contents.readAll());
    const QRegularExpression link(QStringLiteral("href=\"([a-z-]+\\.html)\""));
    QSet<QString> linked;
    // Each relative link is resolved against the contents URL, so "settings.html" becomes
    // "qrc:/help/de/settings.html".
    for (auto it = link.globalMatch(html); it.hasNext();)
      linked << HelpPageUrl(0, language).resolved(QUrl(it.next().captured(1))).toString();
    // The contents lead to every topic (and, through the link every page starts with, to itself).
    QSet<QString> topics;
    for (int context : HelpContexts())
      topics << HelpPageUrl(context, language).toString();
    QStringList missing = QStringList(topics.begin(), topics.end());
    missing.removeIf([&linked](const QString& url) { return linked.contains(url); });
    EXPECT_EQ(missing, QStringList());
    // Nothing is missing and both sets have the same size, so the linked set equals the topic set.
    EXPECT_EQ(linked.size(), topics.size()) << "links to pages that do not exist";
  }
}

} // namespace

TEST(HelpWindow, HelpAskedForFromAModalDialogIsNotBlockedByIt) {
  QDialog dialog;
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  ShowHelpTopic(90, 0);
  // Windows of the modal dialog's own family take input while it is open.
  EXPECT_EQ(HelpWindow::instance().parentWidget(), &dialog);
  EXPECT_TRUE(HelpWindow::instance().isVisible());
  HelpWindow::instance().hide();
  dialog.close();
  ShowHelpTopic(0, 0);
  EXPECT_EQ(HelpWindow::instance().parentWidget(), nullptr);
  HelpWindow::instance().hide();
}

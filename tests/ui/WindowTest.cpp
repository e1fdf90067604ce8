// The main window on the desktop: inside the screen at any saved size, every tool bar control
// visible at the first size, the bar layout kept, the document named in the title, dialogs as wide
// as their titles and the print dialog at its own size.
#include "core/settings/SettingsFile.h"
#include "support/MainFormFixture.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace tessaro;
using namespace tessaro::test;

namespace {

class Window : public MainFormFixture {
protected:
  QRect Area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // Every control of every shown bar is on screen: no bar hides some behind its "»" button.
  void EveryBarControlShows() {
    QCoreApplication::processEvents();
    for (QToolBar* bar : form->findChildren<QToolBar*>()) {
      if (!bar->isVisible()) continue;
      SCOPED_TRACE(bar->objectName().toStdString());
      auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
      EXPECT_TRUE(!more || !more->isVisible());
      for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        QWidget* widget = bar->widgetForAction(action);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible()) << action->objectName().toStdString();
      }
    }
  }
};

// A dialog that names itself as it shows, as the program's dialogs do.
class LongTitleDialog : public QDialog {
public:
  LongTitleDialog() { (new QVBoxLayout(this))->addWidget(new QLabel("x")); }
  QString title = "Eigenschaften des aktuellen HTML-Elementes und seiner Attribute";

protected:
  void showEvent(QShowEvent* event) override {
    setWindowTitle(title);
    QDialog::showEvent(event);
  }
};

int TitleTextWidth(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title);
}

} // namespace

TEST_F(Window, FirstWindowAndASavedSizeStayInsideTheScreen) {
  EXPECT_TRUE(Area().contains(form->frameGeometry())) << form->frameGeometry().width() << "x"
                                                      << form->frameGeometry().height();
  EveryBarControlShows();
  // A size saved on a larger screen.
  ASSERT_TRUE(form->close());
  const QString path = SettingsFilePath(form->DataFolderPath());
  form.reset();
  SettingsValues settings;
  settings.LanguageFlag = 0;
  settings.CheckUpdatesAtStart = false;
  settings.WindowWidth = 3000;
  settings.WindowHeight = 2000;
  ASSERT_TRUE(WriteSettingsFile(path, settings));
  Start({});
  QCoreApplication::processEvents();
  EXPECT_TRUE(Area().contains(form->frameGeometry()));
  EXPECT_LE(form->width(), Area().width());
}

TEST_F(Window, TheBarLayoutTheUserMadeIsKept) {
  QToolBar* font = form->findChild<QToolBar*>("FontToolBar");
  ASSERT_NE(font, nullptr);
  form->addToolBar(Qt::LeftToolBarArea, font);
  ASSERT_TRUE(form->close());
  Start({});
  font = form->findChild<QToolBar*>("FontToolBar");
  EXPECT_EQ(form->toolBarArea(font), Qt::LeftToolBarArea);
}

TEST_F(Window, TheTitleNamesTheDocumentAndMarksChanges) {
  EXPECT_EQ(form->windowHandle()->title(), "Tessaro");
  const QString page = Write("seite.html", "<p>x</p>");
  form->Files().PerformFileOpen(page);
  EXPECT_EQ(form->windowHandle()->title(), QString::fromUtf8("seite.html \u2014 Tessaro"));
  form->Editor().append("y");
  EXPECT_EQ(form->windowHandle()->title(), QString::fromUtf8("seite.html* \u2014 Tessaro"));
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(form->windowHandle()->title(), QString::fromUtf8("seite.html \u2014 Tessaro"));
  user->expectMessage(Msg(198), Answer::No);
  Act("FileNewItem")->trigger();
  EXPECT_EQ(form->windowHandle()->title(), QString::fromUtf8("Untitled \u2014 Tessaro"));
}

TEST_F(Window, DialogsAreAsWideAsTheirTitleAndThePrintDialogKeepsItsSize) {
  QtUserInteraction real(form.get());
  LongTitleDialog dialog;
  int shownWidth = 0;
  QTimer::singleShot(0, [&] {
    shownWidth = dialog.width();
    dialog.reject();
  });
  real.runModal(dialog);
  EXPECT_GE(shownWidth, TitleTextWidth(dialog.title));

  QPrintDialog print(form.get());
  QSize shown, natural;
  QTimer::singleShot(0, [&] {
    shown = print.size();
    natural = print.sizeHint();
    print.reject();
  });
  real.runModal(print);
  EXPECT_GE(shown.width(), natural.width());
  EXPECT_GE(shown.height(), natural.height());
}

// Every way of changing pages goes through the one hand-over between the source and the browser
// page, with its refusal: a click on the tab, Ctrl+Tab and Ctrl+Shift+Tab, Ctrl+PgUp and
// Ctrl+PgDn pressed wherever the focus is (the page itself in design mode), a menu command that
// needs the other page, and the program's own switch.
#include "support/MainFormFixture.h"
#include "support/PageScript.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace tessaro;
using namespace tessaro::test;

namespace {

struct Way {
  const char* name;
  std::function<void(TMainForm&, int target)> go;
};

// The widget that has the keyboard focus, or the one the user would be typing into.
QWidget* Focused(TMainForm& form) {
  QWidget* w = QApplication::focusWidget();
  return w ? w : &form;
}

void PressKeys(TMainForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(Focused(form), key, modifiers);
}

QList<Way> Ways() {
  return {
      {"tab click",
       [](TMainForm& form, int target) {
         QTabBar* bar = form.findChild<QTabWidget*>("PageControl1")->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(target).center());
       }},
      {"Ctrl+Tab", [](TMainForm& form, int) { PressKeys(form, Qt::Key_Tab, Qt::ControlModifier); }},
      {"Ctrl+Shift+Tab",
       [](TMainForm& form, int) {
         PressKeys(form, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"Ctrl+PgUp", [](TMainForm& form, int) { PressKeys(form, Qt::Key_PageUp, Qt::ControlModifier); }},
      {"Ctrl+PgDn", [](TMainForm& form, int) { PressKeys(form, Qt::Key_PageDown, Qt::ControlModifier); }},
      {"the program's own switch", [](TMainForm& form, int target) { form.SwitchToPage(target); }},
  };
}

} // namespace

class PageSwitch : public MainFormFixture {
protected:
  QWidget* PageWidget() {
    QWidget* view = form->Browser().view();
    return view->focusProxy() ? view->focusProxy() : view;
  }
  QString PageText() {
    return PageEval(form->Browser(), "document.getElementById('p').textContent").value_or("<none>");
  }
  // Design mode on, the caret after "Hello", and a word typed there with real keys.
  void TypeIntoThePage() {
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
    ASSERT_TRUE(PageEval(form->Browser(), 
        "(function () { var t = document.getElementById('p').firstChild; var r = document.createRange();"
        " r.setStart(t, 5); r.collapse(true); var s = getSelection(); s.removeAllRanges(); s.addRange(r);"
        " return true; })()"));
    form->activateWindow();
    PageWidget()->setFocus();
    QTest::keyClicks(PageWidget(), " dear");
    ASSERT_TRUE(WaitFor([&] { return PageText().contains("Hello dear world"); })) << PageText().toStdString();
  }
};

// Design edits come into the source and the file, whichever way the page is left.
TEST_F(PageSwitch, EveryWayOutOfDesignModeHandsTheEditsOver) {
  for (const Way& way : Ways()) {
    SCOPED_TRACE(way.name);
    const QString page =
        OpenOnBrowserPage("<html><head><title>t</title></head><body><p id=\"p\">Hello world</p>"
                          "</body></html>",
                          "design.htm");
    TypeIntoThePage();
    ASSERT_EQ(QApplication::focusWidget(), PageWidget()) << "the keys go to the page";
    way.go(*form, 0);
    ASSERT_TRUE(WaitFor([&] { return form->ActivePage() == 0; }, 5000));
    EXPECT_TRUE(EditorText().contains("Hello dear world")) << EditorText().toStdString();
    EXPECT_TRUE(ReadBytes(page).contains("Hello dear world")) << ReadBytes(page).constData();
    EXPECT_FALSE(form->DesignModeOn());
    EXPECT_FALSE(Act("BrowserEditmode1")->isChecked());
    EXPECT_EQ(Widget<QTabWidget>("PageControl1")->tabText(1), "Browser");
    EXPECT_EQ(Widget<QTabWidget>("PageControl1")->currentIndex(), 0);
  }
}

// The menu command that needs the source page goes the same way.
TEST_F(PageSwitch, AMenuCommandThatNeedsTheSourcePageHandsTheEditsOver) {
  const QString page = OpenOnBrowserPage("<html><body><p id=\"p\">Hello world</p></body></html>");
  TypeIntoThePage();
  Act("MultiReplace1")->trigger();
  EXPECT_EQ(form->ActivePage(), 0);
  EXPECT_TRUE(EditorText().contains("Hello dear world")) << EditorText().toStdString();
  EXPECT_TRUE(ReadBytes(page).contains("Hello dear world"));
  EXPECT_FALSE(form->DesignModeOn());
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != form.get() && w->isVisible()) w->close();
}

// Leaving the source page saves the text, and the browser page shows it, whichever way.
TEST_F(PageSwitch, EveryWayToTheBrowserPageSavesTheSourceFirst) {
  for (const Way& way : Ways()) {
    SCOPED_TRACE(way.name);
    const QString page = Write("source.htm", "<p id=\"p\">old</p>");
    form->Files().PerformFileOpen(page);
    form->Editor().SetSourceText("<p id=\"p\">new text</p>");
    form->Editor().setModified(true);
    form->activateWindow();
    form->Editor().setFocus();
    way.go(*form, 1);
    ASSERT_TRUE(WaitFor([&] { return form->ActivePage() == 1; }, 5000));
    EXPECT_EQ(ReadBytes(page), QByteArray("<p id=\"p\">new text</p>"));
    EXPECT_TRUE(WaitFor([&] { return PageLoaded() && PageText() == "\"new text\""; }))
        << PageText().toStdString();
    EXPECT_EQ(EditorText(), "<p id=\"p\">new text</p>") << "the keys changed nothing in the text";
    ASSERT_TRUE(form->SwitchToPage(0));
  }
}

// Cancel in the save prompt keeps the source page, whichever way was tried, and asks once.
TEST_F(PageSwitch, EveryWayIsRefusedWhenTheUserCancels) {
  form->Editor().SetSourceText("<p>untitled text</p>");
  form->Editor().setModified(true);
  for (const Way& way : Ways()) {
    SCOPED_TRACE(way.name);
    form->activateWindow();
    form->Editor().setFocus();
    user->expectMessage("untitled.html", Answer::Cancel);
    way.go(*form, 1);
    QTest::qWait(50);
    user->verify();
    EXPECT_EQ(form->ActivePage(), 0);
    EXPECT_EQ(Widget<QTabWidget>("PageControl1")->currentIndex(), 0);
    EXPECT_EQ(EditorText(), "<p>untitled text</p>");
    EXPECT_TRUE(form->Editor().isModified());
  }
}

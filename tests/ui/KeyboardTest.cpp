// The window from the keyboard alone: access keys and F10 reach the menus, command chords never
// type into the document, the usual desktop shortcuts run their commands, zoom works in both
// views, and the status bar follows the caret.
#include "core/actions/MenuText.h"
#include "support/MainFormFixture.h"
#include "ui/dialogs/link/TFormSettings.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// Each test starts with the main form active and the editor focused, and records the names of
// command handlers as they start, so that a test can tell which command a key ran.
class Keyboard : public MainFormFixture {
protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    Activate();
    // Every handler start appends its name to `started` and ignores the int argument. The shortcut
    // test clears the list before each key and reads the first entry with value(0), which gives an
    // empty string when no handler started.
    form->Commands().OnHandlerStart = [this](const QString& name, int) { started << name; };
  }
  // Window shortcuts need the window to be the active one, as it is for a user typing into it.
  void Activate() {
    QApplication::setActiveWindow(form.get());
    form->Editor().setFocus();
    // Processing events here lets the activation and focus changes arrive before the next key is
    // sent, so the shortcut checks see the window as the active one.
    QCoreApplication::processEvents();
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* to = nullptr) {
    // Keys go to the editor unless another widget is given, as the browser page is in the zoom
    // test. Processing events afterwards lets a menu pop up or a handler finish before the test
    // reads the result.
    QTest::keyClick(to ? to : &form->Editor(), key, modifiers);
    QCoreApplication::processEvents();
  }
  QMenu* OpenMenu() const {
    QAction* active = form->menuBar()->activeAction();
    // A menu counts as open only when the menu bar has an active action and that action's menu is
    // visible. A highlighted title whose menu is not shown gives nullptr.
    return active && active->menu() && active->menu()->isVisible() ? active->menu() : nullptr;
  }
  void CloseMenus() {
    if (QMenu* menu = OpenMenu()) menu->hide();
    // Clearing the active action is needed as well as hiding the menu, because a highlighted menu
    // bar would take the next chord. Activate then gives focus back to the editor.
    form->menuBar()->setActiveAction(nullptr);
    Activate();
  }
  // SCI_GETZOOM returns Scintilla's zoom offset, where 0 is the unzoomed size. That is why the
  // zoom test expects exactly 0 after Ctrl+0.
  int EditorZoom() const { return int(form->Editor().SendScintilla(QsciScintilla::SCI_GETZOOM)); }

  QStringList started;
};

} // namespace

TEST_F(Keyboard, AltWithTheAccessKeyAndF10OpenTheMenusInBothLanguages) {
  form->Editor().setText("text");
  // Alt+D is the German access key of the file menu. The menu is identified by its objectName, and
  // its title is compared after PlainCaption.
  Press(Qt::Key_D, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(OpenMenu()->objectName(), "FileMenu");
  EXPECT_EQ(PlainCaption(OpenMenu()->title()), "Datei");
  CloseMenus();
  Press(Qt::Key_B, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(OpenMenu()->objectName(), "EditMenu");
  CloseMenus();
  // F10 without a modifier opens the first menu, the same FileMenu that Alt+D reached.
  Press(Qt::Key_F10);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(OpenMenu()->objectName(), "FileMenu");
  CloseMenus();

  // After the switch to English the access keys follow the new captions: Alt+F and Alt+E reach the
  // same objectNames as Alt+D and Alt+B did before.
  Act("Englisch1")->trigger();
  // Triggering the language action may take focus from the editor, so the window is activated
  // again before the next chord.
  Activate();
  Press(Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(PlainCaption(OpenMenu()->title()), "File");
  CloseMenus();
  Press(Qt::Key_E, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(OpenMenu()->objectName(), "EditMenu");
  CloseMenus();
  // Nothing of it reached the document.
  EXPECT_EQ(form->Editor().text(), "text");
}

TEST_F(Keyboard, ChordsThatNoCommandTakesTypeNothing) {
  form->Editor().setText("abc");
  // SetSelection takes a start and a length. (3, 0) puts the caret after "c" with nothing
  // selected, so any typed character lands at the end, as the closing "abcx" check shows.
  form->Editor().SetSelection(3, 0);
  // Clearing the modified flag makes an edit visible through isModified even if the text had ended
  // up unchanged.
  form->Editor().setModified(false);
  // The list mixes chords bound to no command with the three zoom chords. The zoom chords do run a
  // command, but they must still leave both the text and the modified flag untouched.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } chords[] = {
      {Qt::Key_Q, Qt::AltModifier},
      {Qt::Key_7, Qt::AltModifier},
      {Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier},
      {Qt::Key_Plus, Qt::ControlModifier},
      {Qt::Key_Minus, Qt::ControlModifier},
      {Qt::Key_0, Qt::ControlModifier},
  };
  for (const auto& chord : chords) {
    Press(chord.key, chord.modifiers);
    // Menus are closed after every chord, because an Alt chord can leave a menu open or
    // highlighted, and that menu would swallow the next one.
    CloseMenus();
  }
  EXPECT_EQ(form->Editor().text(), "abc");
  EXPECT_FALSE(form->Editor().isModified());
  // Plain keys still type.
  Press(Qt::Key_X);
  EXPECT_EQ(form->Editor().text(), "abcx");
}

// The same keys as the window system delivers them: through the window, each with the character
// its key types, as a German keyboard sends Alt+D, Alt+Q and Ctrl with the "+" key.
TEST_F(Keyboard, ChordsFromTheWindowSystemTypeNothing) {
  form->Editor().setText("abc");
  form->Editor().SetSelection(3, 0);
  form->Editor().setModified(false);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
  } chords[] = {
      {Qt::Key_D, Qt::AltModifier, "d"},
      {Qt::Key_Q, Qt::AltModifier, "q"},
      {Qt::Key_Plus, Qt::ControlModifier, "+"},
      {Qt::Key_Y, Qt::AltModifier | Qt::ShiftModifier, "Y"},
  };
  for (const auto& chord : chords) {
    SCOPED_TRACE(chord.text);
    // Sending to the QWindow rather than to the editor takes the window-system path through the
    // application. The text argument carries the character the key types, so the editor would
    // insert it if nothing took the key.
    QTest::sendKeyEvent(QTest::Click, form->windowHandle(), chord.key, QString::fromLatin1(chord.text),
                        chord.modifiers);
    QCoreApplication::processEvents();
    CloseMenus();
    // The check runs inside the loop, so SCOPED_TRACE names the first chord that typed something.
    EXPECT_EQ(form->Editor().text(), "abc");
  }
  EXPECT_FALSE(form->Editor().isModified());
  // The same way, a plain key types.
  QTest::sendKeyEvent(QTest::Click, form->windowHandle(), Qt::Key_X, QStringLiteral("x"), Qt::NoModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->Editor().text(), "abcx");
}

TEST_F(Keyboard, ZoomKeysWorkInTheSourceViewAndOnTheBrowserPage) {
  const int normal = EditorZoom();
  Press(Qt::Key_Plus, Qt::ControlModifier);
  Press(Qt::Key_Plus, Qt::ControlModifier);
  // Two Ctrl+Plus steps are pressed, but only the direction is checked, not the size of a step.
  EXPECT_GT(EditorZoom(), normal);
  Press(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(EditorZoom(), 0);
  Press(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_LT(EditorZoom(), 0);
  // The source view is reset to 0 before the page opens, and the last check of the test relies on
  // that.
  Press(Qt::Key_0, Qt::ControlModifier);

  OpenOnBrowserPage("<html><body><p>page</p></body></html>");
  Activate();
  // Key events go to the widget that holds the view's keyboard focus when the view names one, and
  // otherwise to the view itself.
  QWidget* page = form->Browser().view()->focusProxy() ? form->Browser().view()->focusProxy()
                                                          : form->Browser().view();
  page->setFocus();
  Press(Qt::Key_Plus, Qt::ControlModifier, page);
  // Starting from 1.0, one Ctrl+Plus gives 1.5. Two Ctrl+Minus from there give 1.0 and then 0.5,
  // so each step is 0.5 in both directions in this range.
  EXPECT_DOUBLE_EQ(form->BrowseCmds().ZoomFactor, 1.5);
  Press(Qt::Key_Minus, Qt::ControlModifier, page);
  Press(Qt::Key_Minus, Qt::ControlModifier, page);
  EXPECT_DOUBLE_EQ(form->BrowseCmds().ZoomFactor, 0.5);
  Press(Qt::Key_0, Qt::ControlModifier, page);
  EXPECT_DOUBLE_EQ(form->BrowseCmds().ZoomFactor, 1.0);
  // The source view kept its own size.
  EXPECT_EQ(EditorZoom(), 0);
}

TEST_F(Keyboard, DesktopShortcutsRunTheirCommandsBesideTheClassicOnes) {
  form->Editor().setText("<p>x</p>");
  // SetSelection(3, 1) selects the "x" inside the paragraph, so the link commands have a selection
  // to work on.
  form->Editor().SetSelection(3, 1);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* command;
    // `announce` queues the dialog or message the command raises, together with the answer that
    // closes it. It is null for find and replace, whose windows are not modal.
    std::function<void()> announce;
  } keys[] = {
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "FileSaveAsItem",
       [&] { user->expectSaveFile(""); }},
      {Qt::Key_F, Qt::ControlModifier, "Find1", nullptr},
      {Qt::Key_R, Qt::ControlModifier, "Replace1", nullptr},
      {Qt::Key_H, Qt::ControlModifier, "Replace1", nullptr},
      {Qt::Key_K, Qt::ControlModifier, "Link1",
       [&] { user->expectModal<TFormSettings>([](TFormSettings& d) { d.reject(); }); }},
      {Qt::Key_L, Qt::ControlModifier | Qt::AltModifier, "Link1",
       [&] { user->expectModal<TFormSettings>([](TFormSettings& d) { d.reject(); }); }},
      {Qt::Key_Q, Qt::ControlModifier, "FileExitItem", [&] { user->expectMessage(Msg(21), Answer::Cancel); }},
      {Qt::Key_X, Qt::AltModifier, "FileExitItem", [&] { user->expectMessage(Msg(21), Answer::Cancel); }},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.command);
    // Every key starts from a modified document. The two exit keys expect Msg(21), answered
    // Cancel, so the form stays open; the final isVisible check relies on this.
    form->Editor().setModified(true);
    if (k.announce) k.announce();
    // The list is cleared after `announce` and before the key, so value(0) is the first handler
    // this key started.
    started.clear();
    Press(k.key, k.modifiers);
    // verify() fails unless every interaction queued by `announce` was used by the command.
    user->verify();
    EXPECT_EQ(started.value(0), k.command);
    // Find and replace show their windows beside the main window; the next key goes to it again.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != form.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) w->hide();
    // Menus are left alone in the loop above. Reactivating gives the main window its shortcuts
    // back for the next key.
    Activate();
  }
  EXPECT_TRUE(form->isVisible());
}

TEST_F(Keyboard, StatusBarFollowsTheCaretMovedByKeys) {
  // The text uses CRLF line ends, and rows and columns in the status bar count from 1.
  form->Editor().setText("first\r\nsecond line\r\nx");
  form->Editor().SetSelection(0, 0);
  const auto status = [&](int row, int col) {
    // The expected status text is built from the printf-style Msg(2) format, filled with row and
    // column.
    return QString::asprintf(Msg(2).toUtf8().constData(), row, col);
  };
  Press(Qt::Key_Down);
  EXPECT_EQ(Panel(0)->text(), status(2, 1));
  Press(Qt::Key_End);
  EXPECT_EQ(Panel(0)->text(), status(2, 12));
  // Panel 1 shows the caret's offset from the start of the text: 7 for "first\r\n" plus 11 for
  // "second line" gives 18.
  EXPECT_EQ(Panel(1)->text(), "18");
  Press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(Panel(0)->text(), status(1, 1));
  Press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Panel(0)->text(), status(3, 2));
  // Typing moves it too.
  Press(Qt::Key_Y);
  EXPECT_EQ(Panel(0)->text(), status(3, 3));
}

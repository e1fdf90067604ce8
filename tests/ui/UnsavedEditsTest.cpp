// Every way a document can be replaced asks about a modified one first: Cancel keeps it as it was,
// No drops it, Yes saves it before the next one comes.
#include "support/MainFormFixture.h"
#include "ui/dialogs/frames/TFormFrames.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

using namespace tessaro;
using namespace tessaro::test;

namespace {

class UnsavedEdits : public MainFormFixture {
protected:
  // a.htm opened and edited; b.htm and other.htm exist, and b.htm is in the recent-files list.
  void EditA() {
    other = Write("other.htm", "<p>other</p>");
    b = Write("b.htm", "<p>B</p>");
    form->Files().PerformFileOpen(b);
    a = Write("a.htm", "<p>A</p>");
    form->Files().PerformFileOpen(a);
    form->Editor().append("<p>edited</p>");
    ASSERT_TRUE(form->Editor().isModified());
  }
  void KeepsA() {
    EXPECT_EQ(form->Doc().FileName(), a);
    EXPECT_EQ(EditorText(), "<p>A</p><p>edited</p>");
    EXPECT_TRUE(form->Editor().isModified());
    EXPECT_EQ(ReadBytes(a), "<p>A</p>");
  }
  QAction* RecentItemFor(const QString& path) {
    for (const char* name : {"file11", "file21", "file31", "file41"})
      if (Act(name)->isVisible() && Act(name)->toolTip() == path) return Act(name);
    return nullptr;
  }
  void DropOnTheEditor(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QWidget* target = form->Editor().viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
  }
  void PlayFrameset() {
    user->expectModal<TFormFrames>([](TFormFrames& d) {
      d.show();
      d.Frames3->setChecked(true);
      d.BitBtn1->click();
    });
  }

  QString a, b, other;
};


} // namespace

TEST_F(UnsavedEdits, EveryWayOnTheSourcePageAsksAndCancelKeepsTheDocument) {
  struct WayIn {
    const char* name;
    std::function<void()> before;  // prompts that come ahead of the save prompt
    std::function<void()> replace; // what the user does
    std::function<void()> afterNo; // prompts that follow a No until the document is replaced
  };
  const auto nothing = [] {};
  const QList<WayIn> ways = {
      {"Ctrl+N", nothing, [&] { Act("FileNewItem")->trigger(); },
       [&] { user->expectMessage(Msg(198), Answer::No); }},
      {"New button", nothing, [&] { Act("ToolButton1")->trigger(); },
       [&] { user->expectMessage(Msg(198), Answer::No); }},
      {"Open", nothing, [&] { Act("FileOpenItem")->trigger(); }, [&] { user->expectOpenFile(other); }},
      {"recent file", nothing,
       [&] {
         QAction* item = RecentItemFor(b);
         ASSERT_NE(item, nullptr);
         item->trigger();
       },
       nothing},
      {"frameset", [&] { PlayFrameset(); }, [&] { Act("Frameset1")->trigger(); }, nothing},
      {"drop", nothing, [&] { DropOnTheEditor(other); }, nothing},
  };
  for (const WayIn& way : ways) {
    SCOPED_TRACE(way.name);
    EditA();
    way.before();
    user->expectMessage(Msg(21) + "a.htm", Answer::Cancel);
    way.replace();
    user->verify();
    KeepsA();
    EXPECT_TRUE(form->Files().TabChangeRefused);

    way.before();
    user->expectMessage(Msg(21) + "a.htm", Answer::No);
    way.afterNo();
    way.replace();
    user->verify();
    EXPECT_NE(form->Doc().FileName(), a);
    EXPECT_EQ(ReadBytes(a), "<p>A</p>");
  }
}

TEST_F(UnsavedEdits, YesSavesBeforeTheRecentFileOpens) {
  EditA();
  user->expectMessage(Msg(21) + "a.htm", Answer::Yes);
  RecentItemFor(b)->trigger();
  EXPECT_EQ(form->Doc().FileName(), b);
  EXPECT_EQ(ReadBytes(a), "<p>A</p><p>edited</p>");
}

TEST_F(UnsavedEdits, AnUnchangedDocumentIsReplacedWithoutAQuestion) {
  EditA();
  form->Editor().setModified(false);
  RecentItemFor(b)->trigger();
  EXPECT_EQ(form->Doc().FileName(), b);
  user->expectMessage(Msg(198), Answer::No);
  Act("FileNewItem")->trigger();
  EXPECT_EQ(form->Doc().FileName(), "Untitled");
}

TEST_F(UnsavedEdits, OnTheBrowserPageOpenAndATypedAddressAskFirst) {
  other = Write("other.htm", "<html><body><p>other</p></body></html>");
  // An untitled document whose save the user declined when going to the browser page.
  form->Editor().setText("<p>mine</p>");
  user->expectMessage(Msg(21) + "untitled.html", Answer::No);
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(form->Editor().isModified());

  user->expectMessage(Msg(21) + "untitled.html", Answer::Cancel);
  Act("FileOpenItem")->trigger(); // no dialog after Cancel
  user->verify();
  EXPECT_EQ(EditorText(), "<p>mine</p>");

  // The typed address shows the page; the document stays the user's until they say otherwise.
  user->expectMessage(Msg(21) + "untitled.html", Answer::Cancel);
  Widget<QLineEdit>("EditUrl")->setText(QUrl::fromLocalFile(other).toString());
  QTest::keyClick(Widget<QLineEdit>("EditUrl"), Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return user->done(); }));
  EXPECT_EQ(EditorText(), "<p>mine</p>");
  EXPECT_TRUE(form->Doc().IsUntitled());

  user->expectMessage(Msg(21) + "untitled.html", Answer::No);
  user->expectOpenFile(other);
  Act("FileOpenItem")->trigger();
  EXPECT_EQ(form->Doc().FileName(), other);
  EXPECT_TRUE(EditorText().contains("<p>other</p>"));
}

// The dialogs as a user works in them: what is typed into a drop-down is what the program writes,
// also when focus leaves the field by a click on OK, by Tab or by Enter; captions show what they
// say; every dialog belongs to the window that opened it and is wide enough for its title.
#include "support/MainFormFixture.h"
#include "support/PageScript.h"
#include "ui/commands/FormattingCommands.h"
#include "ui/commands/InsertionCommands.h"
#include "ui/common/DialogLook.h"
#include "ui/dialogs/TAboutBox.h"
#include "ui/dialogs/characters/TFormDocT.h"
#include "ui/dialogs/characters/TFormFrage.h"
#include "ui/dialogs/characters/TFormSpecial.h"
#include "ui/dialogs/css/TFormCss.h"
#include "ui/dialogs/forms/TFormFormular.h"
#include "ui/dialogs/forms/TFormInput.h"
#include "ui/dialogs/frames/TFormFrames.h"
#include "ui/dialogs/frames/TFormIFrame.h"
#include "ui/dialogs/image/TFormImage.h"
#include "ui/dialogs/link/TFormSettings.h"
#include "ui/dialogs/object/TFormObject.h"
#include "ui/dialogs/pageprops/TfrmPageProp.h"
#include "ui/dialogs/properties/TFormImgInfo.h"
#include "ui/dialogs/properties/TFormPropInp.h"
#include "ui/dialogs/properties/TFormTable2.h"
#include "ui/dialogs/table/TFormTable.h"
#include "ui/dialogs/inspector/TFormDIV.h"
#include "ui/dialogs/inspector/TFormInsTR.h"
#include "ui/dialogs/inspector/TFormProperty.h"
#include "ui/dialogs/inspector/TFormSelTd.h"
#include "ui/dialogs/inspector/TFormSelect.h"
#include "ui/dialogs/inspector/TFormTD.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// The window is shown and has the keyboard, as a dialog has while the user works in it.
void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  // The desktop activates a window some events after it was asked to.
  for (int i = 0; i < 200 && QApplication::activeWindow() != &window; ++i)
    QTest::qWait(10);
  ASSERT_EQ(QApplication::activeWindow(), &window) << window.objectName().toStdString();
}

// Clicks into the box's field and types the text over what it held.
void TypeInto(QComboBox* box, const QString& text) {
  QLineEdit* edit = box->lineEdit();
  ASSERT_TRUE(edit) << box->objectName().toStdString();
  QTest::mouseClick(edit, Qt::LeftButton);
  ASSERT_TRUE(edit->hasFocus()) << box->objectName().toStdString();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// What a button or menu shows of its caption: "&&" shows "&", a single "&" only marks the next
// letter (and shows nothing).
QString ShownCaption(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != u'&') {
      shown += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      shown += u'&';
      ++i;
    }
  }
  return shown;
}

// A "&" that neither is written doubled nor marks a letter or digit: its character is lost.
bool LosesAmpersand(const QString& caption) {
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    if (i + 1 >= caption.size() || !caption[i + 1].isLetterOrNumber()) return true;
  }
  return false;
}

} // namespace

class DialogInputTest : public MainFormFixture {
protected:
  void SetSource(const QString& text, int caret) {
    form->Editor().SetSourceText(text);
    form->Editor().SetSelection(caret, 0);
  }
  QString PageHtml() const { return form->Browser().OuterHtml().value_or(QString()); }
  // Wide enough for every tool-bar control to show (none is put away into the bar's overflow).
  void WideMainWindow() {
    form->resize(2400, form->height());
    QCoreApplication::processEvents();
    ASSERT_TRUE(Widget<QFontComboBox>("ComboFont1")->isVisible());
  }

  // Every dialog the program shows, made as the program makes it.
  QList<QDialog*> AllDialogs() {
    InsertionCommands& insert = form->Insertion();
    return {&insert.FormInput(),      &insert.FormFormular(),     &insert.FormIFrame(),
            &insert.FormFrames(),     &insert.FormDocT(),         &insert.FormSpecial(),
            &insert.FormObject(),     &insert.FormSettings(),     &insert.FormImage(),
            &insert.FormTable(),      form->Formatting().FormCss,  form->Formatting().FormDIV,
            form->Formatting().FormTD, form->Formatting().FormFrage};
  }
};

// --- 1. What the user typed is what gets written ---------------------------------------------------

TEST_F(DialogInputTest, TheFieldTypeIsWrittenAsTypedWhetherOkIsClickedOrEnterPressedTwice) {
  const struct {
    const char* how;
    std::function<void(TFormInput&)> confirm;
  } ways[] = {
      {"OK clicked", [](TFormInput& d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); }},
      {"Enter twice",
       [](TFormInput& d) {
         QTest::keyClick(d.ComboBoxType->lineEdit(), Qt::Key_Return);
         if (d.isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    SetSource("<p>x</p>", 3);
    user->expectModal<TFormInput>([&way](TFormInput& d) {
      ShowActive(d);
      TypeInto(d.ComboBoxType, "Text");
      way.confirm(d);
      EXPECT_FALSE(d.isVisible());
    });
    Act("ToolButtonInput")->trigger();
    EXPECT_TRUE(EditorText().contains("type=\"Text\"")) << EditorText().toStdString();
  }
}

TEST_F(DialogInputTest, StyleValuesAreWrittenExactlyAsTyped) {
  SetSource("<html><head></head><body></body></html>", 0);
  user->expectModal<TFormCss>([](TFormCss& d) {
    ShowActive(d);
    TypeInto(d.ComboBoxWeight, "BOLD");
    TypeInto(d.ComboBoxStyle, "Italic"); // the click moves focus out of the weight box
    TypeInto(d.ComboBox2, "Center");
    QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
  });
  Act("Font2")->trigger();
  const QString text = EditorText();
  EXPECT_TRUE(text.contains("font-weight:BOLD;")) << text.toStdString();
  EXPECT_TRUE(text.contains("font-style:Italic;")) << text.toStdString();
  EXPECT_TRUE(text.contains("text-align:Center;")) << text.toStdString();
}

TEST_F(DialogInputTest, AStyleSheetNameInOtherLetterCaseIsNotFound) {
  OpenOnBrowserPage(
      "<html><head><link rel=\"stylesheet\" href=\"css/site.css\"></head><body>x</body></html>");
  user->expectModal<TfrmPageProp>([this](TfrmPageProp& d) {
    ShowActive(d);
    ASSERT_TRUE(d.BitBtn8->isVisible());
    TypeInto(d.ComboBox1, "CSS/SITE.CSS");
    QTest::mouseClick(d.BitBtn8, Qt::LeftButton);
    EXPECT_EQ(d.ComboBox1->currentText(), "CSS/SITE.CSS");
    EXPECT_TRUE(d.isVisible()) << "nothing was found to jump to";
    QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
  });
  user->expectMessage("Datei  nicht gefunden!", Answer::Ok);
  Act("ToolButton20")->trigger();
  EXPECT_EQ(form->ActivePage(), int(Page::Browser));
}

// Every editable drop-down of the program, the main window's font and size boxes included: a
// text typed in another letter case than a list item stays when focus moves on.
TEST_F(DialogInputTest, NoEditableDropDownRewritesTypedText) {
  QList<QWidget*> windows;
  for (QDialog* d : AllDialogs())
    windows << d;
  ScriptedInteraction other;
  PagePropHost host;
  host.sourceText = [] { return QString(); };
  host.designEditMode = [] { return false; };
  host.selectInSource = [](int, int) {};
  TfrmPageProp pageProp(other, host, form.get());
  TFormImgInfo imgInfo(form.get());
  TFormTable2 table2(other, form.get());
  windows << &pageProp << &imgInfo << &table2 << form.get();
  WideMainWindow();
  int checked = 0;
  for (QWidget* window : windows) {
    ShowActive(*window);
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
      if (!box->isEditable() || !box->isVisible() || !box->isEnabled()) continue;
      // A list item with letters, typed in capitals; the font box takes a family in small letters.
      QString typed;
      for (int i = 0; i < box->count() && typed.isEmpty(); ++i)
        if (box->itemText(i).toUpper() != box->itemText(i)) typed = box->itemText(i).toUpper();
      if (qobject_cast<QFontComboBox*>(box)) typed = box->itemText(0).toLower();
      if (typed.isEmpty()) continue;
      SCOPED_TRACE(window->objectName().toStdString() + "." + box->objectName().toStdString());
      TypeInto(box, typed);
      QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
      EXPECT_FALSE(box->lineEdit()->hasFocus());
      EXPECT_EQ(box->currentText(), typed);
      ++checked;
    }
    if (window != form.get()) window->hide();
  }
  EXPECT_GE(checked, 25);
}

TEST_F(DialogInputTest, TheFontBoxWritesTheFamilyWithoutItsFoundry) {
  ASSERT_TRUE(form->SwitchToPage(0));
  WideMainWindow();
  ShowActive(*form);
  const struct {
    const char* listed;
    const char* css;
  } cases[] = {{"C059 [UKWN]", "font-family:C059;"},
               {"DejaVu Sans [PfEd]", "font-family:'DejaVu Sans';"},
               {"Arial", "font-family:Arial;"}};
  for (const auto& c : cases) {
    SetSource("<p>word</p>", 3);
    form->Editor().SetSelection(3, 4);
    TypeInto(Widget<QFontComboBox>("ComboFont1"), c.listed);
    Act("ToolButtonFont1")->trigger();
    EXPECT_TRUE(EditorText().contains(c.css)) << EditorText().toStdString();
  }

  OpenOnBrowserPage("<html><body><p>Hello world</p></body></html>");
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  ShowActive(*form);
  TypeInto(Widget<QFontComboBox>("ComboFont1"), "DejaVu Sans [PfEd]");
  ASSERT_EQ(PageEval(form->Browser(), "window.__tessaro.selectText(\"world\")").value_or(""), "true");
  Act("Font3")->trigger();
  EXPECT_TRUE(PageHtml().contains("face=\"DejaVu Sans\"")) << PageHtml().toStdString();
}

// --- 4. Captions and windows -------------------------------------------------------------------------

TEST_F(DialogInputTest, CaptionsWithAnAmpersandShowIt) {
  TFormSpecial& special = form->Insertion().FormSpecial();
  special.show();
  auto* amp = special.findChild<QToolButton*>("ToolButton14");
  ASSERT_TRUE(amp);
  EXPECT_EQ(ShownCaption(amp->text()), "&");
  special.hide();

  // No caption of any dialog, menu, tool button or tab loses a "&".
  for (QDialog* d : AllDialogs()) {
    d->show();
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
      EXPECT_FALSE(LosesAmpersand(b->text()))
          << d->objectName().toStdString() << " " << b->text().toStdString();
    for (QGroupBox* g : d->findChildren<QGroupBox*>())
      EXPECT_FALSE(LosesAmpersand(g->title())) << g->title().toStdString();
    for (QLabel* l : d->findChildren<QLabel*>())
      if (l->buddy()) EXPECT_FALSE(LosesAmpersand(l->text())) << l->text().toStdString();
    d->hide();
  }
  for (QAction* a : form->findChildren<QAction*>())
    EXPECT_FALSE(LosesAmpersand(a->text()))
        << a->objectName().toStdString() << " " << a->text().toStdString();
  for (QTabBar* t : form->findChildren<QTabBar*>())
    for (int i = 0; i < t->count(); ++i)
      EXPECT_FALSE(LosesAmpersand(t->tabText(i))) << t->tabText(i).toStdString();

  // A file name is a caption too, in the list of recent files.
  const QString page = Write("Tom & Jerry.htm", "<p>x</p>");
  form->Files().PerformFileOpen(page);
  QStringList shown;
  for (const char* item : {"file11", "file21", "file31", "file41"})
    shown << ShownCaption(Act(item)->text());
  EXPECT_TRUE(shown.contains("Tom & Jerry.htm")) << shown.join(" | ").toStdString();
}

TEST_F(DialogInputTest, EveryDialogBelongsToTheWindowThatOpensIt) {
  SetSource("<html><head></head><body><p>x</p></body></html>", 30);
  const struct {
    const char* action;
    std::function<void()> expect;
  } commands[] = {
      {"ToolButtonInput",
       [&] {
         user->expectModal<TFormInput>([&](TFormInput& d) { EXPECT_EQ(d.parentWidget(), form.get()); });
       }},
      {"Form1",
       [&] {
         user->expectModal<TFormFormular>([&](TFormFormular& d) { EXPECT_EQ(d.parentWidget(), form.get()); });
       }},
      {"iFrame1",
       [&] {
         user->expectModal<TFormIFrame>([&](TFormIFrame& d) { EXPECT_EQ(d.parentWidget(), form.get()); });
       }},
      {"Frameset1",
       [&] {
         user->expectModal<TFormFrames>([&](TFormFrames& d) { EXPECT_EQ(d.parentWidget(), form.get()); });
       }},
      {"Doctype1",
       [&] { user->expectModal<TFormDocT>([&](TFormDocT& d) { EXPECT_EQ(d.parentWidget(), form.get()); }); }},
      {"Sonderzeichen1",
       [&] {
         user->expectModal<TFormSpecial>([&](TFormSpecial& d) { EXPECT_EQ(d.parentWidget(), form.get()); });
       }},
      {"Object1",
       [&] {
         user->expectModal<TFormObject>([&](TFormObject& d) { EXPECT_EQ(d.parentWidget(), form.get()); });
       }},
      {"Link1",
       [&] {
         user->expectModal<TFormSettings>([&](TFormSettings& d) { EXPECT_EQ(d.parentWidget(), form.get()); });
       }},
      {"Image1",
       [&] {
         user->expectModal<TFormImage>([&](TFormImage& d) { EXPECT_EQ(d.parentWidget(), form.get()); });
       }},
      {"Table1",
       [&] {
         user->expectModal<TFormTable>([&](TFormTable& d) { EXPECT_EQ(d.parentWidget(), form.get()); });
       }},
      {"Font2",
       [&] { user->expectModal<TFormCss>([&](TFormCss& d) { EXPECT_EQ(d.parentWidget(), form.get()); }); }},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.action);
    c.expect();
    Act(c.action)->trigger();
    user->verify();
  }

  // The style dialog opened from the div dialog's style button belongs to the div dialog, and to
  // the main window again when the main window opens it.
  user->expectModal<TFormDIV>([&](TFormDIV& div) {
    user->expectModal<TFormCss>([&](TFormCss& css) { EXPECT_EQ(css.parentWidget(), &div); });
    div.Button1->click();
  });
  Act("Div1")->trigger();
  user->expectModal<TFormCss>([&](TFormCss& css) { EXPECT_EQ(css.parentWidget(), form.get()); });
  Act("Font2")->trigger();
}

// The real seam: a box or chooser asked for while a dialog is open belongs to that dialog.
TEST(QtUserInteractionTest, BoxesAskedFromADialogBelongToTheDialog) {
  QWidget main;
  main.show();
  QtUserInteraction ui(&main);
  QDialog dialog(&main);
  QList<QWidget*> owners;
  // Closes the box once it shows, after noting whom it belongs to.
  std::function<void()> closeBox = [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box == &dialog) {
      QTimer::singleShot(10, closeBox);
      return;
    }
    owners << box->parentWidget();
    static_cast<QDialog*>(box)->reject();
  };
  QTimer::singleShot(0, &dialog, [&] {
    QTimer::singleShot(0, closeBox);
    ui.message("Bitte eine Beschreibung eingeben.", "Tessaro", MsgIcon::Information, MsgButtons::Ok);
    QTimer::singleShot(0, closeBox);
    ui.inputText("Hyperlink", "Adresse (URL) des Links:", "http://");
    dialog.reject();
  });
  ui.runModal(dialog);
  ASSERT_EQ(owners.size(), 2);
  EXPECT_EQ(owners.at(0), &dialog);
  EXPECT_EQ(owners.at(1), &dialog);
}

// German titles at the default font: the whole title as the desktop shows it ("— Tessaro" behind
// it) fits beside the title bar's buttons.
TEST(QtUserInteractionTest, DialogsAreWideEnoughForTheirGermanTitles) {
  QWidget main;
  main.show();
  QtUserInteraction ui(&main);
  ScriptedInteraction other;
  const auto enough = [](const QWidget& w) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(w.windowTitle() + QStringLiteral(" \u2014 Tessaro")) + 96;
  };
  QList<QDialog*> dialogs = {
      new TFormSelect(&main),   new TFormProperty(&main),        new TFormInsTR(&main),
      new TFormSelTd(&main),    new TFormSpecial(&main),         new TFormDocT(&main),
      new TFormFormular(&main), new TFormInput(other, &main),    new TFormIFrame(other, &main),
      new TFormObject(&main),   new TFormSettings(other, &main), new TFormTable(other, &main),
      new TFormFrage(&main),    new TFormImgInfo(&main),         new TFormPropInp(&main),
      new TAboutBox(&main)};
  for (QDialog* d : dialogs) {
    int width = 0;
    int needed = 0;
    QString title;
    QTimer::singleShot(0, d, [&, d] {
      width = d->width();
      needed = enough(*d);
      title = d->windowTitle();
      d->reject();
    });
    ui.runModal(*d);
    EXPECT_GE(width, needed) << title.toStdString();
  }
  for (const char* title : {"Hyperlink", "GoTo", "Bild"}) {
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_TRUE(box);
      width = box->width();
      needed = enough(*box);
      static_cast<QDialog*>(box)->reject();
    });
    ui.inputText(title, "Zeile:", QString());
    EXPECT_GE(width, needed) << title;
  }
}

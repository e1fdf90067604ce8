// The dialogs as a user works in them: what is typed into a drop-down is what the program writes,
// also when focus leaves the field by a click on OK, by Tab or by Enter.
#include "core/actions/ActionTable.h"
#include "support/MainFormFixture.h"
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
#include "ui/dialogs/properties/TFormFInfo.h"
#include "ui/dialogs/properties/TFormImgInfo.h"
#include "ui/dialogs/properties/TFormPropFont.h"
#include "ui/dialogs/properties/TFormPropInp.h"
#include "ui/dialogs/properties/TFormTable2.h"
#include "ui/dialogs/table/TFormTable.h"
#include "ui/inspector/TFormDIV.h"
#include "ui/inspector/TFormInsTR.h"
#include "ui/inspector/TFormProperty.h"
#include "ui/inspector/TFormSelTd.h"
#include "ui/inspector/TFormSelect.h"
#include "ui/inspector/TFormTD.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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

} // namespace

class DialogInputTest : public MainFormFixture {
protected:
  void SetSource(const QString& text, int caret) {
    form->SynMemo1->SetSourceText(text);
    form->SynMemo1->SetSelection(caret, 0);
  }
  QString PageHtml() const { return form->WebBrowser1->OuterHtml().value_or(QString()); }
  // Wide enough for every tool-bar control to show (none is put away into the bar's overflow).
  void WideMainWindow() {
    form->resize(2400, form->height());
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->ComboFont1->isVisible());
  }

  // Every dialog the program shows, made as the program makes it.
  QList<QDialog*> AllDialogs() {
    InsertionCommands& insert = form->Insertion();
    return {&insert.FormInput(),      &insert.FormFormular(),     &insert.FormIFrame(),
            &insert.FormFrames(),     &insert.FormDocT(),         &insert.FormSpecial(),
            &insert.FormObject(),     &insert.FormSettings(),     &insert.FormImage(),
            &insert.FormTable(),      form->Formatting->FormCss,  form->Formatting->FormDIV,
            form->Formatting->FormTD, form->Formatting->FormFrage};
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
    form->SynMemo1->SetSelection(3, 4);
    TypeInto(form->ComboFont1, c.listed);
    Act("ToolButtonFont1")->trigger();
    EXPECT_TRUE(EditorText().contains(c.css)) << EditorText().toStdString();
  }

  OpenOnBrowserPage("<html><body><p>Hello world</p></body></html>");
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(form->DesignModeOn());
  ShowActive(*form);
  TypeInto(form->ComboFont1, "DejaVu Sans [PfEd]");
  ASSERT_EQ(form->WebBrowser1->Eval("window.__tessaro.selectText(\"world\")").value_or(""), "true");
  Act("Font3")->trigger();
  EXPECT_TRUE(PageHtml().contains("face=\"DejaVu Sans\"")) << PageHtml().toStdString();
}

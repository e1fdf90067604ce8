// The insert dialogs on their own: help topics, Escape, the texts of both languages, what each
// showing resets and what it keeps, and the fields the dialogs change for the user.
#include "support/ScriptedInteraction.h"
#include "ui/common/RadioGroup.h"
#include "ui/dialogs/characters/TFormDocT.h"
#include "ui/dialogs/characters/TFormSpecial.h"
#include "ui/dialogs/forms/TFormFormular.h"
#include "ui/dialogs/forms/TFormInput.h"
#include "ui/dialogs/frames/TFormFrames.h"
#include "ui/dialogs/frames/TFormIFrame.h"
#include "ui/dialogs/object/TFormObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace tessaro;
using tessaro::test::ScriptedInteraction;

namespace {

// Only a KeyPress is sent, and it is delivered synchronously, so the dialog has reacted by the
// time this returns.
void Press(QWidget& widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
}

// Each dialog must report its help context through onHelp. The expected contexts are 150 for the
// form dialogs, 140 for the character and object dialogs, and 210 for the frame dialogs. Escape
// hides every dialog except TFormObject.
TEST(InsertDialogs, F1OpensTheirHelpTopicAndEscapeClosesWhereItShould) {
  ScriptedInteraction ui;
  const struct {
    const char* name;
    std::function<std::unique_ptr<InsertDialog>()> make;
    int context;
    bool escapeCloses;
  } cases[] = {
      {"TFormInput", [&ui] { return std::make_unique<TFormInput>(ui); }, 150, true},
      {"TFormFormular", [] { return std::make_unique<TFormFormular>(); }, 150, true},
      {"TFormSpecial", [] { return std::make_unique<TFormSpecial>(); }, 140, true},
      {"TFormDocT", [] { return std::make_unique<TFormDocT>(); }, 140, true},
      {"TFormObject", [] { return std::make_unique<TFormObject>(); }, 140, false},
      {"TFormFrames", [&ui] { return std::make_unique<TFormFrames>(ui); }, 210, true},
      {"TFormIFrame", [&ui] { return std::make_unique<TFormIFrame>(ui); }, 210, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto dialog = c.make();
    QList<int> help;
    dialog->onHelp = [&help](int context) { help << context; };
    dialog->show();
    Press(*dialog, Qt::Key_F1);
    // Dialogs without a SpeedButton1 return null here, and for them only F1 is checked.
    if (auto* button = dialog->findChild<QToolButton*>("SpeedButton1")) button->click();
    // Without this check an empty list would pass the loop below with no comparison at all.
    EXPECT_FALSE(help.isEmpty());
    for (int context : help)
      EXPECT_EQ(context, c.context);
    Press(*dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog->isVisible(), !c.escapeCloses);
    // Hiding covers TFormObject, which Escape leaves visible.
    dialog->hide();
  }
}

// Sprache, or Language, is 1 for English and 0 for German. Showing English first and then German
// proves that the texts are set again at every showing and not only once at construction.
TEST(InsertDialogs, TextsFollowTheLanguageFieldAtEveryShowing) {
  ScriptedInteraction ui;
  TFormInput input(ui);
  TFormFormular formular;
  TFormSpecial special;
  TFormDocT docT;
  TFormObject object;
  TFormFrames frames(ui);
  TFormIFrame iframe(ui);
  const struct {
    const char* what;
    std::function<void(int)> setLanguage;
    QDialog* dialog;
    std::function<QString()> text;
    const char* german;
    const char* english;
  } cases[] = {
      {"input graphics label", [&](int l) { input.Sprache = l; }, &input,
       [&] { return input.Label7->text(); }, "Grafik Schaltfläche", "Button graphics"},
      {"input cancel", [&](int l) { input.Sprache = l; }, &input, [&] { return input.BitBtn3->text(); },
       "Abbrechen", "Cancel"},
      {"form upload box", [&](int l) { formular.Sprache = l; }, &formular,
       [&] { return formular.CheckUpload->text(); }, "Datei Upload einfügen", "Insert file upload"},
      {"special caption", [&](int l) { special.Language = l; }, &special,
       [&] { return special.windowTitle(); }, "Sonderzeichen", "Special character"},
      {"special close", [&](int l) { special.Language = l; }, &special,
       [&] { return special.BitBtn2->text(); }, "Schliessen", "Close"},
      {"doctype group", [&](int l) { docT.Sprache = l; }, &docT, [&] { return docT.RadioGroup1->title(); },
       "Auswählen", "Select"},
      {"object quit", [&](int l) { object.Sprache = l; }, &object, [&] { return object.BitBtn2->text(); },
       "Schliessen", "Quit"},
      {"object add", [&](int l) { object.Sprache = l; }, &object, [&] { return object.ButtonAdd->text(); },
       "Hinzufügen", "Add"},
      {"frames border", [&](int l) { frames.Sprache = l; }, &frames,
       [&] { return frames.Borders->toolTip(); }, "Rahmen anzeigen", "Show borders"},
      {"frames source", [&](int l) { frames.Sprache = l; }, &frames,
       [&] { return frames.Frame[3].BtnSource->text(); }, "Quelle", "Source"},
      {"iframe source label", [&](int l) { iframe.Sprache = l; }, &iframe,
       [&] { return iframe.Label4->text(); }, "Quelle/URL", "Resource/Url"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int language : {1, 0}) {
      c.setLanguage(language);
      c.dialog->show();
      // fromUtf8 keeps umlauts such as "ü" intact in the expected German strings.
      EXPECT_EQ(c.text(), QString::fromUtf8(language == 0 ? c.german : c.english));
      c.dialog->hide();
    }
  }
}

// InpTyp 9 opens the dialog on "textarea", with Cols and Rows as labels and 5 as the length.
// Choosing "image" leaves the name alone, while "password" renames the field to password1 and sets
// Size to 50.
TEST(InsertDialogs, InputTypeSetsNameLengthAndLabelsAndUnknownTypesGiveNothing) {
  ScriptedInteraction ui;
  TFormInput d(ui);
  d.InpTyp = 9;
  d.show();
  EXPECT_EQ(d.ComboBoxType->currentText(), "textarea");
  EXPECT_EQ(d.EditName->text(), "textarea1");
  EXPECT_EQ(d.Label2->text(), "Cols");
  EXPECT_EQ(d.Label3->text(), "Rows");
  EXPECT_EQ(d.EditLength->text(), "5");
  d.ComboBoxType->setCurrentIndex(d.ComboBoxType->findText("image"));
  EXPECT_EQ(d.EditName->text(), "textarea1");
  d.ComboBoxType->setCurrentIndex(d.ComboBoxType->findText("password"));
  EXPECT_EQ(d.EditName->text(), "password1");
  EXPECT_EQ(d.Label2->text(), "Size");
  EXPECT_EQ(d.EditLength->text(), "50");

  d.EditValue->setText("kept");
  // A typed type that is not in the list produces no code, but the dialog still closes as
  // accepted.
  d.ComboBoxType->setEditText("email");
  d.BitBtn2->click();
  EXPECT_TRUE(d.HTMCode.isEmpty());
  EXPECT_EQ(d.result(), QDialog::Accepted);

  // At the next showing, InpTyp 4 selects the radio type and resets the name to radiobutton1,
  // while the entered value survives.
  d.InpTyp = 4;
  d.show();
  EXPECT_EQ(d.EditValue->text(), "kept");
  EXPECT_EQ(d.EditName->text(), "radiobutton1");
  d.BitBtn2->click();
  // The value "kept" is written both as the value attribute and as the visible text after the
  // input.
  EXPECT_EQ(d.HTMCode, "<br><input name=\"radiobutton1\" type=\"radio\" value=\"kept\" />kept<br>");
  // Showing the dialog again clears the code from the last run.
  d.show();
  EXPECT_TRUE(d.HTMCode.isEmpty());
  // The scripted file dialog answers with a full path, but only the bare file name reaches
  // EditImage.
  ui.expectOpenFile("/pictures/button.png");
  d.BitBtn1->click();
  EXPECT_EQ(d.EditImage->text(), "button.png");
  // BitBtn3 cancels the dialog and leaves HTMCode empty.
  d.BitBtn3->click();
  EXPECT_TRUE(d.HTMCode.isEmpty());
  // verify fails if the scripted file dialog was never asked for.
  ui.verify();
}

// Checking the upload box forces "post" and multipart encoding. Unchecking it puts the encoding
// back to url-encoded but keeps whatever method is chosen, "get" here.
TEST(InsertDialogs, UploadBoxSwitchesMethodAndEncodingAndTheFormKeepsItsEntries) {
  TFormFormular d;
  d.show();
  d.Method->setCurrentIndex(d.Method->findText("get"));
  d.CheckUpload->click();
  EXPECT_EQ(d.Method->currentText(), "post");
  EXPECT_EQ(d.EncType->currentText(), "multipart/form-data");
  d.Method->setCurrentIndex(d.Method->findText("get"));
  d.CheckUpload->click();
  EXPECT_EQ(d.Method->currentText(), "get");
  EXPECT_EQ(d.EncType->currentText(), "application/x-www-form-urlencoded");

  // With input, submit and reset all off, the form holds only its placeholder line. The onsubmit
  // attribute takes the text of EditSubmit.
  for (QCheckBox* box : {d.CheckInput, d.CheckSubmit, d.CheckReset})
    box->setChecked(false);
  d.EditSubmit->setText("return check()");
  d.BitBtn1->click();
  EXPECT_TRUE(
      d.FormCode.endsWith("  onsubmit=\"return check()\">\r\n<br>My New Form \r\n<br>\r\n</form>\r\n"));
  // A new showing clears FormCode but keeps the onsubmit text entered before.
  d.show();
  EXPECT_TRUE(d.FormCode.isEmpty());
  EXPECT_EQ(d.EditSubmit->text(), "return check()");

  // Existing-form mode hides the onsubmit field and its label and locks the upload box. Leaving
  // the mode restores both.
  d.SetExistingFormMode(true);
  EXPECT_TRUE(d.EditSubmit->isHidden() && d.Label4->isHidden());
  EXPECT_FALSE(d.CheckUpload->isEnabled());
  d.SetExistingFormMode(false);
  EXPECT_TRUE(d.EditSubmit->isVisible() && d.CheckUpload->isEnabled());
}

TEST(InsertDialogs, ObjectPresetsRelabelAttributesAndEachShowingClearsThem) {
  TFormObject d;
  d.show();
  // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the dialog's
  // reaction to a user's choice.
  const auto choose = [&d](QComboBox* box, const QString& item) {
    box->setCurrentIndex(box->findText(item));
    emit box->activated(box->currentIndex());
  };
  // The Data preset relabels the first two attribute fields as data and type and enables the
  // usemap field.
  choose(d.ComboBox1, "Data");
  EXPECT_EQ(d.Label1->text(), "data");
  EXPECT_EQ(d.Label2->text(), "type");
  EXPECT_TRUE(d.EditMap->isEnabled());
  // Under this preset the second list fills EditCode.
  choose(d.ComboBox2, "text/html");
  EXPECT_EQ(d.EditCode->text(), "text/html");
  d.EditMap->setText("#map1");
  d.EditPName->setText("autostart");
  d.EditPValue->setText("true");
  // The memo already holds a src parameter from the preset, and ButtonAdd appends a new line after
  // it.
  d.ButtonAdd->click();
  EXPECT_EQ(d.Memo1->toPlainText(),
            "<param name=\"src\" value=\"MyFile.txt\">\n<param name=\"autostart\" value=\"true\">");
  // The tag is CRLF-separated, puts each memo line on its own line, and takes width and height 300
  // from the defaults.
  d.BitBtn1->click();
  EXPECT_EQ(d.ObjectTag, "\r\n<object data=\"MyFile.txt\" type=\"text/html\" width=\"300\" height=\"300\" "
                         "usemap=\"#map1\">\r\n<param name=\"src\" value=\"MyFile.txt\">\r\n"
                         "<param name=\"autostart\" value=\"true\">\r\n</object>\r\n");

  // The width is set before the showing to check that the size fields survive it.
  d.EditWidth->setText("120");
  // Showing the dialog resets the preset state. The label goes back to classid, the class is
  // emptied, the map becomes "#" and disabled, and no preset is chosen.
  d.show();
  EXPECT_TRUE(d.ObjectTag.isEmpty());
  EXPECT_EQ(d.Label1->text(), "classid");
  EXPECT_EQ(d.EditClass->text(), "");
  EXPECT_EQ(d.EditMap->text(), "#");
  EXPECT_FALSE(d.EditMap->isEnabled());
  EXPECT_EQ(d.EditWidth->text(), "120");
  EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
  // With only a size left, the tag carries nothing but width and height.
  d.BitBtn1->click();
  EXPECT_EQ(d.ObjectTag, "\r\n<object width=\"120\" height=\"300\">\r\n</object>\r\n");

  d.show();
  // The Java preset relabels Label11 as codetype. Its second list then fills EditName instead of
  // EditCode.
  choose(d.ComboBox1, "Java");
  EXPECT_EQ(d.Label11->text(), "codetype");
  choose(d.ComboBox2, "application/java");
  EXPECT_EQ(d.EditName->text(), "application/java");
  // Button1 empties the parameter memo.
  d.Button1->click();
  EXPECT_TRUE(d.Memo1->toPlainText().isEmpty());
  // BitBtn2, labelled Quit in English, closes the dialog without building a tag.
  d.BitBtn2->click();
  EXPECT_TRUE(d.ObjectTag.isEmpty());
}

TEST(InsertDialogs, SpecialCharactersTakeTheLastEntityOrTheSampleCharactersCode) {
  TFormSpecial d;
  d.show();
  // The count of 24 entity buttons guards the ToolButton names clicked below.
  ASSERT_EQ(d.EntityButtons.size(), 24);
  d.findChild<QToolButton*>("ToolButton2")->click();
  // Only the last entity clicked is kept in Edit1; it does not add to the earlier one.
  d.findChild<QToolButton*>("ToolButton14")->click();
  EXPECT_EQ(d.Edit1->text(), "&amp;");
  d.BitBtn3->click(); // nothing selected in the sample
  EXPECT_EQ(d.Edit1->text(), "&amp;");
  QTextCursor cursor = d.SynMemo1->textCursor();
  // The euro sign sits at code point 0x20AC, which is 8364 in decimal. BitBtn3 turns the selected
  // sample character into the decimal reference "&#8364;".
  const int euro = d.SynMemo1->toPlainText().indexOf(QChar(0x20AC));
  cursor.setPosition(euro);
  cursor.setPosition(euro + 1, QTextCursor::KeepAnchor);
  d.SynMemo1->setTextCursor(cursor);
  d.BitBtn3->click();
  EXPECT_EQ(d.Edit1->text(), "&#8364;");
  EXPECT_EQ(d.sCode, "&#8364;");
  // OK keeps the code. A new showing clears both the field and sCode, and OK with nothing chosen
  // leaves sCode empty.
  d.BitBtnOk->click();
  EXPECT_EQ(d.sCode, "&#8364;");
  d.show();
  EXPECT_TRUE(d.Edit1->text().isEmpty());
  EXPECT_TRUE(d.sCode.isEmpty());
  d.BitBtnOk->click();
  EXPECT_TRUE(d.sCode.isEmpty());
}

// The chosen layout gives three rows at 20%, 60% and 20%. Turning borders off gives frameborder
// "0" on the frameset and on each frame.
TEST(InsertDialogs, FramesetTakesTheChosenLayoutFieldsAndBareFileNames) {
  ScriptedInteraction ui;
  TFormFrames d(ui);
  d.show();
  d.Frames4->setChecked(true);
  d.Borders->setChecked(false);
  d.Frame[1].EditHeight->clear();
  ui.expectOpenFile("/site/pages/bottom.htm");
  // The source button keeps only the file name of the chosen path and drops the directories.
  d.Frame[3].BtnSource->click();
  EXPECT_EQ(d.Frame[3].Source->text(), "bottom.htm");
  d.BitBtn1->click();
  EXPECT_TRUE(d.FrameSeite.contains("<frameset rows=\"20%,60%,20%\" frameborder=\"0\""));
  EXPECT_TRUE(
      d.FrameSeite.contains("<frame src=\"Frame2.htm\" name=\"Left\" scrolling=\"auto\" marginwidth=\"5\" "
                            "marginheight=\"0\" frameborder=\"0\" noresize>"));
  EXPECT_TRUE(d.FrameSeite.contains("<frame src=\"bottom.htm\" name=\"Bottom\""));
  // A new showing clears the generated page but keeps the layout choice. BitBtn2 then cancels and
  // leaves FrameSeite empty.
  d.show();
  EXPECT_TRUE(d.FrameSeite.isEmpty());
  EXPECT_TRUE(d.Frames4->isChecked());
  d.BitBtn2->click();
  EXPECT_TRUE(d.FrameSeite.isEmpty());
  ui.verify();
}

} // namespace

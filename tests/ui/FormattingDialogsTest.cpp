// The style, div/span, cell and font-form dialogs on their own: what each showing resets and keeps,
// their texts in both languages, their results and the style lookups.
#include "support/ScriptedInteraction.h"
#include "ui/dialogs/characters/TFormFrage.h"
#include "ui/dialogs/css/TFormCss.h"
#include "ui/dialogs/inspector/TFormDIV.h"
#include "ui/dialogs/inspector/TFormTD.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessaro;
using tessaro::test::ScriptedInteraction;

namespace {

// Shows the dialog the way the program does and lets `play` act as the user; `prompts` announces
// what the dialog asks while it is open.
template <class Dialog>
int Session(ScriptedInteraction& ui, Dialog& dialog, std::function<void(Dialog&)> play,
            std::function<void()> prompts = {}) {
  // The dialog's script has to be queued before runModal shows the dialog.
  ui.expectModal<Dialog>([play](Dialog& d) {
    d.show();
    play(d);
    // If the script left the dialog open, hiding it ends the session, so runModal can return.
    if (d.isVisible()) d.hide();
  });
  // Prompts are queued after the dialog script and before the showing, for the questions the
  // dialog asks while it is open.
  if (prompts) prompts();
  return ui.runModal(dialog);
}

TEST(TFormCssTest, TextsFollowTheLanguage) {
  const struct {
    int sprache;
    const char *position, *background, *font, *border, *cancel, *links;
  } cases[] = {
      {0, "Verschiedenes/Position", "Hintergrund", "Schrift", "Rahmen", "Abbrechen", "Link Styles verwenden"},
      {1, "Misc/Position", "Background", "Font", "Border", "Cancel", "Use link styles"},
  };
  ScriptedInteraction ui;
  // The dialog takes the scripted interaction, so its own prompts, such as the colour dialog, are
  // answered by the test.
  TFormCss dialog(ui);
  for (const auto& c : cases) {
    // Sprache is set before each showing, and the texts are expected to follow it when the dialog
    // is shown.
    dialog.Sprache = c.sprache;
    Session<TFormCss>(ui, dialog, [&](TFormCss& d) {
      EXPECT_EQ(d.windowTitle(), "CSS ");
      EXPECT_EQ(d.Label8->text(), QString::fromUtf8(c.position));
      EXPECT_EQ(d.Label16->text(), QString::fromUtf8(c.background));
      EXPECT_EQ(d.Label10->text(), QString::fromUtf8(c.font));
      EXPECT_EQ(d.Label25->text(), QString::fromUtf8(c.border));
      EXPECT_EQ(d.BitBtn2->text(), QString::fromUtf8(c.cancel));
      EXPECT_EQ(d.CheckBox1->text(), QString::fromUtf8(c.links));
      d.BitBtn2->click();
    });
  }
  ui.verify();
}

TEST(TFormCssTest, ShowingResetsColoursLinksAndResultButKeepsTheRest) {
  ScriptedInteraction ui;
  TFormCss dialog(ui);
  int helpContext = 0;
  // onHelp records the help context the dialog reports.
  dialog.onHelp = [&](int context) { helpContext = context; };
  Session<TFormCss>(
      ui, dialog,
      [](TFormCss& d) {
        d.EditClass->setText("#main");
        d.EditFont->setText("Verdana");
        // BitBtn4 asks for a colour through the prompt queued below. The answer fills EditFColor
        // and colours Panel2.
        d.BitBtn4->click();
        // The link-style checkbox adds the a: rules, and Edit5's text becomes the a:active rule,
        // as the expected MyStyle shows.
        d.CheckBox1->setChecked(true);
        d.Edit5->setText("color:black;");
        d.BitBtn1->click();
      },
      [&] { ui.expectColor(QColor(0, 255, 0)); });
  EXPECT_EQ(dialog.EditFColor->text(), "#00FF00");
  EXPECT_EQ(dialog.Panel2->palette().color(QPalette::Window), QColor(0, 255, 0));
  EXPECT_EQ(dialog.EditClass->text(), ".main") << "the selector is written back in its normal form";
  EXPECT_EQ(dialog.MyStyle, "<style type=\"text/css\">\r\n<!--\r\n.main{\r\nfont-family:Verdana;\r\n"
                            "font-size:12px;\r\ncolor:#00FF00;\r\n}\r\n\r\n"
                            "a:link {font-weight:bold; color:blue; text-decoration:underline;}\r\n"
                            "a:visited {font-weight:bold; color:silver; text-decoration:underline;}\r\n"
                            "a:focus {font-weight:bold; color:red; text-decoration:underline;}\r\n"
                            "a:hover {font-weight:bold; color:purple; text-decoration:none; }\r\n"
                            "a:active {color:black;}\r\n-->\r\n</style>");

  // The next showing: inline mode, cancelled.
  dialog.OneLine = true;
  Session<TFormCss>(ui, dialog, [&](TFormCss& d) {
    EXPECT_TRUE(d.MyStyle.isEmpty());
    EXPECT_TRUE(d.EditFColor->text().isEmpty());
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_EQ(d.EditFont->text(), "Verdana");
    EXPECT_EQ(d.Edit5->text(), "color:black;");
    // An F1 key press sent to the dialog is expected to call onHelp with context 140.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&d, &f1);
    d.BitBtn2->click();
  });
  EXPECT_EQ(helpContext, 140);
  EXPECT_TRUE(dialog.MyStyle.isEmpty());

  Session<TFormCss>(ui, dialog, [](TFormCss& d) { d.BitBtn1->click(); });
  // With OneLine still set, only the declarations are written on one line. The colour and the link
  // styles were reset by this showing, so they are missing.
  EXPECT_EQ(dialog.MyStyle, "font-family:Verdana;font-size:12px;");
  ui.verify();
}

// The div dialog gets the CSS dialog it opens for its style button. lookup supplies the document
// source and counts how often the text window is shown.
class TFormDIVTest : public ::testing::Test {
protected:
  ScriptedInteraction ui;
  TFormCss css{ui};
  TFormDIV dialog{ui, css};
  int textWindowShown = 0;
  QString source;

  void SetUp() override {
    // The first callback returns the source to search. The second is called when a found rule is
    // to be shown in the text window.
    dialog.lookup = {[this] { return source; }, [this] { ++textWindowShown; }};
  }
  void TearDown() override { ui.verify(); }
};

TEST_F(TFormDIVTest, EachShowingStartsByItsType) {
  const struct {
    int typ;
    const char* tagName;
    const char* style;
  } cases[] = {
      {0, "<DIV>", "width: 800px; margin: 0 auto"},
      {1, "<SPAN>", "font-family: Arial, Hevetica; font-weight: normal; font-size: 12px"},
  };
  for (const auto& c : cases) {
    // Typ 0 starts a DIV and Typ 1 a SPAN, each with its own default style.
    dialog.Typ = c.typ;
    Session<TFormDIV>(ui, dialog, [&](TFormDIV& d) {
      EXPECT_EQ(d.TagName->text(), c.tagName);
      EXPECT_EQ(d.Edit3->text(), c.style);
      EXPECT_TRUE(d.Edit1->text().isEmpty());
      EXPECT_TRUE(d.ComboBox1->currentText().isEmpty());
      d.BitBtn2->click();
    });
  }
  // An inspected element keeps what the caller put in.
  dialog.Typ = 2;
  dialog.InfoOnly = true;
  dialog.TagName->setText("<P>");
  dialog.Edit1->setText("intro");
  dialog.Edit3->setText("color: red");
  const int result = Session<TFormDIV>(ui, dialog, [](TFormDIV& d) {
    EXPECT_EQ(d.TagName->text(), "<P>");
    EXPECT_EQ(d.Edit1->text(), "intro");
    d.Edit3->setText("color: blue");
    d.BitBtn1->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(dialog.HtmlCode.isEmpty()) << "InfoOnly builds no tag";
  EXPECT_EQ(dialog.AcceptedFields.Edit3, "color: blue");
  // AcceptedFields keeps what was accepted, while the visible fields are emptied on close.
  EXPECT_TRUE(dialog.Edit3->text().isEmpty()) << "closing empties the fields";
}

TEST_F(TFormDIVTest, OkBuildsTheTagCancelAborts) {
  dialog.Typ = 1;
  dialog.Sprache = 1;
  int result = Session<TFormDIV>(ui, dialog, [](TFormDIV& d) {
    EXPECT_EQ(d.BitBtn2->text(), "Cancel");
    d.Edit2->setText("#top");
    d.Edit1->setText(".x");
    // BitBtn3 empties the style field, so the span's style is only " text-align: center" from
    // ComboBox1. The "#" and "." prefixes of id and class are dropped.
    d.BitBtn3->click();
    EXPECT_TRUE(d.Edit3->text().isEmpty());
    d.ComboBox1->setCurrentText("center");
    d.BitBtn1->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(dialog.HtmlCode, "<span id=\"top\" class=\"x\" style=\" text-align: center\">");
  EXPECT_EQ(dialog.HTMClose, "</span>");
  EXPECT_EQ(dialog.AcceptedFields.Edit2, "top");
  EXPECT_TRUE(dialog.Edit1->text().isEmpty());
  EXPECT_TRUE(dialog.ComboBox1->currentText().isEmpty());

  dialog.Typ = 0;
  dialog.Sprache = 0;
  result = Session<TFormDIV>(ui, dialog, [](TFormDIV& d) {
    EXPECT_EQ(d.BitBtn2->text(), "Abbrechen");
    EXPECT_TRUE(d.HtmlCode.isEmpty()) << "each showing empties the result";
    d.Edit1->setText("kept?");
    d.BitBtn2->click();
  });
  // Cancel ends the session with ModalAbort, not QDialog::Rejected.
  EXPECT_EQ(result, TFormDIV::ModalAbort);
  EXPECT_TRUE(dialog.HtmlCode.isEmpty());
  EXPECT_TRUE(dialog.Edit1->text().isEmpty());
}

TEST_F(TFormDIVTest, StyleButtonAsksTheCssDialogForInlineText) {
  dialog.Typ = 0;
  dialog.Sprache = 1;
  // this is captured so the nested TFormCss session can be queued from inside the div dialog's
  // script.
  Session<TFormDIV>(ui, dialog, [this](TFormDIV& d) {
    ui.expectModal<TFormCss>([](TFormCss& c) {
      c.show();
      EXPECT_TRUE(c.OneLine);
      EXPECT_EQ(c.Sprache, 1);
      EXPECT_EQ(c.Label10->text(), "Font");
      c.BitBtn1->click();
    });
    d.Button1->click();
    // The inline CSS result replaces the style field. An empty result from cancel replaces it too.
    EXPECT_EQ(d.Edit3->text(), "font-family:Arial,Helvetica;font-size:12px;");
    ui.expectModal<TFormCss>([](TFormCss& c) {
      c.show();
      c.BitBtn2->click();
    });
    d.Button1->click();
    EXPECT_TRUE(d.Edit3->text().isEmpty()) << "the dialog's empty result is taken too";
    d.BitBtn2->click();
  });
}

TEST_F(TFormDIVTest, StyleLookupsPutTheRuleOnTheClipboard) {
  // The source holds two style blocks, one in upper case and one in lower case, so both spellings
  // are searched.
  source = "<STYLE>\r\n#top{margin:0} .x{color:red}\r\n</STYLE><p>x</p><style>b{}</style>";
  const struct {
    const char* id;
    const char* cls;
    bool idButton;
    const char* clipboard; // empty: the not-found message
  } cases[] = {
      {"top", "", true, "#top{margin:0}"},
      {"", "x", false, ".x{color:red}"},
      {"", "", true, "<STYLE>\r\n#top{margin:0} .x{color:red}\r\n</STYLE>\r\n<style>b{}</style>\r\n"},
      {"", "X", false, ""}, // letter case counts
  };
  dialog.Typ = 0;
  for (const auto& c : cases) {
    const int before = textWindowShown;
    // The clipboard is primed with "old". A not-found search is expected to leave it empty, so a
    // clipboard left unchanged shows up as a failure.
    QApplication::clipboard()->setText("old");
    Session<TFormDIV>(
        ui, dialog,
        [&](TFormDIV& d) {
          d.Edit2->setText(c.id);
          d.Edit1->setText(c.cls);
          (c.idButton ? d.SpeedButton1 : d.SpeedButton2)->click();
          d.BitBtn2->click();
        },
        [&] {
          // A message is queued only for the not-found row.
          if (!*c.clipboard)
            ui.expectMessage("Style im Dokument nicht gefunden. Prüfen Sie externe CSS Datei(en).",
                             Answer::Ok);
        });
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.clipboard)) << c.id << c.cls;
    // The text window counts only rows whose rule was found.
    EXPECT_EQ(textWindowShown, before + (*c.clipboard ? 1 : 0));
  }
  source = "<p>no style</p>";
  dialog.Sprache = 1;
  Session<TFormDIV>(
      ui, dialog,
      [](TFormDIV& d) {
        d.SpeedButton2->click();
        d.BitBtn2->click();
      },
      [&] { ui.expectMessage("Style not found in document. Check external CSS file(s).", Answer::Ok); });
}

TEST(TFormTDTest, HintsColourAndLookupFollowTheLanguage) {
  ScriptedInteraction ui;
  TFormTD dialog(ui);
  int shown = 0;
  // The looked-up source has no style, so the text window must never be shown.
  dialog.lookup = {[] { return QString("<p>none</p>"); }, [&] { ++shown; }};
  const struct {
    int language;
    const char *width, *background, *cancel, *notFound;
  } cases[] = {
      {0, "Breite", "Hintergrungfarbe", "Abbrechen",
       "Keine Style-Informationen gefunden. Überprüfen Sie externe CSS Datei(en)"},
      {1, "Width", "Background color", "Cancel", "No style info available. Check external CSS file(s)"},
  };
  for (const auto& c : cases) {
    dialog.CurLanguage = c.language;
    // The colour set before showing is expected on Panel1 as 0, 0, 255.
    dialog.EditColor->setText("#0000FF");
    Session<TFormTD>(
        ui, dialog,
        [&](TFormTD& d) {
          EXPECT_EQ(d.windowTitle(), "TD");
          EXPECT_EQ(d.Label1->toolTip(), QString::fromUtf8(c.width));
          EXPECT_EQ(d.Label7->toolTip(), QString::fromUtf8(c.background));
          EXPECT_EQ(d.BitBtn2->text(), QString::fromUtf8(c.cancel));
          EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QColor(0, 0, 255));
          d.EditTDClass->setText("cell");
          d.SpeedButton1->click();
          d.BitBtn2->click();
        },
        [&] { ui.expectMessage(QString::fromUtf8(c.notFound), Answer::Ok); });
  }
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(dialog.EditTDClass->text(), "cell") << "the fields keep their texts";

  const int result = Session<TFormTD>(
      ui, dialog,
      [](TFormTD& d) {
        // Button1 asks for a colour through the queued prompt. The answer is written into
        // EditColor as "#102030".
        d.Button1->click();
        d.BitBtn1->click();
      },
      [&] { ui.expectColor(QColor(0x10, 0x20, 0x30)); });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(dialog.EditColor->text(), "#102030");
  ui.verify();
}

TEST(TFormFrageTest, AsksSpanOrFontAndKeepsTheChoice) {
  ScriptedInteraction ui;
  TFormFrage dialog;
  dialog.Language = 1;
  int result = Session<TFormFrage>(ui, dialog, [](TFormFrage& d) {
    EXPECT_EQ(d.windowTitle(), "Select");
    EXPECT_EQ(d.BitBtn2->text(), "Cancel");
    EXPECT_EQ(d.RadioGroup1->title(), "HTML Tag");
    // The span choice starts selected. Picking RadioFont makes ItemIndex 1, which the next showing
    // keeps.
    EXPECT_EQ(d.ItemIndex(), 0);
    d.RadioFont->setChecked(true);
    d.BitBtn1->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  dialog.Language = 0;
  result = Session<TFormFrage>(ui, dialog, [](TFormFrage& d) {
    EXPECT_EQ(d.windowTitle(), "Auswählen");
    EXPECT_EQ(d.ItemIndex(), 1);
    d.BitBtn2->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  ui.verify();
}

} // namespace

// Qt's own texts (message box buttons, file dialog titles, key names in menus) follow the
// program's language, switched at run time, and the language menu shows which one is on.
#include "core/actions/MenuText.h"
#include "support/MainFormFixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace tessaro;
using namespace tessaro::test;

namespace {

class QtLanguage : public MainFormFixture {
protected:
  // What the real message box shows on its buttons for a Yes/No/Cancel question.
  QStringList MessageBoxButtons() {
    QtUserInteraction real(form.get());
    QStringList texts;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        texts << PlainCaption(box->button(b)->text());
      box->button(QMessageBox::Cancel)->click();
    });
    real.message("?", "Tessaro", MsgIcon::Question, MsgButtons::YesNoCancel);
    return texts;
  }
  // The title of the real open-file dialog when the program gives none.
  QString OpenDialogTitle() {
    QtUserInteraction real(form.get());
    QString title;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!qobject_cast<QFileDialog*>(dialog)) return;
      title = dialog->windowTitle();
      static_cast<QFileDialog*>(dialog)->reject();
    });
    FileRequest request;
    request.folder = dir.path();
    real.openFileName(request);
    return title;
  }
};

} // namespace

TEST_F(QtLanguage, MessageBoxesAndFileDialogsSpeakTheProgramsLanguage) {
  ASSERT_EQ(form->Texts().Language(), 0);
  EXPECT_EQ(MessageBoxButtons(), QStringList({"Ja", "Nein", "Abbrechen"}));
  EXPECT_EQ(OpenDialogTitle(), "Öffnen");
  EXPECT_EQ(QKeySequence("Ctrl+Z").toString(QKeySequence::NativeText), "Strg+Z");

  Act("Englisch1")->trigger();
  EXPECT_EQ(MessageBoxButtons(), QStringList({"Yes", "No", "Cancel"}));
  EXPECT_EQ(OpenDialogTitle(), "Open");
  EXPECT_EQ(QKeySequence("Ctrl+Z").toString(QKeySequence::NativeText), "Ctrl+Z");

  Act("Deutsch1")->trigger();
  EXPECT_EQ(MessageBoxButtons(), QStringList({"Ja", "Nein", "Abbrechen"}));
}

TEST_F(QtLanguage, ShortcutsNamedInCaptionsStandInTheShortcutColumn) {
  const struct {
    const char* action;
    const char* german;
    const char* english;
  } items[] = {
      {"EditUndoItem", "Rückgängig\tStrg+Z", "Undo\tCtrl+Z"},
      {"Selectall1", "Alles auswählen\tStrg+A", "Select all\tCtrl+A"},
      {"EditCutItem", "Ausschneiden\tStrg+X", "Cut\tCtrl+X"},
      {"EditCopyItem", "Kopieren\tStrg+C", "Copy\tCtrl+C"},
      {"EditPasteItem", "Einfügen\tStrg+V", "Paste\tCtrl+V"},
      {"Find1", "Suchen...", "Find..."},
  };
  const auto shown = [&](const char* name) {
    const QString text = Act(name)->text();
    const qsizetype tab = text.indexOf('\t');
    return PlainCaption(text) + (tab >= 0 ? text.mid(tab) : QString());
  };
  for (const auto& item : items)
    EXPECT_EQ(shown(item.action), QString::fromUtf8(item.german));
  // A shortcut of its own is Qt's to show.
  EXPECT_EQ(Act("FileExitItem")->shortcut().toString(QKeySequence::NativeText), "Alt+X");
  Act("Englisch1")->trigger();
  for (const auto& item : items)
    EXPECT_EQ(shown(item.action), QString::fromUtf8(item.english));
}

TEST_F(QtLanguage, TheLanguageMenuMarksTheLanguageInUse) {
  EXPECT_TRUE(Act("Deutsch1")->isChecked());
  EXPECT_FALSE(Act("Englisch1")->isChecked());
  Act("Englisch1")->trigger();
  EXPECT_TRUE(Act("Englisch1")->isChecked());
  EXPECT_FALSE(Act("Deutsch1")->isChecked());
  // Choosing the language in use again keeps it marked.
  Act("Englisch1")->trigger();
  EXPECT_TRUE(Act("Englisch1")->isChecked());
  EXPECT_EQ(form->Texts().Language(), 1);
}

/*
 * Checks the settings dialog against the settings file it reads when shown and writes on OK. Each
 * session opens a fresh or reused dialog under a scripted modal loop, with the file in a temporary
 * folder and an in-memory secret store. The prompts callback queues the font, colour and program
 * chooser answers, or the messages expected while the dialog is open. The tests expect the file to
 * be stored enciphered and readable only by its owner, and read it back as plain lines through the
 * settings helpers. The FTP password goes to the secret store when one is available; otherwise it
 * stays on its line of the file.
 */
#include "ui/dialogs/TFormSetup.h"

#include "core/document/TextFile.h"
#include "core/settings/SettingsCipher.h"
#include "core/settings/SettingsFile.h"
#include "support/MemorySecretStore.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tessaro;
using tessaro::test::MemorySecretStore;
using tessaro::test::ReadBytes;
using tessaro::test::ScriptedInteraction;
using tessaro::test::WriteBytes;

namespace {

class TFormSetupTest : public ::testing::Test {
protected:
  // The settings file's full path inside the temporary folder.
  QString iniFile() const { return SettingsFilePath(dir.path()); }

  // The settings file as plain lines.
  QStringList fileLines() const { return SplitSettingsLines(SettingsTextFromBytes(ReadBytes(iniFile()))); }

  void writePlainFile(const QStringList& lines) {
    // Writes the lines unenciphered in the ANSI encoding, each followed by CRLF, as a plain file
    // the dialog must still read.
    ASSERT_TRUE(WriteBytes(iniFile(), EncodeAnsi(lines.join("\r\n") + "\r\n")));
  }

  // A fresh dialog for every showing, so nothing is carried over but what the file holds.
  std::unique_ptr<TFormSetup> newDialog(SecretStore* secrets) {
    auto dialog = std::make_unique<TFormSetup>(ui);
    // IniPath takes the folder, and the dialog finds its file inside it.
    dialog->IniPath = dir.path();
    dialog->PLanguage = 0;
    dialog->setSecretStore(secrets);
    return dialog;
  }

  // Opens the dialog as the main window does and lets `play` act as the user; `prompts` announces
  // what the dialog will ask while it is open.
  int session(TFormSetup& dialog, std::function<void(TFormSetup&)> play, std::function<void()> prompts = {}) {
    // The body is queued first and runs once runModal opens the dialog; the prompts are queued
    // after it.
    ui.expectModal<TFormSetup>([play](TFormSetup& d) {
      d.show();
      play(d);
    });
    if (prompts) prompts();
    return ui.runModal(dialog);
  }

  QTemporaryDir dir;
  ScriptedInteraction ui;
  // Built with true, the store acts as an available keyring; the tests that use false check the
  // fallback to the file.
  MemorySecretStore keyring{true};
};

TEST_F(TFormSetupTest, EveryFieldRoundTripsThroughTheFile) {
  // Lines the dialog has no control for must come back unchanged.
  QStringList lines(19);
  lines[12] = "twelve";
  lines[13] = "thirteen";
  lines[14] = "fourteen";
  lines[15] = "1";
  lines[16] = "700;900";
  writePlainFile(lines);

  auto first = newDialog(&keyring);
  // Answers in the order the clicks below open the choosers: font, browser program, two colours,
  // client program.
  const auto prompts = [this]() {
    ui.expectFont(QFont("DejaVu Sans Mono", 14));
    ui.expectProgramFile("/usr/bin/firefox");
    ui.expectColor(QColor(255, 0, 0));
    ui.expectColor(QColor(0, 128, 0));
    ui.expectProgramFile("/usr/bin/filezilla");
  };
  const int result = session(
      *first,
      [](TFormSetup& d) {
        d.BitBtn3->click();
        d.RadioButton2->setChecked(true);
        // Anonymous starts checked, so this click turns it off and enables the user and password
        // fields.
        d.CheckAnonym->click();
        d.EditUser->setText("anna");
        d.MaskEditPass->setText("s3cret");
        d.EditServer->setText("ftp://example.org");
        d.ComboISO->setCurrentIndex(d.ComboISO->findText("Windows-1251"));
        d.BitBtn4->click();
        d.BitBtn5->click();
        d.EditParameter->setText("16711680");
        d.BitBtn7->click();
        d.EditComment->setText("8421504");
        d.EditAnd->setText("255");
        d.BitBtn10->click();
        d.CheckBox1->setChecked(true);
        d.BitBtn1->click();
      },
      prompts);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(first->Schrift, "DejaVu Sans Mono");
  EXPECT_EQ(first->Sgroesse, "14");

  const QStringList expected = {"DejaVu Sans Mono",
                                "14",
                                "false",
                                "anna",
                                "",
                                "ftp://example.org",
                                "UserLogin",
                                "Windows-1251",
                                "/usr/bin/firefox",
                                "255",
                                "16711680",
                                "32768;8421504;255",
                                "twelve",
                                "thirteen",
                                "fourteen",
                                "1",
                                "700;900",
                                "/usr/bin/filezilla",
                                "true"};
  EXPECT_EQ(fileLines(), expected);
  EXPECT_EQ(keyring.stored(), QString("s3cret"));

  auto second = newDialog(&keyring);
  session(*second, [](TFormSetup& d) {
    EXPECT_EQ(d.Edit1->text(), "DejaVu Sans Mono");
    EXPECT_EQ(d.Edit2->currentText(), "14");
    EXPECT_TRUE(d.RadioButton2->isChecked());
    // RadioButton2 being checked is read back as ZeilenNummern off.
    EXPECT_FALSE(d.ZeilenNummern);
    EXPECT_FALSE(d.CheckAnonym->isChecked());
    EXPECT_TRUE(d.EditUser->isEnabled());
    EXPECT_EQ(d.EditUser->text(), "anna");
    EXPECT_EQ(d.MaskEditPass->text(), "s3cret");
    EXPECT_EQ(d.MaskEditPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.EditServer->text(), "ftp://example.org");
    EXPECT_EQ(d.ComboISO->currentText(), "Windows-1251");
    EXPECT_EQ(d.LabelIso->text(), "Russian/Cyrillic");
    EXPECT_EQ(d.EditBrowser->text(), "/usr/bin/firefox");
    EXPECT_EQ(d.EditIdentifier->text(), "255");
    EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(d.Panel2->palette().color(QPalette::Window), QColor(0, 0, 255)); // 0x00FF0000 is blue
    EXPECT_EQ(d.EditValue->text(), "32768");
    EXPECT_EQ(d.EditComment->text(), "8421504");
    EXPECT_EQ(d.EditAnd->text(), "255");
    EXPECT_EQ(d.PLanguage, 1);
    EXPECT_EQ(d.windowTitle(), "Einstellungen"); // texts follow the language the caller passed
    EXPECT_EQ(d.Aufloesung, "700;900");
    EXPECT_EQ(d.EditClient->text(), "/usr/bin/filezilla");
    EXPECT_TRUE(d.CheckBox1->isChecked());
    d.BitBtn2->click();
  });
}

TEST_F(TFormSetupTest, ChoosingACharsetShowsItsRegion) {
  auto dialog = newDialog(&keyring);
  session(*dialog, [](TFormSetup& d) {
    EXPECT_EQ(d.ComboISO->currentText(), "ISO-8859-1");
    EXPECT_EQ(d.LabelIso->text(), "West Europe");
    const std::pair<const char*, const char*> cases[] = {{"Windows-1251", "Russian/Cyrillic"},
                                                         {"ISO-8859-13", "Baltic"},
                                                         {"Windows-1256", "Arabic/Persian"},
                                                         {"UTF-8", "UTF-8"},
                                                         {"ISO-8859-7", "Modern Greek"}};
    for (const auto& [name, region] : cases) {
      d.ComboISO->setCurrentIndex(d.ComboISO->findText(name));
      EXPECT_EQ(d.LabelIso->text(), region) << name;
    }
    // The combo offers eleven charsets in all.
    EXPECT_EQ(d.ComboISO->count(), 11);
    d.BitBtn2->click();
  });
}

TEST_F(TFormSetupTest, CancelWritesNothing) {
  auto dialog = newDialog(&keyring);
  const int result = session(*dialog, [](TFormSetup& d) {
    d.CheckAnonym->click();
    d.MaskEditPass->setText("typed");
    d.BitBtn2->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  // After Cancel no file exists and nothing reached the keyring, even though the fields were
  // edited.
  EXPECT_FALSE(QFile::exists(iniFile()));
  EXPECT_EQ(keyring.writes(), 0);

  writePlainFile({"Courier New", "10"});
  const QByteArray before = ReadBytes(iniFile());
  // The same dialog shown again reads the file written in between; cancelling must leave its bytes
  // identical.
  session(*dialog, [](TFormSetup& d) {
    d.Edit2->setEditText("28");
    d.BitBtn2->click();
  });
  EXPECT_EQ(ReadBytes(iniFile()), before);
}

TEST_F(TFormSetupTest, FileOnDiskIsEncipheredAndOwnerOnly) {
  writePlainFile({"Courier New", "10"});
  // Every permission bit is set beforehand, so saving must narrow them to owner read and write.
  std::filesystem::permissions(iniFile().toStdString(), std::filesystem::perms::all);
  auto dialog = newDialog(&keyring);
  session(*dialog, [](TFormSetup& d) { d.BitBtn1->click(); });

  const QByteArray bytes = ReadBytes(iniFile());
  EXPECT_TRUE(LooksEnciphered(bytes));
  EXPECT_FALSE(bytes.contains("Courier"));
  // Deciphered, the file starts with the two lines written before, in ANSI with CRLF: 11 + 2 + 2 +
  // 2 = 17 characters.
  EXPECT_EQ(DecodeAnsi(DecipherSettings(bytes, SettingsKey())).left(17), "Courier New\r\n10\r\n");
  // Saving pads the two lines out to the full 19.
  EXPECT_EQ(fileLines().size(), 19);
  const auto perms = std::filesystem::status(iniFile().toStdString()).permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(TFormSetupTest, WithoutKeyringThePasswordStaysInTheFileAndTheUserIsToldOnce) {
  MemorySecretStore none(false);
  auto dialog = newDialog(&none);
  session(
      *dialog,
      [](TFormSetup& d) {
        d.CheckAnonym->click();
        // A semicolon and a space in the password must come back from the file unchanged.
        d.MaskEditPass->setText("pa;ss word");
        d.BitBtn1->click();
      },
      [this]() { ui.expectMessage("Einstellungsdatei gespeichert", Answer::Ok); });
  EXPECT_EQ(fileLines().value(4), "pa;ss word");

  // The second save says nothing more; in English the notice would read so.
  session(*dialog, [](TFormSetup& d) {
    EXPECT_EQ(d.MaskEditPass->text(), "pa;ss word");
    d.BitBtn1->click();
  });
  EXPECT_EQ(fileLines().value(4), "pa;ss word");

  auto english = newDialog(&none);
  english->PLanguage = 1;
  session(
      *english,
      [](TFormSetup& d) {
        d.PLanguage = 1; // line 15 of the file said German
        d.BitBtn1->click();
      },
      [this]() {
        // A new dialog gives the notice again, here in English.
        ui.expectMessage("No keyring is available, so the FTP password is stored in the settings file.",
                         Answer::Ok);
      });
}

TEST_F(TFormSetupTest, PasswordFoundInTheFileMovesToTheKeyring) {
  QStringList lines(19);
  lines[3] = "anna";
  lines[4] = "old-secret";
  lines[6] = "UserLogin";
  writePlainFile(lines);
  const QByteArray before = ReadBytes(iniFile());

  auto dialog = newDialog(&keyring);
  session(*dialog, [](TFormSetup& d) {
    EXPECT_EQ(d.MaskEditPass->text(), "old-secret");
    d.BitBtn1->click();
  });
  EXPECT_EQ(keyring.stored(), QString("old-secret"));
  EXPECT_EQ(fileLines().value(4), "");
  EXPECT_EQ(fileLines().value(3), "anna");
  EXPECT_FALSE(ReadBytes(iniFile()).isEmpty());
  EXPECT_NE(ReadBytes(iniFile()), before);
}

TEST_F(TFormSetupTest, FileWrittenOnlyAtShutdownTurnsTheUpdateCheckOffOnOk) {
  // 18 lines: the update-check line is missing, line 6 blank counts as anonymous.
  writePlainFile(QStringList(18, " "));
  auto dialog = newDialog(&keyring);
  session(*dialog, [](TFormSetup& d) {
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_TRUE(d.CheckAnonym->isChecked());
    EXPECT_FALSE(d.EditUser->isEnabled());
    EXPECT_FALSE(d.MaskEditPass->isEnabled());
    // A blank client line falls back to the default program.
    EXPECT_EQ(d.EditClient->text(), "explorer.exe");
    d.BitBtn1->click();
  });
  EXPECT_EQ(fileLines().value(18), "false");
  EXPECT_EQ(fileLines().value(6), "Anonymous");
}

TEST_F(TFormSetupTest, EditorValuesArePrefilledAndF1AsksForHelpContext90) {
  auto dialog = newDialog(&keyring);
  QList<int> help;
  dialog->onHelp = [&help](int context) { help << context; };
  // Hands in the editor's font, size and colours; 128 is expected as dark red on Panel1 and 255 as
  // red on Panel5.
  dialog->PrefillFromEditor("Liberation Mono", 12, 128, 8388608, 32768, 8421504, 255);
  session(*dialog, [](TFormSetup& d) {
    EXPECT_EQ(d.Edit1->text(), "Liberation Mono");
    EXPECT_EQ(d.Edit2->currentText(), "12");
    EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QColor(128, 0, 0));
    EXPECT_EQ(d.Panel5->palette().color(QPalette::Window), QColor(255, 0, 0));
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &f1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape leaves the dialog open; the Cancel click below ends it.
    QCoreApplication::sendEvent(&d, &escape);
    EXPECT_TRUE(d.isVisible());
    d.BitBtn2->click();
  });
  EXPECT_EQ(help, QList<int>{90});
}

} // namespace

#pragma once
// The settings dialog: edits the settings file "Htmledit.ini" in IniPath. Every showing reloads
// the controls from the file; OK rewrites the whole file, Cancel writes nothing. The FTP password
// goes to the desktop keyring when one answers and stays out of the file then.
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace tessaro {

class SecretStore;
class UserInteraction;

class TFormSetup : public QDialog {
  Q_OBJECT
public:
  explicit TFormSetup(UserInteraction& interaction, QWidget* parent = nullptr);

  // Set by the caller before each showing.
  QString IniPath;   // folder of the settings file (the data folder)
  int PLanguage = 0; // 0 German, anything else English; replaced by line 15 of the file on loading
  // Help for this window (context 90); the caller opens its help topic.
  std::function<void(int context)> onHelp;
  // The keyring for the FTP password; without one the password stays in the settings file.
  void setSecretStore(SecretStore* store) { store_ = store; }

  // Settings2Click fills the font and the highlighter colours from the editor before showing; the
  // colours are Windows colour values (0x00BBGGRR). The file's own values win where it has them.
  void PrefillFromEditor(const QString& fontFamily, int fontSize, int keywordColor, int identifierColor,
                         int valueColor, int commentColor, int entityColor);

  // Results and values kept between loading and saving.
  bool ZeilenNummern = true;         // line numbering as loaded or saved
  QString Aufloesung;                // line 16 as read (window height;width), written back unchanged
  QString Schrift;                   // font name saved by the last OK; empty otherwise
  QString Sgroesse;                  // font size saved by the last OK; empty otherwise
  QString Zeile12, Zeile13, Zeile14; // lines 12 to 14 as read, written back unchanged

  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QComboBox* Edit2;
  QPushButton* BitBtn3;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QGroupBox* GroupBox2; // "FTP Login"
  QLabel* Label3;       // "User"
  QLineEdit* EditUser;
  QLabel* Label5;
  QLineEdit* MaskEditPass;
  QLabel* Label4; // "Server"
  QLineEdit* EditServer;
  QCheckBox* CheckAnonym;
  QLabel* Label13; // "Ftp-Client"
  QLineEdit* EditClient;
  QPushButton* BitBtn10;
  QLabel* Label7; // "HTML Charset"
  QComboBox* ComboISO;
  QLabel* LabelIso;
  QLabel* Label6;
  QLineEdit* EditBrowser;
  QPushButton* BitBtn4;
  QGroupBox* GroupBox3;
  QLabel* Label8;
  QLineEdit* EditIdentifier;
  QFrame* Panel1;
  QPushButton* BitBtn5;
  QLabel* Label9; // "Parameter"
  QLineEdit* EditParameter;
  QFrame* Panel2;
  QPushButton* BitBtn6;
  QLabel* Label10;
  QLineEdit* EditValue;
  QFrame* Panel3;
  QPushButton* BitBtn7;
  QLabel* Label12;
  QLineEdit* EditComment;
  QFrame* Panel4;
  QPushButton* BitBtn8;
  QLabel* Label11; // "Entities"
  QLineEdit* EditAnd;
  QFrame* Panel5;
  QPushButton* BitBtn9;
  QCheckBox* CheckBox1;
  QCheckBox* CheckRewriteSource; // the design view writes its whole markup at every switch
  // Unsaved changes are kept in a recovery file, written this many seconds after the last change.
  QCheckBox* CheckRecovery;
  QSpinBox* EditRecoveryDelay;
  QLabel* LabelRecoveryDelay; // "seconds"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QToolButton* SpeedButton1;

  // The region label shown beside a charset name ("Russian/Cyrillic" for "Windows-1251").
  static QString CharsetRegion(const QString& charset);

public slots:
  void FormShow();
  void SpeedButton1Click();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn10Click();
  void BitBtn5Click();
  void BitBtn6Click();
  void BitBtn7Click();
  void BitBtn8Click();
  void BitBtn9Click();
  void CheckAnonymClick();
  void ComboISOSelect();

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QString text(const char* german, const char* english) const;
  void setTexts();
  void loadFromFile();
  void paintSwatches();
  void chooseColour(QLineEdit* field, QFrame* swatch);
  void chooseProgram(QLineEdit* field);
  bool save();

  UserInteraction& interaction_;
  SecretStore* store_ = nullptr;
  bool storedInFileNoticeShown_ = false;
};

} // namespace tessaro

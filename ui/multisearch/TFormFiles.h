#pragma once
// The multi-file search and replace window: searches the loaded files for a text, optionally
// replaces it on disk, and opens any listed file in the main window's source view. Modeless.
#include "core/multisearch/MultiSearch.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tessaro {

class MultiSearchHost;
class UserInteraction;

class TFormFiles : public QDialog {
  Q_OBJECT
public:
  TFormFiles(UserInteraction& interaction, MultiSearchHost& host, QWidget* parent = nullptr);

  QString FileName; // the file being processed or last chosen
  QString CurDir;   // first folder of the file dialog; emptied on closing
  int Sprache = 0;  // 0 German, anything else English

  QWidget* Content;
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3; // "Files" beside Edit1
  QLabel* Label4; // "Files" beside Edit2
  QLabel* LabelTreffer;
  QLabel* StaticText1;
  QLabel* StaticText2;
  QLineEdit* EditSearch;
  QLineEdit* EditReplace;
  QCheckBox* CheckBoxCase;
  QCheckBox* CheckBoxWord;
  QCheckBox* CheckBoxAll;
  QCheckBox* CheckBoxSearch;
  QListWidget* ListBox1;    // hidden: full paths of the loaded files
  QListWidget* ListBoxTemp; // hidden: scratch list of the remove command
  QListWidget* ListBoxSearch;
  QListWidget* ListBoxResult;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* EditTreffer;
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QPushButton* ButtonSearchOpen;
  QPushButton* ButtonResultOpen;
  QPushButton* BtnBackToSearch;
  QToolButton* SpeedButton1;

public slots:
  void FormShow();
  void FormClose();
  void SpeedButton1Click();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void ButtonSearchOpenClick();
  void ButtonResultOpenClick();
  void ListBoxSearchClick();
  void ListBoxResultClick();
  void BtnBackToSearchClick();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void reject() override;

private:
  QString text(const char* german, const char* english) const;
  void showMessage(const QString& message, bool error = false);
  void showCounts();
  QStringList loadedPaths() const;
  void showFileOf(QListWidget* list, const QString& nothingChosen);
  MultiSearchOptions options() const;
  void reportFailure(const QString& path, const FileProcessResult& result);
  QString skipMessage(const QString& path, const FileProcessResult& result) const;

  UserInteraction& interaction_;
  MultiSearchHost& host_;
  int totalMatches_ = 0;
  bool running_ = false;
};

} // namespace tessaro

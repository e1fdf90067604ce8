#pragma once
// The modeless find and replace dialogs of the source view, and the find bar of the browser page.
#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaro {

class TFindDialog : public QDialog {
  Q_OBJECT
public:
  explicit TFindDialog(QWidget* parent = nullptr);
  void SetLanguage(int languageFlag);
  QString FindText() const;
  bool MatchCase() const;
  bool WholeWord() const;

  QLineEdit* FindEdit;
  QCheckBox* MatchCaseBox;
  QCheckBox* WholeWordBox;
  QPushButton* FindNextButton;
  QPushButton* CancelButton;

signals:
  void FindNext();

private:
  QLabel* label_;
};

class TReplaceDialog : public QDialog {
  Q_OBJECT
public:
  explicit TReplaceDialog(QWidget* parent = nullptr);
  void SetLanguage(int languageFlag);
  QString FindText() const;
  QString ReplaceText() const;
  bool MatchCase() const;

  QLineEdit* FindEdit;
  QLineEdit* ReplaceEdit;
  QCheckBox* MatchCaseBox;
  QPushButton* FindNextButton;
  QPushButton* ReplaceButton;
  QPushButton* ReplaceAllButton;
  QPushButton* CancelButton;

signals:
  void FindNext();
  void Replace();
  void ReplaceAll();

private:
  QLabel* findLabel_;
  QLabel* replaceLabel_;
};

// Find on the shown page: the matches are highlighted and the next one selected.
class BrowserFindBar : public QWidget {
  Q_OBJECT
public:
  explicit BrowserFindBar(QWidget* parent = nullptr);
  void SetLanguage(int languageFlag);
  void SetResult(int activeMatch, int numberOfMatches);
  void Open();

  QLineEdit* FindEdit;
  QCheckBox* MatchCaseBox;
  QPushButton* NextButton;
  QPushButton* PreviousButton;
  QPushButton* CloseButton;
  QLabel* ResultLabel;

signals:
  void Find(const QString& text, bool caseSensitive, bool backward);
  void Closed();

private:
  int language_ = 0;
};

} // namespace tessaro

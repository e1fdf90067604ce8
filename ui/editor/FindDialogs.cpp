/*
 * Builds the two modeless dialogs of the source view and the browser page's find bar; none of them
 * searches anything itself. Each constructor makes its widgets, lays them out, connects the
 * buttons and ends with SetLanguage(0), which sets every visible text. The dialogs pass Find Next,
 * Replace and Replace All on as signals, and the receiver then reads the field and box values
 * through the getters or the public widgets. The find bar instead emits Find with text, case flag
 * and direction, and expects the result back through SetResult.
 */
#include "ui/editor/FindDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {
// Only flag 0 picks the first text; any other value, such as 1 or 7, picks the second.
QString Tr(int flag, const char* german, const char* english) {
  return QString::fromUtf8(flag == 0 ? german : english);
}
} // namespace

// The widgets get no parent here; putting them in the grid that is set on this dialog makes the
// dialog their parent, so it deletes them.
TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("FindDialog1");
  setModal(false);
  label_ = new QLabel;
  FindEdit = new QLineEdit;
  FindEdit->setObjectName("FindEdit");
  MatchCaseBox = new QCheckBox;
  MatchCaseBox->setObjectName("MatchCase");
  WholeWordBox = new QCheckBox;
  WholeWordBox->setObjectName("WholeWord");
  FindNextButton = new QPushButton;
  FindNextButton->setObjectName("FindNextButton");
  // As the default button, Find Next is pressed by Return while the search field has focus.
  FindNextButton->setDefault(true);
  CancelButton = new QPushButton;
  CancelButton->setObjectName("CancelButton");
  auto* grid = new QGridLayout(this);
  grid->addWidget(label_, 0, 0);
  grid->addWidget(FindEdit, 0, 1);
  grid->addWidget(FindNextButton, 0, 2);
  grid->addWidget(MatchCaseBox, 1, 0, 1, 2);
  grid->addWidget(CancelButton, 1, 2);
  grid->addWidget(WholeWordBox, 2, 0, 1, 2);
  // The & in the label text gives an Alt shortcut that moves focus to the buddy field.
  label_->setBuddy(FindEdit);
  connect(FindNextButton, &QPushButton::clicked, this, &TFindDialog::FindNext);
  // Cancel only hides the dialog, so the search text and the box states are still there when it is
  // shown again.
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
  // This has to come after every widget is made, because SetLanguage writes to each of them.
  SetLanguage(0);
}

// Only the texts change: widget state, layout and the entered text stay as they are, so this may
// be called at any time.
void TFindDialog::SetLanguage(int flag) {
  setWindowTitle(Tr(flag, "Suchen", "Find"));
  label_->setText(Tr(flag, "Suchen &nach:", "Fi&nd what:"));
  MatchCaseBox->setText(Tr(flag, "&Groß-/Kleinschreibung", "Match &case"));
  WholeWordBox->setText(Tr(flag, "Nur &ganzes Wort", "Match &whole word only"));
  FindNextButton->setText(Tr(flag, "&Weitersuchen", "&Find Next"));
  CancelButton->setText(Tr(flag, "Abbrechen", "Cancel"));
}

QString TFindDialog::FindText() const {
  return FindEdit->text();
}
bool TFindDialog::MatchCase() const {
  return MatchCaseBox->isChecked();
}
bool TFindDialog::WholeWord() const {
  return WholeWordBox->isChecked();
}

TReplaceDialog::TReplaceDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("ReplaceDialog1");
  setModal(false);
  findLabel_ = new QLabel;
  replaceLabel_ = new QLabel;
  FindEdit = new QLineEdit;
  FindEdit->setObjectName("FindEdit");
  ReplaceEdit = new QLineEdit;
  ReplaceEdit->setObjectName("ReplaceEdit");
  MatchCaseBox = new QCheckBox;
  MatchCaseBox->setObjectName("MatchCase");
  FindNextButton = new QPushButton;
  FindNextButton->setObjectName("FindNextButton");
  FindNextButton->setDefault(true);
  ReplaceButton = new QPushButton;
  ReplaceButton->setObjectName("ReplaceButton");
  ReplaceAllButton = new QPushButton;
  ReplaceAllButton->setObjectName("ReplaceAllButton");
  CancelButton = new QPushButton;
  CancelButton->setObjectName("CancelButton");
  auto* grid = new QGridLayout(this);
  grid->addWidget(findLabel_, 0, 0);
  grid->addWidget(FindEdit, 0, 1);
  grid->addWidget(FindNextButton, 0, 2);
  grid->addWidget(replaceLabel_, 1, 0);
  grid->addWidget(ReplaceEdit, 1, 1);
  grid->addWidget(ReplaceButton, 1, 2);
  grid->addWidget(MatchCaseBox, 2, 0, 1, 2);
  grid->addWidget(ReplaceAllButton, 2, 2);
  grid->addWidget(CancelButton, 3, 2);
  findLabel_->setBuddy(FindEdit);
  replaceLabel_->setBuddy(ReplaceEdit);
  connect(FindNextButton, &QPushButton::clicked, this, &TReplaceDialog::FindNext);
  connect(ReplaceButton, &QPushButton::clicked, this, &TReplaceDialog::Replace);
  connect(ReplaceAllButton, &QPushButton::clicked, this, &TReplaceDialog::ReplaceAll);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
  SetLanguage(0);
}

void TReplaceDialog::SetLanguage(int flag) {
  setWindowTitle(Tr(flag, "Ersetzen", "Replace"));
  findLabel_->setText(Tr(flag, "Suchen &nach:", "Fi&nd what:"));
  replaceLabel_->setText(Tr(flag, "Ersetzen &durch:", "Re&place with:"));
  MatchCaseBox->setText(Tr(flag, "&Groß-/Kleinschreibung", "Match &case"));
  FindNextButton->setText(Tr(flag, "&Weitersuchen", "&Find Next"));
  ReplaceButton->setText(Tr(flag, "&Ersetzen", "&Replace"));
  ReplaceAllButton->setText(Tr(flag, "&Alle ersetzen", "Replace &All"));
  CancelButton->setText(Tr(flag, "Abbrechen", "Cancel"));
}

QString TReplaceDialog::FindText() const {
  return FindEdit->text();
}
QString TReplaceDialog::ReplaceText() const {
  return ReplaceEdit->text();
}
bool TReplaceDialog::MatchCase() const {
  return MatchCaseBox->isChecked();
}

// The bar starts hidden and searches while the user types, one Find signal for each edit, for
// Return and for each arrow button.
BrowserFindBar::BrowserFindBar(QWidget* parent) : QWidget(parent) {
  setObjectName("BrowserFindBar");
  FindEdit = new QLineEdit;
  FindEdit->setObjectName("FindEdit");
  MatchCaseBox = new QCheckBox;
  MatchCaseBox->setObjectName("MatchCase");
  PreviousButton = new QPushButton(QString::fromUtf8("▲"));
  PreviousButton->setObjectName("PreviousButton");
  NextButton = new QPushButton(QString::fromUtf8("▼"));
  NextButton->setObjectName("NextButton");
  CloseButton = new QPushButton(QString::fromUtf8("✕"));
  CloseButton->setObjectName("CloseButton");
  ResultLabel = new QLabel;
  ResultLabel->setObjectName("ResultLabel");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  row->addWidget(FindEdit, 1);
  row->addWidget(PreviousButton);
  row->addWidget(NextButton);
  row->addWidget(MatchCaseBox);
  row->addWidget(ResultLabel);
  row->addWidget(CloseButton);
  // Only the Previous button passes backward as true; every other trigger searches forward.
  auto find = [this](bool backward) { emit Find(FindEdit->text(), MatchCaseBox->isChecked(), backward); };
  connect(FindEdit, &QLineEdit::returnPressed, this, [find] { find(false); });
  // Each keystroke starts a new search. Clearing the field sends an empty text, which is the same
  // signal the close button uses to remove the highlighting.
  connect(FindEdit, &QLineEdit::textChanged, this, [find] { find(false); });
  connect(NextButton, &QPushButton::clicked, this, [find] { find(false); });
  connect(PreviousButton, &QPushButton::clicked, this, [find] { find(true); });
  connect(CloseButton, &QPushButton::clicked, this, [this] {
    hide();
    emit Find(QString(), false, false); // removes the highlighting
    emit Closed();
  });
  SetLanguage(0);
  hide();
}

void BrowserFindBar::SetLanguage(int flag) {
  // Kept because SetResult builds its "Not found" text later, in the language set here.
  language_ = flag;
  FindEdit->setPlaceholderText(Tr(flag, "Auf der Seite suchen", "Find on page"));
  MatchCaseBox->setText(Tr(flag, "Groß-/Kleinschreibung", "Match case"));
}

// An empty field clears the label whatever the counts are. Zero matches shows "Not found".
// Otherwise both numbers are shown exactly as given, so SetResult(2, 5) shows "2/5".
void BrowserFindBar::SetResult(int activeMatch, int numberOfMatches) {
  if (FindEdit->text().isEmpty())
    ResultLabel->clear();
  else if (numberOfMatches == 0)
    ResultLabel->setText(Tr(language_, "Nicht gefunden", "Not found"));
  else
    ResultLabel->setText(QStringLiteral("%1/%2").arg(activeMatch).arg(numberOfMatches));
}

// Selecting all of the old text lets the first key replace it. Opening by itself emits no Find, so
// the old highlighting is not renewed until the user types or presses a button.
void BrowserFindBar::Open() {
  show();
  FindEdit->setFocus();
  FindEdit->selectAll();
}

} // namespace tessaro

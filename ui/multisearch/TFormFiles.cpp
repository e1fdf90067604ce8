/*
 * A non-modal window that searches, and optionally replaces, across many files. Loading fills the
 * hidden ListBox1 with full paths and ListBoxSearch with their file names. Start runs ProcessFile
 * over each loaded path, moves names of files with matches from the search list to the result
 * list, and sums the matches. FullPathOfEntry finds a shown name's full path again in ListBox1.
 * The host opens a file in the editor, reloads the open document after files were rewritten, and
 * shows help. Each showing sets all texts in the language held in Sprache and resets the lists and
 * options.
 */
#include "ui/multisearch/TFormFiles.h"
#include "ui/common/DialogLook.h"

#include "ui/interaction/UserInteraction.h"
#include "ui/multisearch/MultiSearchHost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

constexpr int kHelpContext = 60;

QPushButton* Button(const char* name, const char* icon, QWidget* parent) {
  auto* b = Named(new QPushButton(parent), name);
  b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
  // Return in the search field must not press a button.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

// A narrow, read-only field that shows a count.
QLineEdit* CountField(const char* name, QWidget* parent) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setReadOnly(true);
  e->setMaximumWidth(80);
  return e;
}

} // namespace

// Builds the controls and layout. ListBox1 and ListBoxTemp stay hidden and only hold data:
// ListBox1 the full paths of loaded files, ListBoxTemp the kept entries while entries are being
// removed.
TFormFiles::TFormFiles(UserInteraction& interaction, MultiSearchHost& host, QWidget* parent)
    : QDialog(parent), interaction_(interaction), host_(host) {
  setObjectName("FormFiles");
  setModal(false);

  Content = Named(new QWidget(this), "Content");
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(Content);

  GroupBox1 = Named(new QGroupBox(Content), "GroupBox1");
  Label1 = Named(new QLabel(GroupBox1), "Label1");
  Label2 = Named(new QLabel(GroupBox1), "Label2");
  EditSearch = Named(new QLineEdit(GroupBox1), "EditSearch");
  EditReplace = Named(new QLineEdit(GroupBox1), "EditReplace");
  CheckBoxCase = Named(new QCheckBox(GroupBox1), "CheckBoxCase");
  CheckBoxWord = Named(new QCheckBox(GroupBox1), "CheckBoxWord");
  CheckBoxAll = Named(new QCheckBox(GroupBox1), "CheckBoxAll");
  CheckBoxSearch = Named(new QCheckBox(GroupBox1), "CheckBoxSearch");
  auto* options = new QGridLayout(GroupBox1);
  options->addWidget(Label1, 0, 0);
  options->addWidget(EditSearch, 0, 1);
  options->addWidget(Label2, 1, 0);
  options->addWidget(EditReplace, 1, 1);
  options->addWidget(CheckBoxCase, 2, 0);
  options->addWidget(CheckBoxWord, 2, 1);
  options->addWidget(CheckBoxAll, 3, 0);
  options->addWidget(CheckBoxSearch, 3, 1);

  ListBox1 = Named(new QListWidget(Content), "ListBox1");
  ListBox1->hide();
  ListBoxTemp = Named(new QListWidget(Content), "ListBoxTemp");
  ListBoxTemp->hide();
  ListBoxSearch = Named(new QListWidget(Content), "ListBoxSearch");
  // Extended selection lets BitBtn5 remove several files at once.
  ListBoxSearch->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBoxResult = Named(new QListWidget(Content), "ListBoxResult");
  StaticText1 = Named(new QLabel(Content), "StaticText1");
  StaticText2 = Named(new QLabel(Content), "StaticText2");
  Label3 = Named(new QLabel(QStringLiteral("Files"), Content), "Label3");
  Label4 = Named(new QLabel(QStringLiteral("Files"), Content), "Label4");
  LabelTreffer = Named(new QLabel(Content), "LabelTreffer");
  Edit1 = CountField("Edit1", Content);
  Edit2 = CountField("Edit2", Content);
  EditTreffer = CountField("EditTreffer", Content);
  ProgressBar1 = Named(new QProgressBar(Content), "ProgressBar1");

  BitBtn1 = Button("BitBtn1", "document-open", Content);
  BitBtn2 = Button("BitBtn2", "window-close", Content);
  BitBtn3 = Button("BitBtn3", "system-search", Content);
  BitBtn3->setText(QStringLiteral("Start"));
  BitBtn4 = Button("BitBtn4", "document-new", Content);
  BitBtn5 = Button("BitBtn5", "list-remove", Content);
  ButtonSearchOpen = Button("ButtonSearchOpen", "document-open", Content);
  ButtonResultOpen = Button("ButtonResultOpen", "document-open", Content);
  BtnBackToSearch = Button("BtnBackToSearch", "go-previous", Content);
  SpeedButton1 = Named(new QToolButton(Content), "SpeedButton1");
  SpeedButton1->setIcon(QIcon::fromTheme(QStringLiteral("help-contents")));
  SpeedButton1->setText(QStringLiteral("?"));

  auto* grid = new QGridLayout(Content);
  grid->addWidget(GroupBox1, 0, 0, 1, 3);
  grid->addWidget(SpeedButton1, 0, 3, Qt::AlignTop);
  grid->addWidget(StaticText1, 1, 0);
  grid->addWidget(StaticText2, 1, 2);
  grid->addWidget(ListBoxSearch, 2, 0);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(BtnBackToSearch);
  middle->addWidget(BitBtn5);
  middle->addStretch();
  grid->addLayout(middle, 2, 1);
  grid->addWidget(ListBoxResult, 2, 2);
  auto* searchCount = new QHBoxLayout;
  searchCount->addWidget(Label3);
  searchCount->addWidget(Edit1);
  searchCount->addStretch();
  searchCount->addWidget(ButtonSearchOpen);
  grid->addLayout(searchCount, 3, 0);
  auto* resultCount = new QHBoxLayout;
  resultCount->addWidget(Label4);
  resultCount->addWidget(Edit2);
  resultCount->addStretch();
  resultCount->addWidget(ButtonResultOpen);
  grid->addLayout(resultCount, 3, 2);
  auto* hits = new QHBoxLayout;
  hits->addWidget(LabelTreffer);
  hits->addWidget(EditTreffer);
  hits->addWidget(ProgressBar1, 1);
  grid->addLayout(hits, 4, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn3);
  buttons->addWidget(BitBtn4);
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  grid->addLayout(buttons, 5, 0, 1, 4);

  // A single click on a list entry enables that list's Show file button; a double click opens the
  // file directly.
  connect(BitBtn1, &QPushButton::clicked, this, &TFormFiles::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormFiles::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormFiles::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormFiles::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormFiles::BitBtn5Click);
  connect(ButtonSearchOpen, &QPushButton::clicked, this, &TFormFiles::ButtonSearchOpenClick);
  connect(ButtonResultOpen, &QPushButton::clicked, this, &TFormFiles::ButtonResultOpenClick);
  connect(BtnBackToSearch, &QPushButton::clicked, this, &TFormFiles::BtnBackToSearchClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormFiles::SpeedButton1Click);
  connect(ListBoxSearch, &QListWidget::itemClicked, this, &TFormFiles::ListBoxSearchClick);
  connect(ListBoxResult, &QListWidget::itemClicked, this, &TFormFiles::ListBoxResultClick);
  connect(ListBoxSearch, &QListWidget::itemDoubleClicked, this, &TFormFiles::ButtonSearchOpenClick);
  connect(ListBoxResult, &QListWidget::itemDoubleClicked, this, &TFormFiles::ButtonResultOpenClick);

  // Search only starts checked, so a run rewrites nothing unless the user clears it.
  CheckBoxSearch->setChecked(true);
  resize(640, 520);
}

// Picks the German text when Sprache is 0 and the English one for any other value.
QString TFormFiles::text(const char* german, const char* english) const {
  return QString::fromUtf8(Sprache == 0 ? german : english);
}

// The window title serves as the caption; error selects the error icon instead of the information
// icon.
void TFormFiles::showMessage(const QString& message, bool error) {
  interaction_.message(message, windowTitle(), error ? MsgIcon::Error : MsgIcon::Information, MsgButtons::Ok);
}

// Runs on each non-spontaneous show. It sets every text in the current language, then BitBtn4Click
// empties lists, fields and counts, so files loaded before the window was last closed are gone.
void TFormFiles::FormShow() {
  setWindowTitle(text("Suchen/Ersetzen", "Search/Replace"));
  GroupBox1->setTitle(text("Suchen/Ersetzen Optionen", "Search/Replace options"));
  Label1->setText(text("Suche nach...", "Search for..."));
  Label2->setText(text("Ersetzen mit...", "Replace by..."));
  LabelTreffer->setText(text("Treffer gesamt", "Total matches"));
  CheckBoxCase->setText(text("Groß-/Kleinschreibung beachten", "Case sensitive"));
  CheckBoxCase->setToolTip(text("Groß-/Keilnschreibung berücksichtigen", "Case sensitive"));
  CheckBoxWord->setText(text("Nur ganzes Wort", "Whole word"));
  CheckBoxWord->setToolTip(text("Nur komplettes Wort finden", "Find whole word only"));
  CheckBoxSearch->setText(text("Nur suchen/nichts ersetzen", "Search only/Do not replace"));
  CheckBoxSearch->setToolTip(
      text("Nur suchen. Keine Änderungen vornehmen. Wenn nicht angeklickt, wird ersetzt.",
           "Search only. No changes will be made. If unchecked matches will be replaced."));
  CheckBoxAll->setText(text("Alle finden/ersetzen", "Find/Replace all"));
  CheckBoxAll->setToolTip(
      text("Findet/Ersetzt alle Vorkommen des Suchbegriffs in den Dateien", "Find/Replace all matches"));
  StaticText1->setText(text("Suchliste", "Search list"));
  StaticText2->setText(text("Ergebnisliste", "Result list"));
  for (QPushButton* b : {ButtonSearchOpen, ButtonResultOpen}) {
    b->setText(text("Zeige Datei", "Show file"));
    b->setToolTip(text("Öffnet die ausgewählte Datei im Editor", "Opens the selected file in source editor"));
  }
  BitBtn1->setText(text("Dateien laden", "Load files"));
  BitBtn1->setToolTip(text("Lädt Dateien in die Suchliste", "Load files to search list"));
  BitBtn2->setText(text("Schliessen", "Close"));
  BitBtn2->setToolTip(text("Fenster schliessen", "Close window"));
  BitBtn4->setText(text("Neu", "New"));
  BitBtn4->setToolTip(text("Alle Einstellungen zurücksetzen ", "Clear lists and reset to default"));
  BitBtn5->setToolTip(text("Datei aus Liste entfernen.", "Remove file from list."));
  BtnBackToSearch->setToolTip(
      text("Dateien in die Suchliste zurückstellen", "Set files back to search list"));

  ProgressBar1->setValue(0);
  EditSearch->setFocus();
  BitBtn4Click();
}

// Only CurDir is cleared, so the next file request starts without a folder.
void TFormFiles::FormClose() {
  CurDir.clear();
}

void TFormFiles::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window-system event (restoring a minimised window) is no new showing.
  if (!event->spontaneous()) FormShow();
}

void TFormFiles::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

// Routed through close(), so closeEvent, and with it FormClose, runs instead of QDialog's plain
// hiding.
void TFormFiles::reject() {
  close();
}

// F1 shows the same help topic as the ? button.
void TFormFiles::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    SpeedButton1Click();
    return;
  }
  // Escape does not close this window.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void TFormFiles::paintEvent(QPaintEvent*) {
  PaintDialogBackground(this);
}

void TFormFiles::SpeedButton1Click() {
  host_.ShowHelp(kHelpContext);
}

void TFormFiles::BitBtn2Click() {
  close();
}

// The full paths in load order, as held in ListBox1. A run processes these, not the entries
// visible in the search list.
QStringList TFormFiles::loadedPaths() const {
  QStringList paths;
  paths.reserve(ListBox1->count());
  for (int i = 0; i < ListBox1->count(); ++i)
    paths.append(ListBox1->item(i)->text());
  return paths;
}

// Both counts are always taken from the two visible lists.
void TFormFiles::showCounts() {
  Edit1->setText(QString::number(ListBoxSearch->count()));
  Edit2->setText(QString::number(ListBoxResult->count()));
}

// A non-empty choice replaces everything: the path list, the result list and the search list. The
// search list shows only the file-name part of each path.
void TFormFiles::BitBtn1Click() {
  FileRequest request;
  request.title = text("Dateien laden", "Load files");
  request.folder = CurDir.trimmed();
  request.filter = QStringLiteral("All|*.*");
  request.mustExist = true;
  const QStringList files = interaction_.openFileNames(request);
  // Cancelling keeps what was loaded: emptying only the path list would leave a search list
  // whose files are no longer searched.
  if (files.isEmpty()) return;
  ListBox1->clear();
  ListBoxResult->clear();
  ListBoxSearch->clear();
  ListBox1->addItems(files);
  for (const QString& path : files)
    ListBoxSearch->addItem(FileNamePart(path));
  showCounts();
}

// The options are read once, at the start of a run.
MultiSearchOptions TFormFiles::options() const {
  MultiSearchOptions o;
  o.searchText = EditSearch->text();
  o.replacement = EditReplace->text();
  o.all = CheckBoxAll->isChecked();
  o.wholeWord = CheckBoxWord->isChecked();
  o.caseSensitive = CheckBoxCase->isChecked();
  o.searchOnly = CheckBoxSearch->isChecked();
  return o;
}

// Runs search or replace over the loaded paths, one file at a time. A run already going stops it
// at once. With an empty search list the message appears and the call then only refreshes counts
// and totals; with an empty search text it returns after that message.
void TFormFiles::BitBtn3Click() {
  if (running_) return;
  EditTreffer->clear();
  totalMatches_ = 0;
  ProgressBar1->setValue(0);
  ListBoxResult->clear();
  FileName.clear();

  if (ListBoxSearch->count() == 0)
    showMessage(
        text("Bitte Dateien laden, um die Suche zu starten.", "Please load files to start operation."));
  // A range of 0..0 would turn the bar into a busy indicator.
  ProgressBar1->setRange(0, qMax(1, ListBox1->count()));
  if (EditSearch->text().trimmed().isEmpty()) {
    showMessage(text("Bitte Suchtext angeben.", "Please enter a search string."));
    return;
  }

  QStringList changed;
  QStringList skipped;
  QString failedPath;
  FileProcessResult failure;
  // The files processed are all of ListBox1, including those moved to the result list earlier.
  if (ListBoxSearch->count() > 0) {
    const MultiSearchOptions o = options();
    const QStringList paths = loadedPaths();
    running_ = true;
    // The window keeps painting between files; its controls stay off so no second command can
    // start in the middle of a run.
    QPointer<QWidget> focused = focusWidget();
    Content->setEnabled(false);
    // alive becomes null if the window is deleted while events are handled during the run. Every
    // step after a callback or processEvents checks it and returns without touching members.
    QPointer<TFormFiles> alive(this);
    // Cancel stops the run before the next file, or inside a file before it is written: the files
    // done so far stay done (they are in the result list), the others as they were.
    const std::unique_ptr<ProgressDisplay> progress = interaction_.beginProgress(
        windowTitle(), o.searchOnly ? text("Dateien werden durchsucht …", "Searching files …")
                                    : text("Ersetzen in Dateien …", "Replacing in files …"));
    // Progress is counted in thousandths of a file. With 4 files the total is 4000; halfway
    // through the third file (500 of 1000 bytes done) the value is 2 * 1000 + 500 = 2500.
    constexpr qint64 PerFile = 1000;
    const qint64 total = PerFile * paths.size();
    qint64 filesDone = 0;
    // The run continues only while the progress display was not cancelled and the window still
    // exists.
    const auto goOn = [&](qint64 withinFile) {
      return progress->update(filesDone * PerFile + withinFile, total) && alive;
    };
    for (const QString& path : paths) {
      if (!goOn(0)) break;
      FileName = path;
      const FileProcessResult r = ProcessFile(path, o, [&](qint64 done, qint64 size) {
        // An empty file counts as fully done at once, which also avoids dividing by a size of
        // zero.
        return goOn(size > 0 ? done * PerFile / size : PerFile);
      });
      if (!alive) return;
      // A cancel does not count as a finished file. It leaves the loop, and the results so far
      // remain.
      if (r.failure == FileFailure::Cancelled) break;
      ++filesDone;
      // A skipped file is collected for one message after the run. It still counts towards the bar
      // and the match total, and the run goes on with the next file.
      if (r.skipped()) {
        skipped.append(skipMessage(path, r));
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        totalMatches_ += r.matches;
        if (r.matches > 0) {
          const QString name = FileNamePart(path);
          ListBoxResult->addItem(name);
          // The file name goes to the result list, and only the first search-list entry with the
          // same name is removed. With two loaded files of the same name, one entry moves per
          // matching file.
          const QList<QListWidgetItem*> same = ListBoxSearch->findItems(name, Qt::MatchExactly);
          if (!same.isEmpty()) delete ListBoxSearch->takeItem(ListBoxSearch->row(same.first()));
        }
        continue;
      }
      // The first failure that is neither a skip nor a cancel ends the run. Its path and result
      // are kept for reportFailure.
      if (!r.ok()) {
        failedPath = path;
        failure = r;
        break;
      }
      ProgressBar1->setValue(ProgressBar1->value() + 1);
      totalMatches_ += r.matches;
      // Only files actually written are passed to the host later, so a search-only run never
      // reloads the document.
      if (r.written) changed.append(path);
      if (r.matches > 0) {
        const QString name = FileNamePart(path);
        ListBoxResult->addItem(name);
        const QList<QListWidgetItem*> same = ListBoxSearch->findItems(name, Qt::MatchExactly);
        if (!same.isEmpty()) delete ListBoxSearch->takeItem(ListBoxSearch->row(same.first()));
      }
      // Lets the window repaint and the progress dialog react between files. The window may be
      // closed and deleted here, hence the check right after.
      QCoreApplication::processEvents();
      if (!alive) return;
    }
    // The final full value is set only when every file was handled, not after a cancel or a
    // failure.
    if (alive && filesDone == paths.size()) progress->update(total, total);
    if (!alive) return;
    // Controls and focus come back only while the window still exists. running_ is cleared last.
    Content->setEnabled(true);
    if (focused) focused->setFocus();
    running_ = false;
  }

  showCounts();
  EditTreffer->setText(QString::number(totalMatches_));
  // Also after a failure: the files before it may have been rewritten.
  if (!changed.isEmpty()) host_.ReloadDocumentIfChanged(changed);
  // Skip notes are shown before the failure message.
  if (!skipped.isEmpty()) showMessage(skipped.join(QStringLiteral("\n")), true);
  if (!failedPath.isEmpty()) reportFailure(failedPath, failure);
}

// Any skip that is not NotRegular is reported as undecodable.
QString TFormFiles::skipMessage(const QString& path, const FileProcessResult& result) const {
  if (result.failure == FileFailure::NotRegular)
    return text("Keine normale Datei, übersprungen: ", "Not a regular file, skipped: ") + path;
  return text("Enthält Bytes, die sich nicht dekodieren lassen; nicht geändert: ",
              "Contains bytes that cannot be decoded; not changed: ") +
         path;
}

// Only read, write and encoding failures produce a message; the other kinds return silently. The
// error text, when present, follows on its own line, and a note says the search stopped at this
// file.
void TFormFiles::reportFailure(const QString& path, const FileProcessResult& result) {
  QString message;
  switch (result.failure) {
  case FileFailure::Read:
    message = text("Die Datei konnte nicht gelesen werden: ", "The file could not be read: ") + path;
    break;
  case FileFailure::Write:
    message = text("Die Datei konnte nicht geschrieben werden: ", "The file could not be written: ") + path;
    break;
  case FileFailure::Unencodable:
    message = text("Der Ersatztext lässt sich in der Kodierung dieser Datei nicht speichern: ",
                   "The replacement cannot be stored in the encoding of this file: ") +
              path;
    break;
  case FileFailure::None:
  case FileFailure::NotRegular:
  case FileFailure::Undecodable:
  case FileFailure::Cancelled:
    return;
  }
  if (!result.error.isEmpty()) message += QStringLiteral("\n") + result.error;
  message += QStringLiteral("\n") +
             text("Die Suche wurde bei dieser Datei beendet.", "The search was stopped at this file.");
  showMessage(message, true);
}

// Clears both text fields, all three lists, the counts and the match total. The options go back to
// their start values, with Search only on.
void TFormFiles::BitBtn4Click() {
  EditTreffer->clear();
  EditSearch->clear();
  EditReplace->clear();
  ListBoxSearch->clear();
  ListBoxResult->clear();
  ListBox1->clear();
  // The counts belong to the lists just emptied.
  Edit1->clear();
  Edit2->clear();
  CheckBoxSearch->setChecked(true);
  CheckBoxAll->setChecked(false);
  CheckBoxCase->setChecked(false);
  CheckBoxWord->setChecked(false);
  ProgressBar1->setValue(0);
}

// Rebuilds the search list through ListBoxTemp, keeping the order of the unselected entries. Each
// selected entry's full path is taken out of ListBox1, so it is no longer processed. The result
// list and its count are not touched.
void TFormFiles::BitBtn5Click() {
  const QList<QListWidgetItem*> selected = ListBoxSearch->selectedItems();
  if (selected.isEmpty()) return;
  ListBoxTemp->clear();
  for (int i = 0; i < ListBoxSearch->count(); ++i) {
    QListWidgetItem* item = ListBoxSearch->item(i);
    if (!item->isSelected()) {
      ListBoxTemp->addItem(item->text());
      continue;
    }
    // When FullPathOfEntry gives an empty path, or the path is not in ListBox1, ListBox1 stays
    // unchanged.
    const QString path = FullPathOfEntry(loadedPaths(), item->text());
    const QList<QListWidgetItem*> loaded = ListBox1->findItems(path, Qt::MatchExactly);
    if (!path.isEmpty() && !loaded.isEmpty()) delete ListBox1->takeItem(ListBox1->row(loaded.first()));
  }
  ListBoxSearch->clear();
  for (int i = 0; i < ListBoxTemp->count(); ++i)
    ListBoxSearch->addItem(ListBoxTemp->item(i)->text());
  ListBoxTemp->clear();
  Edit1->setText(QString::number(ListBoxSearch->count()));
}

// Uses the current item when it is selected, otherwise the first selected one. With no entry
// chosen, FileName keeps its earlier value and that file is opened; the message appears only when
// FileName is empty.
void TFormFiles::showFileOf(QListWidget* list, const QString& nothingChosen) {
  QListWidgetItem* chosen = list->currentItem();
  if (!chosen || !chosen->isSelected()) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    chosen = selected.isEmpty() ? nullptr : selected.first();
  }
  if (chosen) FileName = FullPathOfEntry(loadedPaths(), chosen->text());
  if (FileName.isEmpty()) {
    showMessage(nothingChosen);
    return;
  }
  // The host saves the current document first, which may ask for a name.
  host_.ShowFileInEditor(FileName);
}

void TFormFiles::ButtonSearchOpenClick() {
  showFileOf(ListBoxSearch, text("Bitte markieren Sie eine Datei in der Suchliste",
                                 "Please select a file in the search list."));
}

void TFormFiles::ButtonResultOpenClick() {
  showFileOf(ListBoxResult, text("Bitte markieren Sie eine Datei in der Ergebnisliste",
                                 "Please select a file an the result list."));
}

// A click makes the search list's Show file button usable.
void TFormFiles::ListBoxSearchClick() {
  ButtonSearchOpen->setEnabled(true);
}

void TFormFiles::ListBoxResultClick() {
  ButtonResultOpen->setEnabled(true);
}

// Appends every result entry back to the search list and clears the result count and the match
// total. ListBox1 is unchanged, because a run never removes paths from it.
void TFormFiles::BtnBackToSearchClick() {
  for (int i = 0; i < ListBoxResult->count(); ++i)
    ListBoxSearch->addItem(ListBoxResult->item(i)->text());
  ListBoxResult->clear();
  Edit2->clear();
  EditTreffer->clear();
  Edit1->setText(QString::number(ListBoxSearch->count()));
}

} // namespace tessaro

/*
 * Drives the multi-file search and replace window through its buttons. A scripted interaction
 * stands in for file choosers, messages and progress, and a fake host records what the window asks
 * of the editor. Each test writes files into a temporary folder, loads them through BitBtn1, sets
 * the term and options, starts a run with BitBtn3, then checks the lists, the counters and the
 * bytes on disk. Processed files move from the search list to the result list, and the changed
 * paths reach the host in one reload call. The tests cover cancelling, unreadable, unwritable and
 * skipped files, encodings and line breaks.
 */
#include "ui/multisearch/TFormFiles.h"

#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "ui/multisearch/MultiSearchHost.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tessaro;
using tessaro::test::ReadBytes;
using tessaro::test::ScriptedInteraction;
using tessaro::test::WriteBytes;

namespace {

// Stands in for the editor side, recording in call order every path to show, every batch of
// changed paths to reload and every help context.
class FakeHost : public MultiSearchHost {
public:
  void ShowFileInEditor(const QString& path) override { shown.append(path); }
  void ReloadDocumentIfChanged(const QStringList& changedPaths) override { reloads.append(changedPaths); }
  void ShowHelp(int context) override { help.append(context); }

  QStringList shown;
  QList<QStringList> reloads;
  QList<int> help;
};

// The texts of all rows of a list, top to bottom, so that whole lists can be compared at once.
QStringList Entries(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i)
    out.append(list->item(i)->text());
  return out;
}

// Encodes text as UTF-16 little endian behind its byte order mark, for files the window must read
// and write back in that encoding.
QByteArray Utf16LE(const QString& text) {
  QStringEncoder enc(QStringEncoder::Utf16LE);
  return QByteArray("\xFF\xFE") + QByteArray(enc.encode(text));
}

class TFormFilesTest : public ::testing::Test {
protected:
  // Every test starts with German texts and the window shown, because showing is what sets the
  // texts and resets the lists and options.
  void SetUp() override {
    form.Sprache = 0;
    form.show();
  }

  // Writes the file under the temporary folder, creating its subfolders first, and returns its
  // full path.
  QString make(const QString& relative, const QByteArray& bytes) {
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }

  // Queues the answer the file chooser will give, then clicks the load button; an empty list plays
  // a cancelled chooser.
  void load(const QStringList& paths) {
    ui.expectOpenFiles(paths);
    form.BitBtn1->click();
  }

  // searchOnly leaves the files unchanged; all counts or replaces every match in a file rather
  // than only the first.
  void setTerm(const QString& term, bool searchOnly, bool all, bool wholeWord = false,
               bool caseSensitive = false, const QString& replacement = {}) {
    form.EditSearch->setText(term);
    form.EditReplace->setText(replacement);
    form.CheckBoxSearch->setChecked(searchOnly);
    form.CheckBoxAll->setChecked(all);
    form.CheckBoxWord->setChecked(wholeWord);
    form.CheckBoxCase->setChecked(caseSensitive);
  }

  // Selects exactly the rows whose text is in names, every row when several share that name.
  void select(QListWidget* list, const QStringList& names) {
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
      if (names.contains(list->item(i)->text())) list->item(i)->setSelected(true);
  }

  QTemporaryDir dir;
  ScriptedInteraction ui;
  FakeHost host;
  // Built after ui and host, which it takes by reference, so those members must stay declared
  // above it.
  TFormFiles form{ui, host};
};

TEST_F(TFormFilesTest, ShowingSetsTextsOfTheLanguageAndResets) {
  EXPECT_EQ(form.windowTitle(), "Suchen/Ersetzen");
  EXPECT_EQ(form.CheckBoxCase->toolTip(), "Groß-/Keilnschreibung berücksichtigen");
  EXPECT_EQ(form.BitBtn4->toolTip(), "Alle Einstellungen zurücksetzen ");
  EXPECT_EQ(form.BitBtn3->text(), "Start");
  EXPECT_FALSE(form.isModal());

  const QString a = make("a.htm", "x");
  load({a});
  setTerm("x", false, true, true, true, "y");
  // Shown again with Sprache 1, the window must switch to English and drop the loaded file and the
  // options set above.
  form.hide();
  form.Sprache = 1;
  form.show();
  EXPECT_EQ(form.windowTitle(), "Search/Replace");
  EXPECT_EQ(form.GroupBox1->title(), "Search/Replace options");
  EXPECT_EQ(form.LabelTreffer->text(), "Total matches");
  EXPECT_EQ(form.ButtonResultOpen->text(), "Show file");
  EXPECT_EQ(form.CheckBoxSearch->toolTip(),
            "Search only. No changes will be made. If unchecked matches will be replaced.");
  // Every showing starts empty with the default options.
  EXPECT_EQ(form.ListBoxSearch->count(), 0);
  EXPECT_EQ(form.ListBox1->count(), 0);
  EXPECT_TRUE(form.EditSearch->text().isEmpty());
  EXPECT_TRUE(form.CheckBoxSearch->isChecked());
  EXPECT_FALSE(form.CheckBoxAll->isChecked() || form.CheckBoxWord->isChecked() ||
               form.CheckBoxCase->isChecked());

  // With nothing loaded and no term, Start is expected to report both: first the missing files,
  // then the missing term.
  ui.expectMessage("Please load files to start operation.", Answer::Ok);
  ui.expectMessage("Please enter a search string.", Answer::Ok);
  form.BitBtn3->click();
}

TEST_F(TFormFilesTest, LoadStartsInCurDirAndFillsTheLists) {
  const QString one = make("d1/one.htm", "a");
  const QString two = make("d2/two.htm", "b");
  // The trailing space must be trimmed: the chooser is expected to open in the folder without it.
  form.CurDir = dir.path() + "/d1/ ";
  load({one, two});
  ASSERT_EQ(ui.fileRequests().size(), 1);
  EXPECT_EQ(ui.fileRequests()[0].folder, dir.path() + "/d1/");
  EXPECT_EQ(ui.fileRequests()[0].filter, "All|*.*");
  EXPECT_TRUE(ui.fileRequests()[0].mustExist);
  EXPECT_EQ(Entries(form.ListBox1), (QStringList{one, two}));
  EXPECT_EQ(Entries(form.ListBoxSearch), (QStringList{"one.htm", "two.htm"}));
  // Edit1 counts the entries in the search list and Edit2 those in the result list: 2 and 0 right
  // after loading.
  EXPECT_EQ(form.Edit1->text(), "2");
  EXPECT_EQ(form.Edit2->text(), "0");

  // Cancelling the dialog keeps what was loaded.
  load({});
  EXPECT_EQ(Entries(form.ListBox1), (QStringList{one, two}));

  // Closing through BitBtn2 hides the window and clears CurDir.
  form.BitBtn2->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.CurDir.isEmpty());
}

TEST_F(TFormFilesTest, SearchOnlyCountsMatchesAndLeavesFilesAlone) {
  const QList<QPair<QString, QByteArray>> files{
      {"three.htm", "ab ab ab"}, // three matches
      {"adjacent.htm", "abab"},  // the second one starts right after the first: one match
      {"exact.htm", "AB"},       // the whole file is the term
      {"none.htm", "a b"},
  };
  QStringList paths;
  for (const auto& [name, bytes] : files)
    paths.append(make(name, bytes));
  load(paths);
  setTerm("ab", true, true);
  form.BitBtn3->click();

  // Matched files move to the result list in load order; only the file without a match stays in
  // the search list.
  EXPECT_EQ(Entries(form.ListBoxResult), (QStringList{"three.htm", "adjacent.htm", "exact.htm"}));
  EXPECT_EQ(Entries(form.ListBoxSearch), QStringList{"none.htm"});
  EXPECT_EQ(form.Edit1->text(), "1");
  EXPECT_EQ(form.Edit2->text(), "3");
  // 5 = 3 in three.htm + 1 in adjacent.htm + 1 in exact.htm, where AB matches because case is
  // ignored.
  EXPECT_EQ(form.EditTreffer->text(), "5");
  // The bar moves one step per file: 4 of 4 for four files.
  EXPECT_EQ(form.ProgressBar1->value(), 4);
  EXPECT_EQ(form.ProgressBar1->maximum(), 4);
  for (int i = 0; i < files.size(); ++i)
    EXPECT_EQ(ReadBytes(paths[i]), files[i].second) << files[i].first.toStdString();
  EXPECT_TRUE(host.reloads.isEmpty());

  // Without "all" each file counts once; the results go back to the search list.
  form.BtnBackToSearchClick();
  // The results are appended after the entry still waiting, and the result count goes empty.
  EXPECT_EQ(Entries(form.ListBoxSearch), (QStringList{"none.htm", "three.htm", "adjacent.htm", "exact.htm"}));
  EXPECT_TRUE(form.Edit2->text().isEmpty());
  EXPECT_EQ(form.Edit1->text(), "4");
  form.CheckBoxAll->setChecked(false);
  // Without all, each of the three matching files counts once: 3.
  form.BitBtn3->click();
  EXPECT_EQ(form.EditTreffer->text(), "3");
}

TEST_F(TFormFilesTest, ReplaceAllKeepsEncodingAndLineBreaks) {
  const QString bom =
      make("site/bom.htm", "\xEF\xBB\xBF<p>Haus h\xC3\xA4user HAUS</p>\r\n<p>Hausboot Haus</p>\r\n");
  const QString wide = make("other/wide.htm", Utf16LE("<p>\u20AC Haus</p>\r\n<a href=\"haus.htm\">Haus</a>"));
  const QString none = make("site/none.htm", "<p>Hausboot</p>\n");
  load({bom, wide, none});
  // Whole word, case ignored: Haus, HAUS and the haus before .htm match, while Hausboot and häuser
  // do not, so none.htm is neither written nor listed.
  setTerm("haus", false, true, true, false, QString::fromUtf8("Gebäude"));
  form.BitBtn3->click();

  // The UTF-8 byte order mark and the CRLF breaks survive; three replacements here.
  EXPECT_EQ(ReadBytes(bom), QByteArray("\xEF\xBB\xBF<p>Geb\xC3\xA4ude h\xC3\xA4user Geb\xC3\xA4ude</p>\r\n"
                                       "<p>Hausboot Geb\xC3\xA4ude</p>\r\n"));
  // Still UTF-16 little endian with its mark; three more replacements, including the lowercase one
  // in the link, for 3 + 3 = 6.
  EXPECT_EQ(ReadBytes(wide),
            Utf16LE(QString::fromUtf8("<p>\u20AC Gebäude</p>\r\n<a href=\"Gebäude.htm\">Gebäude</a>")));
  EXPECT_EQ(ReadBytes(none), QByteArray("<p>Hausboot</p>\n"));
  EXPECT_EQ(Entries(form.ListBoxResult), (QStringList{"bom.htm", "wide.htm"}));
  EXPECT_EQ(form.EditTreffer->text(), "6");
  ASSERT_EQ(host.reloads.size(), 1);
  // One reload call lists just the two changed files, in load order.
  EXPECT_EQ(host.reloads[0], (QStringList{bom, wide}));
}

TEST_F(TFormFilesTest, ReplaceWithoutAllChangesOnlyTheFirstMatch) {
  const QString f = make("f.htm", "cat cat\r\ncat");
  load({f});
  // Without all, only the first match in the file changes; CAT matches cat because case is
  // ignored.
  setTerm("CAT", false, false, false, false, "dog");
  form.BitBtn3->click();
  EXPECT_EQ(ReadBytes(f), QByteArray("dog cat\r\ncat"));
  EXPECT_EQ(form.EditTreffer->text(), "1");
}

// A run shows its progress with a Cancel button. Cancel stops before the next file, or inside a
// file before it is written: the files done so far stay done and are listed, the others are byte
// for byte as they were and stay in the search list.
TEST_F(TFormFilesTest, CancelStopsTheRunAndLeavesTheFilesNotDoneAsTheyWere) {
  const QByteArray bytes = "<p>ab\r\nAB ab</p>\r\n";
  const QStringList names = {"one.htm", "two.htm", "three.htm"};
  QStringList paths;
  for (const QString& name : names)
    paths.append(make(name, bytes));
  load(paths);
  setTerm("ab", false, true, false, false, "x");
  const QString replaced = "<p>x\r\nx x</p>\r\n";

  // The callback gets done and total and returns whether to cancel; this one cancels at the first
  // update, before any file is written.
  ui.expectProgress([](qint64, qint64) { return true; });
  form.BitBtn3->click();
  ui.verify();
  ASSERT_EQ(ui.progress().size(), 1);
  EXPECT_TRUE(ui.progress()[0].cancelled);
  EXPECT_EQ(ui.progress()[0].title, "Suchen/Ersetzen");
  for (const QString& p : paths)
    EXPECT_EQ(ReadBytes(p), bytes);
  EXPECT_EQ(Entries(form.ListBoxSearch), names);
  EXPECT_TRUE(Entries(form.ListBoxResult).isEmpty());
  EXPECT_EQ(form.EditTreffer->text(), "0");
  EXPECT_TRUE(host.reloads.isEmpty());
  // The window is ready for the next run.
  EXPECT_TRUE(form.Content->isEnabled());

  // Cancelled while the second file is under way: the first one is done.
  ui.expectProgress([](qint64 done, qint64 total) { return done * 3 > total; });
  form.BitBtn3->click();
  EXPECT_EQ(ReadBytes(paths[0]), replaced);
  EXPECT_EQ(ReadBytes(paths[1]), bytes);
  EXPECT_EQ(ReadBytes(paths[2]), bytes);
  EXPECT_EQ(Entries(form.ListBoxResult), QStringList{"one.htm"});
  EXPECT_EQ(Entries(form.ListBoxSearch), (QStringList{"two.htm", "three.htm"}));
  // 3 = the three matches of the first file; the second was stopped before its write.
  EXPECT_EQ(form.EditTreffer->text(), "3");
  ASSERT_EQ(host.reloads.size(), 1);
  EXPECT_EQ(host.reloads[0], QStringList{paths[0]});

  // Watched to the end, the run does all; its bar goes up to its end.
  for (const QString& p : paths)
    WriteBytes(p, bytes);
  form.BtnBackToSearchClick();
  // Never cancels, so all three files are done: 3 files × 3 matches = 9.
  ui.expectProgress([](qint64, qint64) { return false; });
  form.BitBtn3->click();
  for (const QString& p : paths)
    EXPECT_EQ(ReadBytes(p), replaced);
  EXPECT_EQ(form.EditTreffer->text(), "9");
  const QList<std::pair<qint64, qint64>>& updates = ui.progress().last().updates;
  ASSERT_FALSE(updates.isEmpty());
  // Updates may repeat a value but never go back, and the last one reaches the total.
  for (qsizetype i = 1; i < updates.size(); ++i)
    EXPECT_GE(updates[i].first, updates[i - 1].first);
  EXPECT_EQ(updates.last().first, updates.last().second);
}

TEST_F(TFormFilesTest, ShowFileOpensTheEntryWithThatExactName) {
  const QString data = make("d1/data.htm", "x");
  const QString a1 = make("d1/a.htm", "x");
  const QString a2 = make("d2/a.htm", "x");

  load({data, a1, a2});
  ui.expectMessage("Bitte markieren Sie eine Datei in der Suchliste", Answer::Ok);
  form.ButtonSearchOpen->click(); // nothing chosen, nothing processed yet
  ui.expectMessage("Bitte markieren Sie eine Datei in der Ergebnisliste", Answer::Ok);
  form.ButtonResultOpen->click();

  form.ListBoxSearch->setCurrentRow(2); // the second a.htm: indistinguishable, the first one opens
  form.ButtonSearchOpen->click();
  form.ListBoxSearch->setCurrentRow(0);
  form.ButtonSearchOpen->click();
  // Row 2 reads a.htm like row 1, so the first a.htm, a1, opens; row 0 then opens data.
  EXPECT_EQ(host.shown, (QStringList{a1, data}));

  // After a run with nothing chosen, the last processed file is shown.
  setTerm("x", true, true);
  // Search only with all: each file holds x, so all three move to the result list in load order,
  // with a2 last.
  form.BitBtn3->click();
  form.ListBoxResult->clearSelection();
  form.ButtonResultOpen->click();
  EXPECT_EQ(host.shown.last(), a2);
  form.ListBoxResult->setCurrentRow(0);
  form.ButtonResultOpen->click();
  EXPECT_EQ(host.shown.last(), data);
}

TEST_F(TFormFilesTest, RemoveDropsTheSelectedFilesFromTheRun) {
  const QString data = make("data.htm", "term");
  const QString a = make("a.htm", "term");
  const QString b = make("b.htm", "term");
  load({data, a, b});
  form.BitBtn5->click(); // nothing selected: nothing happens
  EXPECT_EQ(form.ListBoxSearch->count(), 3);

  select(form.ListBoxSearch, {"a.htm", "b.htm"});
  // Removing drops the entries from the name list and from the full-path list ListBox1, and the
  // count follows.
  form.BitBtn5->click();
  EXPECT_EQ(Entries(form.ListBoxSearch), QStringList{"data.htm"});
  EXPECT_EQ(Entries(form.ListBox1), QStringList{data});
  EXPECT_EQ(form.Edit1->text(), "1");

  setTerm("term", true, true);
  form.BitBtn3->click();
  // Only the file left in the list is searched, so the removed ones give no match.
  EXPECT_EQ(Entries(form.ListBoxResult), QStringList{"data.htm"});
  EXPECT_EQ(form.EditTreffer->text(), "1");
}

TEST_F(TFormFilesTest, FileThatCannotBeReadStopsTheRunAndIsNamed) {
  const QString first = make("1.htm", "ab");
  const QString second = make("2.htm", "ab");
  const QString third = make("3.htm", "ab");
  load({first, second, third});
  // The second file turns into a folder after loading.
  ASSERT_TRUE(QFile::remove(second));
  // A folder where the file was, so opening it for reading fails during the run.
  ASSERT_TRUE(QDir().mkdir(second));
  setTerm("ab", false, true, false, false, "cd");
  // The message names the full path of the file that failed.
  ui.expectMessage("Die Datei konnte nicht gelesen werden: " + second, Answer::Ok);
  form.BitBtn3->click();

  // The first file was written before the failure; the third is untouched because the run stopped.
  EXPECT_EQ(ReadBytes(first), QByteArray("cd"));
  EXPECT_EQ(ReadBytes(third), QByteArray("ab"));
  EXPECT_EQ(Entries(form.ListBoxResult), QStringList{"1.htm"});
  EXPECT_EQ(form.EditTreffer->text(), "1");
  ASSERT_EQ(host.reloads.size(), 1);
  // The reload still lists the one file that was written before the stop.
  EXPECT_EQ(host.reloads[0], QStringList{first});
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Error);
  // After the error the window is enabled again for the next run.
  EXPECT_TRUE(form.Content->isEnabled());
}

TEST_F(TFormFilesTest, FileThatCannotBeWrittenStopsTheRunAndIsNamed) {
  // No temporary file fits beside a name this long, so the atomic write fails even for root.
  const QString longName = make(QString(250, u'n') + ".htm", "ab ab");
  const QString later = make("later.htm", "ab");
  load({longName, later});
  setTerm("ab", false, true, false, false, "cd");
  ui.expectMessage("Die Datei konnte nicht geschrieben werden: " + longName, Answer::Ok);
  form.BitBtn3->click();
  // Both files keep their bytes: the run stops at the first file, so later.htm is never reached.
  EXPECT_EQ(ReadBytes(longName), QByteArray("ab ab"));
  EXPECT_EQ(ReadBytes(later), QByteArray("ab"));
  EXPECT_TRUE(host.reloads.isEmpty());
}

// A pipe in the list would keep the window waiting for a writer, and a file with bytes that do not
// decode would come back changed: both are skipped with a line each, and the run goes on.
TEST_F(TFormFilesTest, PipesAndUndecodableFilesAreSkippedAndNamed) {
  const QString first = make("1.htm", "ab");
  const QString pipe = dir.filePath("pipe.htm");
  // A named pipe with owner read and write rights, placed among the files to load.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // The UTF-8 byte order mark, then bytes that do not decode as UTF-8.
  const QByteArray badBytes("\xEF\xBB\xBF"
                            "ab \xFF");
  const QString bad = make("bad.htm", badBytes);
  const QString last = make("4.htm", "ab");
  load({first, pipe, bad, last});
  setTerm("ab", false, true, false, false, "cd");
  ui.expectMessage("Keine normale Datei, übersprungen: " + pipe, Answer::Ok);
  form.BitBtn3->click();
  // One message only: it names the pipe, and the undecodable file is named inside that same
  // message.
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_TRUE(ui.messages()[0].text.contains("nicht geändert: " + bad));
  EXPECT_EQ(ReadBytes(first), QByteArray("cd"));
  EXPECT_EQ(ReadBytes(bad), badBytes);
  EXPECT_EQ(ReadBytes(last), QByteArray("cd"));
  // value(0) yields an empty list instead of failing when no reload came.
  EXPECT_EQ(host.reloads.value(0), (QStringList{first, last}));
}

TEST_F(TFormFilesTest, HelpAndKeys) {
  // The help button and F1 in the search field both ask for context 60.
  form.SpeedButton1->click();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(form.EditSearch, &f1);
  EXPECT_EQ(host.help, (QList<int>{60, 60}));

  form.CurDir = "/x/";
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape in the field neither closes the window nor clears CurDir; the close below clears it.
  QCoreApplication::sendEvent(form.EditSearch, &escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.CurDir, "/x/");
  form.close();
  EXPECT_TRUE(form.CurDir.isEmpty());
}

} // namespace

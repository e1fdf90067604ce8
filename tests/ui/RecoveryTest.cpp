// The recovery file of unsaved changes, in the program itself: written a few seconds after the last
// change and when the window loses the focus, from the source view and from design mode, for untitled
// documents too; removed by a save, by discarding the changes and by a clean close; and at start-up
// the files of programs that no longer run are offered (Restore, Discard, Later), bad ones set
// aside. The crash itself (a program killed) is in RecoveryProgramTest.
#include "support/WindowStart.h"
#include "support/MainFormFixture.h"

#include "core/document/RecoveryFile.h"
#include "ui/dialogs/TFormSetup.h"
#include "ui/mainwindow/Recovery.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <sys/stat.h>

using namespace tessaro;
using namespace tessaro::test;

namespace {

const QByteArray kPage =
    "<!DOCTYPE html>\r\n<html><head><title>T</title></head>\r\n<body>\r\n<p>Erster Absatz</p>\r\n"
    "<p>Zweiter Absatz</p>\r\n</body></html>\r\n";

QString DataFolder() {
  return ProgramDataFolder();
}

QString Folder() {
  return RecoveryFolder(DataFolder());
}

QStringList Entries() {
  return QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList RecoveryFiles() {
  return QDir(Folder()).entryList({"*.recovery"}, QDir::Files);
}

} // namespace

class Recovery_ : public MainFormFixture {
protected:
  void SetUp() override {
    UseOptions({true, 1});
    MainFormFixture::SetUp();
  }

  // The options in the settings file the next start reads.
  void UseOptions(RecoveryOptions options) {
    QDir().mkpath(DataFolder());
    SettingsValues values;
    values.LanguageFlag = 0;
    values.CheckUpdatesAtStart = false;
    SetRecoveryOptions(values, options);
    ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(DataFolder()), values));
  }

  // A new start of the program (the old window goes without closing, as in a crash); `announce`
  // gives the answers to the prompts of the start.
  void Restart(const std::function<void()>& announce = {}) {
    if (form) user->verify();
    form.reset();
    StartWindowWithPrompts(form, user, {}, [&](ScriptedInteraction&) {
      if (announce) announce();
    });
  }

  Recovery& Rec() { return form->AutoRecovery(); }
  ParsedRecovery Own() { return ParseRecoveryFile(ReadBytes(Rec().FilePath())); }
  // This program's recovery file holds exactly the editor's text.
  bool OwnHoldsTheEditorText() {
    return WaitFor([&] {
      const ParsedRecovery parsed = Own();
      return parsed.state == RecoveryFileState::Ok && parsed.body == form->Editor().Utf8Bytes();
    });
  }
  bool OwnIsGone() {
    Rec().WaitIdle();
    return !QFileInfo::exists(Rec().FilePath());
  }
  void TypeInSource(const QString& text) {
    form->Editor().setFocus();
    QTest::keyClicks(&form->Editor(), text);
  }
  // Design mode on over the document's page, and `text` typed over the word `word`.
  void TypeInDesignView(const char* word, const QString& text) {
    Act("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form->DesignModeOn());
    ASSERT_FALSE(form->Editor().isModified());
    ASSERT_TRUE(form->Design().SelectText(word));
    QWidget* view = form->Browser().view();
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    target->setFocus();
    QTest::keyClicks(target, text);
  }
  bool OwnHolds(const QByteArray& needle) {
    return WaitFor([&] {
      const ParsedRecovery own = Own();
      return own.state == RecoveryFileState::Ok && own.body.contains(needle);
    });
  }
  // Another window takes the focus, as when the user switches to another program.
  void LeaveTheWindow() {
    other_ = std::make_unique<QWidget>();
    other_->show();
    other_->activateWindow();
    QApplication::setActiveWindow(other_.get());
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    other_.reset();
    MainFormFixture::TearDown();
  }

  // A recovery file as a program that has ended left it (its lock file free, or none at all).
  QString Leave(const QString& id, const RecoveryRecord& record, const QByteArray& body) {
    EXPECT_TRUE(EnsureRecoveryFolder(Folder()));
    const QString path = Folder() + id + ".recovery";
    EXPECT_TRUE(WriteBytes(path, ComposeRecoveryFile(record, body)));
    EXPECT_TRUE(WriteBytes(Folder() + id + ".lock", "99999\n"));
    return path;
  }
  RecoveryRecord RecordFor(const QString& path, const QByteArray& base) {
    RecoveryRecord r;
    r.pid = 99999;
    r.path = path;
    r.encoding = TextEncoding::Utf8NoBom;
    r.lineBreak = LineBreakStyle::CrLf;
    r.time = QDateTime::currentDateTimeUtc().addSecs(-120);
    r.hasBase = true;
    r.baseSize = base.size();
    r.baseSha256 = RecoveryDigest(base);
    return r;
  }
  // The user's answer to the offer of one file; `text` receives what it said.
  void AnswerOffer(QPushButton* RecoveryOfferDialog::*button, QString* text = nullptr) {
    user->expectModal<RecoveryOfferDialog>([button, text](RecoveryOfferDialog& d) {
      EXPECT_TRUE(d.ButtonRestore->isDefault());
      if (text) *text = d.OfferText();
      (d.*button)->click();
    });
  }

  std::unique_ptr<QWidget> other_;
};

TEST_F(Recovery_, ChangesInTheSourceViewAreKeptAFewSecondsAfterTheLastOne) {
  const QString page = Write("page.htm", kPage);
  form->Files().PerformFileOpen(page);
  EXPECT_TRUE(RecoveryFiles().isEmpty()) << "nothing to keep while nothing changed";
  form->Editor().setCursorPosition(3, 3);
  TypeInSource("neu ");
  ASSERT_TRUE(OwnHoldsTheEditorText());

  const ParsedRecovery own = Own();
  EXPECT_TRUE(own.body.contains("<p>neu Erster Absatz</p>\r\n"));
  EXPECT_EQ(own.record.path, page);
  EXPECT_EQ(own.record.encoding, TextEncoding::Ansi);
  EXPECT_EQ(own.record.lineBreak, LineBreakStyle::CrLf);
  EXPECT_EQ(own.record.pid, QCoreApplication::applicationPid());
  EXPECT_FALSE(own.record.fromDesignView);
  EXPECT_LE(qAbs(own.record.time.secsTo(QDateTime::currentDateTimeUtc())), 60);
  EXPECT_TRUE(own.record.hasBase);
  EXPECT_EQ(own.record.baseSha256, RecoveryDigest(kPage));
  // In the data folder, private, never beside the document nor over it.
  EXPECT_TRUE(Rec().FilePath().startsWith(DataFolder()));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(Rec().FilePath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadBytes(page), kPage);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "the page and its backup";

  // Every further change reaches it too.
  TypeInSource("und mehr ");
  ASSERT_TRUE(OwnHoldsTheEditorText());
  EXPECT_TRUE(Own().body.contains("neu und mehr Erster"));
}

TEST_F(Recovery_, LeavingTheWindowKeepsTheChangesAtOnce) {
  UseOptions({true, 600}); // the delay alone would not write for ten minutes
  Start({});
  const QString page = Write("page.htm", kPage);
  form->Files().PerformFileOpen(page);
  form->activateWindow();
  QApplication::setActiveWindow(form.get());
  TypeInSource("x");
  QCoreApplication::processEvents();
  Rec().WaitIdle();
  EXPECT_FALSE(QFileInfo::exists(Rec().FilePath()));
  LeaveTheWindow();
  ASSERT_TRUE(OwnHoldsTheEditorText());
}

TEST_F(Recovery_, AnUntitledDocumentGetsOneToo) {
  user->expectMessage(Msg(198), Answer::Yes);
  Act("FileNewItem")->trigger();
  ASSERT_TRUE(form->Editor().isModified());
  ASSERT_TRUE(OwnHoldsTheEditorText());
  EXPECT_TRUE(Own().record.path.isEmpty());
  EXPECT_FALSE(Own().record.hasBase);
  EXPECT_TRUE(Own().body.startsWith("<!DOCTYPE html>\r\n<html>"));
}

TEST_F(Recovery_, ASaveDiscardingTheChangesAnUndoAndACleanCloseRemoveIt) {
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"save", [&] { Act("FileSaveItem")->trigger(); }},
      {"undo back to the saved text", [&] { form->Editor().undo(); }},
      {"another document, the changes dropped",
       [&] {
         user->expectMessage(Msg(21), Answer::No);
         user->expectMessage(Msg(198), Answer::No);
         Act("FileNewItem")->trigger();
       }},
      {"a clean close, the changes dropped",
       [&] {
         user->expectMessage(Msg(21), Answer::No);
         EXPECT_TRUE(form->close());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start({});
    const QString page = Write("page.htm", kPage);
    form->Files().PerformFileOpen(page);
    TypeInSource("y");
    ASSERT_TRUE(OwnHoldsTheEditorText());
    c.act();
    EXPECT_TRUE(OwnIsGone());
    EXPECT_TRUE(RecoveryFiles().isEmpty());
  }
  // The clean close took its lock file along; nothing is left for the next start.
  Start({});
  EXPECT_EQ(Entries(), QStringList{QFileInfo(Rec().FilePath()).completeBaseName() + ".lock"});
}

TEST_F(Recovery_, ALargeDocumentIsKeptThoughTheEditorSaysNothingOfItsChanges) {
  // From 1 MB on the editor sends no change notifications; the text is still watched.
  QByteArray paragraphs;
  while (paragraphs.size() < 2 * 1024 * 1024)
    paragraphs += "<p>Noch ein Absatz mit etwas Text darin</p>\r\n";
  QByteArray large = kPage;
  large.insert(large.indexOf("</body>"), paragraphs);
  const QString page = Write("large.htm", large);
  form->Files().PerformFileOpen(page);
  ASSERT_TRUE(form->Editor().QuietForLargeText());
  form->Editor().setCursorPosition(3, 3);
  TypeInSource("Q");
  ASSERT_TRUE(OwnHoldsTheEditorText());
  TypeInSource("R");
  ASSERT_TRUE(OwnHoldsTheEditorText());
  EXPECT_EQ(Own().body.size(), large.size() + 2);
}

TEST_F(Recovery_, ProtectedScriptsGoBackIntoTheKeptText) {
  const QByteArray withScript =
      "<html><body>\r\n<p>a</p>\r\n<script>var geheim = 1;</script>\r\n</body></html>\r\n";
  const QString page = Write("script.htm", withScript);
  form->Files().PerformFileOpen(page);
  user->expectMessage("", Answer::Ok); // "1 scripts saved."
  Act("Scriptesichern1")->trigger();
  ASSERT_TRUE(form->Doc().ScriptsProtected());
  ASSERT_FALSE(EditorText().contains("geheim"));
  ASSERT_TRUE(WaitFor([&] { return Own().state == RecoveryFileState::Ok; }));
  EXPECT_TRUE(Own().body.contains("<script>var geheim = 1;</script>"));
  EXPECT_FALSE(Own().body.contains("DocScript"));
}

TEST_F(Recovery_, DesignModeEditsAreKeptAsTheHandOverWouldGiveThem) {
  OpenOnBrowserPage(kPage);
  TypeInDesignView("Zweiter", "Dritter");
  ASSERT_TRUE(OwnHolds("Dritter"));
  const ParsedRecovery own = Own();
  EXPECT_TRUE(own.record.fromDesignView);
  EXPECT_EQ(own.body, form->DesignCmds().CurrentDesignText().value_or("?").toUtf8());
  EXPECT_TRUE(own.body.contains("<p>Dritter Absatz</p>\r\n"));
  EXPECT_EQ(own.record.baseSha256, RecoveryDigest(ReadBytes(Path("page.htm"))));
  // Saving in design mode takes the edits into the file: nothing is left to recover.
  Act("FileSaveItem")->trigger();
  EXPECT_TRUE(OwnIsGone());
  EXPECT_TRUE(ReadBytes(Path("page.htm")).contains("Dritter Absatz"));
}

TEST_F(Recovery_, DesignEditsTheUserDropsTakeTheirFileAlong) {
  // Design mode goes off without a change of the source: nothing is left to recover, though no
  // save and no change of the source said so.
  const QString page = OpenOnBrowserPage(kPage);
  TypeInDesignView("Zweiter", "Dritter");
  ASSERT_TRUE(OwnHolds("Dritter"));
  user->expectMessage(Msg(21), Answer::No);
  user->expectOpenFile(QString()); // and no other document either
  Act("FileOpenItem")->trigger();
  ASSERT_FALSE(form->DesignModeOn());
  ASSERT_FALSE(form->Editor().isModified());
  EXPECT_TRUE(WaitFor([&] {
    Rec().WaitIdle();
    return !QFileInfo::exists(Rec().FilePath());
  }));
  EXPECT_EQ(ReadBytes(page), kPage);
}

TEST_F(Recovery_, RestoreOpensTheDocumentModifiedAndLeavesItsFileAlone) {
  const QString page = Write("page.htm", kPage);
  QByteArray edited = kPage;
  edited.replace("Erster", "Gerettet\xC3\xA4");
  const QString left = Leave("12345-dead", RecordFor(page, kPage), edited);
  QString offer;
  Restart([&] { AnswerOffer(&RecoveryOfferDialog::ButtonRestore, &offer); });
  EXPECT_TRUE(offer.contains("page.htm"));
  EXPECT_TRUE(offer.contains(QDir::toNativeSeparators(dir.path())));
  EXPECT_FALSE(offer.contains("geändert"));
  EXPECT_EQ(form->Doc().FileName(), page);
  EXPECT_EQ(form->Editor().Utf8Bytes(), edited);
  EXPECT_TRUE(form->Editor().isModified());
  EXPECT_EQ(form->Doc().State().lineBreak, LineBreakStyle::CrLf);
  EXPECT_EQ(ReadBytes(page), kPage) << "untouched until saved";
  EXPECT_TRUE(form->statusBar()->currentMessage().contains("page.htm"));
  // The kept text is this program's now, and the dead program's files are gone.
  EXPECT_FALSE(QFileInfo::exists(left));
  EXPECT_FALSE(QFileInfo::exists(Folder() + "12345-dead.lock"));
  EXPECT_EQ(Own().body, edited);
  // The restore is one edit over the file: Undo shows the file, Redo the restored text.
  form->Editor().undo();
  EXPECT_EQ(form->Editor().Utf8Bytes(), kPage);
  EXPECT_FALSE(form->Editor().isModified());
  form->Editor().redo();
  EXPECT_EQ(form->Editor().Utf8Bytes(), edited);
  EXPECT_TRUE(form->Editor().isModified());

  // Saving writes the restored text in the file's own encoding and removes the recovery file.
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(ReadBytes(page), edited);
  EXPECT_TRUE(OwnIsGone());
  EXPECT_FALSE(form->statusBar()->currentMessage().contains("noch nicht gespeichert"))
      << "the status line no longer says the restored text is unsaved";
}

TEST_F(Recovery_, TheOfferSaysWhenTheFileChangedSince) {
  const QString page = Write("page.htm", "<p>changed by someone else</p>");
  Leave("1-a", RecordFor(page, kPage), "<p>mine</p>");
  QString offer;
  Restart([&] { AnswerOffer(&RecoveryOfferDialog::ButtonRestore, &offer); });
  EXPECT_TRUE(offer.contains("Die Datei auf dem Datenträger wurde seitdem geändert")) << offer.toStdString();
  EXPECT_EQ(form->Editor().Utf8Bytes(), "<p>mine</p>");
  EXPECT_EQ(ReadBytes(page), "<p>changed by someone else</p>");
  EXPECT_TRUE(form->statusBar()->currentMessage().contains("geändert"));
  // Saving does not ask again about the change the user was told of.
  Act("FileSaveItem")->trigger();
  EXPECT_EQ(ReadBytes(page), "<p>mine</p>");
}

TEST_F(Recovery_, AnUntitledDocumentIsRestoredUntitled) {
  RecoveryRecord r = RecordFor(QString(), {});
  r.hasBase = false;
  Leave("2-b", r, "<p>ohne Namen</p>");
  QString offer;
  Restart([&] { AnswerOffer(&RecoveryOfferDialog::ButtonRestore, &offer); });
  EXPECT_TRUE(offer.contains("(unbenannt)"));
  EXPECT_TRUE(form->Doc().IsUntitled());
  EXPECT_EQ(EditorText(), "<p>ohne Namen</p>");
  EXPECT_TRUE(form->Editor().isModified());
}

TEST_F(Recovery_, DiscardRemovesItAndLaterKeepsItForTheNextStart) {
  const QString page = Write("page.htm", kPage);
  const QString left = Leave("3-c", RecordFor(page, kPage), "<p>later</p>");
  Restart([&] { AnswerOffer(&RecoveryOfferDialog::ButtonLater); });
  EXPECT_TRUE(QFileInfo::exists(left));
  EXPECT_TRUE(form->Doc().FileName().isEmpty());
  EXPECT_FALSE(form->Editor().isModified());

  Restart([&] { AnswerOffer(&RecoveryOfferDialog::ButtonDiscard); });
  EXPECT_FALSE(QFileInfo::exists(left));
  EXPECT_FALSE(QFileInfo::exists(Folder() + "3-c.lock"));
  EXPECT_TRUE(form->Doc().FileName().isEmpty());
  EXPECT_EQ(ReadBytes(page), kPage);

  Restart(); // nothing offered any more
}

TEST_F(Recovery_, LockFilesOfEndedProgramsWithNothingToKeepAreTidiedAway) {
  ASSERT_TRUE(EnsureRecoveryFolder(Folder()));
  ASSERT_TRUE(WriteBytes(Folder() + "12-ended.lock", "12\n"));
  ASSERT_TRUE(WriteBytes(Folder() + "13-running.lock", "13\n"));
  RecoveryLock running;
  ASSERT_TRUE(running.TryTake(Folder() + "13-running.lock"));
  Restart();
  EXPECT_FALSE(QFileInfo::exists(Folder() + "12-ended.lock"));
  EXPECT_TRUE(QFileInfo::exists(Folder() + "13-running.lock"));
  EXPECT_TRUE(QFileInfo::exists(Folder() + QFileInfo(Rec().FilePath()).completeBaseName() + ".lock"));
}

TEST_F(Recovery_, TheFileOfAProgramStillRunningIsNotOffered) {
  const QString page = Write("page.htm", kPage);
  const QString left = Leave("4-d", RecordFor(page, kPage), "<p>theirs</p>");
  RecoveryLock running;
  ASSERT_TRUE(running.TryTake(Folder() + "4-d.lock"));
  Restart(); // no offer
  EXPECT_EQ(ParseRecoveryFile(ReadBytes(left)).body, "<p>theirs</p>");
  // Nor is this program's own file offered to it, nor taken by it.
  TypeInSource("z");
  ASSERT_TRUE(OwnHoldsTheEditorText());
  EXPECT_EQ(RecoveryFiles().size(), 2);
  running.Release(false);
}

TEST_F(Recovery_, ASecondRestoreAsksAboutTheFirstDocument) {
  const QString first = Write("first.htm", "<p>1</p>");
  const QString second = Write("second.htm", "<p>2</p>");
  const QString leftFirst = Leave("5-e", RecordFor(first, "<p>1</p>"), "<p>eins</p>");
  QFile f(leftFirst);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
  f.close();
  const QString leftSecond = Leave("6-f", RecordFor(second, "<p>2</p>"), "<p>zwei</p>");
  Restart([&] {
    AnswerOffer(&RecoveryOfferDialog::ButtonRestore);
    AnswerOffer(&RecoveryOfferDialog::ButtonRestore);
    user->expectMessage("first.htm", Answer::Cancel); // save the first one?
  });
  EXPECT_EQ(form->Doc().FileName(), first);
  EXPECT_EQ(EditorText(), "<p>eins</p>");
  EXPECT_TRUE(QFileInfo::exists(leftSecond)) << "kept for later";
}

TEST_F(Recovery_, BadRecoveryFilesAreToldOnceAndSetAsideNeverDeleted) {
  const QString page = Write("page.htm", kPage);
  const QByteArray good = ComposeRecoveryFile(RecordFor(page, kPage), "<p>gut</p>");
  QByteArray other = good;
  other.replace("TessaroRecovery 1", "TessaroRecovery 7");
  ASSERT_TRUE(EnsureRecoveryFolder(Folder()));
  const struct {
    const char* id;
    QByteArray bytes;
  } bad[] = {{"7-garbage", "\x01\x02 nothing of ours"}, {"8-cut", good.chopped(3)}, {"9-newer", other}};
  for (const auto& b : bad)
    ASSERT_TRUE(WriteBytes(Folder() + b.id + ".recovery", b.bytes));
  ASSERT_TRUE(QDir().mkpath(Folder() + "10-folder.recovery"));
  const QString fine = Leave("11-good", RecordFor(page, kPage), "<p>gut</p>");

  Restart([&] {
    AnswerOffer(&RecoveryOfferDialog::ButtonLater); // the good one is still offered
    user->expectMessage("beiseitegelegt", Answer::Ok);
  });
  const AskedMessage told = user->messages().last();
  for (const char* id : {"7-garbage", "8-cut", "9-newer", "10-folder"}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(told.text.contains(QString::fromLatin1(id) + ".recovery"));
    EXPECT_FALSE(QFileInfo::exists(Folder() + id + ".recovery"));
    EXPECT_TRUE(QFileInfo::exists(Folder() + id + ".recovery.bad"));
  }
  EXPECT_TRUE(told.text.contains("Version 7"));
  EXPECT_EQ(ReadBytes(Folder() + "8-cut.recovery.bad"), good.chopped(3));
  EXPECT_TRUE(QFileInfo::exists(fine));

  // Told once: the next start finds only the good one.
  Restart([&] { AnswerOffer(&RecoveryOfferDialog::ButtonLater); });
}

TEST_F(Recovery_, TheSettingsDialogTurnsItOffAndSetsTheDelay) {
  form->activateWindow();
  QApplication::setActiveWindow(form.get());
  user->expectModal<TFormSetup>([](TFormSetup& d) {
    d.show();
    EXPECT_TRUE(d.CheckRecovery->isChecked());
    EXPECT_EQ(d.EditRecoveryDelay->value(), 1);
    QTest::mouseClick(d.CheckRecovery, Qt::LeftButton);
    EXPECT_FALSE(d.EditRecoveryDelay->isEnabled());
    d.BitBtn1->click();
  });
  Act("Settings2")->trigger();
  EXPECT_FALSE(RecoveryOptionsOf(form->Settings()).enabled);

  const QString page = Write("page.htm", kPage);
  form->Files().PerformFileOpen(page);
  TypeInSource("off");
  LeaveTheWindow();
  QCoreApplication::processEvents();
  Rec().WaitIdle();
  EXPECT_TRUE(RecoveryFiles().isEmpty()) << "turned off: nothing is written";

  // On again, with a delay typed into the field.
  form->activateWindow();
  QApplication::setActiveWindow(form.get());
  user->expectModal<TFormSetup>([](TFormSetup& d) {
    d.show();
    QTest::mouseClick(d.CheckRecovery, Qt::LeftButton);
    d.EditRecoveryDelay->setFocus();
    d.EditRecoveryDelay->selectAll();
    QTest::keyClicks(d.EditRecoveryDelay, "42");
    d.BitBtn1->click();
  });
  Act("Settings2")->trigger();
  EXPECT_EQ(RecoveryOptionsOf(form->Settings()), (RecoveryOptions{true, 42}));
  TypeInSource("on");
  LeaveTheWindow();
  ASSERT_TRUE(OwnHoldsTheEditorText());
}

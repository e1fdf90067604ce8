// The crash for real: the built program runs as a child process, gets unsaved edits (typed keys,
// in the source view and in design mode), writes its recovery file by itself and is killed with
// SIGKILL. The next start offers the edits back and restores them byte for byte, or drops them;
// two programs running side by side never take each other's files. The child is driven through
// its test hook (TESSARO_TEST_DRIVER, ui/app/TestDriver.h): commands on its standard input, its
// prompts and answers on its standard output.
#include "core/document/RecoveryFile.h"
#include "core/settings/SettingsFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace tessaro;
using tessaro::test::ReadBytes;
using tessaro::test::WriteBytes;

namespace {

constexpr int kTimeoutMs = 120000;

const QByteArray kPage =
    "<!DOCTYPE html>\r\n<html><head><title>T</title></head>\r\n<body>\r\n<p>Erster Absatz</p>\r\n"
    "<p>Zweiter Absatz</p>\r\n</body></html>\r\n";

QString DataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/";
}

QStringList RecoveryFiles() {
  return QDir(RecoveryFolder(DataFolder())).entryList({"*.recovery"}, QDir::Files, QDir::Name);
}

// The program's writing thread works beside it: what it does shows up a moment later.
template <class Condition> bool Eventually(Condition condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > kTimeoutMs) return false;
    QThread::msleep(50);
  }
  return true;
}

QByteArray B64(const QString& text) {
  return text.toUtf8().toBase64();
}

// One run of the program.
class Child {
public:
  ~Child() {
    if (process_.state() != QProcess::NotRunning) Kill();
  }

  void Start(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TESSARO_TEST_DRIVER", "1");
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(TESSARO_PROGRAM), arguments);
    ASSERT_TRUE(process_.waitForStarted(kTimeoutMs));
  }

  // The next line of the driver ("@@ " taken off); empty when the program ended or said nothing.
  QByteArray Next() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kTimeoutMs) {
      while (process_.canReadLine()) {
        const QByteArray line = process_.readLine().trimmed();
        if (line.startsWith("@@ ")) return line.mid(3);
      }
      if (process_.state() == QProcess::NotRunning) return {};
      process_.waitForReadyRead(200);
    }
    return {};
  }

  void Send(const QByteArray& line) {
    process_.write(line + '\n');
    process_.waitForBytesWritten();
  }

  // Sends a command; its answer (a prompt in between fails the test).
  QByteArray Command(const QByteArray& command) {
    Send(command);
    const QByteArray answer = Next();
    EXPECT_FALSE(answer.startsWith("prompt")) << command.constData() << ": " << answer.constData();
    return answer;
  }

  void WaitReady() {
    const QByteArray line = Next();
    ASSERT_EQ(line, "ready");
  }

  // The offer of a recovery file; returns its text.
  QString ExpectOffer() {
    const QByteArray line = Next();
    EXPECT_TRUE(line.startsWith("prompt modal RecoveryOfferDialog ")) << line.constData();
    return QString::fromUtf8(QByteArray::fromBase64(line.mid(line.lastIndexOf(' ') + 1)));
  }

  QJsonObject State() {
    const QByteArray line = Command("state");
    EXPECT_TRUE(line.startsWith("state ")) << line.constData();
    return QJsonDocument::fromJson(line.mid(6)).object();
  }
  QByteArray Text() { return QByteArray::fromBase64(State().value("text").toString().toLatin1()); }

  void Type(const QString& text) { EXPECT_EQ(Command("type " + B64(text)), "done type"); }
  // Selects the first place the design view shows `text`.
  void Select(const QString& text) { EXPECT_EQ(Command("select " + B64(text)), "done select 1"); }

  // Waits until its recovery file holds a text with `needle`; returns the text.
  QByteArray WaitForRecovery(const QByteArray& needle) {
    const QString path = State().value("recovery").toString();
    EXPECT_FALSE(path.isEmpty());
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kTimeoutMs) {
      const ParsedRecovery parsed = ParseRecoveryFile(ReadBytes(path));
      if (parsed.state == RecoveryFileState::Ok && parsed.body.contains(needle)) return parsed.body;
      QThread::msleep(100);
    }
    ADD_FAILURE() << "no recovery file with " << needle.constData();
    return {};
  }

  // SIGKILL: nothing of the program's own shutdown runs.
  void Kill() {
    process_.kill();
    process_.waitForFinished(kTimeoutMs);
  }

  bool Running() const { return process_.state() == QProcess::Running; }

private:
  QProcess process_;
};

class RecoveryProgram : public ::testing::Test {
protected:
  void SetUp() override { UseLanguage(0); }

  void UseLanguage(int language) {
    QDir().mkpath(DataFolder());
    SettingsValues values;
    values.LanguageFlag = language;
    values.CheckUpdatesAtStart = false;
    SetRecoveryOptions(values, {true, 1});
    ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(DataFolder()), values));
  }

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }

  QTemporaryDir dir_;
};

} // namespace

TEST_F(RecoveryProgram, EditsInTheSourceViewComeBackByteForByteAfterAKill) {
  const QString page = Write("page.htm", kPage);
  QByteArray typed;
  {
    Child child;
    child.Start({page});
    child.WaitReady();
    EXPECT_EQ(child.Command("caret 3 3"), "done caret");
    child.Type("Neu und \xC3\xBC");
    typed = child.WaitForRecovery("Neu und");
    EXPECT_EQ(typed, child.Text());
    child.Kill();
  }
  ASSERT_TRUE(typed.contains("<p>Neu und \xC3\xBC"
                             "Erster Absatz</p>\r\n"));
  EXPECT_EQ(ReadBytes(page), kPage);
  EXPECT_EQ(RecoveryFiles().size(), 1) << "left behind by the killed program";

  Child again;
  again.Start({});
  const QString offer = again.ExpectOffer();
  EXPECT_TRUE(offer.contains("page.htm")) << offer.toStdString();
  EXPECT_TRUE(offer.contains("ungespeicherten Änderungen"));
  again.Send("ButtonRestore");
  again.WaitReady();
  const QJsonObject state = again.State();
  EXPECT_EQ(state.value("file").toString(), page);
  EXPECT_TRUE(state.value("modified").toBool());
  EXPECT_EQ(again.Text(), typed);
  EXPECT_EQ(ReadBytes(page), kPage) << "the file stays as it was until the user saves";

  // Saved: the file gets the text in its own encoding and line breaks, the recovery file goes.
  EXPECT_EQ(again.Command("action FileSaveItem"), "done action 1");
  EXPECT_EQ(ReadBytes(page), QByteArray(typed).replace("\xC3\xBC", "\xFC"));
  EXPECT_TRUE(Eventually([] { return RecoveryFiles().isEmpty(); }));
  EXPECT_EQ(again.Command("close"), "done close 1");
}

TEST_F(RecoveryProgram, EditsInDesignModeComeBackAsTheHandOverWouldGiveThem) {
  UseLanguage(1);
  const QString page = Write("design.htm", kPage);
  QByteArray designText;
  {
    Child child;
    child.Start({page});
    child.WaitReady();
    EXPECT_EQ(child.Command("page 1"), "done page 1");
    EXPECT_EQ(child.Command("loaded"), "done loaded 1");
    EXPECT_EQ(child.Command("action BrowserEditmode1"), "done action 1");
    ASSERT_TRUE(child.State().value("design").toBool());
    child.Select("Zweiter");
    child.Type("Dritter");
    designText = child.WaitForRecovery("Dritter");
    const QByteArray line = child.Command("designtext");
    EXPECT_EQ(QByteArray::fromBase64(line.mid(line.indexOf(' ') + 1)), designText);
    EXPECT_FALSE(child.State().value("modified").toBool()) << "the edits are on the page only";
    child.Kill();
  }
  ASSERT_TRUE(designText.contains("<p>Dritter Absatz</p>"));
  EXPECT_EQ(ReadBytes(page), kPage);

  Child again;
  again.Start({});
  const QString offer = again.ExpectOffer();
  EXPECT_TRUE(offer.contains("did not close properly")) << offer.toStdString();
  EXPECT_TRUE(offer.contains("design.htm"));
  again.Send("ButtonRestore");
  again.WaitReady();
  EXPECT_EQ(again.State().value("file").toString(), page);
  EXPECT_TRUE(again.State().value("modified").toBool());
  EXPECT_EQ(again.State().value("page").toInt(), 0);
  EXPECT_EQ(again.Text(), designText);
  EXPECT_EQ(ReadBytes(page), kPage);
  again.Kill();
}

TEST_F(RecoveryProgram, DiscardDropsTheKeptEditsForGood) {
  const QString page = Write("page.htm", kPage);
  {
    Child child;
    child.Start({page});
    child.WaitReady();
    child.Type("weg damit ");
    child.WaitForRecovery("weg damit");
    child.Kill();
  }
  {
    Child again;
    again.Start({});
    again.ExpectOffer();
    again.Send("ButtonDiscard");
    again.WaitReady();
    EXPECT_TRUE(again.State().value("file").toString().isEmpty());
    EXPECT_FALSE(again.State().value("modified").toBool());
    EXPECT_TRUE(Eventually([] { return RecoveryFiles().isEmpty(); }));
    again.Kill();
  }
  EXPECT_EQ(ReadBytes(page), kPage);
  Child third;
  third.Start({});
  third.WaitReady(); // nothing offered
  third.Kill();
}

TEST_F(RecoveryProgram, TwoProgramsNeverTakeEachOthersFiles) {
  const QString first = Write("first.htm", kPage);
  const QString second = Write("second.htm", kPage);
  Child a;
  a.Start({first});
  a.WaitReady();
  a.Type("AAA ");
  const QByteArray aText = a.WaitForRecovery("AAA");

  // A second program while the first runs: nothing is offered to it.
  Child b;
  b.Start({second});
  b.WaitReady();
  b.Type("BBB ");
  const QByteArray bText = b.WaitForRecovery("BBB");
  const QString bFile = b.State().value("recovery").toString();
  EXPECT_EQ(RecoveryFiles().size(), 2);

  // The first one crashes; a third program offers its file only, and the second keeps its own.
  a.Kill();
  Child c;
  c.Start({});
  const QString offer = c.ExpectOffer();
  EXPECT_TRUE(offer.contains("first.htm")) << offer.toStdString();
  c.Send("ButtonRestore");
  c.WaitReady();
  EXPECT_EQ(c.Text(), aText);
  EXPECT_EQ(c.State().value("file").toString(), first);
  EXPECT_TRUE(b.Running());
  EXPECT_EQ(ParseRecoveryFile(ReadBytes(bFile)).body, bText);
  EXPECT_EQ(b.Text(), bText);
  EXPECT_EQ(RecoveryFiles().size(), 2) << "the second program's, and the third's with the restored text";
  c.Kill();
  b.Kill();
}

#pragma once
// A main window with a scripted user and a temporary folder for documents.
#include "core/document/RecentFiles.h"
#include "core/settings/SettingsFile.h"
#include "engine/DesignDocument.h"
#include "support/MemorySecretStore.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "ui/browse/BrowseCommands.h"
#include "ui/commands/FileCommands.h"
#include "ui/commands/FormattingCommands.h"
#include "ui/commands/InsertionCommands.h"
#include "ui/design/DesignCommands.h"
#include "ui/inspector/InspectorCommands.h"
#include "ui/inspector/TableCommands.h"
#include "ui/mainwindow/Recovery.h"
#include "ui/document/Document.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace tessaro::test {

class MainFormFixture : public ::testing::Test {
protected:
  void SetUp() override { Start({}); }

  // With `engineAtOnce` the browser engine (made after the first paint otherwise) and the start-up
  // steps that wait for it are there when Start returns.
  void Start(const QStringList& arguments, bool engineAtOnce = true) {
    form.reset();
    // A settings file that leaves out the update check at start: the test programs live where no
    // update program is installed beside them.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/";
    QDir().mkpath(data);
    SettingsValues settings;
    settings.LanguageFlag = 0;
    settings.CheckUpdatesAtStart = false;
    if (!QFile::exists(SettingsFilePath(data))) WriteSettingsFile(SettingsFilePath(data), settings);
    form = std::make_unique<TMainForm>(arguments);
    auto scripted = std::make_unique<ScriptedInteraction>();
    user = scripted.get();
    form->SetUserInteraction(std::move(scripted));
    form->SetSecretStore(std::make_unique<MemorySecretStore>());
    form->show();
    QCoreApplication::processEvents();
    if (engineAtOnce) form->EnsureBrowser();
  }

  void TearDown() override {
    if (form) {
      user->verify();
      // Leave without prompts: the state of the document is the test's business, not the exit's.
      form->Editor().setModified(false);
      form->hide();
      form.reset();
    }
  }

  QString Path(const QString& name) const { return dir.filePath(name); }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString p = Path(name);
    EXPECT_TRUE(WriteBytes(p, bytes));
    return p;
  }
  QString Msg(int row) const { return form->Texts().Msg(row); }
  // A control of the window by its objectName, as the user sees it.
  template <class W = QWidget> W* Widget(const char* name) const {
    W* w = form->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // A panel of the status bar.
  QLabel* Panel(int i) const { return Widget<QLabel>(qPrintable(QStringLiteral("StatusPanel%1").arg(i))); }
  QAction* Act(const char* name) const { return form->findChild<QAction*>(QString::fromLatin1(name)); }
  QString EditorText() const { return form->Editor().text(); }

  // Waits, processing events, until the condition holds or the time is up.
  template <class Condition> static bool WaitFor(Condition condition, int timeoutMs = 15000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
      if (timer.elapsed() > timeoutMs) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    return true;
  }

  // The page shown on the browser page has finished loading.
  bool PageLoaded() {
    return WaitFor([&] { return form->Browser().HasDocument() && form->Browser().ReadyState() == 4; });
  }
  // Opens a new file and switches to the browser page, which shows it.
  QString OpenOnBrowserPage(const QByteArray& bytes, const char* name = "page.htm") {
    const QString page = Write(name, bytes);
    form->Files().PerformFileOpen(page);
    EXPECT_TRUE(form->SwitchToPage(1));
    EXPECT_TRUE(PageLoaded());
    return page;
  }
  // In design mode: the caret right in front of the first occurrence of the text on the page, as a
  // click there puts it.
  void PutDesignCaretBefore(const QString& text) {
    DesignDocument& doc = form->Design();
    ASSERT_TRUE(doc.SelectText(text)) << text.toStdString();
    const TextRangeHandle caret = doc.CreateTextRange();
    ASSERT_TRUE(doc.RangeCollapse(caret) && doc.RangeSelect(caret));
  }

  QTemporaryDir dir;
  std::unique_ptr<TMainForm> form;
  ScriptedInteraction* user = nullptr;
};

} // namespace tessaro::test

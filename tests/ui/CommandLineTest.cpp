// The command line as a user gives it: the first file opens; a missing file, a folder and the
// files beyond the first are told.
#include "core/shell/CommandLine.h"
#include "support/WindowStart.h"
#include "support/MainFormFixture.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

class CommandLineStart : public MainFormFixture {
protected:
  // Empty, so no window starts before the test chooses its arguments.
  void SetUp() override {}
  // Starts the window with the prompts of its start announced first.
  void StartWith(const QStringList& arguments, const std::function<void(ScriptedInteraction&)>& announce) {
    // The window from an earlier StartWith is destroyed before the settings are written and the
    // next one starts.
    form.reset();
    const QString data = ProgramDataFolder();
    QDir().mkpath(data);
    SettingsValues settings;
    settings.LanguageFlag = 0;
    // The settings turn off the update check at start, so the start asks only what the test
    // announces.
    settings.CheckUpdatesAtStart = false;
    WriteSettingsFile(SettingsFilePath(data), settings);
    StartWindowWithPrompts(form, user, arguments, announce);
  }
};

} // namespace

TEST(CommandLine, HelpVersionAndDocuments) {
  EXPECT_EQ(ParseCommandLine({"--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(ParseCommandLine({"-h", "a.htm"}).action, CommandLine::Action::Help);
  EXPECT_EQ(ParseCommandLine({"--version"}).action, CommandLine::Action::Version);
  // "--" ends the options: "-style" before it and "--help" after it both become documents.
  const CommandLine files = ParseCommandLine({"a.htm", "-style", "--", "--help"});
  EXPECT_EQ(files.action, CommandLine::Action::Run);
  EXPECT_EQ(files.documents, QStringList({"a.htm", "-style", "--help"}));
  EXPECT_TRUE(VersionText().startsWith("Tessaro " TESSARO_VERSION));
  EXPECT_TRUE(CommandLineHelp(1).contains("--version"));
  EXPECT_TRUE(CommandLineHelp(0).contains("--help"));
}

TEST_F(CommandLineStart, AMissingFileAFolderAndFurtherFilesAreTold) {
  // Messages match by containment, so the file's name alone is enough.
  StartWith({Path("missing.htm")}, [](ScriptedInteraction& u) { u.expectMessage("missing.htm", Answer::Ok); });
  EXPECT_TRUE(form->Doc().FileName().isEmpty());
  EXPECT_TRUE(EditorText().isEmpty());

  StartWith({dir.path()}, [&](ScriptedInteraction& u) { u.expectMessage(dir.path(), Answer::Ok); });
  EXPECT_TRUE(form->Doc().FileName().isEmpty());

  const QString a = Write("a.htm", "<p>A</p>");
  const QString b = Write("b.htm", "<p>B</p>");
  const QString c = Write("c.htm", "<p>C</p>");
  // Only the first file opens. The others are named in one message, one per line.
  StartWith({a, b, c}, [&](ScriptedInteraction& u) { u.expectMessage(b + "\n" + c, Answer::Ok); });
  EXPECT_EQ(form->Doc().FileName(), a);
}

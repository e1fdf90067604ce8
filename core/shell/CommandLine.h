#pragma once
// The program's command line: the documents to open, or one of the two options every Linux program
// answers (--help, --version) before it opens a window.
#include <QString>
#include <QStringList>

namespace tessaro {

struct CommandLine {
  enum class Action { Run, Help, Version };
  Action action = Action::Run;
  QStringList documents;
};

// The arguments after the program name. "-h"/"--help" and "--version" (the first of them wins)
// need no window; "--" makes every later argument a file name; every other argument names a
// document, also one that reads like an option.
CommandLine ParseCommandLine(const QStringList& arguments);

// What --help prints (languageFlag 0 German, otherwise English), and what --version prints.
QString CommandLineHelp(int languageFlag);
QString VersionText();

} // namespace tessaro

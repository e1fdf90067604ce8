/*
 * Turns the arguments into a CommandLine and supplies the texts printed for --help and --version.
 * Options are recognised only before a "--" and only while the action is still Run, so the first
 * of "-h", "--help" and "--version" decides the action. Every other argument, including a later
 * option or a second "--", is appended to the documents in order.
 */
#include "core/shell/CommandLine.h"

namespace tessaro {

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  bool options = true;
  for (const QString& argument : arguments) {
    if (options && argument == QLatin1String("--")) {
      options = false;
      continue;
    }
    // Once an action is set, a later option falls through to the documents: "--version --help"
    // gives Version with the document "--help".
    if (options && line.action == CommandLine::Action::Run) {
      if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
        line.action = CommandLine::Action::Help;
        continue;
      }
      if (argument == QLatin1String("--version")) {
        line.action = CommandLine::Action::Version;
        continue;
      }
    }
    line.documents << argument;
  }
  return line;
}

QString CommandLineHelp(int languageFlag) {
  // Any flag other than 0 gives the English text.
  if (languageFlag == 0)
    return QStringLiteral(
        "Aufruf: tessaro [OPTION] [DATEI]\n"
        "HTML-Editor und Seitengestalter: öffnet DATEI (HTML, CSS, JavaScript, XML oder Text)\n"
        "in der Quelltextansicht. Es ist immer ein Dokument offen; von mehreren Dateien wird die\n"
        "erste geöffnet.\n"
        "\n"
        "  -h, --help     diese Hilfe zeigen und beenden\n"
        "      --version  die Version zeigen und beenden\n"
        "      --         alle folgenden Argumente sind Dateinamen\n");
  return QStringLiteral(
      "Usage: tessaro [OPTION] [FILE]\n"
      "HTML editor and page designer: opens FILE (HTML, CSS, JavaScript, XML or text) in the\n"
      "source view. One document is open at a time; of several files the first is opened.\n"
      "\n"
      "  -h, --help     show this help and exit\n"
      "      --version  show the version and exit\n"
      "      --         every argument after this one is a file name\n");
}

QString VersionText() {
  return QStringLiteral("Tessaro " TESSARO_VERSION "\n");
}

} // namespace tessaro

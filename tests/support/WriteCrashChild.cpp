// Writes one file as the editor does and dies at a chosen step of the write, as a program killed
// by the system would: the tests then look at what the crash left behind.
//
//   write_crash_child <journal folder> <target> <file with the new contents> <step> [<bytes done>]
//
// <step> names a WriteStep ("none" writes to the end); with InPlaceChunk the process dies once at
// least <bytes done> bytes of the file are written. Exit code 0: written; 3: the write failed.
#include "core/document/TextFile.h"
#include "core/document/WriteJournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace tessaro;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 5) {
    std::fprintf(stderr, "usage: write_crash_child journal target contents step [done]\n");
    return 2;
  }
  static const QHash<QString, WriteStep> steps = {
      {"TemporaryWritten", WriteStep::TemporaryWritten},
      {"OldCopied", WriteStep::OldCopied},
      {"NewCopied", WriteStep::NewCopied},
      {"JournalWritten", WriteStep::JournalWritten},
      {"InPlaceChunk", WriteStep::InPlaceChunk},
      {"InPlaceWritten", WriteStep::InPlaceWritten},
      {"JournalRemoved", WriteStep::JournalRemoved},
  };
  SetWriteJournalFolder(args[1]);
  if (steps.contains(args[4])) {
    const WriteStep wanted = steps.value(args[4]);
    const qint64 doneAt = args.value(5).toLongLong();
    SetWriteStepHook([wanted, doneAt](WriteStep step, qint64 done) {
      if (step == wanted && done >= doneAt) ::kill(::getpid(), SIGKILL);
    });
  }
  QFile contents(args[3]);
  if (!contents.open(QIODevice::ReadOnly)) return 2;
  QString error;
  if (WriteFileAtomic(args[2], contents.readAll(), &error)) return 0;
  std::fprintf(stderr, "%s\n", qPrintable(error));
  return 3;
}

#pragma once
// What keeps a file whole when the program dies in the middle of writing it.
//
// A file that has to be written in place (several hard links, another owner) is first copied
// aside twice, into the journal folder: its old contents and the new ones, both flushed to disk,
// then a journal entry that names the file and the checksums of both copies. Only then is the file
// itself written; the entry and the copies go once the write is on disk. An entry still there at
// the next start belongs to a write that was cut short: RepairInterruptedWrites finishes it from
// the copy of the new contents (or, if that copy is damaged, puts the old contents back), so the
// file always ends up whole.
//
// Temporary files of the program's own (the replacement of an atomic save, the copy that becomes
// a backup) are named ".<name>.tessaro-<random>.tmp", created readable by the owner only and
// locked while they are written; a crash can leave one behind, which RemoveLeftoverTemporaryFiles
// clears away.
#include <QList>
#include <QString>
#include <functional>

namespace tessaro {

// The folder of the journal; by default "htmldata/journal" in the program's data folder.
void SetWriteJournalFolder(const QString& folder);
QString WriteJournalFolder();

struct RepairedWrite {
  enum class Outcome {
    CompletedNew, // the file holds the contents that were being written
    RestoredOld,  // the file holds its contents from before that write
    Failed,       // neither copy could be used, or the file could not be written; `error` says why
  };
  QString path;
  Outcome outcome = Outcome::Failed;
  QString error;
};

// Looks for journal entries left by a write that was cut short and repairs their files; entries
// of a write still going on (another running copy of the program) are left alone. Copies without
// an entry are removed.
QList<RepairedWrite> RepairInterruptedWrites(const QString& journalFolder = WriteJournalFolder());

// Removes the temporary files the program left in the folder when it ended during a write: only
// files of its own naming that belong to the user and that no running write holds. Also the
// unlocked ".<name>.<random>.tmp" files of earlier versions, beside a file <name> of the folder,
// once they are a minute old. Returns how many were removed.
int RemoveLeftoverTemporaryFiles(const QString& folder);

// For tests that stop the program at each step of a write (a child process kills itself there).
enum class WriteStep {
  TemporaryWritten, // the replacement of an atomic save is written and flushed, not yet renamed
  OldCopied,        // in place: the old contents are aside
  NewCopied,        // in place: the new contents are aside
  JournalWritten,   // in place: the journal entry is on disk, the file not yet touched
  InPlaceChunk,     // in place: one more piece of the file is written (`done` bytes so far)
  InPlaceWritten,   // in place: the file holds the new contents, flushed
  JournalRemoved,   // in place: the entry is gone, the copies not yet
};
void SetWriteStepHook(std::function<void(WriteStep step, qint64 done)> hook);

} // namespace tessaro

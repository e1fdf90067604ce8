#pragma once
// The engine of the multi-file search and replace window: the window's own text search, the
// processing of one file's text, and the same for a file on disk. Positions are 1-based character
// positions (UTF-16 code units) of the text as read from the file.
#include "core/Progress.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaro {

struct MultiSearchOptions {
  QString searchText;
  QString replacement;
  bool all = false; // every occurrence the stepping reaches, not only the first
  bool wholeWord = false;
  bool caseSensitive = false; // otherwise ASCII letters are folded
  bool searchOnly = true;     // count matches, never replace
};

// Word characters of the whole-word test: codes 65 to 122 (A-Z, the six characters between them,
// a-z) and the digits.
bool IsSearchWordChar(QChar c);

// 1-based position of the first match at or after start (0 or less counts as 1), or -1. A candidate
// that fails the whole-word test is skipped together with the character right after it.
qsizetype SearchInText(const QString& text, const QString& pattern, qsizetype start, bool wholeWord,
                       bool caseSensitive);

struct TextProcessResult {
  int matches = 0;
  QString text; // the text after the replacements (the input text in search-only mode)
};

// Steps through the text like the window does: after a match the next start is one character past
// its end (in the text after the replacement, past the inserted replacement), so a match that
// begins directly after the previous one is skipped. Without "all" only the first match counts.
TextProcessResult ProcessText(const QString& text, const MultiSearchOptions& options);
// The same, reporting how many characters of the text it has passed (now and then, and at its end);
// empty when the callback said stop.
std::optional<TextProcessResult> ProcessText(const QString& text, const MultiSearchOptions& options,
                                             const ProgressCallback& progress);

enum class FileFailure {
  None,
  Read,        // the file could not be read
  Write,       // the file could not be written
  Unencodable, // the replacement has characters the file's ANSI code page cannot hold
  // Skipped, the run goes on with the next file:
  NotRegular,  // a pipe, a device or a socket: reading it could wait forever
  Undecodable, // bytes that do not decode in the file's encoding: writing would change them
  // The progress callback said stop before the file was written; the file is as it was.
  Cancelled,
};

struct FileProcessResult {
  FileFailure failure = FileFailure::None;
  int matches = 0;
  bool written = false; // the file on disk was changed
  QString error;        // the system's reason for a read or write failure
  bool ok() const { return failure == FileFailure::None; }
  bool skipped() const { return failure == FileFailure::NotRegular || failure == FileFailure::Undecodable; }
};

// Reads the file with the document encoding detection, processes it and, when something was
// replaced, writes it back once, atomically, in the encoding it was read with and with its line
// breaks untouched. A failure leaves the file as it was. A file with bytes that do not decode is
// searched but never written; a file that is not a regular file is not read at all.
// The progress callback hears how many characters of the file's text have been searched; when it
// says stop, the file is left as it was and the result is Cancelled.
FileProcessResult ProcessFile(const QString& path, const MultiSearchOptions& options,
                              const ProgressCallback& progress = {});

// The file-name part of a path: what follows the last '/'.
QString FileNamePart(const QString& path);

// The first path whose file-name part equals the entry, ignoring case; empty when there is none.
// A path whose name matches with the same case is preferred, so on a case-sensitive file system
// "A.htm" and "a.htm" of one folder stay apart. Two equal names in different folders cannot be told
// apart: the first one wins.
QString FullPathOfEntry(const QStringList& paths, const QString& entry);

// The folder the window's file dialog starts in for the open document: its folder with a trailing
// '/', or empty when the document has no file (empty name or "untitled" in any case).
QString StartFolderOfDocument(const QString& documentFileName);

} // namespace tessaro

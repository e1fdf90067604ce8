#pragma once
// The four most recently used documents shown in the File menu, and their file "files.txt":
// exactly 8 lines, the display names of slots 0 to 3 followed by their full paths, an empty value
// written as a single blank. The file is in the ANSI code page; fromText/toText work on the decoded
// text so the caller does the encoding (DecodeAnsi/EncodeAnsi).
#include <QString>
#include <array>

namespace tessaro {

inline constexpr char RecentFilesFileName[] = "files.txt";

struct RecentFile {
  QString displayName; // the file-name part of the path
  QString fullPath;

  bool isEmpty() const { return displayName.trimmed().isEmpty(); }
  bool operator==(const RecentFile&) const = default;
};

class RecentFiles {
public:
  static constexpr int SlotCount = 4;

  // A path already listed (ignoring case) changes nothing, not even the order. Otherwise the path
  // goes into the empty slot with the highest number, so an empty list fills from the bottom; with
  // no slot empty, every entry moves down one place (the last is dropped) and the path takes slot 0.
  // Returns whether the list changed.
  bool add(const QString& fullPath);
  void clear();

  // An empty slot for an index outside 0 to 3.
  RecentFile slot(int index) const;
  bool isEmpty() const;

  // Missing lines count as empty; so do lines holding only blanks.
  static RecentFiles fromText(const QString& text);
  // 8 lines, each ended by CR LF.
  QString toText() const;

  bool operator==(const RecentFiles&) const = default;

  // The bytes of "files.txt": the ANSI code page, or UTF-8 with a byte-order mark when a name or
  // path holds characters the code page lacks (they would be stored as '?' and lead nowhere).
  QByteArray toFileBytes() const;
  // Reads either form: a byte-order mark means UTF-8, anything else is the ANSI code page.
  static RecentFiles fromFileBytes(const QByteArray& bytes);
  // Whether the bytes are such a list: a few lines of names and paths, no control characters.
  static bool Understood(const QByteArray& bytes);

private:
  std::array<RecentFile, SlotCount> slots_;
};

} // namespace tessaro

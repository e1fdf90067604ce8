#pragma once
// The program's own small files in its data folder (the settings, the recent files): one it does
// not understand is put aside, never overwritten; a file the program may not overwrite is removed
// by the update program and written once more; a failed write is told once.
#include "ui/interaction/Messages.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tessaro {

class OwnFiles {
public:
  OwnFiles(Messages& messages, std::function<void(const QString&)> removeWithUpdater)
      : msg_(messages), removeWithUpdater_(std::move(removeWithUpdater)) {}

  // Renames the file to "<name>.bad" (or .bad2 ...); its new name, or nothing when it could not be
  // moved.
  static std::optional<QString> PutAside(const QString& path);
  // Says once per file that it was not understood and where it went.
  void TellBadFileOnce(const QString& path, const std::optional<QString>& aside);
  // Runs the write; when the file itself refused it and `mayRemove` (the program read that file
  // itself), the update program removes it and the write runs once more. A failure is told once.
  bool Write(const QString& path, bool mayRemove, const std::function<bool(QString* error, int* code)>& write);

private:
  static bool MayRemoveAndRetry(const QString& path, int errorCode);
  Messages& msg_;
  std::function<void(const QString&)> removeWithUpdater_;
  QStringList badFilesTold_;
  bool writeFailureTold_ = false;
};

} // namespace tessaro

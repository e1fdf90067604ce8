#pragma once
// The four most recent documents at the end of the file menu, kept in their own file in the data
// folder from one run to the next.
#include "core/document/RecentFiles.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/Views.h"

#include <QString>
#include <functional>

namespace tessaro {

class FileCommands;
class OwnFiles;

class RecentFilesMenu {
public:
  // menuTextsChanged: the menu's access keys are given out again.
  RecentFilesMenu(CommandRegistry& commands, Messages& messages, Views& views, FileCommands& files,
                  OwnFiles& ownFiles, std::function<void()> menuTextsChanged);

  // The data folder the list's file lives in (empty: the list is not kept).
  void SetFolder(const QString& dataFolder) { folder_ = dataFolder; }
  const RecentFiles& Files() const { return recent_; }
  void Add(const QString& path);
  void Load();
  void Clear();
  bool Save();
  // Handlers.
  void OpenSlot(int slot);
  void DelLastClick();

private:
  void Show();
  QString Path() const;
  CommandRegistry& commands_;
  Messages& msg_;
  Views& views_;
  FileCommands& files_;
  OwnFiles& ownFiles_;
  std::function<void()> menuTextsChanged_;
  QString folder_;
  RecentFiles recent_;
  bool kept_ = false; // the list's file was not understood and could not be put aside
};

} // namespace tessaro

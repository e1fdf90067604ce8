/*
 * Keeps the recent-documents list for the file menu, from one run to the next. Load reads the
 * list's file from the data folder and merges in entries added earlier in this run. Show puts each
 * filled slot into its menu action. Save writes the list back atomically. The constructor binds
 * the four slot actions and "DelLast" to OpenSlot and DelLastClick, so those actions must already
 * exist in the registry.
 */
#include "ui/mainwindow/RecentFilesMenu.h"

#include "ui/common/DialogLook.h"
#include "core/document/TextFile.h"
#include "core/document/WriteJournal.h"
#include "engine/BrowserEngine.h"
#include "ui/commands/FileCommands.h"
#include "ui/settings/OwnFiles.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

namespace tessaro {

namespace {
// Slot i is shown by the action named kItems[i]; Clear names the same four actions again by their
// literal names.
const char* const kItems[RecentFiles::SlotCount] = {"file11", "file21", "file31", "file41"};
} // namespace

RecentFilesMenu::RecentFilesMenu(CommandRegistry& commands, Messages& messages, Views& views, FileCommands& files,
                                 OwnFiles& ownFiles, std::function<void()> menuTextsChanged)
    : commands_(commands), msg_(messages), views_(views), files_(files), ownFiles_(ownFiles),
      menuTextsChanged_(std::move(menuTextsChanged)) {
  for (int slot = 0; slot < RecentFiles::SlotCount; ++slot)
    commands_.RegisterCommand(QString::fromLatin1(kItems[slot]), [this, slot] { OpenSlot(slot); });
  commands_.RegisterCommand("DelLast", [this] { DelLastClick(); });
}

QString RecentFilesMenu::Path() const {
  return folder_ + QString::fromLatin1(RecentFilesFileName);
}

void RecentFilesMenu::Add(const QString& path) {
  recent_.add(path);
  Show();
}

void RecentFilesMenu::Show() {
  bool any = false;
  // Show only ever makes items visible: an item is hidden again only by Clear. A slot that is now
  // empty keeps whatever its item showed before, and counts toward `any` if it is still visible.
  for (int i = 0; i < RecentFiles::SlotCount; ++i) {
    const RecentFile slot = recent_.slot(i);
    QAction* item = commands_.Action(QString::fromLatin1(kItems[i]));
    if (!slot.isEmpty()) {
      item->setText(LiteralCaption(slot.displayName)); // a file name may hold a "&"
      item->setToolTip(slot.fullPath);
      item->setStatusTip(slot.fullPath);
      item->setEnabled(true);
      item->setVisible(true);
    }
    any = any || item->isVisible();
  }
  if (any) commands_.Action("DelLast")->setVisible(true);
  menuTextsChanged_();
}

void RecentFilesMenu::Load() {
  if (folder_.isEmpty()) return;
  QByteArray bytes;
  // 8 lines of names and paths: far less than the bound; a pipe or device is never waited on.
  constexpr qint64 kLimit = 64 * 1024;
  // Asking for one byte over the limit lets an oversized file be told apart from one that fits
  // exactly. A missing or unreadable file leaves the list as it is.
  if (ReadSmallFile(Path(), kLimit + 1, &bytes) != SmallFileState::Read) return;
  if (bytes.size() > kLimit || !RecentFiles::Understood(bytes)) {
    // Some other file, or a damaged one: put aside as it is and started anew.
    const std::optional<QString> aside = OwnFiles::PutAside(Path());
    // With the bad file still in place, kept_ makes every later Save refuse, so the file is not
    // overwritten.
    if (!aside) kept_ = true;
    ownFiles_.TellBadFileOnce(Path(), aside);
    return;
  }
  // Entries already added in this run (a file named on the command line) stay in the list.
  const RecentFiles added = recent_;
  recent_ = RecentFiles::fromFileBytes(bytes);
  // Entries are re-added from the last slot to the first, so slot 0 of this run is the last one
  // added.
  for (int i = RecentFiles::SlotCount - 1; i >= 0; --i)
    if (!added.slot(i).isEmpty()) recent_.add(added.slot(i).fullPath);
  Show();
}

void RecentFilesMenu::Clear() {
  recent_.clear();
  for (const char* name : {"file11", "file21", "file31", "file41", "DelLast"})
    commands_.Action(QString::fromLatin1(name))->setVisible(false);
}

bool RecentFilesMenu::Save() {
  if (folder_.isEmpty() || kept_) return false;
  const QByteArray bytes = recent_.toFileBytes();
  return ownFiles_.Write(Path(), true, [&](QString* error, int* code) {
    return WriteFileAtomicOwnerOnly(Path(), bytes, error, code);
  });
}

void RecentFilesMenu::OpenSlot(int slot) {
  const QString path = recent_.slot(slot).fullPath;
  if (path.isEmpty() || !QFileInfo(path).isFile()) return; // a stale entry stays and does nothing
  if (!files_.MayReplaceDocument()) return;
  files_.PerformFileOpen(path);
  // On the browser page the document is also navigated to; a failed navigation stops the browser.
  if (views_.CurrentPage() == Page::Browser && !views_.Browser().Navigate(path)) views_.Browser().Stop();
}

void RecentFilesMenu::DelLastClick() {
  QFile file(Path());
  // A file that does not exist counts as deleted. The menu is cleared even when removing the file
  // fails.
  if (file.exists() && !file.remove())
    msg_.Tell(msg_.Say("Nicht gelöscht: ", "Not deleted: ") + file.fileName() + ": " + file.errorString(),
              MsgIcon::Error);
  Clear();
}

} // namespace tessaro

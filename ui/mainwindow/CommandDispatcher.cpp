#include "ui/mainwindow/CommandDispatcher.h"

#include "core/actions/PageChangingCommands.h"
#include "core/language/LanguageTable.h"
#include "ui/common/RunCommand.h"

#include <QAction>

namespace tessaro {

void CommandDispatcher::RegisterCommand(const QString& objectName, std::function<void()> handler) {
  QAction* action = actions_.value(objectName);
  Q_ASSERT_X(action, "RegisterCommand", qPrintable(objectName));
  if (!action) return;
  handlers_.insert(objectName, std::move(handler));
  action->setProperty("built", true);
  const ActionRow* row = FindActionRow(objectName.toStdString());
  action->setEnabled(!row || !row->has(kDisabled)); // some wait for a loaded page
}

bool CommandDispatcher::CommandAllowed(ActionNeeds needs) {
  const bool source = views_.CurrentPage() == Page::Source;
  switch (needs) {
  case ActionNeeds::Anything:
    return true;
  case ActionNeeds::SourcePage:
  case ActionNeeds::SourcePageNotice:
    if (source) return true;
    msg_.Tell(msg_.Msg(28), needs == ActionNeeds::SourcePage ? MsgIcon::Warning : MsgIcon::Information);
    return false;
  case ActionNeeds::SourcePageQuiet:
    return source;
  case ActionNeeds::BrowserPage:
    if (!source) return true;
    msg_.Tell(msg_.Msg(36), MsgIcon::Information);
    return false;
  case ActionNeeds::BrowserPageQuiet:
    return !source;
  }
  return true;
}

// A command that changes the page runs on the browser page only in design mode; otherwise the
// user is told, instead of a change that the next switch to the source view would drop.
bool CommandDispatcher::PageEditable(const ActionRow& row) {
  if (!ChangesPage(row.name) || views_.CurrentPage() == Page::Source || views_.DesignModeOn()) return true;
  msg_.Tell(msg_.Msg(kDesignModeNeededRow), MsgIcon::Information);
  return false;
}

void CommandDispatcher::RunAction(const ActionRow& row) {
  const auto it = handlers_.constFind(QString::fromLatin1(row.name));
  if (it == handlers_.constEnd()) return;
  NoteHandlerStart(row.name);
  if (depth_ > 0) {
    ++nested_;
    qDebug("tessaro: command %s started inside another command", row.name);
  }
  ++depth_;
  const std::function<void()> handler = *it; // the handler may rebind commands
  RunCommand(row.name, [&] {
    if (CommandAllowed(row.needs) && PageEditable(row)) handler();
  });
  --depth_;
}

void CommandDispatcher::NoteHandlerStart(const char* name) {
  if (OnHandlerStart) OnHandlerStart(QString::fromLatin1(name), depth_);
}

} // namespace tessaro

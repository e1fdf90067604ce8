#pragma once
// The one dispatcher every command of the action table runs through: it binds handlers to the
// window's actions, checks what the table says a command needs before it runs, and records which
// handlers start while another command runs.
#include "core/actions/ActionTable.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/Views.h"

#include <QHash>
#include <QString>
#include <functional>

namespace tessaro {

class CommandDispatcher : public CommandRegistry {
public:
  CommandDispatcher(Messages& messages, Views& views) : msg_(messages), views_(views) {}

  // The window's actions, as the menus and bars were built from the action table.
  void AddAction(const QString& objectName, QAction* action) { actions_.insert(objectName, action); }
  // Runs the command bound to the row's action, if the page and the mode allow it.
  void RunAction(const ActionRow& row);

  void RegisterCommand(const QString& objectName, std::function<void()> handler) override;
  QAction* Action(const QString& objectName) const override { return actions_.value(objectName); }
  void NoteHandlerStart(const char* name) override;

  // Every command the dispatcher starts and every event handler that changes the window's state
  // (page loaded, navigation watchdog, text-window timer, file check) reports its name here as it
  // starts, with the number of commands running at that moment. Nothing listens in the program;
  // tests and debugging do.
  std::function<void(const QString& handler, int runningCommands)> OnHandlerStart;
  // Commands that started while another one was running (each also noted on the debug output).
  int NestedCommands() const { return nested_; }
  // A command of the dispatcher is running (and may be waiting for the page).
  bool CommandRunning() const { return depth_ > 0; }

private:
  bool CommandAllowed(ActionNeeds needs);
  bool PageEditable(const ActionRow& row);
  Messages& msg_;
  Views& views_;
  QHash<QString, QAction*> actions_;
  QHash<QString, std::function<void()>> handlers_;
  int depth_ = 0;
  int nested_ = 0;
};

} // namespace tessaro

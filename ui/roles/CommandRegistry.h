#pragma once
// The one table of the window's actions: a command class binds its handlers here, and reads the
// actions it checks or enables. The window's dispatcher implements it.
#include <QString>
#include <functional>

class QAction;

namespace tessaro {

class CommandRegistry {
public:
  virtual ~CommandRegistry() = default;
  // Binds a handler to the action with this objectName and enables it; the dispatcher checks what
  // the action table says the command needs before it runs.
  virtual void RegisterCommand(const QString& objectName, std::function<void()> handler) = 0;
  virtual QAction* Action(const QString& objectName) const = 0;
  // An event handler that changes the window's state (a timer, a page event) says that it starts,
  // as every command of the dispatcher does.
  virtual void NoteHandlerStart(const char* name) = 0;
};

} // namespace tessaro

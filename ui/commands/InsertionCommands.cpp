#include "ui/commands/InsertionCommands.h"

#include "core/fragments/FixedFragments.h"
#include "engine/BrowserEngine.h"
#include "ui/commands/CommandContext.h"

namespace tessaro {

InsertionCommands::InsertionCommands(CommandContext& context, QObject* parent)
    : QObject(parent), ctx_(context) {
  const struct {
    const char* name;
    void (InsertionCommands::*handler)();
  } commands[] = {
      {"Linebreak1", &InsertionCommands::Linebreak1Click},
      {"ToolButtonBR", &InsertionCommands::Linebreak1Click},
      {"Horizontalline1", &InsertionCommands::Horizontalline1Click},
      {"ToolButtonLine1", &InsertionCommands::Horizontalline1Click},
      {"Selectbox1", &InsertionCommands::Selectbox1Click},
      {"ToolButtonList", &InsertionCommands::Selectbox1Click},
      {"Dropdownlist1", &InsertionCommands::Dropdownlist1Click},
      {"ToolButtonDropdown", &InsertionCommands::Dropdownlist1Click},
      {"Script1", &InsertionCommands::Script1Click},
  };
  for (const auto& c : commands)
    ctx_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
}

bool InsertionCommands::OnSourcePage() const {
  return ctx_.CurrentPage() == Page::Source;
}

void InsertionCommands::Linebreak1Click() {
  if (OnSourcePage())
    ctx_.InsertSourceFragment(QStringLiteral("<br />"), Placement::After);
  else
    ctx_.InsertDesignFragment(QStringLiteral("<br />"));
}

void InsertionCommands::Horizontalline1Click() {
  if (OnSourcePage())
    ctx_.InsertSourceFragment(HorizontalRuleFragment(), Placement::After);
  else
    ctx_.Browser().ExecCommand("InsertHorizontalRule");
}

void InsertionCommands::Selectbox1Click() {
  if (OnSourcePage())
    ctx_.InsertSourceFragment(SelectListFragment(false), Placement::Before);
  else // the engine has no command of its own for it
    ctx_.InsertDesignFragment(QStringLiteral("<select size=\"3\"></select>"));
}

void InsertionCommands::Dropdownlist1Click() {
  if (OnSourcePage())
    ctx_.InsertSourceFragment(SelectListFragment(true), Placement::Before);
  else
    ctx_.InsertDesignFragment(QStringLiteral("<select></select>"));
}

void InsertionCommands::Script1Click() {
  if (OnSourcePage())
    ctx_.InsertSourceFragment(ScriptSkeletonFragment(), Placement::Replace);
  else
    ctx_.Tell(ScriptSkeletonFragment(), MsgIcon::Information);
}

} // namespace tessaro

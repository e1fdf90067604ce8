/*
 * Answers the Messages interface for one window. Texts come from the language table in the
 * settings' current language, while messages and help go through the owned user-interaction seam.
 */
#include "ui/mainwindow/WindowMessages.h"

#include "core/language/LanguageTable.h"
#include "ui/help/HelpWindow.h"

namespace tessaro {

// settings_ is a reference, so the SettingsValues must outlive this object. A change of language
// shows up without recreating it.
WindowMessages::WindowMessages(QWidget* window, const SettingsValues& settings)
    : settings_(settings), interaction_(std::make_unique<QtUserInteraction>(window)) {}

QString WindowMessages::Msg(int row) const {
  return LanguageTable::instance().text(row, settings_.LanguageFlag);
}

void WindowMessages::Tell(const QString& text, MsgIcon icon) {
  Ui().message(text, "Tessaro", icon, MsgButtons::Ok);
}

void WindowMessages::ShowHelp(int context) {
  ShowHelpTopic(context, settings_.LanguageFlag);
}

} // namespace tessaro

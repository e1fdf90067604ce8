#pragma once
// The window's way of talking to the user: the prompt seam, the language of the settings and its
// table of texts, the plain message box and the help.
#include "core/settings/SettingsFile.h"
#include "ui/interaction/Messages.h"

#include <memory>

class QWidget;

namespace tessaro {

class WindowMessages : public Messages {
public:
  WindowMessages(QWidget* window, const SettingsValues& settings);
  // Tests replace the seam before the window is shown.
  void SetUserInteraction(std::unique_ptr<UserInteraction> interaction) { interaction_ = std::move(interaction); }

  UserInteraction& Ui() override { return *interaction_; }
  int Language() const override { return settings_.LanguageFlag; }
  QString Msg(int row) const override;
  void Tell(const QString& text, MsgIcon icon = MsgIcon::Information) override;
  void ShowHelp(int context) override;

private:
  const SettingsValues& settings_;
  std::unique_ptr<UserInteraction> interaction_;
};

} // namespace tessaro

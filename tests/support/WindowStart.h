#pragma once
// A main window started the way the tests that check start-up prompts need it: the scripted user
// is told what the start will ask before the window exists, and has answered it all once the
// window and its engine are up.
#include "support/MemorySecretStore.h"
#include "support/ScriptedInteraction.h"
#include "ui/mainwindow/TMainForm.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <functional>
#include <memory>

namespace tessaro::test {

// The data folder of the program (and of every test that starts a window).
inline QString ProgramDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/htmldata/";
}

inline void StartWindowWithPrompts(std::unique_ptr<TMainForm>& form, ScriptedInteraction*& user,
                                   const QStringList& arguments,
                                   const std::function<void(ScriptedInteraction&)>& announce) {
  form = std::make_unique<TMainForm>(arguments);
  auto scripted = std::make_unique<ScriptedInteraction>();
  user = scripted.get();
  if (announce) announce(*user);
  form->SetUserInteraction(std::move(scripted));
  form->SetSecretStore(std::make_unique<MemorySecretStore>());
  form->show();
  QCoreApplication::processEvents();
  form->EnsureBrowser();
  user->verify();
}

} // namespace tessaro::test

#pragma once
// Scripts of the tests' own, run in the program's isolated world of the page (where the bridge's
// entry point window.__tessaro lives). The program itself has no such door.
#include "engine/WebEngineBrowser.h"

#include <optional>

namespace tessaro {

class PageScriptForTests {
public:
  static std::optional<QString> Eval(BrowserEngine& browser, const QString& script, int timeoutMs) {
    return static_cast<WebEngineBrowser&>(browser).Eval(script, timeoutMs);
  }
};

// The script's result as JSON text; no value when the page is gone, the script failed or the time
// ran out.
inline std::optional<QString> PageEval(BrowserEngine& browser, const QString& script,
                                       int timeoutMs = BrowserEngine::kPageAnswerMs) {
  return PageScriptForTests::Eval(browser, script, timeoutMs);
}

} // namespace tessaro

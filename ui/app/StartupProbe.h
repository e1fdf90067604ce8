#pragma once
// For the start-up benchmark: with TESSARO_STARTUP_PROBE set, the program prints on standard
// output when its window is first exposed ("window-exposed <ns>") and, with the value "browser",
// when the browser page first paints the document given on the command line
// ("browser-first-paint <ns>"), then ends. Times are CLOCK_MONOTONIC nanoseconds, so the process
// that started the program can subtract its own launch time.
namespace tessaro {

class TMainForm;

void InstallStartupProbe(TMainForm& form);

} // namespace tessaro

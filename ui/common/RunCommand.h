#pragma once
#include <cstdio>
#include <exception>

namespace tessaro {

// Runs one command: an error that escapes it ends that command, one line goes to standard error
// and the program keeps running.
template <class F> void RunCommand(const char* name, F&& command) {
  try {
    command();
  } catch (const std::exception& e) {
    fprintf(stderr, "tessaro: %s ended: %s\n", name, e.what());
  } catch (...) {
    fprintf(stderr, "tessaro: %s ended by an unknown error\n", name);
  }
}

} // namespace tessaro

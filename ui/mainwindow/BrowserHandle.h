#pragma once
// The browser engine of the main window, made on first use. Starting Chromium (profile, view,
// render process) costs more than everything else the window needs, so the window shows first and
// the engine follows; every use goes through this handle, which makes it when it is still missing.
#include "engine/BrowserEngine.h"

#include <functional>
#include <memory>

namespace tessaro {

class BrowserHandle {
public:
  BrowserHandle(const std::unique_ptr<BrowserEngine>& owner, std::function<void()> create)
      : owner_(owner), create_(std::move(create)) {}
  BrowserHandle(const BrowserHandle&) = delete;
  BrowserHandle& operator=(const BrowserHandle&) = delete;

  BrowserEngine* get() const {
    if (!owner_) create_();
    return owner_.get();
  }
  BrowserEngine* operator->() const { return get(); }
  BrowserEngine& operator*() const { return *get(); }
  // Whether the engine exists already; asking makes nothing.
  explicit operator bool() const { return owner_ != nullptr; }

private:
  const std::unique_ptr<BrowserEngine>& owner_;
  std::function<void()> create_;
};

} // namespace tessaro

/*
 * In-memory SecretStore: when unavailable, reads give nullopt and writes fail; otherwise it keeps
 * one password and counts accepted writes.
 */
#pragma once
// A keyring that lives in memory, or none at all (available = false).
#include "ui/settings/SecretStore.h"

namespace tessaro::test {

class MemorySecretStore : public SecretStore {
public:
  explicit MemorySecretStore(bool available = true) : available_(available) {}

  bool available() override { return available_; }
  std::optional<QString> readPassword() override {
    if (!available_) return std::nullopt;
    return password_;
  }
  bool writePassword(const QString& password) override {
    if (!available_) return false;
    // An empty password clears the stored one; sets and clears both count as writes, refused
    // writes do not.
    if (password.isEmpty())
      password_.reset();
    else
      password_ = password;
    ++writes_;
    return true;
  }

  const std::optional<QString>& stored() const { return password_; }
  int writes() const { return writes_; }

private:
  bool available_;
  std::optional<QString> password_;
  int writes_ = 0;
};

} // namespace tessaro::test

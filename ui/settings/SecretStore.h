#pragma once
// Where the FTP password lives. The settings file's cipher key is built into the program, so the
// cipher hides nothing from anyone who has it; the desktop keyring does.
#include <QString>
#include <memory>
#include <optional>

namespace tessaro {

class SecretStore {
public:
  virtual ~SecretStore() = default;
  // Whether a keyring service answers at all.
  virtual bool available() = 0;
  // The stored password; nothing when none is stored or the keyring cannot be asked.
  virtual std::optional<QString> readPassword() = 0;
  // Stores the password (an empty one removes the entry); false when the keyring refused.
  virtual bool writePassword(const QString& password) = 0;
};

// The desktop keyring through QtKeychain (Secret Service, KWallet, ...). Each call waits for the
// keyring's answer in a local event loop, at most `timeoutMs`.
std::unique_ptr<SecretStore> CreateKeychainSecretStore(int timeoutMs = 5000);

// The FTP password to use: line 4 of the settings file when it still holds one (an older file or
// a machine without a keyring), otherwise what the keyring holds.
QString EffectiveFtpPassword(const QString& passwordFromFile, SecretStore* store);

} // namespace tessaro

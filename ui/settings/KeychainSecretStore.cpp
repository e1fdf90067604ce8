/*
 * Keeps the FTP password in the system keyring through QtKeychain, as one entry under a fixed
 * service name and key. Each job runs to completion inside a local event loop capped by a timeout.
 * available() probes the keyring once and caches the answer, and reading and writing both go
 * through it first.
 */
#include "ui/settings/SecretStore.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace tessaro {

namespace {

const QString ServiceName = QStringLiteral("Tessaro");
const QString PasswordKey = QStringLiteral("FtpPassword");

// Runs the job and waits for it; false when the keyring did not answer in time.
bool RunJob(QKeychain::Job& job, int timeoutMs) {
  QEventLoop loop;
  bool finished = false;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&finished, &loop]() {
    finished = true;
    loop.quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  job.start();
  // The finished signal may already have fired inside start(), so the loop only runs when it has
  // not. User input is held back while waiting.
  if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return finished;
}

class KeychainSecretStore : public SecretStore {
public:
  explicit KeychainSecretStore(int timeoutMs) : timeoutMs_(timeoutMs) {}

  bool available() override {
    if (!available_) {
      // Asking for the entry tells apart "no keyring" from "keyring without our entry".
      QKeychain::ReadPasswordJob job(ServiceName);
      // The job lives on the stack, so it must not delete itself after finishing.
      job.setAutoDelete(false);
      job.setKey(PasswordKey);
      const bool answered = RunJob(job, timeoutMs_);
      // Cached for the object's lifetime, so a timeout at the first probe leaves the keyring
      // unused from then on.
      available_ = answered && (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
    }
    return *available_;
  }

  std::optional<QString> readPassword() override {
    if (!available()) return std::nullopt;
    QKeychain::ReadPasswordJob job(ServiceName);
    job.setAutoDelete(false);
    job.setKey(PasswordKey);
    if (!RunJob(job, timeoutMs_) || job.error() != QKeychain::NoError) return std::nullopt;
    return job.textData();
  }

  bool writePassword(const QString& password) override {
    if (!available()) return false;
    // An empty password removes the entry. A missing entry still counts as success.
    if (password.isEmpty()) {
      QKeychain::DeletePasswordJob job(ServiceName);
      job.setAutoDelete(false);
      job.setKey(PasswordKey);
      return RunJob(job, timeoutMs_) &&
             (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
    }
    QKeychain::WritePasswordJob job(ServiceName);
    job.setAutoDelete(false);
    job.setKey(PasswordKey);
    job.setTextData(password);
    return RunJob(job, timeoutMs_) && job.error() == QKeychain::NoError;
  }

private:
  int timeoutMs_;
  std::optional<bool> available_;
};

} // namespace

std::unique_ptr<SecretStore> CreateKeychainSecretStore(int timeoutMs) {
  return std::make_unique<KeychainSecretStore>(timeoutMs);
}

QString EffectiveFtpPassword(const QString& passwordFromFile, SecretStore* store) {
  // A password from the file wins. With none and no store, the empty string is returned.
  if (!passwordFromFile.isEmpty() || !store) return passwordFromFile;
  return store->readPassword().value_or(QString());
}

} // namespace tessaro

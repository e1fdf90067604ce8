#pragma once
// Gives every test its own empty data folder, so no test reads or writes the real home and no
// test sees what another one left behind.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tessaro::test {

class TempDataHome : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo&) override {
    dir_ = std::make_unique<QTemporaryDir>();
    const QString root = dir_->path();
    QDir().mkpath(root + "/data");
    QDir().mkpath(root + "/config");
    QDir().mkpath(root + "/cache");
    qputenv("XDG_DATA_HOME", (root + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + "/cache").toLocal8Bit());
  }
  void OnTestEnd(const ::testing::TestInfo&) override { dir_.reset(); }

private:
  std::unique_ptr<QTemporaryDir> dir_;
};

// The environment every test program starts with, whatever the calling shell had.
inline void PrepareTestEnvironment() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox --disable-background-networking "
                                        "--disable-component-update --no-first-run");
  qputenv("LC_ALL", "en_US.UTF-8");
  qunsetenv("LANGUAGE");
}

inline void InstallTempDataHome() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TempDataHome);
}

} // namespace tessaro::test

#pragma once
// The test driver: a headless runtime on a manual clock with a private data folder and
// settings store, and a captured log. Step advances the clock and runs one frame.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/storage/settings_store.h"
#include "tests/support/driver/log_capture.h"

namespace testing_support {

// A fresh temporary folder, removed with its content at destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestDriver {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // `dataDir` empty: a fresh temporary folder (kept across a RestartRuntime).
  explicit TestDriver(std::filesystem::path dataDir = {});
  ~TestDriver();

  engine::ManualClock& Clock() { return clock_; }
  engine::Runtime& Runtime() { return *runtime_; }
  engine::SettingsStore& Settings() { return *settings_; }
  LogCapture& Log() { return log_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  // Advances the clock by `dt` and runs one frame. Web requests in flight get a short real
  // wait first, so loopback servers can answer.
  void Step(double dt = kFrame);
  void RunFor(double seconds, double dt = kFrame);
  // Steps until `done` holds; false when `limitSeconds` of clock time passed first.
  bool RunUntil(const std::function<bool()>& done, double limitSeconds = 30, double dt = kFrame);

  // Quits the runtime (saving nothing) and starts a new one over the same data folder and a
  // settings store re-read from its file, as a restart of the game would.
  void RestartRuntime();

 private:
  void Start();
  void Stop();
  std::unique_ptr<TempFolder> temp_;
  std::filesystem::path dataDir_;
  LogCapture log_;
  engine::ManualClock clock_;
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support

#pragma once
// A settings store over a file in a fresh temporary folder, bound as engine::PlayerPrefs for
// the life of the fixture. Restart() opens a new store over the same file, as a new run of
// the app would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/settings_store.h"

namespace services_test {

class TempSettings {
 public:
  TempSettings() {
    std::string pattern = (std::filesystem::temp_directory_path() / "digger-settings-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    folder_ = pattern;
    Restart();
  }
  ~TempSettings() {
    engine::PlayerPrefs::Bind(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempSettings(const TempSettings&) = delete;
  TempSettings& operator=(const TempSettings&) = delete;

  void Restart() {
    engine::PlayerPrefs::Bind(nullptr);
    store_ = std::make_unique<engine::SettingsStore>(folder_ / "settings.json");
    engine::PlayerPrefs::Bind(store_.get());
  }
  engine::SettingsStore& Store() { return *store_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::SettingsStore> store_;
};

}  // namespace services_test

#pragma once
// For fuzz targets of code that reads or writes the settings store (engine::PlayerPrefs): one
// store over a file in a private temporary folder, bound once for the process and removed at
// exit, with the log's console output off (a fuzz run logs every rejected input).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

namespace test_support {

// A folder for one fuzz process's files: in memory when the machine has /dev/shm, since the
// settings store syncs what it writes to the disk.
inline std::filesystem::path ScratchFolder(const std::string& what) {
  std::error_code error;
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path base =
      std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
  return base / ("digger-fuzz-" + what + "-" + std::to_string(::getpid()));
}

inline std::filesystem::path& SettingsFolder() {
  static std::filesystem::path folder;
  return folder;
}

inline void RemoveSettingsFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(SettingsFolder(), ignored);
}

// The bound store, made on first use.
inline engine::SettingsStore& FuzzSettings() {
  static std::unique_ptr<engine::SettingsStore> store;
  if (!store) {
    engine::Log::SetConsoleEnabled(false);
    SettingsFolder() = ScratchFolder("settings");
    std::filesystem::create_directories(SettingsFolder());
    std::atexit(RemoveSettingsFolder);
    store = std::make_unique<engine::SettingsStore>(SettingsFolder() / "settings.json");
    engine::PlayerPrefs::Bind(store.get());
  }
  return *store;
}

}  // namespace test_support

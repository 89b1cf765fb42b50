/*
 * Gives tests a scratch folder, binary file access and a record of log lines. TempFolder and
 * LogCapture tie their effects to scope: the folder is deleted and the log sink removed on
 * destruction, even when a failed assertion returns early.
 */
#pragma once
// Helpers for the storage tests: a temporary folder, whole-file reads and writes, captured
// log lines.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace storage_test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "digger-storage-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Throws so that a missing file is not mistaken for an empty one.
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Collects log lines while alive and keeps the console quiet.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetConsoleEnabled(false);
    // The sink captures this, so the object must not move and must unregister before entries is
    // destroyed.
    handle_ = engine::Log::AddSink([this](const engine::LogEntry& e) { entries.push_back(e); });
  }
  ~LogCapture() {
    engine::Log::RemoveSink(handle_);
    engine::Log::SetConsoleEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<engine::LogEntry> entries;

 private:
  int handle_;
};

}  // namespace storage_test

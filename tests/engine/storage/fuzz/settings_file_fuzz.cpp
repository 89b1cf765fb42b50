// libFuzzer harness for the settings file as the store reads it at start-up. Any content must
// load (a damaged file reads as empty, with an error line) without another error; what the
// store then writes must load again and be written back byte for byte the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "tests/support/fuzz/fuzz_settings.h"

namespace {

std::filesystem::path folder;

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

const std::filesystem::path& Folder() {
  if (folder.empty()) {
    folder = test_support::ScratchFolder("settings-file");
    std::filesystem::create_directories(folder);
    std::atexit(RemoveFolder);
    engine::Log::SetConsoleEnabled(false);
  }
  return folder;
}

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Loads `from` copied to `to` and saves it there: the store's own form of what it read.
// (Streams, not std::filesystem::copy_file, which gives up when libFuzzer's timer signal
// interrupts it.)
std::string Rewrite(const std::filesystem::path& from, const std::filesystem::path& to) {
  WriteWhole(to, ReadWhole(from));
  engine::SettingsStore store(to);
  store.Save();
  return ReadWhole(to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path input = Folder() / "input.json";
  WriteWhole(input, std::string(reinterpret_cast<const char*>(data), size));
  const std::string first = Rewrite(input, Folder() / "first.json");
  const std::string second = Rewrite(Folder() / "first.json", Folder() / "second.json");
  if (first != second) __builtin_trap();
  return 0;
}

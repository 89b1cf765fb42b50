// DataSave set and get on a table of ten keys: every set re-serialises, re-encrypts and
// rewrites the whole entry; a get is a look-up in the loaded table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "services/store/data_save.h"

using Orvia::SDK::DataSave;

namespace {

class TenKeyTable {
 public:
  TenKeyTable() {
    engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "digger-bench-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    store_ = std::make_unique<engine::SettingsStore>(folder_ / "settings.json");
    engine::PlayerPrefs::Bind(store_.get());
    DataSave::Unload();
    for (int i = 0; i < 10; ++i) DataSave::SetString(Key(i), std::string(24, 'a' + i));
  }
  ~TenKeyTable() {
    DataSave::Unload();
    engine::PlayerPrefs::Bind(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  static std::string Key(int i) { return "key" + std::to_string(i); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::SettingsStore> store_;
};

void BM_DataSaveSetInt(benchmark::State& state) {
  TenKeyTable table;
  int i = 0;
  for (auto _ : state) {
    DataSave::SetInt(TenKeyTable::Key(i % 10), i);
    ++i;
  }
}
BENCHMARK(BM_DataSaveSetInt);

void BM_DataSaveGetString(benchmark::State& state) {
  TenKeyTable table;
  const std::string keys[] = {TenKeyTable::Key(0), TenKeyTable::Key(9)};
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(DataSave::GetString(keys[i++ & 1]));
}
BENCHMARK(BM_DataSaveGetString);

void BM_DataSaveLoad(benchmark::State& state) {
  TenKeyTable table;
  for (auto _ : state) {
    DataSave::Unload();
    benchmark::DoNotOptimize(DataSave::IsFileExists());
  }
}
BENCHMARK(BM_DataSaveLoad);

}  // namespace

BENCHMARK_MAIN();

// MS-NRBF write and read of a player save with N skins (in a list and a map of the same
// records), and a settings-store save of N entries.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/nrbf_collections.h"
#include "engine/storage/nrbf_reader.h"
#include "engine/storage/nrbf_writer.h"
#include "engine/storage/settings_store.h"

namespace {

using engine::NrbfDictionary;
using engine::NrbfList;
using engine::NrbfObject;
using engine::NrbfType;
using engine::NrbfValue;

// The same `skin` object goes into both the list and the map, so a graph for N skins has N records
// reached by two paths. With `skins` = 3 the ids are skin0 to skin2, `watchedAds` is 0, 1, 2 and
// `isPurchased` is true, false, true.
engine::NrbfValue MakePlayer(int skins) {
  const std::string library = engine::NrbfLibraryName("OrviaSDK");
  const NrbfType skinType = NrbfType::Class("Skin", library);
  std::vector<NrbfValue> items;
  std::vector<NrbfDictionary::Entry> entries;
  for (int i = 0; i < skins; ++i) {
    const NrbfValue id = NrbfValue::String("skin" + std::to_string(i));
    auto skin = NrbfObject::Make("Skin", library);
    skin->Add("id", id)
        .Add("watchedAds", NrbfValue::Int32(i))
        .Add("isPurchased", NrbfValue::Boolean(i % 2 == 0));
    items.emplace_back(skin);
    // The map key is the record's own `id` value, so key and field agree for every entry.
    entries.emplace_back(id, skin);
  }
  auto gameData = NrbfObject::Make("GameData", library);
  gameData->Add("equippedSkin", NrbfValue::Int32(0))
      .Add("lastScore", NrbfValue::Int32(0))
      .Add("skinInfos", NrbfList::Make(skinType, std::move(items)))
      .Add("skinDict", NrbfDictionary::Make(NrbfType::String(), skinType, std::move(entries)));
  auto player = NrbfObject::Make("PlayerData", library);
  player->Add("coin", NrbfValue::Int32(1))
      .Add("highscore", NrbfValue::Int32(2))
      .Add("gameData", gameData);
  return player;
}

void BM_NrbfWritePlayer(benchmark::State& state) {
  // Built before the loop, so the timing covers the writing and not the making of the graph.
  const NrbfValue player = MakePlayer(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = engine::WriteNrbf(player);
    // The player does not change between passes, so the last size stands for each pass in the
    // total below.
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NrbfWritePlayer)->Arg(10)->Arg(100)->Arg(1000);

void BM_NrbfReadPlayer(benchmark::State& state) {
  // The input is written once, outside the timed loop; only `ReadNrbf` is measured.
  const std::string bytes = engine::WriteNrbf(MakePlayer(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(engine::ReadNrbf(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfReadPlayer)->Arg(10)->Arg(100)->Arg(1000);

void BM_SettingsSave(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  // `mkdtemp` overwrites the six X's in place, so this must be a writable string, and it names the
  // real folder only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "digger-bench-XXXXXX");
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path folder = pattern;
  {
    // The inner scope ends the store's life before the folder is removed, so its destructor still
    // finds the folder there.
    engine::SettingsStore store(folder / "settings.json");
    for (int i = 0; i < state.range(0); ++i) store.SetInt("key" + std::to_string(i), i);
    for (auto _ : state) store.Save();
  }
  // With an error code, a failed cleanup does not throw out of the benchmark.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SettingsSave)->Arg(10)->Arg(1000);

}  // namespace
BENCHMARK_MAIN();

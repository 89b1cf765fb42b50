// DataSave set and get on a table of ten keys: every set re-serialises, re-encrypts and
// rewrites the whole entry; a get is a look-up in the loaded table. The counterpart of a set
// is a bare OpenSSL AES-128-CBC encrypt (a fresh random IV, a new cipher context) of the same
// bytes a set encrypts: the table's JSON text.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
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

// Sets that keep the table's text as it is, so the encrypted bytes match the bare encrypt's.
void BM_DataSaveSetString(benchmark::State& state) {
  TenKeyTable table;
  int i = 0;
  for (auto _ : state) {
    DataSave::SetString(TenKeyTable::Key(i % 10), std::string(24, 'a' + i % 10));
    ++i;
  }
}
BENCHMARK(BM_DataSaveSetString);

// The table's plain text as a set encrypts it: ten keys of 24 characters each.
std::string TablePlainText() {
  std::string json = "{";
  for (int i = 0; i < 10; ++i) {
    if (i > 0) json += ',';
    json += "\"" + TenKeyTable::Key(i) + "\":\"" + std::string(24, 'a' + i) + "\"";
  }
  return json + "}";
}

void BM_BareAesEncrypt(benchmark::State& state) {
  const std::string plain = TablePlainText();
  const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  std::string out(plain.size() + 32, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  for (auto _ : state) {
    unsigned char iv[16];
    RAND_bytes(iv, sizeof iv);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int written = 0, last = 0;
    EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr, key, iv);
    EVP_EncryptUpdate(context, bytes, &written,
                      reinterpret_cast<const unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(context, bytes + written, &last);
    EVP_CIPHER_CTX_free(context);
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_BareAesEncrypt);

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

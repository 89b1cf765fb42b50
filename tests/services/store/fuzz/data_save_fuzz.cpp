// libFuzzer harness for the encrypted local store's entry as it is read back from the
// settings store. The first byte picks the form of the rest: the stored entry as it is, or
// the plain text of the table, encrypted under the store's key, so that the table's reader
// sees any text. Any entry must load (a damaged one as an empty table) without another
// error; a loaded table must write and load again to the same values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/net/base64.h"
#include "services/store/aes_cbc.h"
#include "services/store/data_save.h"
#include "tests/support/fuzz/fuzz_settings.h"

using Orvia::SDK::DataSave;
using Orvia::SDK::DataSaveError;

namespace {

constexpr std::string_view kKey = "fuzz-store-key16";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  engine::SettingsStore& store = test_support::FuzzSettings();
  DataSave::SetKey(std::string(kKey));
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string entry = (data[0] & 1)
                                ? Orvia::SDK::Base64Encode(Orvia::SDK::AesCbcEncrypt(rest, kKey))
                                : std::string(rest);
  store.SetString(DataSave::kEntryKey, entry);
  DataSave::Unload();

  const std::string keys[] = {"Coin", "Money", "GameData", "", "__user"};
  std::string values[std::size(keys)];
  bool present[std::size(keys)] = {};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    present[i] = DataSave::GetString(keys[i], "\x01") != "\x01";
    values[i] = DataSave::GetString(keys[i]);
    try {
      (void)DataSave::GetInt(keys[i], 7);
    } catch (const DataSaveError&) {
    }
  }
  // A set rewrites the whole table: every other key must read back as it was.
  DataSave::SetString("fuzz", "1");
  DataSave::Unload();
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    if (DataSave::GetString(keys[i], "\x01") != (present[i] ? values[i] : "\x01")) __builtin_trap();
  }
  if (DataSave::GetString("fuzz") != "1") __builtin_trap();
  DataSave::DeleteAll();
  return 0;
}

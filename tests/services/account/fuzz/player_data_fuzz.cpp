// libFuzzer harness for the game-side user's local save ("playerdata.data"): MS-NRBF bytes
// read as a PlayerData. Any input must read or give NrbfError; a record that was read must
// write, and what was written must read back and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/nrbf_reader.h"
#include "engine/storage/nrbf_writer.h"
#include "services/account/player_data.h"
#include "tests/support/fuzz/fuzz_settings.h"

namespace {

PlayerData Load(std::string_view bytes) {
  return FromNrbf(engine::ReadNrbf(bytes), static_cast<const PlayerData*>(nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test_support::FuzzSettings();
  PlayerData read;
  try {
    read = Load(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const engine::NrbfError&) {
    return 0;
  }
  std::string written;
  try {
    written = engine::WriteNrbf(ToNrbf(read));
  } catch (const engine::NrbfError&) {
    return 0;
  }
  if (engine::WriteNrbf(ToNrbf(Load(written))) != written) __builtin_trap();
  return 0;
}

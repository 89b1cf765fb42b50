// libFuzzer harness for the game record's JSON text, as the server and the local store hand
// it back. Any text must read or give GameDataError; a record that was read must write and
// read again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/account/game_data.h"
#include "tests/support/fuzz/fuzz_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test_support::FuzzSettings();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string written;
  try {
    written = GameData::FromJsonText(text).ToJsonText();
  } catch (const GameDataError&) {
    return 0;
  }
  if (GameData::FromJsonText(written).ToJsonText() != written) __builtin_trap();
  return 0;
}

// libFuzzer harness for the access-token decoder: any text, as a server may send in place of
// a token, must decode or give std::runtime_error, and so must the expiry check.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "services/net/jwt_utility.h"
#include "tests/support/fuzz/fuzz_settings.h"

using Orvia::SDK::JwtUtility;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  test_support::FuzzSettings();
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  try {
    (void)JwtUtility::DecodeJwt(token);
  } catch (const std::runtime_error&) {
  }
  try {
    (void)JwtUtility::IsTokenExpired(token);
  } catch (const std::runtime_error&) {
  }
  return 0;
}

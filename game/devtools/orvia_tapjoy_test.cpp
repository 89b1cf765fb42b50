/*
 * Each button method hands its private coroutine to the component through Own, and the coroutine
 * awaits one OrviaSupport call and logs one line. The two flows share no state, and showing the
 * wall does not check for a login.
 */
#include "game/devtools/orvia_tapjoy_test.h"

#include "engine/core/log.h"
#include "services/facade/orvia_support.h"

namespace Orvia::SDK::Ads::Tabjoy {

void OrviaTapjoyTest::Login() {
  Own(LoginAsync()).Forget();
}

void OrviaTapjoyTest::ShowOfferWall() {
  Own(ShowOfferWallAsync()).Forget();
}

engine::Task<void> OrviaTapjoyTest::LoginAsync() {
  auto login = OrviaSupport::LoginAsync();
  const auto result = co_await login;
  engine::Log::Info(result && result->isSuccess ? "Login success" : "Login failed");
}

engine::Task<void> OrviaTapjoyTest::ShowOfferWallAsync() {
  auto show = OrviaSupport::ShowTapJoyAsync();
  const bool shown = co_await show;
  engine::Log::Info(shown ? "ShowOfferWall success" : "ShowOfferWall failed");
}

}  // namespace Orvia::SDK::Ads::Tabjoy

/*
 * Bridges the scene's calls to OrviaSupport: Start drops the login task at once, while Show hands
 * its flow to the component through Own, and ShowAsync logs the wall's answer.
 */
#include "game/devtools/orvia_fyber_test.h"

#include <string>

#include "engine/core/log.h"
#include "services/facade/orvia_support.h"
#include "services/offerwall/fyber_offer_wall.h"

namespace Orvia::SDK::Ads {

void OrviaFyberTest::Start() {
  OrviaSupport::LoginAsync().Forget();
}

void OrviaFyberTest::Show() {
  Own(ShowAsync()).Forget();
}

engine::Task<void> OrviaFyberTest::ShowAsync() {
  auto show = OrviaSupport::fyberOfferWall().ShowAsync();
  const bool shown = co_await show;
  engine::Log::Info(std::string("Show result: ") + (shown ? "True" : "False"));
}

}  // namespace Orvia::SDK::Ads

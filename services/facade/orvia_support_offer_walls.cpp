// The services facade's offer-wall members.
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "services/facade/orvia_support.h"
#include "services/offerwall/fyber_offer_wall.h"
#include "services/offerwall/orvia_fyber_init.h"
#include "services/offerwall/orvia_support_tapjoy.h"

namespace Orvia::SDK::Ads {

// The object is looked up in the current runtime on each call, so a reference should not be kept
// beyond that runtime.
FyberOfferWall& OrviaSupport::fyberOfferWall() {
  return engine::Runtime::Owned<FyberOfferWall>();
}

engine::Task<bool> OrviaSupport::ShowTapJoyAsync() {
  Tabjoy::OrviaSupportTapjoy* tapjoy = Tabjoy::OrviaSupportTapjoy::Instance();
  if (!tapjoy) {
    engine::Log::Error("OrviaSupport.ShowTapJoyAsync: the Tapjoy offer wall does not exist");
    // This method is no coroutine, so the failure is wrapped in a finished task that the caller
    // awaits like a real show.
    return engine::FromResult(false);
  }
  return tapjoy->TapjoyShowOfferWallAsync();
}

void OrviaSupport::InitTapJoy() {
  Tabjoy::OrviaSupportTapjoy* tapjoy = Tabjoy::OrviaSupportTapjoy::Instance();
  if (!tapjoy) {
    engine::Log::Error("OrviaSupport.InitTapJoy: the Tapjoy offer wall does not exist");
    return;
  }
  tapjoy->Init().Forget();
}

// Without the Fyber component nothing is started. Tapjoy is looked up only after Fyber's Init has
// begun, so when Tapjoy is absent the exception leaves Fyber already starting.
void OrviaSupport::StartOfferWalls() {
  Fyber::OrviaFyberInit* fyber = Fyber::OrviaFyberInit::Instance();
  if (!fyber) throw std::logic_error("the Fyber offer wall does not exist");
  fyber->Init().Forget();
  Tabjoy::OrviaSupportTapjoy* tapjoy = Tabjoy::OrviaSupportTapjoy::Instance();
  if (!tapjoy) throw std::logic_error("the Tapjoy offer wall does not exist");
  tapjoy->InstallTapJoy();
}

}  // namespace Orvia::SDK::Ads

// The services facade's offer-wall members.
#include "engine/core/log.h"
#include "services/facade/orvia_support.h"
#include "services/offerwall/fyber_offer_wall.h"
#include "services/offerwall/orvia_support_tapjoy.h"

namespace Orvia::SDK::Ads {

FyberOfferWall& OrviaSupport::fyberOfferWall() {
  static FyberOfferWall fyber;
  return fyber;
}

engine::Task<bool> OrviaSupport::ShowTapJoyAsync() {
  Tabjoy::OrviaSupportTapjoy* tapjoy = Tabjoy::OrviaSupportTapjoy::Instance();
  if (!tapjoy) {
    engine::Log::Error("OrviaSupport.ShowTapJoyAsync: the Tapjoy offer wall does not exist");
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

}  // namespace Orvia::SDK::Ads

#include "services/offerwall/fyber_offer_wall.h"

#include <utility>

#include "engine/core/log.h"
#include "services/account/orvia_login_support.h"
#include "services/net/orvia_http_support.h"
#include "services/offerwall/orvia_fyber_init.h"

namespace Orvia::SDK::Ads {

bool FyberOfferWall::isHas() const {
  const OrviaUser* user = OrviaLoginSupport::User();
  return user && user->fyber.has_value();
}

engine::Task<bool> FyberOfferWall::ShowAsync() {
  Fyber::OrviaFyberInit* fyber = Fyber::OrviaFyberInit::Instance();
  if (!fyber || !fyber->IsPrepared) {
    engine::Log::Warning("Fyber is not prepared, require login again");
    return engine::FromResult(false);
  }
  // The show before this one loses its callbacks now: it ends as not shown.
  if (auto earlier = std::exchange(pending_, nullptr)) earlier->TrySetResult(false);
  auto done = std::make_shared<engine::Completion<bool>>();
  pending_ = done;
  auto isShowEvent = std::make_shared<bool>(false);
  engine::Ref<Fyber::OrviaFyberInit> self = fyber;
  // Events of an earlier show (still on their way when this one began) are not this show's;
  // only a shown wall is reported whichever show it belongs to.
  fyber->OnOfwShownEvent = [isShowEvent, self] {
    SendClick();
    if (self && self->FromLastShow()) *isShowEvent = true;
  };
  // A close without a shown wall before it is no show: false, and no click was sent.
  fyber->OnOfwClosedEvent = [done, isShowEvent, self] {
    if (self && self->FromLastShow()) done->TrySetResult(*isShowEvent);
  };
  fyber->OnOfwFailedToShowEvent = [done, self] {
    if (self && self->FromLastShow()) done->TrySetResult(false);
  };
  fyber->Show();
  return done->GetTask();
}

void FyberOfferWall::SendClick() {
  OrviaHttpSupport::SendRequest(OrviaRoutes::kFyberClick, "", kRequestTimeout).Forget();
}

}  // namespace Orvia::SDK::Ads

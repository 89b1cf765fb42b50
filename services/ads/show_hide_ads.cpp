#include "services/ads/show_hide_ads.h"

#include "engine/async/scheduler.h"
#include "services/account/orvia_support.h"

namespace Orvia::SDK::Ads {

void ShowHideAds::OnEnable() {
  StartCoroutine(ShowOrHide());
}

engine::Task<void> ShowHideAds::ShowOrHide() {
  co_await engine::WaitUntil([] { return OrviaSupport::GetUser() != nullptr; });
  gameObject().SetActive(OrviaSupport::IsHasAds());
}

}  // namespace Orvia::SDK::Ads

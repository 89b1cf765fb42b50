/*
 * Each enable starts a coroutine that sets the object's active state once from the account record
 * and then ends.
 */
#include "services/ads/show_hide_ads.h"

#include "engine/async/scheduler.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"

namespace Orvia::SDK::Ads {

void ShowHideAds::OnEnable() {
  StartCoroutine(ShowOrHide());
}

engine::Task<void> ShowHideAds::ShowOrHide() {
  co_await engine::WaitUntil([] { return OrviaLoginSupport::User() != nullptr; });
  // The wait only reports that a record exists, so it is fetched here.
  const OrviaUser* user = OrviaLoginSupport::User();
  GetGameObject().SetActive(user->ironSource.has_value() || user->adMob.has_value());
}

}  // namespace Orvia::SDK::Ads

// The ad-network provider's time-driven behaviour: the reload check, the app-open
// advertisement on return to the foreground, and the idle rewarded interstitial with its
// countdown popup (the class is described in orvia_ad_mod_ad.h).
#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "services/account/orvia_login_support.h"
#include "services/ads/ad_provider_slot.h"
#include "services/ads/ads_reward_count_down_popup.h"
#include "services/ads/orvia_ad_mod_ad.h"
#include "services/net/orvia_http_support.h"

namespace Orvia::SDK::Ads {

namespace {

// The longest step of the idle countdown per frame: below 50 frames a second it runs slower
// than the clock.
constexpr float kMaxIdleStep = 0.02f;

engine::Task<OrviaResutlAds> ShowCurrentRewardInterstitial() {
  return AdProviderSlot::Current()->ShowRewardIntersitialAsync();
}

}  // namespace

void OrviaAdModAd::Update() {
  if (!isInit) return;
  if (_timeCur >= _timeReloadAds) {
    if (!interstitialAd || (closingInstertialAd && !interstitialAd->CanShowAd())) {
      LoadInterstitialAd();
    }
    if (!rewardedAd || (closingRewardAd && !rewardedAd->CanShowAd())) LoadRewardedAd();
    if (!appOpenAd || closingOpenAppAd) LoadAppOpenAd();
    if (!_rewardedInterstitialAd || closingInstertialRewardAd) LoadRewardedInterstitialAd();
    _timeCur = 0;
  } else {
    _timeCur += static_cast<float>(engine::Time::UnscaledDeltaTime());
  }
}

void OrviaAdModAd::OnAppStateChanged(engine::AppState state) {
  engine::Log::Info(std::string("App State changed to : ") + engine::ToString(state));
  currentAppState = state;
  if (!isPopupRewardInterstitialOpen) ResetIdleTime();
  const engine::WallTime now = engine::Time::LocalNow();
  if (OrviaLoginSupport::IsLoggeds() && !AnyFullScreenOpen() &&
      state == engine::AppState::Foreground && !isPopupRewardInterstitialOpen) {
    const bool longEnough = minimizedAppTime == engine::WallTime::min() ||
                            now >= minimizedAppTime + std::chrono::seconds(minimumAppOpenCountDown);
    if (longEnough) {
      ShowOpenAppAD();
      return;
    }
  }
  minimizedAppTime = now;
}

engine::Task<void> OrviaAdModAd::RunRewardAdLoop() {
  for (;;) {
    co_await engine::NextFrame();
    bool failed = false;
    try {
      co_await Own(ShowRewardInterstitialAdWhenIdle());
    } catch (const engine::TaskCancelled&) {
      throw;
    } catch (const std::exception& error) {
      engine::Log::Exception(error);
      failed = true;
    }
    // One broken step counts as a failed probe; the loop goes on.
    if (failed) FailedProbe();
  }
}

void OrviaAdModAd::FailedProbe() {
  isCheckingInternetConnection = false;
  ResetIdleTime();
}

engine::Task<void> OrviaAdModAd::ShowRewardInterstitialAdWhenIdle() {
  if (!isInit || !canShowRewardInstertial) co_return;
  // A popup that went away without closing (destroyed, or never shown) ends the offer.
  if ((isCheckingInternetConnection || isPopupRewardInterstitialOpen) &&
      !AdsRewardCountDownPopup::IsShowing()) {
    isPopupRewardInterstitialOpen = false;
    FailedProbe();
    co_return;
  }
  if ((engine::Input::PointerHeld() && !isPopupRewardInterstitialOpen) || AnyFullScreenOpen()) {
    ResetIdleTime();
    co_return;
  }
  if (currentAppState == engine::AppState::Background) {
    if (!isPopupRewardInterstitialOpen) ResetIdleTime();
    co_return;
  }
  const float step = std::min(static_cast<float>(engine::Time::UnscaledDeltaTime()), kMaxIdleStep);
  currentRemainingIdleTimeUnitlAdOpen = std::max(0.0f, currentRemainingIdleTimeUnitlAdOpen - step);
  AdsRewardCountDownPopup::SetCountDownTime(currentRemainingIdleTimeUnitlAdOpen);
  if (currentRemainingIdleTimeUnitlAdOpen > static_cast<float>(countDownThreshold + 1)) co_return;
  if (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd() &&
      !isCheckingInternetConnection) {
    co_await Own(CheckInternetToShowRewardAdsCountDown());
  }
}

engine::Task<void> OrviaAdModAd::CheckInternetToShowRewardAdsCountDown() {
  isCheckingInternetConnection = true;
  OrviaHttpSupport* http = OrviaHttpSupport::Instance.Get();
  const bool online = http && co_await http->CheckInternetConnection();
  if (!online) {
    FailedProbe();
    co_return;
  }
  AdsRewardCountDownPopup::Open();
  // No popup could be shown (no template): a failed probe.
  if (!AdsRewardCountDownPopup::IsShowing()) FailedProbe();
}

engine::Task<void> OrviaAdModAd::OnPopupGetReward() {
  OnStartShowingRewardInterstitial().Invoke();
  bool success = false;
  try {
    const OrviaResutlAds result = co_await ShowCurrentRewardInterstitial();
    success = result.isSuccess;
  } catch (const engine::TaskCancelled&) {
    throw;
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
  }
  OnReceiveInterstitialRewardAdStatus().Invoke(success);
}

}  // namespace Orvia::SDK::Ads

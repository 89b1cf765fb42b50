#pragma once
// The one interface through which the services library reaches the ad network in use. The
// services facade (OrviaSupport) forwards every ad request of the game to the current
// provider, which AdProviderSlot holds. Main thread only.
//
// `placement` is a free label from the caller, empty when there is none; no provider uses
// it. The four hooks are events of the idle rewarded-interstitial flow: the facade adds and
// removes listeners, only the ad-network provider raises them.
#include <string>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "services/ads/orvia_banner_position.h"
#include "services/ads/orvia_resutl_ads.h"
#include "services/ads/reward_ads_position.h"

namespace Orvia::SDK::Ads {

class IOrviaAds {
 public:
  virtual ~IOrviaAds() = default;

  // A banner has loaded.
  virtual bool IsLoadBanner() const = 0;
  virtual void SetIsLoadBanner(bool value) = 0;
  // A banner is on screen.
  virtual bool IsBannerDisplay() const = 0;
  virtual void SetIsBannerDisplay(bool value) = 0;

  // Reads the signed-in player's ad settings; called after each successful login.
  virtual void Init() = 0;
  // A rewarded video whose reward the server confirms.
  virtual engine::Task<OrviaResutlAds> ShowVideoRewardAsync(RewardAdsPosition position,
                                                            std::string rewardAdCDType,
                                                            std::string placement) = 0;
  virtual void ShowBanner(OrviaBannerPosition position, std::string placement) = 0;
  virtual void HideBanner() = 0;
  // True when the interstitial was shown.
  virtual engine::Task<bool> ShowInterstitialAdAsync(std::string placement) = 0;
  // A rewarded interstitial whose reward the server confirms.
  virtual engine::Task<OrviaResutlAds> ShowRewardIntersitialAsync() = 0;
  // A rewarded video is ready.
  virtual bool IsRewardedVideoAvailable() = 0;
  // Shows an app-open advertisement if one is ready.
  virtual void ShowOpenAppAD() = 0;

  // The countdown popup of the idle rewarded interstitial opened.
  virtual engine::Event<>& OnShowPopUpReadyToOrvia() = 0;
  // The countdown popup closed.
  virtual engine::Event<>& OnClosePopUpReadyToOrvia() = 0;
  // A rewarded interstitial is about to be requested.
  virtual engine::Event<>& OnStartShowingRewardInterstitial() = 0;
  // The outcome of that rewarded interstitial.
  virtual engine::Event<bool>& OnReceiveInterstitialRewardAdStatus() = 0;
};

}  // namespace Orvia::SDK::Ads

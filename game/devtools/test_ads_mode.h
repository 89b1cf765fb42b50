#pragma once
// The services' developer panel: each public operation is bound to one button of the
// developer scene and drives one service directly, writing the outcome to the log. The
// asynchronous ones run as flows owned by the component (not awaited by the click); a failure
// inside one ends that flow and is logged, and the panel keeps working.
//
// Outcomes that are not plain successes are failures: a login that gives no result logs the
// failure line, and ReceivedReward sends nothing and logs the failure line when no rewarded
// advertisement has succeeded yet or its outcome carries no reward record. ShowToken says only
// whether a token is held; the token never reaches the log.
#include <optional>

#include "engine/async/task.h"
#include "engine/core/object.h"
#include "services/ads/orvia_admob_native_ad.h"
#include "services/ads/orvia_resutl_ads.h"

class TestAdsMode : public engine::Component {
 public:
  static constexpr const char* kFixedGameData = "mmmmmmmmmm";

  // The outcome of the last successful rewarded advertisement; a failed one leaves it.
  std::optional<Orvia::SDK::Ads::OrviaResutlAds> adResutl;
  // The native ad view that ShowNativeAd fills; set by whoever builds the panel.
  engine::Ref<Orvia::SDK::Ads::OrviaAdmobNativeAd> orviaAdmobNative;

  void Login();
  void ShowVideo();
  void ShowUser();
  void ReceivedReward();
  void GetData();
  void SetData();
  void GetAdsId();
  void ShowToken();
  void ShowBanner();
  void ShowInterstitial();
  void HideBanner();
  void ShowNativeAd();

 private:
  engine::Task<void> LoginAsync();
  engine::Task<void> ShowVideoAsync();
  engine::Task<void> ReceivedRewardAsync();
  engine::Task<void> GetAdsIdAsync();
  engine::Task<void> ShowInterstitialAsync();
};

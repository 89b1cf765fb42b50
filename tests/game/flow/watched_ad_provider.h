#pragma once
// An ad network for the flow tests: every advertisement plays to its end at once and reports
// success, so the server's side of the rewarded flows (announcement, reward polls, cooldowns)
// runs as it does in the game.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "services/account/orvia_support.h"
#include "services/ads/orvia_ads_base.h"

namespace flow_test {

class WatchedAdProvider : public Orvia::SDK::Ads::OrviaAdsBase {
 public:
  int rewardedShown = 0;
  int interstitialsShown = 0;

  // A kept object carrying the provider, installed as the current one.
  static WatchedAdProvider* Install() {
    auto* object = engine::GameObject::Create("WatchedAdProvider");
    object->DontDestroyOnLoad();
    auto* provider = object->AddComponent<WatchedAdProvider>();
    Orvia::SDK::Ads::OrviaSupport::SetOrviaAds(
        std::static_pointer_cast<WatchedAdProvider>(provider->shared_from_this()));
    return provider;
  }

 protected:
  void ShowInterstitialAd(std::string) override {
    ++interstitialsShown;
    Fire(InterstitialOnAdSuccess);
  }
  void ShowRewardAds(std::string) override {
    ++rewardedShown;
    Fire(RewardedOnAdSuccess);
  }
  void ShowRewardIntersitialAds() override { Fire(RewardedIntersitialOnAdSuccess); }
};

}  // namespace flow_test

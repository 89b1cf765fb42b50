#pragma once
// A provider on the ad provider base for tests: it records every show request and answers
// it as scripted, at once or when the test fires the signal itself.
#include <string>
#include <vector>

#include "services/ads/orvia_ads_base.h"

namespace ads_test {

class TestAdProvider : public Orvia::SDK::Ads::OrviaAdsBase {
 public:
  enum class Answer { Nothing, Success, Failure, SuccessTwice };

  Answer answer = Answer::Success;
  std::vector<std::string> shows;  // "interstitial:<placement>", "rewarded:<placement>", ...

  bool IsRewardedVideoAvailable() override { return true; }

  using OrviaAdsBase::ShowInterstitialAdAync;
  using OrviaAdsBase::ShowRewardAdsAsync;

 protected:
  void ShowInterstitialAd(std::string placement) override {
    shows.push_back("interstitial:" + placement);
    Signal(InterstitialOnAdSuccess, InterstitialOnAdFailed);
  }
  void ShowRewardAds(std::string placement) override {
    shows.push_back("rewarded:" + placement);
    Signal(RewardedOnAdSuccess, RewardedOnAdFailed);
  }
  void ShowRewardIntersitialAds() override {
    shows.push_back("rewarded-interstitial");
    Signal(RewardedIntersitialOnAdSuccess, RewardedIntersitialOnAdFailed);
  }

 private:
  void Signal(const Action& success, const Action& failure) {
    switch (answer) {
      case Answer::Nothing:
        break;
      case Answer::Success:
        Fire(success);
        break;
      case Answer::Failure:
        Fire(failure);
        break;
      case Answer::SuccessTwice:
        Fire(success);
        Fire(success);
        break;
    }
  }
};

}  // namespace ads_test

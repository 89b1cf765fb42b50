#pragma once
// The ad provider held until the ad-network provider installs itself: no ad network and no
// server. Every advertisement reports success at once, nothing is shown, nothing is sent,
// and nothing raises the hooks (listeners added to them stay here). AdProviderSlot holds it
// while no other provider is installed.
#include "engine/core/log.h"
#include "services/ads/i_orvia_ads.h"

namespace Orvia::SDK::Ads {

class OrviaAdsNull : public IOrviaAds {
 public:
  bool IsLoadBanner() const override { return isLoadBanner_; }
  void SetIsLoadBanner(bool value) override { isLoadBanner_ = value; }
  bool IsBannerDisplay() const override { return isBannerDisplay_; }
  void SetIsBannerDisplay(bool value) override { isBannerDisplay_ = value; }

  void Init() override {}
  // Success at once; no server request, no cooldown or money change.
  engine::Task<OrviaResutlAds> ShowVideoRewardAsync(RewardAdsPosition, std::string,
                                                    std::string) override {
    return engine::FromResult(OrviaResutlAds::CreateResultSuccess());
  }
  void ShowBanner(OrviaBannerPosition, std::string) override {}
  void HideBanner() override {}
  // True at once.
  engine::Task<bool> ShowInterstitialAdAsync(std::string) override {
    return engine::FromResult(true);
  }
  // Success at once.
  engine::Task<OrviaResutlAds> ShowRewardIntersitialAsync() override {
    return engine::FromResult(OrviaResutlAds::CreateResultSuccess());
  }
  bool IsRewardedVideoAvailable() override { return false; }
  // Not supported without an ad network: logs an error line and returns.
  void ShowOpenAppAD() override {
    engine::Log::Error("OrviaAdsNull: ShowOpenAppAD is not implemented without an ad network");
  }

  engine::Event<>& OnShowPopUpReadyToOrvia() override { return onShowPopUpReadyToOrvia_; }
  engine::Event<>& OnClosePopUpReadyToOrvia() override { return onClosePopUpReadyToOrvia_; }
  engine::Event<>& OnStartShowingRewardInterstitial() override {
    return onStartShowingRewardInterstitial_;
  }
  engine::Event<bool>& OnReceiveInterstitialRewardAdStatus() override {
    return onReceiveInterstitialRewardAdStatus_;
  }

 private:
  bool isLoadBanner_ = false;
  bool isBannerDisplay_ = false;
  engine::Event<> onShowPopUpReadyToOrvia_;
  engine::Event<> onClosePopUpReadyToOrvia_;
  engine::Event<> onStartShowingRewardInterstitial_;
  engine::Event<bool> onReceiveInterstitialRewardAdStatus_;
};

}  // namespace Orvia::SDK::Ads

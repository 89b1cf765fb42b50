#pragma once
// The ad network stand-in's full-screen formats: interstitial, rewarded, rewarded
// interstitial and app-open advertisements (see ad_network.h for the whole stand-in).
//
// Life of one advertisement: Load asks the network for one (after the load time it answers
// with the advertisement or a load error: no fill, a scripted error, or an empty unit id);
// CanShowAd holds until it is shown or destroyed; Show opens it: opened and impression
// events, the paid event, then (rewarded formats) the reward after the watch time, and the
// closed event when the player closes it. An advertisement is shown once; showing it again,
// or after Destroy, raises the failed-to-open event. Destroy drops its pending events and
// takes its view down. Events arrive through the device dispatch. The caller holds the
// advertisement through the shared pointer Load hands over.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/device/ad_network.h"
#include "engine/device/device_dispatch.h"

namespace engine {

class FullScreenAdView;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdFormat Format() const { return format_; }
  const std::string& UnitId() const { return unitId_; }
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  ResponseInfo GetResponseInfo() const { return response_; }
  void Destroy();
  bool Destroyed() const { return destroyed_; }

  Event<AdValue> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<AdError> OnAdFullScreenContentFailed;

  // The view's state, for the control side and the view.
  bool OnScreen() const { return onScreen_; }
  bool Closable() const { return closable_; }
  double SecondsLeft() const;
  // The player presses close (early when it may not be closed yet).
  void Close();

 protected:
  FullScreenAd(AdFormat format, std::string unitId);
  // Shows it; `onReward` (rewarded formats) runs once the reward is earned.
  void ShowAd(std::function<void(Reward)> onReward);
  void SetVerification(ServerSideVerificationOptions options) {
    verification_ = std::move(options);
  }

  template <class Ad>
  static void LoadFormat(AdFormat format, const std::string& unitId, const AdRequest& request,
                         std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> done);

 private:
  // Posts one step of the showing; timers (the watch time, the player's close) stop when the
  // advertisement is closed, events only when it is destroyed.
  void Post(std::function<void()> step, double delay = 0, bool timer = false);
  void Earn();
  void Finish();
  bool Rewarded() const;

  AdFormat format_;
  std::string unitId_;
  ResponseInfo response_;
  bool shown_ = false, destroyed_ = false, onScreen_ = false, closable_ = false;
  bool rewardEarned_ = false;
  double openedAt_ = 0;
  std::function<void(Reward)> onReward_;
  std::optional<ServerSideVerificationOptions> verification_;
  std::vector<DeviceDispatch::Ticket> pending_;
  std::vector<DeviceDispatch::Ticket> timers_;
  std::unique_ptr<FullScreenAdView> view_;
};

class InterstitialAd : public FullScreenAd {
 public:
  static void Load(
      const std::string& unitId, const AdRequest& request,
      std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)> done);
  void Show() { ShowAd({}); }
  explicit InterstitialAd(std::string unitId)
      : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
};

class RewardedAd : public FullScreenAd {
 public:
  static void Load(
      const std::string& unitId, const AdRequest& request,
      std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)> done);
  void Show(std::function<void(Reward)> onReward) { ShowAd(std::move(onReward)); }
  void SetServerSideVerificationOptions(ServerSideVerificationOptions options) {
    SetVerification(std::move(options));
  }
  explicit RewardedAd(std::string unitId) : FullScreenAd(AdFormat::Rewarded, std::move(unitId)) {}
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  static void Load(
      const std::string& unitId, const AdRequest& request,
      std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>
          done);
  void Show(std::function<void(Reward)> onReward) { ShowAd(std::move(onReward)); }
  void SetServerSideVerificationOptions(ServerSideVerificationOptions options) {
    SetVerification(std::move(options));
  }
  explicit RewardedInterstitialAd(std::string unitId)
      : FullScreenAd(AdFormat::RewardedInterstitial, std::move(unitId)) {}
};

class AppOpenAd : public FullScreenAd {
 public:
  static void Load(
      const std::string& unitId, const AdRequest& request,
      std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)> done);
  void Show() { ShowAd({}); }
  explicit AppOpenAd(std::string unitId) : FullScreenAd(AdFormat::AppOpen, std::move(unitId)) {}
};

}  // namespace engine

#pragma once
// Base of a real ad provider: everything that is the same for any ad network. It turns the
// provider's success and failure callbacks into awaited results, announces a rewarded
// advertisement to the publisher's server before it is shown (PUT "/api/v1/user/type-ads"),
// asks the server afterwards whether the reward was credited (GET "/api/v1/user/reward",
// after waits of 2, 5, 5, 5 and 5 s of real time), copies the cooldowns the server sends,
// refreshes the money and, on regaining focus, the signed-in player. A concrete provider
// overrides the Show* hooks below, shows the advertisement and fires exactly one of the two
// actions of that format for each show request.
//
// The actions are shared fields: one flow of each kind at a time. A request while the
// advertisement of its kind is on screen is refused and the flow on screen goes on; a second
// one otherwise replaces the callbacks and ends the earlier one as failed, unless the server
// is already being asked about its reward. Each flow has its own one-shot result; a second
// signal to it is refused with an error line and changes nothing. Every flow completes:
// errors inside a reward polling run complete it as failed, a show that gives no sign of life
// (opened, paid, rewarded) for a bound ends as failed (the setting "showTimeoutSeconds", 120 s
// of real time by default), and a provider destroyed before its advertisement ended fails its
// open flows. Once a rewarded advertisement was reported watched, its polling runs decide: a
// credited run completes the flow at once, a failed one only when no other run is still
// polling and the advertisement is no longer on screen; while it is, its next reward or close
// signal starts another run. A failure signal from the provider is then ignored. Main thread
// only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "services/ads/i_orvia_ads.h"

namespace Orvia::SDK::Ads {

class OrviaAdsBase : public engine::Component, public IOrviaAds {
 public:
  using Action = std::function<void()>;

  // Every request of the ad flows.
  static constexpr int kRequestTimeout = 20;
  // Real-time waits before each reward poll.
  static constexpr double kRewardPollWaits[] = {2, 5, 5, 5, 5};
  // Least game time between two user refreshes on regaining focus (strictly more is needed).
  static constexpr double kFocusRefreshSeconds = 5;
  // The settings asset of the ad provider ("showTimeoutSeconds", the default unit ids).
  static constexpr const char* kSettingsAsset = "ad_provider";
  // Real seconds after which a show whose advertisement never signalled ends as failed.
  static constexpr double kDefaultShowTimeoutSeconds = 120;
  static double ShowTimeoutSeconds();
  // Tests shorten the bound for the current runtime; 0 puts the setting back.
  static void SetShowTimeoutForTests(double seconds);

  // The three kinds of flow; at most one of each waits for its advertisement at a time.
  enum class AdKind { Interstitial, Rewarded, RewardedInterstitial };
  // The state of one flow (defined with the flows).
  struct RewardFlowState;
  struct InterstitialFlowState;

  bool IsLoadBanner() const final { return isLoadBanner_; }
  void SetIsLoadBanner(bool value) final { isLoadBanner_ = value; }
  bool IsBannerDisplay() const final { return isBannerDisplay_; }
  void SetIsBannerDisplay(bool value) final { isBannerDisplay_ = value; }

  // Base behaviour: nothing; false. Providers override them.
  void Init() override {}
  bool IsRewardedVideoAvailable() override { return false; }
  void ShowOpenAppAD() override {}
  void ShowBanner(OrviaBannerPosition, std::string) override {}
  void HideBanner() override {}

  // The interstitial flow: true when the provider reports it shown.
  engine::Task<bool> ShowInterstitialAdAsync(std::string placement) override;
  // The rewarded-video flow: announcement, show, reward polling, cooldowns, money (Shop).
  engine::Task<OrviaResutlAds> ShowVideoRewardAsync(RewardAdsPosition position,
                                                    std::string rewardAdCDType,
                                                    std::string placement) override;
  // The rewarded-interstitial flow: announcement {"typeAds": 2}, show, reward polling, money.
  engine::Task<OrviaResutlAds> ShowRewardIntersitialAsync() final;

  engine::Event<>& OnShowPopUpReadyToOrvia() final { return onShowPopUpReadyToOrvia_; }
  engine::Event<>& OnClosePopUpReadyToOrvia() final { return onClosePopUpReadyToOrvia_; }
  engine::Event<>& OnStartShowingRewardInterstitial() final {
    return onStartShowingRewardInterstitial_;
  }
  engine::Event<bool>& OnReceiveInterstitialRewardAdStatus() final {
    return onReceiveInterstitialRewardAdStatus_;
  }

  // The provider's signals, set by the flows. Fire them through Fire (an empty action does
  // nothing). They stay installed until the next flow of the same kind replaces them.
  Action InterstitialOnAdSuccess;
  Action InterstitialOnAdFailed;
  Action RewardedOnAdSuccess;
  Action RewardedOnAdFailed;
  Action RewardedIntersitialOnAdSuccess;
  Action RewardedIntersitialOnAdFailed;
  // Game time of the last focus refresh.
  double lastLoadTime = 0;

  // Calls a copy of `action`, so that the action may be replaced while it runs.
  static void Fire(const Action& action);

  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

 protected:
  // Show the advertisement and fire the format's success or failure action.
  virtual void ShowInterstitialAd(std::string /*placement*/) {}
  virtual void ShowRewardAds(std::string /*placement*/) {}
  virtual void ShowRewardIntersitialAds() {}
  // Whether the advertisement of `kind` is on screen; a provider that cannot tell says no.
  virtual bool IsAdOnScreen(AdKind /*kind*/) const { return false; }
  // The provider reports that the advertisement of `kind` opened, paid or rewarded: the show
  // bound counts from the last of these.
  void NoteSignOfLife(AdKind kind);
  // The provider reports that the rewarded advertisement of `kind` closed after it had
  // signalled success: a flow whose runs all found no reward while it was on screen polls once
  // more.
  void NoteRewardedAdClosed(AdKind kind);

  // The flows behind ShowInterstitialAdAsync and ShowVideoRewardAsync.
  engine::Task<bool> ShowInterstitialAdAync(std::string placement);
  engine::Task<OrviaResutlAds> ShowRewardAdsAsync(RewardAdsPosition position,
                                                  std::string rewardAdCDType,
                                                  std::string placement);

 private:
  // Ends the open flows of `kind` (the callbacks are about to change).
  void Supersede(AdKind kind);
  // Whether a request of `kind` must be refused: its advertisement is on screen.
  bool RefusesRequest(AdKind kind) const;
  // The open rewarded flow of `kind`, if any.
  std::shared_ptr<RewardFlowState> OpenRewardFlow(AdKind kind) const;

  // The flows run outside the component, so that a provider destroyed mid-flow leaves a
  // task that still completes.
  static engine::Task<bool> InterstitialFlowAsync(engine::Ref<OrviaAdsBase> self,
                                                  std::string placement);
  static engine::Task<OrviaResutlAds> RewardFlowAsync(engine::Ref<OrviaAdsBase> self, AdKind kind,
                                                      RewardAdsPosition position,
                                                      std::string rewardAdCDType,
                                                      std::string placement);
  // One reward polling run for `flow`. It runs on its own and reads the provider only through
  // `self`: a provider gone meanwhile counts as an advertisement no longer on screen.
  static engine::Task<void> PollReward(engine::Ref<OrviaAdsBase> self,
                                       std::shared_ptr<RewardFlowState> flow);
  static void StartPolling(engine::Ref<OrviaAdsBase> self,
                           const std::shared_ptr<RewardFlowState>& flow);
  void Track(const std::shared_ptr<RewardFlowState>& flow);
  void Track(const std::shared_ptr<InterstitialFlowState>& flow);

  bool isLoadBanner_ = false;
  bool isBannerDisplay_ = false;
  engine::Event<> onShowPopUpReadyToOrvia_;
  engine::Event<> onClosePopUpReadyToOrvia_;
  engine::Event<> onStartShowingRewardInterstitial_;
  engine::Event<bool> onReceiveInterstitialRewardAdStatus_;
  // Flows waiting for the provider's signal; failed when the provider is destroyed.
  std::vector<std::weak_ptr<RewardFlowState>> rewardFlows_;
  std::vector<std::weak_ptr<InterstitialFlowState>> interstitialFlows_;
};

}  // namespace Orvia::SDK::Ads

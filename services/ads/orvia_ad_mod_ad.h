#pragma once
// The ad-network provider: the one real ad provider, on the ad network SDK (the device
// stand-in of engine/device/ad_network*.h). Its load-time hook creates it on the kept object
// "Orvia Ad Mod" and installs it as the services facade's provider. Once a player is signed
// in it initialises the SDK; each Init (after every successful login) takes the unit ids and
// timings from the account's "adMob" key record. It keeps at most one loaded advertisement
// per full-screen format (and a banner, and a native advertisement on request), shows them on
// request and turns the SDK's events into the base's success and failure signals, log lines
// and ad-revenue analytics.
//
// Time-driven behaviour (orvia_ad_mod_ad_timers.cpp): the reload check every 5 s of unscaled
// time; the app-open advertisement on return to the foreground after the server's minimum
// time away; and the idle rewarded interstitial: after a stretch without touches and without
// other advertisements it probes the internet, opens the countdown popup and, when the player
// accepts or the countdown ends, shows a rewarded interstitial whose reward the server
// confirms. The hooks of IOrviaAds tell the game about the popup and the outcome.
//
// Faults kept out: Init without an account or an "adMob" record logs and leaves ads off; an
// empty unit id is the SDK's ordinary load error; a format loads once at a time and never
// while its advertisement is on screen, so no late answer removes the one the player
// watches; a rewarded video closed without a reward signal fails its flow after the close;
// an error in one idle step counts as a failed probe and the loop goes on; the popup missing
// or destroyed while shown counts as a failed probe. Main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/ad_network.h"
#include "engine/device/ad_network_banner.h"
#include "engine/device/ad_network_full_screen.h"
#include "engine/device/ad_network_native.h"
#include "services/ads/orvia_ads_base.h"

namespace engine {
class Image;
}

namespace Orvia::SDK::Ads {

class OrviaAdModAd : public OrviaAdsBase {
 public:
  static constexpr const char* kObjectName = "Orvia Ad Mod";

  // The provider; set when the component is created.
  static inline engine::Ref<OrviaAdModAd> Instance;
  // The ad network SDK has finished initialising (in the current runtime).
  static bool IsInstall();
  static void SetIsInstall(bool installed);
  // The position at which the current banner was re-created; 0 until the first re-creation in
  // the current runtime.
  static OrviaBannerPosition bannerPosition();

  // The load-time hook: creates the provider and installs it in the facade.
  static void InitializeOnLoad();
  static void AddLoadHook(engine::Runtime& runtime);

  // Unit ids; the defaults are the settings of "ad_provider" in assets/.
  std::string bannerId, interId, rewardedId, nativeId, openAppId, instertialRewardAd;
  bool isInit = false;
  int minimumAppOpenCountDown = 5;
  std::shared_ptr<engine::BannerView> bannerView;
  std::shared_ptr<engine::InterstitialAd> interstitialAd;
  std::shared_ptr<engine::RewardedAd> rewardedAd;
  std::shared_ptr<engine::NativeAd> nativeAd;
  std::shared_ptr<engine::AppOpenAd> appOpenAd;
  float currentRemainingIdleTimeUnitlAdOpen = 30;
  bool closingOpenAppAd = false, closingInstertialRewardAd = false, closingInstertialAd = false,
       closingRewardAd = false;
  bool onInstertialAdOpened = false, onRewardAdOpened = false, onInstertialRewardAdOpened = false,
       onAppOpenAdOpened = false;
  float maxIdleTime = 30;
  bool canShowRewardInstertial = false, isPopupRewardInterstitialOpen = false;
  float _timeCur = 5;
  int countDownThreshold = 0;
  float _timeReloadAds = 5;
  bool isCheckingInternetConnection = false;
  engine::AppState currentAppState = engine::AppState::Foreground;
  double cachedTimeScale = 0;
  Action RewardedAdOnAdImpressionRecorded, RewardedAdOnAdClicked,
      RewardedAdOnAdFullScreenContentOpened, RewardedAdOnAdFullScreenContentClosed;
  engine::Ref<engine::Image> img;
  // Local time at which the app last left the qualifying state; the earliest date at first.
  engine::WallTime minimizedAppTime = engine::WallTime::min();
  std::shared_ptr<engine::RewardedInterstitialAd> _rewardedInterstitialAd;
  // The targeting keyword of interstitial, rewarded-interstitial and banner requests.
  std::string keyword = "game";

  // IOrviaAds.
  void Init() override;
  bool IsRewardedVideoAvailable() override;
  void ShowOpenAppAD() override;
  void ShowBanner(OrviaBannerPosition position, std::string placement) override;
  void HideBanner() override;

  // An app-open advertisement exists and can be shown.
  bool CanShowOpenAppAds() const;
  bool IsAppOpenAdAvailable() const { return appOpenAd != nullptr; }
  void LoadBannerAd(engine::AdPosition position);
  void DestroyBannerAd();
  void LoadInterstitialAd();
  void LoadRewardedAd();
  void LoadAppOpenAd();
  void LoadRewardedInterstitialAd();
  void InterstitialEvent(const std::shared_ptr<engine::InterstitialAd>& ad);
  void RewardedAdEvents(const std::shared_ptr<engine::RewardedAd>& ad);
  void RequestNativeAd(engine::Image* image);

  // Timers.
  void OnAppStateChanged(engine::AppState state);
  engine::Task<void> ShowRewardInterstitialAdWhenIdle();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void ShowInterstitialAd(std::string placement) override;
  void ShowRewardAds(std::string placement) override;
  void ShowRewardIntersitialAds() override;
  bool IsAdOnScreen(AdKind kind) const override;

 private:
  // The flags of one full-screen format, so that each step of its cycle is written once.
  struct FormatFlags {
    bool& opened;
    bool& closing;
    bool& loading;
  };
  template <class Ad>
  using Loaded = std::function<void(OrviaAdModAd&, const std::shared_ptr<Ad>&)>;

  FormatFlags Flags(engine::AdFormat format);
  // Empties `slot` for a new load of `format`; false (nothing done) while a load of it is
  // pending or its advertisement is on screen.
  template <class Ad>
  bool BeginLoad(engine::AdFormat format, std::shared_ptr<Ad>& slot);
  // Loads into `slot`: on an answer the advertisement is stored with its flags cleared and
  // `loaded` runs; on a load error `failed` runs with the error's text.
  template <class Ad>
  void RequestLoad(engine::AdFormat format, std::shared_ptr<Ad> OrviaAdModAd::*slot,
                   const std::string& unitId, engine::AdRequest request, Loaded<Ad> loaded,
                   std::function<void(const std::string&)> failed);
  // The advertisement of `format` opened, or closed or failed to open.
  void Opened(engine::AdFormat format);
  void Ended(engine::AdFormat format);

  engine::Task<void> InitialiseWhenSignedIn();
  engine::Task<void> RunRewardAdLoop();
  engine::Task<void> CheckInternetToShowRewardAdsCountDown();
  engine::Task<void> OnPopupGetReward();
  void RegisterEventHandlers(const std::shared_ptr<engine::AppOpenAd>& ad);
  void RegisterEventHandlers(const std::shared_ptr<engine::RewardedInterstitialAd>& ad);
  void CreateBannerView(engine::AdPosition position);
  void ListenToBannerEvents();
  void HandleNativeAdLoaded(const std::shared_ptr<engine::NativeAd>& ad);
  void HandleNativeAdFailedToLoad(const engine::AdError& error);
  void CacheTimeScale();
  void RestoreTimeScale();
  void ResetIdleTime() { currentRemainingIdleTimeUnitlAdOpen = maxIdleTime; }
  void FailedProbe();
  void SetVerification(engine::RewardedAd& ad);
  void SetVerification(engine::RewardedInterstitialAd& ad);
  bool AnyFullScreenOpen() const {
    return onInstertialAdOpened || onRewardAdOpened || onInstertialRewardAdOpened ||
           onAppOpenAdOpened;
  }

  bool popupSubscribed_ = false;
  int popupGetReward_ = 0, popupClose_ = 0, popupOpen_ = 0;
  int appStateHandle_ = 0;
  bool loopStarted_ = false;
  std::shared_ptr<engine::AdLoader> nativeLoader_;
  bool loading_[engine::kAdFormatCount] = {};
  // Raised per rewarded showing: a reward or paid signal came, so the close needs no failure.
  bool rewardSignalled_ = false;
};

}  // namespace Orvia::SDK::Ads

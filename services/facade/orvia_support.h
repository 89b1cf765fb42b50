#pragma once
// The services library's static facade. The game-side facade, the offer walls, the ad
// provider and the test components reach the ad provider, the login state, the account
// record, the cooldowns and analytics through it. Its state is the analytics wrapper and the
// current ad provider (held by AdProviderSlot, for the current runtime): the null provider
// until the ad-network provider registers itself.
//
// Members that read the account answer false, 0 or a failed result while no account record
// exists (before the first login attempt has ended). Members that need a component that does
// not exist (the HTTP component, the Tapjoy offer wall, the ad-network provider) log an
// error and answer likewise. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "services/account/orvia_result_request.h"
#include "services/account/orvia_sdk_interfaces.h"
#include "services/ads/i_orvia_ads.h"
#include "services/analytics/orvia_analytics.h"

namespace engine {
class Image;
}

namespace Orvia::SDK {
class OrviaUser;
}

namespace Orvia::SDK::Ads {

class FyberOfferWall;

class OrviaSupport {
 public:
  using Action = std::function<void()>;

  // The analytics wrapper every caller logs events through.
  static Orvia::SDK::Ads::Analytics::OrviaAnalytics& Analytics();
  // The Fyber offer-wall flow (one for the process, kept by the current runtime). This member and
  // the two Tapjoy ones below are in orvia_support_offer_walls.cpp.
  static FyberOfferWall& fyberOfferWall();

  static bool IsLoggeds();
  static bool IsRewardedVideoAvailable();
  // The account carries a Tapjoy key record.
  static bool IsHasTapJoy();
  // The account carries an ironSource or an AdMob key record.
  static bool IsHasAds();
  // The HTTP component's reachability events; null (logged) when it does not exist.
  static engine::Event<>* onInternetConnected();
  static engine::Event<>* onInternetDisconnected();
  // The HTTP component's own reachability flag.
  static bool IsInternetConnected();
  static bool IsLoadBanner();
  static bool IsBannerDisplay();

  // A native ad into `image`, through the ad-network provider (not through IOrviaAds): the
  // provider installs its requester when it is created.
  static void RequestNativeAd(engine::Image* image);
  static void SetNativeAdRequester(std::function<void(engine::Image*)> requester);
  // Init of the current ad provider; called by the login after each successful login.
  static void Init();
  static engine::Task<std::optional<OrviaResultRequest>> LoginAsync();
  // The user refresh (GET of the user info).
  static engine::Task<std::optional<OrviaResultRequest>> RefreshUserAsync();
  // The account record; null before the first login attempt has ended.
  static OrviaUser* GetUser();
  // Cooldown seconds of `type` (a cooldown type such as "doubleRewardCD"), looked up under
  // type + "_" + the application identifier; 0 without an account, -1 for an unknown key.
  static int GetAdCountDownInfo(const std::string& type);
  static engine::Task<OrviaResutlAds> ShowVideoRewardAsync(RewardAdsPosition position,
                                                           std::string rewardAdCDType,
                                                           std::string placement);
  static engine::Task<OrviaResutlAds> ShowRewardIntersitialAsync();
  // Adds each given listener to the current provider's hook, in this order: showPopUp,
  // closePopup, ShowingAd, receiveAdRewardStatus. An empty listener adds nothing.
  static RewardInterstitialAdRegistration RegisterORewardInterstitialAdEvent(
      Action showPopUp, Action closePopup, Action ShowingAd,
      std::function<void(bool)> receiveAdRewardStatus);
  // Removes the listeners of one registration from the provider that took them.
  static void UnRegisterORewardInterstitialAdEvent(
      const RewardInterstitialAdRegistration& registration);
  static void ShowBanner(OrviaBannerPosition position, std::string placement);
  static void ShowOpenAppAd();
  static void HideBanner();
  static engine::Task<bool> ShowInterstitialAdAsync(std::string placement);
  // One show of the Tapjoy offer wall; false (logged) while its component does not exist.
  static engine::Task<bool> ShowTapJoyAsync();
  // Starts the Tapjoy component's Init (not awaited); logged while it does not exist.
  static void InitTapJoy();
  // Starts both offer walls for the signed-in player, as the game does after each
  // successful login: Fyber's Init (not awaited), then Tapjoy's InstallTapJoy. Raises
  // std::logic_error when either component does not exist.
  static void StartOfferWalls();
  // The ad-network provider's SDK has initialised and it can show an app-open advertisement.
  static bool IsAdNetworkReady();

  // The current ad provider; never absent. A provider that is an engine component is held
  // weakly: once it is destroyed the null provider answers again.
  static IOrviaAds& orviaAds();
  // Installs `provider`; an empty one installs a fresh null provider.
  static void SetOrviaAds(std::shared_ptr<IOrviaAds> provider);
};

}  // namespace Orvia::SDK::Ads

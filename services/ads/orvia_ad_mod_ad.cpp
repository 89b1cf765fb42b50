/*
 * Drives the ad network for the game: it loads, shows and tracks banner, interstitial, rewarded,
 * rewarded-interstitial, app-open and native advertisements. InitializeOnLoad creates the provider
 * object and installs it; Start waits for a login before it initialises the network, and Init
 * copies the account's unit ids and timings and subscribes to the countdown popup. A full-screen
 * advertisement goes through BeginLoad, RequestLoad, its event handlers, a show method and finally
 * Ended, with three flags per format recording loading, opened and closing. The handlers turn
 * network events into the success and failure actions of the base class. Callbacks can arrive
 * after the provider is gone, so those that use it hold a Ref and look it up again.
 */
#include "services/ads/orvia_ad_mod_ad.h"

#include <charconv>
#include <exception>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/device_dispatch.h"
#include "engine/device/platform_info.h"
#include "engine/ui/image.h"
#include "services/account/orvia_debug_console.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/ads/ad_provider_slot.h"
#include "services/ads/ads_reward_count_down_popup.h"
#include "services/analytics/orvia_analytics.h"
#include "services/net/orvia_config.h"

namespace Orvia::SDK::Ads {

namespace {

engine::AdPosition ToAdPosition(OrviaBannerPosition position) {
  switch (position) {
    case OrviaBannerPosition::TOP:
      return engine::AdPosition::Top;
    case OrviaBannerPosition::BOTTOM:
      return engine::AdPosition::Bottom;
    case OrviaBannerPosition::TOP_LEFT:
      return engine::AdPosition::TopLeft;
    case OrviaBannerPosition::TOP_RIGHT:
      return engine::AdPosition::TopRight;
    case OrviaBannerPosition::BOTTOM_LEFT:
      return engine::AdPosition::BottomLeft;
    case OrviaBannerPosition::BOTTOM_RIGHT:
      return engine::AdPosition::BottomRight;
    case OrviaBannerPosition::CENTER:
      return engine::AdPosition::Center;
  }
  // Reached for a number cast to the enum that matches no case; such a banner goes to the bottom.
  return engine::AdPosition::Bottom;
}

std::string Paid(const char* what, const engine::AdValue& value) {
  return std::string(what) + " paid " + std::to_string(value.Value) + " " + value.CurrencyCode +
         ".";
}

// The base's flow kind of a full-screen format; none for the app-open advertisement.
std::optional<OrviaAdsBase::AdKind> KindOf(engine::AdFormat format) {
  switch (format) {
    case engine::AdFormat::Interstitial:
      return OrviaAdsBase::AdKind::Interstitial;
    case engine::AdFormat::Rewarded:
      return OrviaAdsBase::AdKind::Rewarded;
    case engine::AdFormat::RewardedInterstitial:
      return OrviaAdsBase::AdKind::RewardedInterstitial;
    // App-open advertisements have no waiting flow in the base, so Opened skips the sign of life
    // for them.
    default:
      return std::nullopt;
  }
}

// The shortest text that reads back as the same number (1, 2.5).
std::string NumberText(double value) {
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
  // the error code needs no check. std::to_string would give 1.000000 where this gives 1.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// The default unit ids and the keyword, from the settings asset.
void LoadDefaults(OrviaAdModAd& ads) {
  // A failure is logged and not passed on, so the provider still starts. Fields read before the
  // failure keep their new values and the rest stay as they were. Init later replaces the six unit
  // ids from the account, but not the keyword, which comes from here.
  try {
    const auto json = engine::Resources::LoadJson(OrviaAdsBase::kSettingsAsset);
    const engine::AssetReader asset(json, std::string(OrviaAdsBase::kSettingsAsset) + ".json");
    ads.keyword = asset.String("keyword");
    ads.bannerId = asset.String("bannerId");
    ads.interId = asset.String("interId");
    ads.rewardedId = asset.String("rewardedId");
    ads.nativeId = asset.String("nativeId");
    ads.openAppId = asset.String("openAppId");
    ads.instertialRewardAd = asset.String("instertialRewardAd");
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Ad provider settings: ") + error.what());
  }
}

}  // namespace

void OrviaAdModAd::InitializeOnLoad() {
  // Registered at start-up so that a template is already listed when the popup is first opened.
  AdsRewardCountDownPopup::RegisterTemplate();
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  object->DontDestroyOnLoad();
  auto* ads = object->AddComponent<OrviaAdModAd>();
  // shared_from_this yields a pointer to the base type, so it is cast back to the provider class
  // before the slot takes it.
  AdProviderSlot::Install(std::static_pointer_cast<OrviaAdModAd>(ads->shared_from_this()));
  OrviaLoginSupport::SetAdMode(AdMode::Admob);
  if (OrviaConfig::Instance().isDebugMode) OrviaDebugConsole::CreateOnce();
}

void OrviaAdModAd::AddLoadHook(engine::Runtime& runtime) {
  // The hook belongs to the given runtime, so each runtime that should have this provider needs
  // its own call.
  runtime.AddAfterFirstSceneLoadHook(&OrviaAdModAd::InitializeOnLoad);
}

namespace {

// The provider's state, kept by the current runtime.
struct ProviderState {
  // Set by the callback of MobileAds::Initialize, so it means that the network has answered, not
  // merely that the provider object exists.
  bool IsInstall = false;
  OrviaBannerPosition bannerPosition = static_cast<OrviaBannerPosition>(0);
};

ProviderState& State() {
  return engine::Runtime::Owned<ProviderState>();
}

}  // namespace

bool OrviaAdModAd::IsInstall() {
  return State().IsInstall;
}

void OrviaAdModAd::SetIsInstall(bool installed) {
  State().IsInstall = installed;
}

OrviaBannerPosition OrviaAdModAd::bannerPosition() {
  return State().bannerPosition;
}

void OrviaAdModAd::Awake() {
  Instance = this;
  GetGameObject().DontDestroyOnLoad();
  // The settings asset supplies the ids first, so there are values to work with before a login;
  // Init overwrites them once an account record is available.
  LoadDefaults(*this);
  engine::Ref<OrviaAdModAd> self(this);
  // The handle is kept because the notifier is not owned by this component: OnDestroy needs it to
  // take the listener off again.
  appStateHandle_ =
      engine::AppStateEventNotifier::AppStateChanged().Add([self](engine::AppState s) {
        if (OrviaAdModAd* ads = self.Get()) ads->OnAppStateChanged(s);
      });
  currentAppState = engine::AppState::Foreground;
  // OnDestroy does not clear this requester. It needs no clearing to be harmless, because the Ref
  // finds no provider after destruction and the request then does nothing.
  AdProviderSlot::SetNativeAdRequester([self](engine::Image* image) {
    if (OrviaAdModAd* ads = self.Get()) ads->RequestNativeAd(image);
  });
}

void OrviaAdModAd::Start() {
  Own(InitialiseWhenSignedIn()).Forget();
}

// Waits for the login first, then sets the thread option before Initialize, so that network events
// reach this main-thread class on the main thread from the very first one.
engine::Task<void> OrviaAdModAd::InitialiseWhenSignedIn() {
  co_await engine::WaitUntil([] { return OrviaLoginSupport::IsLoggeds(); });
  engine::MobileAds::SetRaiseAdEventsOnUnityMainThread(true);
  engine::Ref<OrviaAdModAd> self(this);
  engine::MobileAds::Initialize([self](const engine::InitializationStatus&) {
    OrviaAdModAd* ads = self.Get();
    if (!ads) return;
    engine::Log::Info("Ads Initialised !!");
    SetIsInstall(true);
    // The flag belongs to the provider and is set before the loop starts, so a repeated
    // initialisation callback cannot start a second loop beside the first.
    if (!ads->loopStarted_) {
      ads->loopStarted_ = true;
      ads->Own(ads->RunRewardAdLoop()).Forget();
    }
  });
}

// Undoes what Awake, Init and the loads set up. The popup's events belong to the runtime and
// outlive this component, so their listeners are removed by handle, and only if Init added them.
// The advertisements are destroyed explicitly rather than left to the release of their pointers.
void OrviaAdModAd::OnDestroy() {
  engine::AppStateEventNotifier::AppStateChanged().Remove(appStateHandle_);
  if (popupSubscribed_) {
    AdsRewardCountDownPopup::OnGetReward().Remove(popupGetReward_);
    AdsRewardCountDownPopup::OnClose().Remove(popupClose_);
    AdsRewardCountDownPopup::OnOpen().Remove(popupOpen_);
  }
  for (auto* ad : std::initializer_list<engine::FullScreenAd*>{interstitialAd.get(),
                                                               rewardedAd.get(), appOpenAd.get(),
                                                               _rewardedInterstitialAd.get()}) {
    // The list holds one entry per full-screen slot, and an empty slot gives a null pointer.
    if (ad) ad->Destroy();
  }
  if (bannerView) bannerView->Destroy();
  // Cleared only while it still points here, so destroying an older provider does not wipe the
  // reference to a newer one.
  if (Instance.Get() == this) Instance = nullptr;
  OrviaAdsBase::OnDestroy();
}

// Both checks come before any assignment, so a missing user or adMob record leaves the previous
// ids and timings untouched. The exceptions do not leave this method: they are logged, and isInit
// keeps its earlier value.
void OrviaAdModAd::Init() {
  try {
    OrviaUser* user = OrviaLoginSupport::User();
    if (!user) throw std::runtime_error("OrviaAdModAd.Init: there is no signed-in account record");
    if (!user->adMob)
      throw std::runtime_error("OrviaAdModAd.Init: the account has no adMob record");
    const AdsMobKey& keys = *user->adMob;
    bannerId = keys.bannerId;
    interId = keys.interId;
    rewardedId = keys.rewardedId;
    nativeId = keys.nativeId;
    openAppId = keys.openId;
    minimumAppOpenCountDown = keys.minimumAdCountdown;
    maxIdleTime = static_cast<float>(keys.rewardedInterstitialWaiting);
    countDownThreshold = keys.rewardedInterstitialCountdown;
    instertialRewardAd = keys.rewardedInterstitialKey;

    // Until a show method caches the real value, a restore sets the game to normal speed.
    cachedTimeScale = 1;
    isPopupRewardInterstitialOpen = false;
    currentRemainingIdleTimeUnitlAdOpen = maxIdleTime;
    // A waiting time of 0 from the account switches the idle rewarded interstitial off. With 30,
    // the idle countdown starts at 30 seconds and the feature is on.
    canShowRewardInstertial = maxIdleTime != 0;

    // Init runs again after later logins. Without this guard each login would add another set of
    // listeners, and one click in the popup would then start several requests.
    if (!popupSubscribed_) {
      popupSubscribed_ = true;
      engine::Ref<OrviaAdModAd> self(this);
      popupGetReward_ = AdsRewardCountDownPopup::OnGetReward().Add([self] {
        if (OrviaAdModAd* ads = self.Get()) ads->Own(ads->OnPopupGetReward()).Forget();
      });
      popupClose_ = AdsRewardCountDownPopup::OnClose().Add([self] {
        OrviaAdModAd* ads = self.Get();
        if (!ads) return;
        // The idle count restarts before the game's listeners hear of the close, while the two
        // flags are cleared after them; a listener therefore still sees the popup flag as it was
        // before the close.
        ads->ResetIdleTime();
        ads->OnClosePopUpReadyToOrvia().Invoke();
        ads->isCheckingInternetConnection = false;
        ads->isPopupRewardInterstitialOpen = false;
      });
      popupOpen_ = AdsRewardCountDownPopup::OnOpen().Add([self] {
        OrviaAdModAd* ads = self.Get();
        if (!ads) return;
        ads->OnShowPopUpReadyToOrvia().Invoke();
        ads->isPopupRewardInterstitialOpen = true;
      });
    }
    isInit = true;
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
  }
}

bool OrviaAdModAd::IsRewardedVideoAvailable() {
  return rewardedAd && rewardedAd->CanShowAd();
}

bool OrviaAdModAd::CanShowOpenAppAds() const {
  return appOpenAd && appOpenAd->CanShowAd();
}

// Called just before an advertisement is shown; Ended puts the value back whether it closed or
// failed to open. A game running at 0.5 returns to 0.5, whatever the scale became meanwhile. The
// formats share this one value, so the latest call wins.
void OrviaAdModAd::CacheTimeScale() {
  cachedTimeScale = engine::Time::TimeScale();
}

void OrviaAdModAd::RestoreTimeScale() {
  engine::Time::SetTimeScale(cachedTimeScale);
}

// Attaches the player's adsId and the application identifier to the advertisement for the
// server-side reward check. Without a user record the id is an empty string.
void OrviaAdModAd::SetVerification(engine::RewardedAd& ad) {
  const OrviaUser* user = OrviaLoginSupport::User();
  ad.SetServerSideVerificationOptions(
      {user ? user->adsId : std::string(), engine::PlatformInfo::ApplicationIdentifier()});
}

void OrviaAdModAd::SetVerification(engine::RewardedInterstitialAd& ad) {
  // Also without a signed-in player: the record kept from the local store, or no user id.
  const OrviaUser* user = OrviaLoginSupport::User();
  ad.SetServerSideVerificationOptions(
      {user ? user->adsId : std::string(), engine::PlatformInfo::ApplicationIdentifier()});
}

// Loading.

OrviaAdModAd::FormatFlags OrviaAdModAd::Flags(engine::AdFormat format) {
  bool& loading = loading_[static_cast<int>(format)];
  switch (format) {
    case engine::AdFormat::Interstitial:
      return {onInstertialAdOpened, closingInstertialAd, loading};
    case engine::AdFormat::Rewarded:
      return {onRewardAdOpened, closingRewardAd, loading};
    case engine::AdFormat::RewardedInterstitial:
      return {onInstertialRewardAdOpened, closingInstertialRewardAd, loading};
    case engine::AdFormat::AppOpen:
      return {onAppOpenAdOpened, closingOpenAppAd, loading};
    default:
      break;
  }
  throw std::logic_error("OrviaAdModAd: not a full-screen format");
}

template <class Ad>
bool OrviaAdModAd::BeginLoad(engine::AdFormat format, std::shared_ptr<Ad>& slot) {
  // One load at a time, and never in place of the advertisement the player is watching: a
  // late answer would remove it.
  const FormatFlags flags = Flags(format);
  // Flags are tested before the slot is touched, so a refused load leaves the current
  // advertisement as it is.
  if (flags.loading || flags.opened) return false;
  // An advertisement that is loaded but not yet shown is thrown away too, so calling a load method
  // while one is ready costs that one.
  if (slot) {
    slot->Destroy();
    slot = nullptr;
  }
  // The loading flag is left to RequestLoad, so a caller may still back out after this point
  // without blocking later loads.
  return true;
}

template <class Ad>
void OrviaAdModAd::RequestLoad(engine::AdFormat format, std::shared_ptr<Ad> OrviaAdModAd::*slot,
                               const std::string& unitId, engine::AdRequest request,
                               Loaded<Ad> loaded, std::function<void(const std::string&)> failed) {
  // Set before the request goes out, so an answer delivered from within Load finds the flag up and
  // its clearing is not overwritten.
  Flags(format).loading = true;
  engine::Ref<OrviaAdModAd> self(this);
  // The slot travels as a pointer to member instead of an address inside the provider, so nothing
  // points into the object if it is destroyed while the request runs.
  Ad::Load(unitId, request,
           [self, format, slot, loaded = std::move(loaded), failed = std::move(failed)](
               std::shared_ptr<Ad> ad, std::optional<engine::LoadAdError> error) {
             OrviaAdModAd* ads = self.Get();
             if (!ads) {
               // Nobody is left to own an advertisement that arrives after the provider's
               // destruction, so it is destroyed here.
               if (ad) ad->Destroy();
               return;
             }
             const FormatFlags flags = ads->Flags(format);
             flags.loading = false;
             flags.opened = false;
             // On failure the slot stays empty, as BeginLoad left it, and the closing flag is not
             // touched; only a successful load lowers that flag here. A missing error object
             // becomes an empty message.
             if (!ad) {
               failed(error ? error->ToString() : std::string());
               return;
             }
             // The slot is filled before the format's own callback runs, so handlers added there
             // already find the advertisement in its place.
             ads->*slot = ad;
             flags.closing = false;
             loaded(*ads, ad);
           });
}

void OrviaAdModAd::LoadInterstitialAd() {
  if (!BeginLoad(engine::AdFormat::Interstitial, interstitialAd)) return;
  RequestLoad<engine::InterstitialAd>(
      engine::AdFormat::Interstitial, &OrviaAdModAd::interstitialAd, interId,
      engine::AdRequest{}.AddKeyword(keyword),
      [](OrviaAdModAd& ads, const std::shared_ptr<engine::InterstitialAd>& ad) {
        engine::Log::Info("Interstitial ad loaded !!" + ad->GetResponseInfo().ToString());
        // Handlers are added per loaded advertisement. Every load delivers a new object, so an
        // advertisement from a second load starts without any.
        ads.InterstitialEvent(ad);
      },
      [](const std::string& error) {
        engine::Log::Info("Interstitial ad failed to load" + error);
      });
}

void OrviaAdModAd::LoadRewardedAd() {
  if (!BeginLoad(engine::AdFormat::Rewarded, rewardedAd)) return;
  RequestLoad<engine::RewardedAd>(
      engine::AdFormat::Rewarded, &OrviaAdModAd::rewardedAd, rewardedId, engine::AdRequest{},
      [](OrviaAdModAd& ads, const std::shared_ptr<engine::RewardedAd>& ad) {
        engine::Log::Info("Rewarded ad loaded !!");
        // Verification data is attached here only with a login, whereas the rewarded interstitial
        // gets it on every load.
        if (OrviaLoginSupport::IsLoggeds()) ads.SetVerification(*ad);
        ads.RewardedAdEvents(ad);
      },
      [](const std::string& error) { engine::Log::Info("Rewarded failed to load" + error); });
}

void OrviaAdModAd::LoadAppOpenAd() {
  if (!BeginLoad(engine::AdFormat::AppOpen, appOpenAd)) return;
  engine::Log::Info("Loading the app open ad.");
  // Without a unit id no request is sent. The old advertisement is already gone at this point, but
  // loading was never raised, so a later call with an id goes through.
  if (openAppId.empty()) return;
  RequestLoad<engine::AppOpenAd>(
      engine::AdFormat::AppOpen, &OrviaAdModAd::appOpenAd, openAppId, engine::AdRequest{},
      [](OrviaAdModAd& ads, const std::shared_ptr<engine::AppOpenAd>& ad) {
        engine::Log::Info("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
        ads.RegisterEventHandlers(ad);
      },
      [](const std::string& error) {
        engine::Log::Error("app open ad failed to load an ad with error : " + error);
      });
}

void OrviaAdModAd::LoadRewardedInterstitialAd() {
  if (!BeginLoad(engine::AdFormat::RewardedInterstitial, _rewardedInterstitialAd)) return;
  engine::Log::Info("Loading the rewarded interstitial ad.");
  RequestLoad<engine::RewardedInterstitialAd>(
      engine::AdFormat::RewardedInterstitial, &OrviaAdModAd::_rewardedInterstitialAd,
      instertialRewardAd, engine::AdRequest{}.AddKeyword(keyword),
      [](OrviaAdModAd& ads, const std::shared_ptr<engine::RewardedInterstitialAd>& ad) {
        engine::Log::Info("Rewarded interstitial ad loaded with response : " +
                          ad->GetResponseInfo().ToString());
        ads.RegisterEventHandlers(ad);
        ads.SetVerification(*ad);
      },
      [](const std::string& error) {
        engine::Log::Error("rewarded interstitial ad failed to load an ad with error : " + error);
      });
}

// The sign of life tells the base flow that the advertisement really came up; formats without a
// flow only raise their flag.
void OrviaAdModAd::Opened(engine::AdFormat format) {
  Flags(format).opened = true;
  if (auto kind = KindOf(format)) NoteSignOfLife(*kind);
}

// Common end for a closed advertisement and for one that failed to open. Lowering opened lets
// BeginLoad accept the format again, and closing stays up until the next successful load.
void OrviaAdModAd::Ended(engine::AdFormat format) {
  const FormatFlags flags = Flags(format);
  RestoreTimeScale();
  flags.opened = false;
  flags.closing = true;
}

// Answers from the flags that the show methods and the opened event raise and that Ended lowers,
// so the base can ask without knowing the network's types.
bool OrviaAdModAd::IsAdOnScreen(AdKind kind) const {
  switch (kind) {
    case AdKind::Interstitial:
      return onInstertialAdOpened;
    case AdKind::Rewarded:
      return onRewardAdOpened;
    case AdKind::RewardedInterstitial:
      return onInstertialRewardAdOpened;
  }
  return false;
}

// Showing.

void OrviaAdModAd::ShowInterstitialAd(std::string) {
  if (interstitialAd && interstitialAd->CanShowAd()) {
    CacheTimeScale();
    interstitialAd->Show();
    onInstertialAdOpened = true;
    ResetIdleTime();
    return;
  }
  engine::Log::Info("Intersititial ad not ready!!");
  onInstertialAdOpened = false;
  Fire(InterstitialOnAdFailed);
}

void OrviaAdModAd::ShowRewardAds(std::string) {
  if (rewardedAd && rewardedAd->CanShowAd()) {
    CacheTimeScale();
    // Cleared before each showing; otherwise the reward of the previous advertisement would make
    // the closed handler treat this one as rewarded.
    rewardSignalled_ = false;
    engine::Ref<OrviaAdModAd> self(this);
    rewardedAd->Show([self](engine::Reward) {
      OrviaAdModAd* ads = self.Get();
      if (!ads) return;
      engine::Log::Info("Give reward to player !!");
      ads->ResetIdleTime();
      // Set before the success action fires, so code run by that action, and the closed handler
      // after it, already see the reward.
      ads->rewardSignalled_ = true;
      Fire(ads->RewardedOnAdSuccess);
    });
    onRewardAdOpened = true;
    return;
  }
  engine::Log::Info("Rewarded ad not ready");
  onRewardAdOpened = false;
  Fire(RewardedOnAdFailed);
}

// The reward callback reports only a sign of life. Success is fired by the closed handler and
// failure by the failed handler, or right here when nothing is ready.
void OrviaAdModAd::ShowRewardIntersitialAds() {
  if (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd()) {
    onInstertialRewardAdOpened = true;
    CacheTimeScale();
    engine::Ref<OrviaAdModAd> self(this);
    _rewardedInterstitialAd->Show([self](engine::Reward reward) {
      engine::Log::Info("Rewarded interstitial ad rewarded the user. Type: " + reward.Type +
                        ", amount: " + NumberText(reward.Amount) + ".");
      if (OrviaAdModAd* ads = self.Get()) ads->NoteSignOfLife(AdKind::RewardedInterstitial);
    });
    return;
  }
  onInstertialRewardAdOpened = false;
  Fire(RewardedIntersitialOnAdFailed);
}

// No caller waits for an app-open advertisement, so a missing one is logged and no failure action
// fires.
void OrviaAdModAd::ShowOpenAppAD() {
  if (appOpenAd && appOpenAd->CanShowAd()) {
    engine::Log::Info("Showing app open ad.");
    CacheTimeScale();
    appOpenAd->Show();
    onAppOpenAdOpened = true;
    ResetIdleTime();
    return;
  }
  engine::Log::Error("App open ad is not ready yet.");
  onAppOpenAdOpened = false;
}

// Events.

void OrviaAdModAd::InterstitialEvent(const std::shared_ptr<engine::InterstitialAd>& ad) {
  engine::Ref<OrviaAdModAd> self(this);
  ad->OnAdPaid.Add([self](engine::AdValue value) {
    engine::Log::Info(Paid("Interstitial ad", value));
    OrviaAdModAd* ads = self.Get();
    if (!ads) return;
    ads->NoteSignOfLife(AdKind::Interstitial);
    Fire(ads->InterstitialOnAdSuccess);
  });
  ad->OnAdImpressionRecorded.Add(
      [] { engine::Log::Info("Interstitial ad recorded an impression."); });
  ad->OnAdClicked.Add([] { engine::Log::Info("Interstitial ad was clicked."); });
  ad->OnAdFullScreenContentOpened.Add([self] {
    engine::Log::Info("Interstitial ad full screen content opened.");
    if (OrviaAdModAd* ads = self.Get()) ads->Opened(engine::AdFormat::Interstitial);
  });
  ad->OnAdFullScreenContentClosed.Add([self] {
    engine::Log::Info("Interstitial ad full screen content closed.");
    OrviaAdModAd* ads = self.Get();
    if (!ads) return;
    ads->Ended(engine::AdFormat::Interstitial);
    Fire(ads->InterstitialOnAdSuccess);
  });
  ad->OnAdFullScreenContentFailed.Add([self](engine::AdError error) {
    engine::Log::Error("Interstitial ad failed to open full screen content with error : " +
                       error.ToString());
    OrviaAdModAd* ads = self.Get();
    if (!ads) return;
    ads->Ended(engine::AdFormat::Interstitial);
    Fire(ads->InterstitialOnAdFailed);
  });
}

// Decides the outcome of a rewarded video. The reward callback in ShowRewardAds and the paid event
// here both set rewardSignalled_ and fire success; the closed handler reads the flag to tell a
// finished video from an abandoned one.
void OrviaAdModAd::RewardedAdEvents(const std::shared_ptr<engine::RewardedAd>& ad) {
  engine::Ref<OrviaAdModAd> self(this);
  ad->OnAdPaid.Add([self](engine::AdValue value) {
    Analytics::OrviaAnalytics::Instance().LogEventAdRevenue(static_cast<double>(value.Value),
                                                            value.CurrencyCode, "rewarded_ad");
    OrviaAdModAd* ads = self.Get();
    if (!ads) return;
    ads->rewardSignalled_ = true;
    Fire(ads->RewardedOnAdSuccess);
  });
  ad->OnAdImpressionRecorded.Add([self] {
    engine::Log::Info("Rewarded ad recorded an impression.");
    if (OrviaAdModAd* ads = self.Get()) Fire(ads->RewardedAdOnAdImpressionRecorded);
  });
  ad->OnAdClicked.Add([self] {
    engine::Log::Info("Rewarded ad was clicked.");
    if (OrviaAdModAd* ads = self.Get()) Fire(ads->RewardedAdOnAdClicked);
  });
  ad->OnAdFullScreenContentOpened.Add([self] {
    engine::Log::Info("Rewarded ad full screen content opened.");
    OrviaAdModAd* ads = self.Get();
    if (!ads) return;
    ads->Opened(engine::AdFormat::Rewarded);
    Fire(ads->RewardedAdOnAdFullScreenContentOpened);
  });
  ad->OnAdFullScreenContentClosed.Add([self] {
    engine::Log::Info("Rewarded ad full screen content closed.");
    OrviaAdModAd* ads = self.Get();
    if (!ads) return;
    // Ended comes first, so listeners of the closed action find the time scale restored and the
    // opened flag down.
    ads->Ended(engine::AdFormat::Rewarded);
    Fire(ads->RewardedAdOnAdFullScreenContentClosed);
    if (ads->rewardSignalled_) {
      ads->NoteRewardedAdClosed(AdKind::Rewarded);
      return;
    }
    // Closed without a reward signal: the flow fails once the close has been dispatched,
    // unless a success arrives in the same dispatch.
    engine::DeviceDispatch::Post(
        [self] {
          OrviaAdModAd* later = self.Get();
          if (!later || later->rewardSignalled_) return;
          engine::Log::Info("Rewarded ad closed without a reward");
          Fire(later->RewardedOnAdFailed);
        },
        ads);
  });
  ad->OnAdFullScreenContentFailed.Add([self](engine::AdError error) {
    engine::Log::Error("Rewarded ad failed to open full screen content with error : " +
                       error.ToString());
    OrviaAdModAd* ads = self.Get();
    if (!ads) return;
    ads->Ended(engine::AdFormat::Rewarded);
    Fire(ads->RewardedOnAdFailed);
  });
}

// There is no flow to report to, so these handlers keep the flags and the time scale in order and
// otherwise just log.
void OrviaAdModAd::RegisterEventHandlers(const std::shared_ptr<engine::AppOpenAd>& ad) {
  engine::Ref<OrviaAdModAd> self(this);
  ad->OnAdPaid.Add([](engine::AdValue value) { engine::Log::Info(Paid("App open ad", value)); });
  ad->OnAdImpressionRecorded.Add([] { engine::Log::Info("App open ad recorded an impression."); });
  ad->OnAdClicked.Add([] { engine::Log::Info("App open ad was clicked."); });
  ad->OnAdFullScreenContentOpened.Add([self] {
    if (OrviaAdModAd* ads = self.Get()) ads->Opened(engine::AdFormat::AppOpen);
    engine::Log::Info("App open ad full screen content opened.");
  });
  ad->OnAdFullScreenContentClosed.Add([self] {
    if (OrviaAdModAd* ads = self.Get()) ads->Ended(engine::AdFormat::AppOpen);
    engine::Log::Info("App open ad full screen content closed.");
  });
  ad->OnAdFullScreenContentFailed.Add([self](engine::AdError error) {
    engine::Log::Error("App open ad failed to open full screen content with error : " +
                       error.ToString());
    if (OrviaAdModAd* ads = self.Get()) ads->Ended(engine::AdFormat::AppOpen);
  });
}

// Success is tied to the close, so the flow goes on only once the player is back in the game. The
// paid event records revenue and a sign of life, but does not settle the outcome.
void OrviaAdModAd::RegisterEventHandlers(
    const std::shared_ptr<engine::RewardedInterstitialAd>& ad) {
  engine::Ref<OrviaAdModAd> self(this);
  ad->OnAdPaid.Add([self](engine::AdValue value) {
    Analytics::OrviaAnalytics::Instance().LogEventAdRevenue(
        static_cast<double>(value.Value), value.CurrencyCode, "rewarded_interstitial_ad");
    if (OrviaAdModAd* ads = self.Get()) ads->NoteSignOfLife(AdKind::RewardedInterstitial);
  });
  ad->OnAdImpressionRecorded.Add(
      [] { engine::Log::Info("Rewarded interstitial ad recorded an impression."); });
  ad->OnAdClicked.Add([] { engine::Log::Info("Rewarded interstitial ad was clicked."); });
  ad->OnAdFullScreenContentOpened.Add([self] {
    if (OrviaAdModAd* ads = self.Get()) ads->Opened(engine::AdFormat::RewardedInterstitial);
    engine::Log::Info("Rewarded interstitial ad full screen content opened.");
  });
  ad->OnAdFullScreenContentClosed.Add([self] {
    engine::Log::Info("Rewarded interstitial ad full screen content closed.");
    OrviaAdModAd* ads = self.Get();
    if (!ads) return;
    ads->Ended(engine::AdFormat::RewardedInterstitial);
    Fire(ads->RewardedIntersitialOnAdSuccess);
  });
  ad->OnAdFullScreenContentFailed.Add([self](engine::AdError error) {
    engine::Log::Error("Rewarded interstitial ad failed to open full screen content with error : " +
                       error.ToString());
    OrviaAdModAd* ads = self.Get();
    if (!ads) return;
    ads->Ended(engine::AdFormat::RewardedInterstitial);
    Fire(ads->RewardedIntersitialOnAdFailed);
  });
}

// Banner.

void OrviaAdModAd::ShowBanner(OrviaBannerPosition position, std::string) {
  const engine::AdPosition mapped = ToAdPosition(position);
  if (!IsLoadBanner()) {
    LoadBannerAd(mapped);
  } else if (position == State().bannerPosition) {
    if (bannerView) bannerView->Show();
    SetIsBannerDisplay(true);
  } else {
    // A view gets its position when it is constructed, so moving a banner means destroying the
    // view and loading a new one.
    DestroyBannerAd();
    LoadBannerAd(mapped);
    State().bannerPosition = position;
  }
}

void OrviaAdModAd::LoadBannerAd(engine::AdPosition position) {
  CreateBannerView(position);
  // Listeners go on before LoadAd, so the answer cannot slip past them.
  ListenToBannerEvents();
  bannerView->Show();
  engine::Log::Info("Loading banner Ad !!");
  bannerView->LoadAd(engine::AdRequest{}.AddKeyword(keyword));
}

void OrviaAdModAd::CreateBannerView(engine::AdPosition position) {
  // The old view is destroyed before the pointer is replaced, so two banners never stay on screen
  // together.
  if (bannerView) DestroyBannerAd();
  bannerView = std::make_shared<engine::BannerView>(bannerId, engine::AdSize::Banner(), position);
}

void OrviaAdModAd::ListenToBannerEvents() {
  engine::Ref<OrviaAdModAd> self(this);
  bannerView->OnBannerAdLoaded.Add([self] {
    OrviaAdModAd* ads = self.Get();
    // The view is checked as well as the provider: it may have been destroyed between the request
    // and this answer, and the log line below reads from it.
    if (!ads || !ads->bannerView) return;
    engine::Log::Info("Banner view loaded an ad with response : " +
                      ads->bannerView->GetResponseInfo().ToString());
    ads->SetIsLoadBanner(true);
    ads->SetIsBannerDisplay(true);
  });
  bannerView->OnBannerAdLoadFailed.Add([self](engine::LoadAdError error) {
    engine::Log::Error("Banner view failed to load an ad with error : " + error.ToString());
    if (OrviaAdModAd* ads = self.Get()) {
      // With the loaded flag down, the next ShowBanner takes the loading branch, which builds a
      // fresh view and tries again.
      ads->SetIsLoadBanner(false);
      ads->SetIsBannerDisplay(false);
    }
  });
  bannerView->OnAdPaid.Add(
      [](engine::AdValue value) { engine::Log::Info(Paid("Banner view", value)); });
  bannerView->OnAdImpressionRecorded.Add(
      [] { engine::Log::Info("Banner view recorded an impression."); });
  bannerView->OnAdClicked.Add([] { engine::Log::Info("Banner view was clicked."); });
  bannerView->OnAdFullScreenContentOpened.Add(
      [] { engine::Log::Info("Banner view full screen content opened."); });
  bannerView->OnAdFullScreenContentClosed.Add(
      [] { engine::Log::Info("Banner view full screen content closed."); });
}

void OrviaAdModAd::DestroyBannerAd() {
  if (!bannerView) return;
  engine::Log::Info("Destroying banner Ad");
  bannerView->Destroy();
  bannerView = nullptr;
}

// The view is kept and its loaded flag stays as it is, so a later ShowBanner can bring the same
// banner back without a new request. Calling it without a view just clears the display flag.
void OrviaAdModAd::HideBanner() {
  if (bannerView) bannerView->Hide();
  SetIsBannerDisplay(false);
}

// Native.

void OrviaAdModAd::RequestNativeAd(engine::Image* image) {
  img = image;
  // The loader is kept in a member so that it lives until its answer arrives. A second request
  // replaces both the loader and the target image, so one native request is followed at a time.
  nativeLoader_ = std::make_shared<engine::AdLoader>(nativeId);
  engine::Ref<OrviaAdModAd> self(this);
  nativeLoader_->OnNativeAdLoaded.Add([self](std::shared_ptr<engine::NativeAd> ad) {
    if (OrviaAdModAd* ads = self.Get()) ads->HandleNativeAdLoaded(ad);
  });
  nativeLoader_->OnAdFailedToLoad.Add([self](engine::AdError error) {
    if (OrviaAdModAd* ads = self.Get()) ads->HandleNativeAdFailedToLoad(error);
  });
  nativeLoader_->LoadAd(engine::AdRequest{});
}

void OrviaAdModAd::HandleNativeAdLoaded(const std::shared_ptr<engine::NativeAd>& ad) {
  engine::Log::Info("Native ad loaded");
  // Keeps the advertisement alive for as long as its icon may be on screen, until another one
  // replaces it.
  nativeAd = ad;
  // The image may have been destroyed while the request ran; the advertisement is then stored but
  // not drawn.
  if (engine::Image* image = img.Get()) {
    image->SetSprite(ad->GetIconTexture());
    ad->RegisterIconImageGameObject(&image->GetGameObject());
  }
}

// A failure is only logged: the image keeps the sprite it had, and no new attempt is made from
// here.
void OrviaAdModAd::HandleNativeAdFailedToLoad(const engine::AdError& error) {
  engine::Log::Info("Native ad failed to load" + error.ToString());
}

}  // namespace Orvia::SDK::Ads

/*
 * Forwards static calls to the ad provider in AdProviderSlot, the account record of
 * OrviaLoginSupport and the HTTP component. The provider is looked up anew on each ad call, so one
 * installed through SetOrviaAds is used from the next call on. Account and HTTP queries test for
 * null first and answer false, 0 or null. A reward-interstitial registration outlives a single
 * call, so it records which provider took the listeners, and their removal goes to that provider
 * even if another one is current by then.
 */
#include "services/facade/orvia_support.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/device/platform_info.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/ads/ad_provider_slot.h"
#include "services/ads/orvia_ad_mod_ad.h"
#include "services/net/orvia_http_support.h"

namespace Orvia::SDK::Ads {

namespace {

// The member name serves only the log text: "IsInternetConnected" gives
// "OrviaSupport.IsInternetConnected: no OrviaHttpSupport". Callers must still test the result for
// null.
OrviaHttpSupport* Http(const char* member) {
  OrviaHttpSupport* http = OrviaHttpSupport::Instance.Get();
  if (!http) engine::Log::Error(std::string("OrviaSupport.") + member + ": no OrviaHttpSupport");
  return http;
}

}  // namespace

Analytics::OrviaAnalytics& OrviaSupport::Analytics() {
  return Analytics::OrviaAnalytics::Instance();
}

bool OrviaSupport::IsLoggeds() {
  return OrviaLoginSupport::IsLoggeds();
}

bool OrviaSupport::IsRewardedVideoAvailable() {
  return orviaAds().IsRewardedVideoAvailable();
}

bool OrviaSupport::IsHasTapJoy() {
  const OrviaUser* user = GetUser();
  return user && user->tapJoy.has_value();
}

// One of the two keys is enough. ShowHideAds applies the same condition, so a change here has to
// be made there too.
bool OrviaSupport::IsHasAds() {
  const OrviaUser* user = GetUser();
  return user && (user->ironSource.has_value() || user->adMob.has_value());
}

// Callers have to test the pointer before they add a listener.
engine::Event<>* OrviaSupport::onInternetConnected() {
  OrviaHttpSupport* http = Http("onInternetConnected");
  return http ? &http->onInternetConnected() : nullptr;
}

engine::Event<>* OrviaSupport::onInternetDisconnected() {
  OrviaHttpSupport* http = Http("onInternetDisconnected");
  return http ? &http->onInternetDisconnected() : nullptr;
}

// False means either no connection or no HTTP component; only the logged error tells the two
// apart.
bool OrviaSupport::IsInternetConnected() {
  OrviaHttpSupport* http = Http("IsInternetConnected");
  return http && http->isInternetConnected();
}

bool OrviaSupport::IsLoadBanner() {
  return orviaAds().IsLoadBanner();
}

bool OrviaSupport::IsBannerDisplay() {
  return orviaAds().IsBannerDisplay();
}

void OrviaSupport::SetNativeAdRequester(std::function<void(engine::Image*)> requester) {
  AdProviderSlot::SetNativeAdRequester(std::move(requester));
}

void OrviaSupport::RequestNativeAd(engine::Image* image) {
  AdProviderSlot::RequestNativeAd(image);
}

void OrviaSupport::Init() {
  orviaAds().Init();
}

engine::Task<std::optional<OrviaResultRequest>> OrviaSupport::LoginAsync() {
  co_return co_await OrviaLoginSupport::LoginAsync();
}

engine::Task<std::optional<OrviaResultRequest>> OrviaSupport::RefreshUserAsync() {
  co_return co_await OrviaLoginSupport::LoadUser();
}

OrviaUser* OrviaSupport::GetUser() {
  return OrviaLoginSupport::User();
}

int OrviaSupport::GetAdCountDownInfo(const std::string& type) {
  const OrviaUser* user = GetUser();
  if (!user) return 0;
  try {
    // For the type "doubleRewardCD" and an application identifier "com.example.game" the key is
    // "doubleRewardCD_com.example.game". A standard exception from the lookup is logged and
    // becomes 0, so 0 can also stand for a failed lookup.
    return user->adCooldownHelper.GetCooldown(type + "_" +
                                              engine::PlatformInfo::ApplicationIdentifier());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("OrviaSupport.GetAdCountDownInfo: ") + error.what());
    return 0;
  }
}

// Not a coroutine: the provider's own task is handed straight to the caller. The provider is
// chosen at the call, and a later change of provider does not redirect a show that has begun.
engine::Task<OrviaResutlAds> OrviaSupport::ShowVideoRewardAsync(RewardAdsPosition position,
                                                                std::string rewardAdCDType,
                                                                std::string placement) {
  return AdProviderSlot::Current()->ShowVideoRewardAsync(position, std::move(rewardAdCDType),
                                                         std::move(placement));
}

engine::Task<OrviaResutlAds> OrviaSupport::ShowRewardIntersitialAsync() {
  return AdProviderSlot::Current()->ShowRewardIntersitialAsync();
}

RewardInterstitialAdRegistration OrviaSupport::RegisterORewardInterstitialAdEvent(
    Action showPopUp, Action closePopup, Action ShowingAd,
    std::function<void(bool)> receiveAdRewardStatus) {
  // One provider is held for the whole method, so the listeners and the recorded handle belong to
  // the same object.
  const std::shared_ptr<IOrviaAds> provider = AdProviderSlot::Current();
  RewardInterstitialAdRegistration registration;
  // The untyped pointer holds the IOrviaAds address. The static cast in
  // UnRegisterORewardInterstitialAdEvent relies on this, so a pointer to another base or to the
  // concrete class must not be stored here.
  registration.provider = std::shared_ptr<void>(provider, provider.get());
  // A listener that is not given leaves its token at the default value, and the removal skips such
  // a token.
  if (showPopUp) {
    registration.showPopUp = provider->OnShowPopUpReadyToOrvia().Add(std::move(showPopUp));
  }
  if (closePopup) {
    registration.closePopup = provider->OnClosePopUpReadyToOrvia().Add(std::move(closePopup));
  }
  if (ShowingAd) {
    registration.showingAd = provider->OnStartShowingRewardInterstitial().Add(std::move(ShowingAd));
  }
  if (receiveAdRewardStatus) {
    registration.receiveAdRewardStatus =
        provider->OnReceiveInterstitialRewardAdStatus().Add(std::move(receiveAdRewardStatus));
  }
  return registration;
}

void OrviaSupport::UnRegisterORewardInterstitialAdEvent(
    const RewardInterstitialAdRegistration& registration) {
  const std::shared_ptr<void> held = registration.provider.lock();
  if (!held) return;  // the provider is gone, and its listeners with it
  const auto provider = std::static_pointer_cast<IOrviaAds>(held);
  // A successful lock only shows that the object's memory is still held by someone. IsLive is
  // asked as well before its hooks are touched.
  if (!AdProviderSlot::IsLive(provider)) return;
  if (registration.showPopUp) provider->OnShowPopUpReadyToOrvia().Remove(registration.showPopUp);
  if (registration.closePopup) {
    provider->OnClosePopUpReadyToOrvia().Remove(registration.closePopup);
  }
  if (registration.showingAd) {
    provider->OnStartShowingRewardInterstitial().Remove(registration.showingAd);
  }
  if (registration.receiveAdRewardStatus) {
    provider->OnReceiveInterstitialRewardAdStatus().Remove(registration.receiveAdRewardStatus);
  }
}

void OrviaSupport::ShowBanner(OrviaBannerPosition position, std::string placement) {
  AdProviderSlot::Current()->ShowBanner(position, std::move(placement));
}

void OrviaSupport::ShowOpenAppAd() {
  AdProviderSlot::Current()->ShowOpenAppAD();
}

// Asks the ad-network component directly and not the current provider, so the answer does not
// depend on what SetOrviaAds installed. The null test has to come before CanShowOpenAppAds.
bool OrviaSupport::IsAdNetworkReady() {
  const OrviaAdModAd* ads = OrviaAdModAd::Instance.Get();
  return OrviaAdModAd::IsInstall() && ads && ads->CanShowOpenAppAds();
}

void OrviaSupport::HideBanner() {
  AdProviderSlot::Current()->HideBanner();
}

engine::Task<bool> OrviaSupport::ShowInterstitialAdAsync(std::string placement) {
  return AdProviderSlot::Current()->ShowInterstitialAdAsync(std::move(placement));
}

// The reference carries no ownership. Use it at once and do not store it, since the current
// provider can be replaced or destroyed.
IOrviaAds& OrviaSupport::orviaAds() {
  return *AdProviderSlot::Current();
}

void OrviaSupport::SetOrviaAds(std::shared_ptr<IOrviaAds> provider) {
  AdProviderSlot::Install(std::move(provider));
}

}  // namespace Orvia::SDK::Ads

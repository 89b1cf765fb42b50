/*
 * Offers the game one static entry point to the account, the network state and the ads, passing
 * calls on to the login support, the HTTP support and the current ad provider. The provider sits
 * in a single slot that SetOrviaAds fills and Current reads anew at each call, so a replacement
 * takes effect at once. A null provider stands in when none is set or an engine component has
 * gone, so ad calls need no null check. Account and network queries answer false, 0 or null while
 * their source is absent.
 */
#include "services/account/orvia_support.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/device/platform_info.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/ads/orvia_ads_null.h"
#include "services/net/orvia_http_support.h"

namespace Orvia::SDK::Ads {

namespace {

// The current provider: a plain one held strongly, or an engine component held weakly,
// else the null provider.
struct Providers {
  // Created with the slot and replaced just by another instance, so Current has something to
  // return at any time.
  std::shared_ptr<OrviaAdsNull> null = std::make_shared<OrviaAdsNull>();
  std::shared_ptr<IOrviaAds> plain;
  // Weak, so the slot does not keep a component alive; whoever installs it must see to its
  // lifetime.
  std::weak_ptr<IOrviaAds> component;
};

// A static inside the function is built at first use, so the slot is ready even for calls made
// during static initialisation elsewhere.
Providers& Slot() {
  static Providers providers;
  return providers;
}

// A shared pointer can still hold an engine object that has been destroyed, so the pointer alone
// proves nothing for components. Providers that are not engine objects count as live. So does a
// null pointer, which is why callers test for null first.
bool IsLive(const std::shared_ptr<IOrviaAds>& provider) {
  const auto* object = dynamic_cast<const engine::Object*>(provider.get());
  return !object || object->IsAlive();
}

// Returns an owning pointer, which keeps the provider in existence for the length of the caller's
// expression even if the slot is changed meanwhile.
std::shared_ptr<IOrviaAds> Current() {
  Providers& slot = Slot();
  if (slot.plain) return slot.plain;
  if (auto component = slot.component.lock(); component && IsLive(component)) return component;
  return slot.null;
}

OrviaHttpSupport* Http(const char* member) {
  OrviaHttpSupport* http = OrviaHttpSupport::Instance.Get();
  if (!http) engine::Log::Error(std::string("OrviaSupport.") + member + ": no OrviaHttpSupport");
  return http;
}

}  // namespace

Analytics::OrviaAnalytics& OrviaSupport::Analytics() {
  static ::Orvia::SDK::Ads::Analytics::OrviaAnalytics analytics;
  return analytics;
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

// One of the two configurations is enough; without a user the answer is false.
bool OrviaSupport::IsHasAds() {
  const OrviaUser* user = GetUser();
  return user && (user->ironSource.has_value() || user->adMob.has_value());
}

// Null when there is no HTTP support, so check it before adding a listener. The event belongs to
// that object and must not be used after it.
engine::Event<>* OrviaSupport::onInternetConnected() {
  OrviaHttpSupport* http = Http("onInternetConnected");
  return http ? &http->onInternetConnected : nullptr;
}

engine::Event<>* OrviaSupport::onInternetDisconnected() {
  OrviaHttpSupport* http = Http("onInternetDisconnected");
  return http ? &http->onInternetDisconnected : nullptr;
}

bool OrviaSupport::IsInternetConnected() {
  OrviaHttpSupport* http = Http("IsInternetConnected");
  return http && http->isInternetConnected;
}

bool OrviaSupport::IsLoadBanner() {
  return orviaAds().IsLoadBanner();
}

bool OrviaSupport::IsBannerDisplay() {
  return orviaAds().IsBannerDisplay();
}

namespace {
// Kept apart from the provider slot: SetOrviaAds neither sets nor clears it.
std::function<void(engine::Image*)>& NativeAdRequester() {
  static std::function<void(engine::Image*)> requester;
  return requester;
}
}  // namespace

void OrviaSupport::SetNativeAdRequester(std::function<void(engine::Image*)> requester) {
  NativeAdRequester() = std::move(requester);
}

void OrviaSupport::RequestNativeAd(engine::Image* image) {
  // Calling an empty std::function would throw, so a missing requester, or one reset with an empty
  // function, is logged instead.
  if (!NativeAdRequester()) {
    engine::Log::Error("OrviaSupport.RequestNativeAd: no ad-network provider is installed");
    return;
  }
  NativeAdRequester()(image);
}

// Reaches just the provider installed at this moment. SetOrviaAds does not call Init, so a
// provider set later needs its own call.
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

// Cooldowns are looked up per ad type and application: type "video" in the application
// "com.example.game" uses the key "video_com.example.game". Without a user, or when the lookup
// throws, the result is 0.
int OrviaSupport::GetAdCountDownInfo(const std::string& type) {
  const OrviaUser* user = GetUser();
  if (!user) return 0;
  try {
    return user->adCooldownHelper.GetCooldown(type + "_" +
                                              engine::PlatformInfo::ApplicationIdentifier());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("OrviaSupport.GetAdCountDownInfo: ") + error.what());
    return 0;
  }
}

engine::Task<OrviaResutlAds> OrviaSupport::ShowVideoRewardAsync(RewardAdsPosition position,
                                                                std::string rewardAdCDType,
                                                                std::string placement) {
  return Current()->ShowVideoRewardAsync(position, std::move(rewardAdCDType), std::move(placement));
}

engine::Task<OrviaResutlAds> OrviaSupport::ShowRewardIntersitialAsync() {
  return Current()->ShowRewardIntersitialAsync();
}

RewardInterstitialAdRegistration OrviaSupport::RegisterORewardInterstitialAdEvent(
    Action showPopUp, Action closePopup, Action ShowingAd,
    std::function<void(bool)> receiveAdRewardStatus) {
  // Fetched once, so that the handles all belong to the same provider, the one remembered in the
  // registration.
  const std::shared_ptr<IOrviaAds> provider = Current();
  RewardInterstitialAdRegistration registration;
  // Stores the address of the IOrviaAds part itself, which the cast back from void in
  // UnRegisterORewardInterstitialAdEvent relies on.
  registration.provider = std::shared_ptr<void>(provider, provider.get());
  // An empty callback is not registered and its handle keeps its initial value, by which the
  // removal knows to skip it.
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

// Removes from the provider that was registered with, which need not be the current one after a
// SetOrviaAds.
void OrviaSupport::UnRegisterORewardInterstitialAdEvent(
    const RewardInterstitialAdRegistration& registration) {
  const std::shared_ptr<void> held = registration.provider.lock();
  if (!held) return;  // the provider is gone, and its listeners with it
  const auto provider = std::static_pointer_cast<IOrviaAds>(held);
  // A destroyed component may still be held by a shared pointer elsewhere; its events are then
  // left alone.
  if (!IsLive(provider)) return;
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
  Current()->ShowBanner(position, std::move(placement));
}

void OrviaSupport::ShowOpenAppAd() {
  Current()->ShowOpenAppAD();
}

void OrviaSupport::HideBanner() {
  Current()->HideBanner();
}

engine::Task<bool> OrviaSupport::ShowInterstitialAdAsync(std::string placement) {
  return Current()->ShowInterstitialAdAsync(std::move(placement));
}

// The reference does not own the provider. Use it for the call at hand and fetch it again later,
// because SetOrviaAds or the end of a component can invalidate it.
IOrviaAds& OrviaSupport::orviaAds() {
  return *Current();
}

void OrviaSupport::SetOrviaAds(std::shared_ptr<IOrviaAds> provider) {
  Providers& slot = Slot();
  // Both are cleared first, so at most one is set afterwards; a leftover plain provider would win
  // over a new component in Current.
  slot.plain.reset();
  slot.component.reset();
  if (!provider) {
    // A new instance, so listeners added to the former null provider are not carried over.
    slot.null = std::make_shared<OrviaAdsNull>();
  } else if (dynamic_cast<const engine::Object*>(provider.get())) {
    // Components go here and not into the plain slot, so that Current can notice their destruction
    // and fall back to the null provider.
    slot.component = provider;
  } else {
    slot.plain = std::move(provider);
  }
}

}  // namespace Orvia::SDK::Ads

#include "services/ads/ad_provider_slot.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "services/account/orvia_login_support.h"
#include "services/ads/orvia_ads_null.h"

namespace Orvia::SDK::Ads {

namespace {

// What answers once the installed provider is gone: no advertisement is shown and no reward
// is handed out without the server.
class OrviaAdsGone : public OrviaAdsNull {
 public:
  engine::Task<OrviaResutlAds> ShowVideoRewardAsync(RewardAdsPosition, std::string,
                                                    std::string) override {
    engine::Log::Error("The ad provider is gone; the rewarded advertisement is not shown");
    return engine::FromResult(OrviaResutlAds::CreateResultFail());
  }
  engine::Task<bool> ShowInterstitialAdAsync(std::string) override {
    engine::Log::Error("The ad provider is gone; the interstitial is not shown");
    return engine::FromResult(false);
  }
  engine::Task<OrviaResutlAds> ShowRewardIntersitialAsync() override {
    engine::Log::Error("The ad provider is gone; the rewarded advertisement is not shown");
    return engine::FromResult(OrviaResutlAds::CreateResultFail());
  }
};

// The current provider, kept by the current runtime: a plain one held strongly, or an engine
// component held weakly. Until one has been installed the null provider answers; once a
// component is gone, the gone one.
struct Providers {
  std::shared_ptr<OrviaAdsNull> null = std::make_shared<OrviaAdsNull>();
  std::shared_ptr<IOrviaAds> plain;
  std::weak_ptr<IOrviaAds> component;
  bool componentInstalled = false;
  std::function<void(engine::Image*)> nativeAdRequester;
};

Providers& Slot() {
  return engine::Runtime::Owned<Providers>();
}

std::function<void(engine::Image*)>& NativeAdRequester() {
  return Slot().nativeAdRequester;
}

}  // namespace

bool AdProviderSlot::IsLive(const std::shared_ptr<IOrviaAds>& provider) {
  const auto* object = dynamic_cast<const engine::Object*>(provider.get());
  return !object || object->IsAlive();
}

std::shared_ptr<IOrviaAds> AdProviderSlot::Current() {
  Providers& slot = Slot();
  if (slot.plain) return slot.plain;
  if (auto component = slot.component.lock(); component && IsLive(component)) return component;
  if (slot.componentInstalled) {
    // One object for the whole loss, so that listeners added to its hooks can be removed.
    slot.component.reset();
    slot.componentInstalled = false;
    slot.null = std::make_shared<OrviaAdsGone>();
  }
  return slot.null;
}

void AdProviderSlot::Install(std::shared_ptr<IOrviaAds> provider) {
  Providers& slot = Slot();
  slot.plain.reset();
  slot.component.reset();
  slot.componentInstalled = false;
  if (!provider) {
    slot.null = std::make_shared<OrviaAdsNull>();
  } else if (dynamic_cast<const engine::Object*>(provider.get())) {
    slot.component = provider;
    slot.componentInstalled = true;
  } else {
    slot.plain = std::move(provider);
  }
  // The login initialises whichever provider is current then (the null one does nothing).
  OrviaLoginSupport::SetAfterLogin([] { Current()->Init(); });
}

void AdProviderSlot::SetNativeAdRequester(std::function<void(engine::Image*)> requester) {
  NativeAdRequester() = std::move(requester);
}

void AdProviderSlot::RequestNativeAd(engine::Image* image) {
  if (!NativeAdRequester()) {
    engine::Log::Error("OrviaSupport.RequestNativeAd: no ad-network provider is installed");
    return;
  }
  NativeAdRequester()(image);
}

}  // namespace Orvia::SDK::Ads

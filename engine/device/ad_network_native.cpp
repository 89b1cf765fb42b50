/*
 * Answers native advertisement requests and supplies the material for the app to draw itself, as
 * no overlay is involved. AdLoader posts one answer per LoadAd call, raising either the loaded or
 * the failed event. The resulting NativeAd offers its textures and texts, and records the objects
 * the app registers for them.
 */
#include "engine/device/ad_network_native.h"

#include "engine/device/device_dispatch.h"
#include "engine/render/pixel_image.h"

namespace engine {

namespace {
int gNativeSerial = 0;
}  // namespace

NativeAd::NativeAd(std::string unitId) : unitId_(std::move(unitId)), serial_(++gNativeSerial) {}

UiSprite NativeAd::GetIconTexture() const {
  return UiSprite::Art("ad-network/native-icon", [] {
    // An 80-pixel square centred in 128, leaving a margin of 24 on each side.
    PixelImage icon(128, 128, Color{0.16f, 0.45f, 0.85f, 1});
    icon.FillRect(Rect{24, 24, 80, 80}, Color{1, 0.78f, 0.22f, 1});
    return icon;
  });
}

UiSprite NativeAd::GetAdChoicesLogoTexture() const {
  return UiSprite::Art("ad-network/adchoices", [] {
    PixelImage logo(48, 48, Color{1, 1, 1, 1});
    logo.FillRect(Rect{8, 8, 32, 32}, Color{0.2f, 0.65f, 0.95f, 1});
    logo.FillRect(Rect{18, 14, 12, 20}, Color{1, 1, 1, 1});
    return logo;
  });
}

// A null object is refused and leaves no record.
bool NativeAd::Register(const char* part, GameObject* object) {
  if (!object) return false;
  AdNetworkControl::RecordCall(std::string("native register ") + part + " " + object->Name());
  return true;
}

bool NativeAd::RegisterIconImageGameObject(GameObject* object) {
  if (!Register("icon", object)) return false;
  // Only the icon's object is remembered; a refused call keeps the earlier one.
  iconView_ = object;
  return true;
}

bool NativeAd::RegisterAdChoicesLogoGameObject(GameObject* object) {
  return Register("adchoices", object);
}

bool NativeAd::RegisterHeadlineTextGameObject(GameObject* object) {
  return Register("headline", object);
}

bool NativeAd::RegisterCallToActionGameObject(GameObject* object) {
  return Register("calltoaction", object);
}

bool NativeAd::RegisterAdvertiserTextGameObject(GameObject* object) {
  return Register("advertiser", object);
}

void AdLoader::LoadAd(const AdRequest&) {
  AdNetworkControl::RecordCall("load native " + unitId_);
  std::weak_ptr<AdLoader> weak = weak_from_this();
  const std::string unitId = unitId_;
  auto answer = [weak, unitId] {
    // If the loader has been released by now, neither event is raised.
    auto loader = weak.lock();
    if (!loader) return;
    if (unitId.empty()) {
      loader->OnAdFailedToLoad.Invoke(AdError{1, "Invalid request: the ad unit id is empty."});
    } else if (auto error = AdNetworkControl::LoadError(AdFormat::Native)) {
      loader->OnAdFailedToLoad.Invoke(*error);
    } else if (!AdNetworkControl::GetSettings().fill[static_cast<int>(AdFormat::Native)]) {
      loader->OnAdFailedToLoad.Invoke(AdError{3, "No fill."});
    } else {
      // The loader keeps no reference, so a listener has to store the pointer to keep the
      // advertisement.
      loader->OnNativeAdLoaded.Invoke(std::make_shared<NativeAd>(unitId));
    }
  };
  // An empty unit id skips the load time, but its failure still goes through the dispatch.
  DeviceDispatch::PostAfter(unitId.empty() ? 0 : AdNetworkControl::GetSettings().loadSeconds,
                            DeviceTime::Real, answer);
}

}  // namespace engine

#pragma once
// The ad network stand-in's native advertisements (see ad_network.h for the whole stand-in):
// a loader for a unit id answers a request with a native advertisement (its icon, AdChoices
// logo, headline, call to action and advertiser, and the views the app registers for them) or
// a load failure, through the device dispatch.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/device/ad_network.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

class NativeAd {
 public:
  explicit NativeAd(std::string unitId);
  const std::string& UnitId() const { return unitId_; }
  // Which advertisement of the process this is (1, 2, ...), so a view can tell two apart.
  int serial() const { return serial_; }
  // The advertiser's icon and the network's AdChoices logo, drawn on first use.
  UiSprite GetIconTexture() const;
  UiSprite GetAdChoicesLogoTexture() const;
  std::string GetHeadlineText() const { return "Test Ad · Native"; }
  std::string GetCallToActionText() const { return "INSTALL"; }
  std::string GetAdvertiserText() const { return "Stand-in Advertiser " + std::to_string(serial_); }
  // The objects that show each part (views and clicks on them are the advertiser's); false
  // for none. Each call is recorded on the control side.
  bool RegisterIconImageGameObject(GameObject* object);
  bool RegisterAdChoicesLogoGameObject(GameObject* object);
  bool RegisterHeadlineTextGameObject(GameObject* object);
  bool RegisterCallToActionGameObject(GameObject* object);
  bool RegisterAdvertiserTextGameObject(GameObject* object);
  GameObject* IconView() const { return iconView_.Get(); }
  ResponseInfo GetResponseInfo() const { return ResponseInfo{"stand-in-native", "StandInAdapter"}; }

 private:
  bool Register(const char* part, GameObject* object);
  std::string unitId_;
  int serial_ = 0;
  Ref<GameObject> iconView_;
};

// Loads native advertisements for one unit id.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
 public:
  explicit AdLoader(std::string unitId) : unitId_(std::move(unitId)) {}
  void LoadAd(const AdRequest& request);
  const std::string& UnitId() const { return unitId_; }

  Event<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
  Event<AdError> OnAdFailedToLoad;

 private:
  std::string unitId_;
};

}  // namespace engine

#pragma once
// The ad network stand-in's native advertisements (see ad_network.h for the whole stand-in):
// a loader for a unit id answers a request with a native advertisement (its icon, headline
// and the icon view the app registers for clicks) or a load failure, through the device
// dispatch.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/device/ad_network.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

class NativeAd {
 public:
  explicit NativeAd(std::string unitId) : unitId_(std::move(unitId)) {}
  const std::string& unitId() const { return unitId_; }
  // The advertiser's icon, drawn on first use.
  UiSprite GetIconTexture() const;
  std::string GetHeadlineText() const { return "Test Ad · Native"; }
  // The object that shows the icon (clicks on it go to the advertiser); false for none.
  bool RegisterIconImageGameObject(GameObject* object);
  GameObject* iconView() const { return iconView_.Get(); }
  ResponseInfo GetResponseInfo() const { return ResponseInfo{"stand-in-native", "StandInAdapter"}; }

 private:
  std::string unitId_;
  Ref<GameObject> iconView_;
};

// Loads native advertisements for one unit id.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
 public:
  explicit AdLoader(std::string unitId) : unitId_(std::move(unitId)) {}
  void LoadAd(const AdRequest& request);
  const std::string& unitId() const { return unitId_; }

  Event<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
  Event<AdError> OnAdFailedToLoad;

 private:
  std::string unitId_;
};

}  // namespace engine

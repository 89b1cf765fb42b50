#pragma once
// A panel that shows one native advertisement of the ad network: its icon, AdChoices logo,
// headline, call to action and advertiser. The unit id starts as the ad provider's default
// setting and becomes the account's "adMob" native id once the ad network is initialised and
// the account record exists. RequestNativeAd loads one ad; the panel, hidden until then, is
// shown when it arrives and filled (and its five parts registered with the ad) in the next
// per-frame step, so two ads arriving before it fill the view once, with the second.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/object.h"

namespace engine {
class AdLoader;
class Image;
class Label;
class NativeAd;
struct AdError;
}  // namespace engine

namespace Orvia::SDK::Ads {

class OrviaAdmobNativeAd : public engine::Component {
 public:
  // The template of the panel with its five parts (a root rect for a canvas).
  static constexpr const char* kTemplateName = "OrviaNativeAdPanel";
  static void RegisterTemplate();

  // The view, set by whoever builds the panel.
  engine::Ref<engine::GameObject> adNativePanel;
  engine::Ref<engine::Image> adIcon;
  engine::Ref<engine::Image> adChoices;
  engine::Ref<engine::Label> adHeadline;
  engine::Ref<engine::Label> adCallToAction;
  engine::Ref<engine::Label> adAdvertiser;

  void Awake() override;
  void Update() override;
  void RequestNativeAd();

  const std::string& NativeId() const { return nativeId; }
  const std::shared_ptr<engine::NativeAd>& NativeAd() const { return nativeAd; }

 private:
  engine::Task<void> StartUp();
  void HandleLoaded(const engine::AdLoader* loader, std::shared_ptr<engine::NativeAd> ad);
  void HandleFailed(const engine::AdLoader* loader, const engine::AdError& error);
  void Forget(const engine::AdLoader* loader);

  std::shared_ptr<engine::NativeAd> nativeAd;
  std::string nativeId;
  bool nativeAdLoaded = false;
  // Loaders whose answer is still to come (a newer request does not cancel an older one).
  std::vector<std::shared_ptr<engine::AdLoader>> loaders_;
};

}  // namespace Orvia::SDK::Ads

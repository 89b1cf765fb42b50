#pragma once
// Where the current ad provider is held: the null provider until the ad-network provider
// installs itself. A provider that is an engine component is held weakly: once it is
// destroyed, a provider answers that shows nothing and fails every advertisement, so that no
// reward is handed out without the server. The services facade (OrviaSupport) forwards
// its ad members here; the providers install themselves here. Installing a provider also
// has every later successful login initialise the current one. Main thread only.
#include <functional>
#include <memory>

#include "services/ads/i_orvia_ads.h"

namespace engine {
class Image;
}

namespace Orvia::SDK::Ads {

class AdProviderSlot {
 public:
  // The current provider; never absent.
  static std::shared_ptr<IOrviaAds> Current();
  // Installs `provider`; an empty one installs a fresh null provider, as at start-up.
  static void Install(std::shared_ptr<IOrviaAds> provider);
  // False for a provider that is an engine component already destroyed.
  static bool IsLive(const std::shared_ptr<IOrviaAds>& provider);

  // The native-ad request of the ad-network provider, which installs it when it is created.
  static void SetNativeAdRequester(std::function<void(engine::Image*)> requester);
  // Runs the installed requester for `image`; logs an error line when none is installed.
  static void RequestNativeAd(engine::Image* image);
};

}  // namespace Orvia::SDK::Ads

/*
 * Renders the outcome as one line of text, with null standing for an absent reward.
 */
#include "services/ads/orvia_resutl_ads.h"

namespace Orvia::SDK::Ads {

std::string OrviaResutlAds::ToString() const {
  return std::string("AdResult { isSuccess = ") + (isSuccess ? "True" : "False") + ", rewards = [" +
         (reward ? reward->ToString() : "null") + "] }";
}

}  // namespace Orvia::SDK::Ads

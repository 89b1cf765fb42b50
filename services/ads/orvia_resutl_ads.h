#pragma once
// The outcome of a rewarded advertisement flow: success when the server confirmed the
// reward after the advertisement.
#include <memory>
#include <string>

#include "services/ads/orvia_reward.h"

namespace Orvia::SDK::Ads {

struct OrviaResutlAds {
  bool isSuccess = false;
  // A server reward record; no flow fills it, so it stays empty.
  std::shared_ptr<OrviaReward> reward;

  static OrviaResutlAds CreateResultSuccess() {
    OrviaResutlAds result;
    result.isSuccess = true;
    return result;
  }
  static OrviaResutlAds CreateResultFail() { return OrviaResutlAds{}; }
  // "AdResult { isSuccess = False, rewards = [null] }".
  std::string ToString() const;
};

}  // namespace Orvia::SDK::Ads

#pragma once
// Where a banner is placed. There is no value 0.
namespace Orvia::SDK::Ads {

enum class OrviaBannerPosition : int {
  TOP = 1,
  BOTTOM = 2,
  TOP_LEFT = 3,
  TOP_RIGHT = 4,
  BOTTOM_LEFT = 5,
  BOTTOM_RIGHT = 6,
  CENTER = 7,
};

}  // namespace Orvia::SDK::Ads

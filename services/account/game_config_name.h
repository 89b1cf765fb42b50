#pragma once
// Keys of the game configuration that the server sends in the user object.
namespace Orvia::SDK {

struct GameConfigName {
  static constexpr const char* ShopDiamondScale = "rate";
  static constexpr const char* IntersitialRewardDiamondScale = "rateRewardedInterstitial";
  static constexpr const char* DelayLoading = "delayLoading";
};

}  // namespace Orvia::SDK

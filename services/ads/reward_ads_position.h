#pragma once
// Where a rewarded advertisement is offered. The value is sent to the server as "typeAds".
namespace Orvia::SDK::Ads {

enum class RewardAdsPosition : int {
  Normal = 0,
  // After a credited reward the player's money is refreshed from the server.
  Shop = 1,
  // The rewarded interstitial; its flow always sends this value.
  Intersitial = 2,
};

}  // namespace Orvia::SDK::Ads

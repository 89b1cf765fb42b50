#pragma once
// The cooldown types of the game's rewarded offers. The cooldown key of a type is the type,
// "_" and the application identifier.
namespace Orvia::SDK {

struct AdRewardType {
  static constexpr const char* shopGemRewardCD = "shopGemRewardCD";    // gem offers
  static constexpr const char* doubleRewardCD = "doubleRewardCD";      // double claim
  static constexpr const char* levelUpCD = "levelUpCD";                // not used by this game
  static constexpr const char* unlockSkinCD = "unlockSkinCD";          // ads towards a skin
  static constexpr const char* shopCoinRewardCD = "shopCoinRewardCD";  // not used by this game
  static constexpr const char* gameplayCD = "gameplayCD";              // not used by this game
};

}  // namespace Orvia::SDK

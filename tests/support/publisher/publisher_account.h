#pragma once
// What the stand-in server keeps for one device: the player's values, the ad rewards
// announced for it and the ad cooldowns.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// One rewarded advertisement announced by PUT "/api/v1/user/type-ads".
struct PublisherReward {
  std::string id;
  int typeAds = 0;           // 0 normal, 1 shop, 2 rewarded interstitial
  std::string countdownKey;  // "typeAdsCountdown"; empty when none was sent
  int amount = 1;
  int polls = 0;          // reward polls answered while it was not yet credited
  bool verified = false;  // the ad network confirmed the reward (server-side verification)
  bool credited = false;
  bool received = false;
};

struct PublisherAccount {
  std::string id;  // 24 hexadecimal digits, as the server's object ids
  std::string deviceId;
  std::string adsId;
  std::string gamePackageId;
  int platform = 0;
  bool locked = false;
  int coin = 0;
  int money = 0;
  int exp = 0;
  int levelMapCurrent = 0;
  int highRecord = 0;
  int win = 0;
  int lose = 0;
  std::optional<std::string> gameData;               // kept as the client sends it (base64 text)
  std::map<std::string, std::int64_t> cooldownEnds;  // cooldown key -> Unix second it ends
  std::vector<PublisherReward> rewards;              // oldest first, the last is current
  int logins = 0;
  int tapjoyClicks = 0;
  int fyberClicks = 0;
  std::int64_t createdAt = 0;  // Unix seconds
  std::int64_t lastLogin = 0;
};

}  // namespace test_support

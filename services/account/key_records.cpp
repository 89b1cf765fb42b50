#include "services/account/key_records.h"

#include "services/account/json_reads.h"

namespace Orvia::SDK {

namespace {

std::string Text(const nlohmann::ordered_json& object, const char* name) {
  return ReadText(object, name, true);
}

}  // namespace

IronSourceKey IronSourceKey::FromJson(const nlohmann::ordered_json& object) {
  IronSourceKey key;
  key.banner = Text(object, "banner");
  key.interstitial = Text(object, "interstitial");
  key.reward = Text(object, "reward");
  key.appId = Text(object, "appId");
  return key;
}

std::string IronSourceKey::ToString() const {
  return "banner = " + banner + ", interstitial = " + interstitial + ", reward = " + reward +
         ", appId = " + appId;
}

TapJoyKey TapJoyKey::FromJson(const nlohmann::ordered_json& object) {
  return TapJoyKey{Text(object, "key")};
}

FyberKey FyberKey::FromJson(const nlohmann::ordered_json& object) {
  return FyberKey{Text(object, "appId")};
}

AdsMobKey AdsMobKey::FromJson(const nlohmann::ordered_json& object) {
  AdsMobKey key;
  key.bannerId = Text(object, "bannerId");
  key.interId = Text(object, "interId");
  key.rewardedId = Text(object, "rewardedId");
  key.nativeId = Text(object, "nativeId");
  key.openId = Text(object, "openId");
  key.minimumAdCountdown = ReadInt(object, "minimumAdCountdown", true);
  key.rewardedInterstitialKey = Text(object, "rewardedInterstitialKey");
  key.rewardedInterstitialWaiting = ReadInt(object, "rewardedInterstitialWaiting", true);
  key.rewardedInterstitialCountdown = ReadInt(object, "rewardedInterstitialCountdown", true);
  return key;
}

}  // namespace Orvia::SDK

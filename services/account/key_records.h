#pragma once
// The ad network's and the offer walls' keys that the server sends in the user object. Read
// by member name (exact case first, then ignoring case); unknown members are ignored and
// missing ones stay empty or 0. Texts are empty when absent.
#include <nlohmann/json.hpp>
#include <string>

namespace Orvia::SDK {

// Ad unit keys of a second ad network.
struct IronSourceKey {
  std::string banner;
  std::string interstitial;
  std::string reward;
  std::string appId;

  // Throws MemberError for a member of the wrong type.
  static IronSourceKey FromJson(const nlohmann::ordered_json& object);
  // "banner = ..., interstitial = ..., reward = ..., appId = ...".
  std::string ToString() const;
};

struct TapJoyKey {
  std::string key;  // the Tapjoy SDK key

  static TapJoyKey FromJson(const nlohmann::ordered_json& object);
  std::string ToString() const { return "key = " + key; }
};

struct FyberKey {
  std::string appId;  // the Fyber application id

  static FyberKey FromJson(const nlohmann::ordered_json& object);
  std::string ToString() const { return "key = " + appId; }
};

// The ad network's unit ids and timings.
struct AdsMobKey {
  std::string bannerId;
  std::string interId;
  std::string rewardedId;
  std::string nativeId;
  std::string openId;
  int minimumAdCountdown = 0;
  std::string rewardedInterstitialKey;
  int rewardedInterstitialWaiting = 0;
  int rewardedInterstitialCountdown = 0;

  static AdsMobKey FromJson(const nlohmann::ordered_json& object);
};

}  // namespace Orvia::SDK

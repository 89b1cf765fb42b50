#include "tests/chaos/chaos_plan.h"

#include <nlohmann/json.hpp>
#include <random>

namespace chaos {

const char* FaultName(FaultKind kind) {
  static constexpr const char* kNames[kFaultKinds] = {"401 storms", "500s", "time-outs", "not JSON",
                                                      "truncated",  "slow", "dropped"};
  return kNames[static_cast<int>(kind)];
}

SessionPlan SessionPlan::FromSeed(std::uint64_t seed) {
  std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ull + 1);
  const auto uniform = [&](long long lo, long long hi) {
    return std::uniform_int_distribution<long long>(lo, hi)(random);
  };
  const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };

  SessionPlan plan;
  plan.seed = seed;
  static constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) plan.deviceId += kHex[uniform(0, 15)];
  // Enough coins, often, for a skin of the shop.
  plan.startCoins = chance(0.6) ? static_cast<int>(uniform(100, 1500)) : 0;
  plan.ownedSkins = {"red"};
  if (chance(0.6)) plan.ownedSkins.push_back("green");
  if (chance(0.4)) plan.ownedSkins.push_back("purple");

  // Most seeds meet every kind of fault; some meet only a few, at a higher rate.
  const bool focused = chance(0.3);
  for (bool& kind : plan.kinds) kind = focused ? chance(0.4) : true;
  // A time-out costs the client's whole request time-out in real time: fewer seeds get one.
  plan.kinds[static_cast<int>(FaultKind::Timeout)] = chance(0.1);
  plan.faultRate = focused ? 0.6 : 0.15 + 0.35 * std::uniform_real_distribution<double>()(random);

  const int playLaunches = static_cast<int>(uniform(2, 5));
  for (int i = 0; i < playLaunches; ++i) {
    LaunchPlan launch;
    // 60 to 300 s of game time: a start-up and a few runs, often past the 60 s auto-save.
    launch.frames = uniform(1800, 9000);
    if (chance(0.6)) {
      launch.killFrame = uniform(60, launch.frames);
      launch.killDelayMicros = static_cast<int>(uniform(0, 2000));
    }
    // The first launch meets no fault and is not killed: the player has been playing
    // online before, so the device holds the account's record, skins included.
    launch.faults = i > 0 && chance(0.85);
    if (i == 0) launch.killFrame = -1;
    if (i > 0 && chance(0.15)) launch.serverCredit = static_cast<int>(uniform(1, 100));
    plan.launches.push_back(launch);
  }
  LaunchPlan sync;
  sync.frames = 6000;  // 200 s of game time to log in and send what is unsent
  sync.sync = true;
  plan.launches.push_back(sync);
  return plan;
}

std::string SessionPlan::StartGameData() const {
  nlohmann::ordered_json skins = nlohmann::ordered_json::array();
  for (const std::string& id : ownedSkins) {
    skins.push_back({{"id", id}, {"watchedAds", 0}, {"isPurchased", true}});
  }
  skins.push_back({{"id", "pink"}, {"watchedAds", 1}, {"isPurchased", false}});
  nlohmann::ordered_json data = {{"equippedSkin", 0}, {"lastScore", 0}, {"skinInfos", skins}};
  return data.dump();
}

}  // namespace chaos

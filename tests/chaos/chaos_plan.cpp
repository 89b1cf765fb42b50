#include "tests/chaos/chaos_plan.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

namespace chaos {

const char* FaultName(FaultKind kind) {
  static constexpr const char* kNames[kFaultKinds] = {"401 storms",
                                                      "500s",
                                                      "time-outs",
                                                      "not JSON",
                                                      "truncated",
                                                      "slow",
                                                      "dropped",
                                                      "held past the time-out, then applied",
                                                      "mistyped or absent members"};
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
  plan.kinds[static_cast<int>(FaultKind::LateApply)] = chance(0.3);
  plan.faultRate = focused ? 0.6 : 0.15 + 0.35 * std::uniform_real_distribution<double>()(random);
  // A stale save applied late overwrites what the server changed on its own before the client
  // could see it (no client can keep that): such seeds get no server-side changes.
  const bool serverChanges = !plan.kinds[static_cast<int>(FaultKind::LateApply)];

  const int playLaunches = static_cast<int>(uniform(2, 5));
  // One launch of some seeds starts without the server and logs in later, while the server
  // holds game data the device has not seen; the player then buys a skin.
  const int lateLogin =
      serverChanges && chance(0.3) ? static_cast<int>(uniform(0, playLaunches - 1)) : -1;
  std::vector<std::string> grantable;
  for (const char* skin : {"green", "purple", "pink", "gold"}) {
    if (std::find(plan.ownedSkins.begin(), plan.ownedSkins.end(), skin) == plan.ownedSkins.end())
      grantable.push_back(skin);
  }
  for (int i = 0; i < playLaunches; ++i) {
    LaunchPlan launch;
    // 60 to 300 s of game time: a start-up and a few runs, often past the 60 s auto-save.
    launch.frames = uniform(1800, 9000);
    if (chance(0.6)) {
      launch.killFrame = uniform(60, launch.frames);
      launch.killDelayMicros = static_cast<int>(uniform(0, 2000));
    }
    // The first launch meets no fault and is not killed. Most often the player has been
    // playing online before, so the device holds the account's record, skins included;
    // otherwise this is a new device that finds no server.
    launch.faults = i > 0 && chance(0.85);
    if (i == 0) launch.killFrame = -1;
    if (chance(i == 0 ? 0.2 : 0.15)) launch.reach = Reach::Offline;
    if (serverChanges && i > 0 && chance(0.15)) {
      launch.serverCredit = static_cast<int>(uniform(1, 100));
    }
    if (i == lateLogin) {
      launch.reach = Reach::LateOnline;
      launch.onlineAfter = static_cast<int>(uniform(2, 30));
      launch.serverSkin = grantable[static_cast<std::size_t>(uniform(0, grantable.size() - 1))];
      launch.serverCredit = static_cast<int>(uniform(150, 500));  // enough for a skin
      launch.frames = std::max(launch.frames, 4500LL);
      launch.killFrame = -1;  // the purchase after the login is the point of the launch
      launch.faults = i > 0 && chance(0.5);
    }
    if (launch.reach == Reach::Offline) launch.faults = false;
    plan.launches.push_back(launch);
  }
  plan.mistypesMayHide = plan.launches[0].reach == Reach::Online && lateLogin < 0 &&
                         std::none_of(plan.launches.begin(), plan.launches.end(),
                                      [](const LaunchPlan& l) { return l.serverCredit > 0; });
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

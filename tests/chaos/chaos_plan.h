#pragma once
// What one seed of the chaos run does: the device and the account it starts with, the game's
// launches (the first never killed; each later one ends by a kill -9 at a chosen frame or by
// a normal quit; the last one plays nothing and only lets the game synchronise), how each
// launch reaches the server, what the server changes on its own between launches, and the
// server faults injected meanwhile.
// Everything follows from the seed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace chaos {

enum class FaultKind {
  Unauthorized,  // a storm of 401 answers
  ServerError,   // 500 before the request is applied
  Timeout,       // no answer until the client has given up
  NotJson,       // a proxy's HTML page
  Truncated,     // the answer cut short (the request was applied)
  Slow,          // the answer after a delay
  Dropped,       // the connection closed without an answer (applied or not)
  LateApply,     // a full save held past the client's time-out, then applied
  Mistyped,      // login and info answers with members of the wrong type or absent
};
inline constexpr int kFaultKinds = 9;
const char* FaultName(FaultKind kind);

// How a launch reaches the server.
enum class Reach {
  Online,
  Offline,     // a closed port for the whole launch: every request is refused
  LateOnline,  // a closed port until `onlineAfter`, so the first login fails and a later one
               // (after the reachability probe comes back) succeeds
};

struct LaunchPlan {
  long long frames = 0;      // frames the launch runs when not killed
  long long killFrame = -1;  // kill -9 during this frame; -1: a normal quit
  int killDelayMicros = 0;   // how far into the frame the kill lands
  bool faults = false;       // the server misbehaves during this launch
  Reach reach = Reach::Online;
  int onlineAfter = 0;     // LateOnline: game seconds from the main menu to the server
  int serverCredit = 0;    // coins the server credits before the launch
  std::string serverSkin;  // a skin the server marks owned before the launch; empty: none
  bool sync = false;       // the closing launch: no play, no faults, no kill
};

struct SessionPlan {
  std::uint64_t seed = 0;
  std::string deviceId;  // 32 hexadecimal digits
  int startCoins = 0;    // on the server before the first launch
  std::vector<std::string> ownedSkins;
  double faultRate = 0;  // share of requests that meet a fault in a faulty launch
  std::array<bool, kFaultKinds> kinds{};
  // Mistyped answers may hide the server's coins and game data from the client. Only where
  // the client already holds both and nothing but the client changes them: the first launch
  // is a clean online one and the server changes nothing on its own.
  bool mistypesMayHide = false;
  std::vector<LaunchPlan> launches;

  static SessionPlan FromSeed(std::uint64_t seed);
  // The game data the account starts with: the owned skins and one that is not owned.
  std::string StartGameData() const;
};

// The frame length the sessions run at (the manual clock's step).
inline constexpr double kFrameSeconds = 1.0 / 30;

}  // namespace chaos

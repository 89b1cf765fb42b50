#pragma once
// One launch of the real game in a chaos session, in its own process: the game's own
// registration and first scene on a headless host with a manual clock, against the server
// at `serverUrl`, played by a simple player (start a run, dig, steer into a rock, claim or
// double-claim, close the reward) chosen by the seed.
//
// It writes a journal line "claim N" the moment a game-over claim credits N coins and a line
// "kept" at the end of that frame, so a kill -9 in between leaves the claim in doubt. A sync
// launch plays nothing: it waits until the account has nothing unsent and writes a report of
// the client's coins and game data. It stops itself with SIGKILL during `killFrame`.
//
// With `onlineServerUrl`, the launch starts against `serverUrl` (a closed port) and turns to
// `onlineServerUrl` `onlineAfter` game seconds after the main menu first shows, as a phone
// that comes back online; once logged in, the player visits the shop and buys a skin the
// coins pay for.
//
// Exit codes: 0 done, 3 a hang (a busy overlay held past its bound, no start-up, a player
// with nothing to press), 4 the launch could not run.
#include <cstdint>
#include <string>

namespace chaos {

struct PlayOptions {
  std::string dataDir;
  std::string serverUrl;
  std::string onlineServerUrl;
  double onlineAfter = 0;
  std::uint64_t seed = 0;
  int launch = 0;
  long long frames = 0;
  long long killFrame = -1;
  int killDelayMicros = 0;
  bool sync = false;
  std::string journal;  // appended to
  std::string report;   // written by a sync launch
};

inline constexpr int kExitHang = 3;
inline constexpr int kExitBroken = 4;

int PlayLaunch(const PlayOptions& options);

}  // namespace chaos

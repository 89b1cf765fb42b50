#pragma once
// The chaos run: sessions of seeds first..first+sessions-1, `jobs` at a time, each with its
// own fault server and data folder under `workDir`, each launch a child process of this
// program (`self`). After the closing launch it checks the session: no crash, no hang, the
// server's coins equal to the client's and to every coin earned, no owned skin missing (coins
// beyond those earned are no fault up to what the client's merges logged as fitting more than
// one save could give the player). Prints
// one line per failed session and a summary table; true when every session passed.
#include <cstdint>
#include <string>

namespace chaos {

struct RunOptions {
  int sessions = 1000;
  int jobs = 4;
  std::uint64_t firstSeed = 1;
  std::string self;              // this program
  std::string workDir;           // sessions' folders; those of failed sessions are kept
  double launchRealLimit = 240;  // seconds of real time before a launch counts as hung
  // Only crashes, hangs and a failed synchronisation fail a session (a quick smoke run of the
  // harness and the game; coins and skins are still counted and shown).
  bool robustnessOnly = false;
};

bool RunChaos(const RunOptions& options);

}  // namespace chaos

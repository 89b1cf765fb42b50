#pragma once
// The command line of the game executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  long long frames = -1;   // stop after this many frames; -1 runs until the window closes
  std::string screenshot;  // PNG of the last frame, when set
  std::string dataDir;     // persistent data folder, when set
  bool online = false;     // the publisher's server instead of the in-process one
  bool developer = false;  // the developer scene instead of the game's first scene
  bool classic = false;    // the older screens' scene instead of the game's first scene
  bool help = false;
};

// Parses the arguments after the program name. An unknown flag or a bad value gives an error
// text in `error` and nullopt.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app

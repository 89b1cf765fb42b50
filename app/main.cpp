// The game executable: opens a window (or runs headless), registers the game, loads its
// first scene and runs the frame loop until the window closes or the frame limit is reached,
// then saves the player's settings.
#include <SDL2/SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/game_entry.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/host/host.h"

namespace {

std::atomic<bool> gInterrupted{false};

void OnSignal(int) {
  gInterrupted = true;
}

int Run(const app::AppOptions& options) {
  // The services read their server choice on first use; the flag overrides the asset.
  if (options.online) setenv("DIGGER_FAKE_SERVER", "0", 1);
  engine::HostConfig config;
  config.headless = options.headless;
  if (!options.dataDir.empty()) config.dataDir = options.dataDir;
  engine::Host host(config);
  // Ctrl-C or a kill ends the run like a window close: settings are saved.
  host.GetRuntime().AddSystem(engine::FramePhase::EarlyUpdate, [&host] {
    if (gInterrupted) host.GetRuntime().RequestQuit();
  });

  app::RegisterGame();
  engine::SceneManager::LoadScene(app::StartSceneName(options));
  host.RunLoop(options.frames);

  int status = 0;
  if (!options.screenshot.empty() && !host.SaveScreenshot(options.screenshot)) {
    std::fprintf(stderr, "digger: the screenshot could not be written to %s\n",
                 options.screenshot.c_str());
    status = 1;
  }
  if (!host.Quit()) status = 1;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "digger: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  int status = 1;
  try {
    status = Run(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "digger: %s\n", e.what());
  }
  SDL_Quit();  // also closes what SDL's subsystems opened behind the back-ends (D-Bus, ...)
  return status;
}

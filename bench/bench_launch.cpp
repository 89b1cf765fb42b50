// Launch cost: process CPU time and peak memory from launch to the first drawn frame of the
// main menu, headless, beside a bare SDL2 program that opens a software renderer and draws
// one frame. Each iteration runs in a fresh child process (fork), so the figures are the
// child's own (wait4's resource usage): its CPU time (user + system) is the iteration time,
// and its peak resident memory is reported as the counter "peak_rss_MB".
//
// The game side runs the real start-up (the game's registration, "LaunchScene", the three
// start-up tasks, "GameScene" and its menu) on a manual clock against the in-process server,
// with the internet probe pointed at a closed local port: a benchmark uses no network, so the
// start-up takes its offline path (no wait for the ad network).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/host/host.h"
#include "game/shell/game_registration.h"
#include "game/ui/base_panel.h"
#include "game/ui/panel_manager.h"
#include "tests/support/driver/test_driver.h"

namespace {

constexpr int kWidth = engine::DefaultWindowWidth;
constexpr int kHeight = engine::DefaultWindowHeight;

struct ChildUsage {
  bool ok = false;
  double cpuSeconds = 0;
  double peakMegabytes = 0;
};

// Runs `work` in a child process; its exit status 0 means success.
ChildUsage RunInChild(const std::function<int()>& work) {
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) _exit(work());
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  ChildUsage out;
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  out.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  out.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return out;
}

void Measure(benchmark::State& state, const std::function<int()>& work) {
  double peak = 0;
  for (auto _ : state) {
    const ChildUsage usage = RunInChild(work);
    if (!usage.ok) {
      state.SkipWithError("the child process failed");
      break;
    }
    state.SetIterationTime(usage.cpuSeconds);
    peak = std::max(peak, usage.peakMegabytes);
  }
  state.counters["peak_rss_MB"] = peak;
}

// The game: from nothing to the first drawn frame of the main menu.
int LaunchToMainMenu() {
  engine::Log::SetConsoleEnabled(false);
  setenv("DIGGER_FAKE_SERVER", "1", 1);
  setenv("DIGGER_PROBE_URL", "http://127.0.0.1:1/probe", 1);
  testing_support::TempFolder data;
  engine::ManualClock clock;
  engine::HostConfig config;
  config.headless = true;
  config.window.width = kWidth;
  config.window.height = kHeight;
  config.clock = &clock;
  config.dataDir = data.Path();
  config.audio.openDevice = false;
  engine::Host host(config);
  game::RegisterGame();
  engine::SceneManager::LoadScene(game::FirstSceneName());
  auto menuShown = [] {
    game::PanelManager* panels = game::PanelManager::Instance();
    game::BasePanel* menu = panels ? panels->Find("MainMenuPanel") : nullptr;
    return menu && menu->gameObject().activeInHierarchy();
  };
  for (int frame = 0; frame < 60 * 60; ++frame) {
    host.Step(1.0 / 60);
    if (menuShown()) {
      host.Step(1.0 / 60);  // the menu's first drawn frame
      return 0;
    }
  }
  return 1;
}

// A bare SDL2 program: a software renderer on an off-screen surface, as the game's headless
// back-end draws, and one frame.
int BareSdlFrame() {
  if (SDL_Init(0) != 0) return 1;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 40, 26, 18, 255);
  SDL_RenderClear(renderer);
  SDL_Rect box{kWidth / 4, kHeight / 4, kWidth / 2, kHeight / 2};
  SDL_SetRenderDrawColor(renderer, 255, 200, 60, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
  return 0;
}

void BM_LaunchToMainMenu(benchmark::State& state) {
  Measure(state, LaunchToMainMenu);
}
void BM_BareSdlOneFrame(benchmark::State& state) {
  Measure(state, BareSdlFrame);
}

BENCHMARK(BM_LaunchToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareSdlOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

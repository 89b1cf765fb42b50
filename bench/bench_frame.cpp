// CPU cost of one headless frame of the game as a player sees it: the main menu over the
// depth background, and a run in play (the drill digging down through the rows, the HUD
// over it). Each is measured beside a bare SDL2 software renderer drawing the same number of
// sprites of the same sizes, unscaled and unrotated, at the same places: what the frame
// would cost if every picture were already at the size it is shown.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sdl_render_backend.h"
#include "game/boot/game_registration.h"
#include "game/play/game_controller.h"
#include "game/ui/base_panel.h"
#include "game/ui/panel_manager.h"
#include "tests/support/driver/test_driver.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The whole game on the test driver, offline, brought to the main menu.
class Game {
 public:
  Game() {
    engine::Log::SetConsoleEnabled(false);
    setenv("DIGGER_FAKE_SERVER", "1", 1);
    setenv("DIGGER_PROBE_URL", "http://127.0.0.1:1/probe", 1);
    driver_ = std::make_unique<test_support::TestDriver>();
    game::RegisterGame();
    engine::SceneManager::LoadScene(game::FirstSceneName());
    menuShown_ = driver_->RunUntil(
        [] {
          game::PanelManager* panels = game::PanelManager::Instance();
          game::BasePanel* menu = panels ? panels->Find("MainMenuPanel") : nullptr;
          return menu && menu->GetGameObject().ActiveInHierarchy();
        },
        60, kFrame);
    driver_->RunFor(1);  // the menu's entrance is over
  }
  bool MenuShown() const { return menuShown_; }
  bool StartRun() {
    if (!driver_->Click("MainMenuPanel/StartButton")) return false;
    return driver_->RunUntil(
        [] {
          auto* controller = Bellmoor::GameController::Instance();
          return controller && controller->isPlay;
        },
        10, kFrame);
  }
  void Step() { driver_->Step(kFrame); }
  // The destinations of the texture draws of one frame.
  std::vector<engine::Rect> OneFramesDraws() {
    std::vector<engine::Rect> draws;
    auto* backend = dynamic_cast<engine::SdlRenderBackend*>(&driver_->Host().Backend());
    if (!backend) return draws;
    backend->RecordDraws(&draws);
    Step();
    backend->RecordDraws(nullptr);
    return draws;
  }

 private:
  std::unique_ptr<test_support::TestDriver> driver_;
  bool menuShown_ = false;
};

constexpr int kFrames = 240;  // four seconds of play, well before a rock can end a run

void MeasureGame(benchmark::State& state, bool run) {
  Game game;
  if (!game.MenuShown() || (run && !game.StartRun())) {
    state.SkipWithError("the game did not reach its screen");
    return;
  }
  int frame = 0;
  size_t sprites = 0;
  for (auto _ : state) {
    // The middle frame's draws are counted (outside the measured time).
    if (++frame == kFrames / 2) {
      state.PauseTiming();
      sprites = game.OneFramesDraws().size();
      state.ResumeTiming();
    } else {
      game.Step();
    }
  }
  state.counters["sprites"] = static_cast<double>(sprites);
}

// The bare program: one texture per size, each drawn where the game drew a sprite.
void MeasureBare(benchmark::State& state, bool run) {
  std::vector<engine::Rect> draws;
  {
    Game game;
    if (!game.MenuShown() || (run && !game.StartRun())) {
      state.SkipWithError("the game did not reach its screen");
      return;
    }
    for (int frame = 1; frame < kFrames / 2; ++frame) game.Step();
    draws = game.OneFramesDraws();
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, engine::kDefaultWindowWidth, engine::kDefaultWindowHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::map<std::pair<int, int>, SDL_Texture*> textures;
  std::vector<std::pair<SDL_Texture*, SDL_Rect>> copies;
  for (const engine::Rect& d : draws) {
    const int w = std::max(1, static_cast<int>(std::lround(d.width)));
    const int h = std::max(1, static_cast<int>(std::lround(d.height)));
    SDL_Texture*& texture = textures[{w, h}];
    if (!texture) {
      std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0xC0408060u);
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
      SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    copies.push_back({texture, SDL_Rect{static_cast<int>(std::lround(d.x)),
                                        static_cast<int>(std::lround(d.y)), w, h}});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const auto& [texture, rect] : copies) SDL_RenderCopy(renderer, texture, nullptr, &rect);
    SDL_RenderFlush(renderer);
  }
  state.counters["sprites"] = static_cast<double>(copies.size());
  for (auto& [size, texture] : textures) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

void BM_MenuFrame(benchmark::State& state) {
  MeasureGame(state, false);
}
void BM_MenuFrameBareSdl(benchmark::State& state) {
  MeasureBare(state, false);
}
void BM_RunFrame(benchmark::State& state) {
  MeasureGame(state, true);
}
void BM_RunFrameBareSdl(benchmark::State& state) {
  MeasureBare(state, true);
}

BENCHMARK(BM_MenuFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrameBareSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFrameBareSdl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

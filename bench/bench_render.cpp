// Start-up cost of the art drawn by code, and the cost of one headless frame of sprites, at
// the sizes the game uses.
#include <benchmark/benchmark.h>

#include "engine/render/headless_backend.h"
#include "engine/render/ui_art.h"
#include "game/art/game_art.h"

namespace {

using namespace engine;

void BM_DirtBlock(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(game::art::DirtBlock(size, game::art::DirtTint::Clay, 3));
}
BENCHMARK(BM_DirtBlock)->Arg(45)->Arg(108);

void BM_Rock(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(game::art::Rock(108, 1));
}
BENCHMARK(BM_Rock);

void BM_DrillFrame(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        game::art::Drill(120, 180, game::art::DrillSkins()[0], game::art::DrillPose::Drill, 1));
}
BENCHMARK(BM_DrillFrame);

void BM_Button(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(art::Button(300, 100, art::ButtonColor::Green));
}
BENCHMARK(BM_Button);

void BM_Panel(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(art::Panel(size, size));
}
BENCHMARK(BM_Panel)->Arg(160)->Arg(900)->Unit(benchmark::kMillisecond);

// The background at a quarter of the 450x800 window and at the full reference screen.
void BM_DepthBackground(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(game::art::DepthBackground(w, w * 16 / 9, 0, 1));
}
BENCHMARK(BM_DepthBackground)->Arg(112)->Arg(1080)->Unit(benchmark::kMillisecond);

// One frame of a run: background, a screen of blocks, the drill, on the software renderer.
void BM_HeadlessFrame(benchmark::State& state) {
  auto backend = HeadlessBackend::Create(450, 800);
  Texture bg = backend->CreateTexture(game::art::DepthBackground(112, 200, 0, 1));
  Texture block = backend->CreateTexture(game::art::DirtBlock(45, game::art::DirtTint::Brown, 0));
  Texture drill = backend->CreateTexture(
      game::art::Drill(60, 90, game::art::DrillSkins()[0], game::art::DrillPose::Drill, 0));
  for (auto _ : state) {
    backend->BeginFrame(Color::Black());
    backend->DrawTexture(bg, TextureDraw::To({0, 0, 450, 800}));
    for (int i = 0; i < 120; ++i)
      backend->DrawTexture(block,
                           TextureDraw::To({(i % 10) * 45.0f, 260 + (i / 10) * 45.0f, 45, 45}));
    TextureDraw d = TextureDraw::To({195, 200, 60, 90});
    d.angle = 10;
    backend->DrawTexture(drill, d);
    backend->Present();
  }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The run's simulation speed and memory: frames of the game scene (fixed steps and per-frame
// steps) with and without headless drawing, at the surface and 500 units deep, and the heap in
// use after 1 and after 30 simulated minutes of play (rows behind the drill are freed, so the
// two should match). Rows hold no rocks here, so a run never ends. There is no main menu in
// this scene, so the countdown starts at once instead of waiting for the menu's PLAY.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/host/host.h"
#include "engine/physics/physics_2d.h"
#include "game/play/game_scene.h"
#include "game/play/run_design.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class RunWorld {
 public:
  explicit RunWorld(bool draw) {
    engine::Log::SetConsoleEnabled(false);
    engine::HostConfig config;
    config.headless = true;
    config.manualClock = true;
    config.audio.openDevice = false;
    host_ = std::make_unique<engine::Host>(config);
    host_->GetGraphics().SetDrawingEnabled(draw);
    Bellmoor::GameSceneConfig scene = Bellmoor::GameSceneConfig::Load();
    scene.obstacles = ObstacleSpawnConfigSAO(0, 10000, 10000, 0);
    scene.run.isWaitToStart = true;
    Bellmoor::RegisterGameScene(scene);
    engine::SceneManager::LoadScene("GameScene");
  }

  void Step() { host_->Step(kFrame); }
  float DrillY() const { return host_->GetRuntime().Find("Player")->WorldPosition().y; }
  // Plays until the drill is `depth` units below where it was; false when it does not get
  // there within the frames a fall at the slowest speed needs, twice over.
  bool RunToDepth(float depth) {
    const float startY = DrillY();
    const long long limit = static_cast<long long>(2 * (depth / 2.5f + 10) / kFrame);
    for (long long frame = 0; startY - DrillY() < depth; ++frame) {
      if (frame >= limit) return false;
      Step();
    }
    return true;
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Step();
  }
  engine::Host& GetHost() { return *host_; }

 private:
  std::unique_ptr<engine::Host> host_;
};

void BM_RunFrames(benchmark::State& state) {
  const float depth = static_cast<float>(state.range(0));
  const bool draw = state.range(1) != 0;
  RunWorld world(draw);
  world.RunFor(1.5);  // past the countdown
  if (!world.RunToDepth(depth + 1)) {
    state.SkipWithError("the drill does not fall");
    return;
  }
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations());
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["objects"] = static_cast<double>(world.GetHost().GetRuntime().LiveObjectCount());
  state.SetLabel(std::string(draw ? "drawn" : "simulated") + ", from " +
                 std::to_string(static_cast<int>(depth)) + " units deep");
}
// 600 frames: ten seconds of play per measurement.
BENCHMARK(BM_RunFrames)
    ->ArgNames({"depth", "draw"})
    ->Args({0, 0})
    ->Args({500, 0})
    ->Args({0, 1})
    ->Args({500, 1})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

void BM_LongRunMemory(benchmark::State& state) {
  for (auto _ : state) {
    RunWorld world(false);
    world.RunFor(60);
    const double heap1 = static_cast<double>(mallinfo2().uordblks);
    const double objects1 = static_cast<double>(world.GetHost().GetRuntime().LiveObjectCount());
    const double colliders1 = engine::Physics2D::ColliderCount();
    world.RunFor(29 * 60);
    state.counters["heap_1min_MB"] = heap1 / 1e6;
    state.counters["heap_30min_MB"] = static_cast<double>(mallinfo2().uordblks) / 1e6;
    state.counters["objects_1min"] = objects1;
    state.counters["objects_30min"] =
        static_cast<double>(world.GetHost().GetRuntime().LiveObjectCount());
    state.counters["colliders_1min"] = colliders1;
    state.counters["colliders_30min"] = engine::Physics2D::ColliderCount();
    state.counters["depth_30min"] = -world.DrillY();
  }
}
BENCHMARK(BM_LongRunMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

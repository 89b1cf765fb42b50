// Cost of one trigger step with a field of still blocks and one moving drill, as in a run.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

void BM_TriggerStep(benchmark::State& state) {
  engine::ManualClock clock;
  // The clock lives on this function's stack, so the pointer is cleared at the end, after the
  // inner block has destroyed the runtime.
  engine::Time::SetClock(&clock);
  engine::Log::SetConsoleEnabled(false);
  {
    auto runtime = std::make_unique<engine::Runtime>();
    const int blocks = static_cast<int>(state.range(0));
    for (int i = 0; i < blocks; ++i) {
      auto* go = engine::GameObject::Create("Block");
      // Ten blocks to a row, 0.5 units apart: block 23 lies at x -0.75, y -1. The 0.425 box leaves
      // a gap of 0.075 between neighbours.
      go->GetTransform().localPosition = {-2.25f + 0.5f * (i % 10), -0.5f * (i / 10)};
      auto* box = go->AddComponent<engine::BoxCollider2D>();
      box->size = {0.425f, 0.425f};
      box->isTrigger = true;
    }
    auto* drill = engine::GameObject::Create("Drill");
    auto* body = drill->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    body->velocity = {0, -2};
    drill->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    for (auto _ : state) {
      engine::Physics2D::Simulate(0.02);
      // Sends the drill back to the top once it is below the field, so that later steps still meet
      // blocks. With 300 blocks that is below y -15.
      if (drill->WorldPosition().y < -0.5f * (blocks / 10)) body->SetPosition({0, 0});
    }
    state.SetItemsProcessed(state.iterations());
  }
  engine::Time::SetClock(nullptr);
  engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(BM_TriggerStep)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000);

}  // namespace

BENCHMARK_MAIN();

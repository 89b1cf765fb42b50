#pragma once
// For scripted players (flow tests, the chaos driver): where the drill should steer to hit a
// rock. Header-only, so any test target that links the game can use it.
#include <cmath>
#include <optional>

#include "engine/core/runtime.h"
#include "game/play/block.h"

namespace test_support {

// The x of the nearest rock below the drill's bit at `at`, within 8 world units (distance
// weighs depth by half); none when no rock is that close.
inline std::optional<float> NearestRockX(engine::Vec2 at) {
  std::optional<float> best;
  float bestDistance = 1e9f;
  for (auto* object : engine::Runtime::Get().FindWithTag("Block")) {
    auto* block = object->GetComponent<Bellmoor::Block>();
    if (!block || block->type != Bellmoor::Block::Type::Rock) continue;
    const engine::Vec2 p = object->WorldPosition();
    if (p.y > at.y - 0.5f || p.y < at.y - 8) continue;
    const float distance = std::fabs(p.x - at.x) + (at.y - p.y) * 0.5f;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = p.x;
    }
  }
  return best;
}

}  // namespace test_support

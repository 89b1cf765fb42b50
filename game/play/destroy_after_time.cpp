/*
 * Subtracts each frame's time and destroys the object once none is left.
 */
#include "game/play/destroy_after_time.h"

#include "engine/core/time.h"

namespace Bellmoor {

void DestroyAfterTime::Update() {
  time -= static_cast<float>(engine::Time::DeltaTime());
  if (time <= 0) engine::Destroy(&GetGameObject());
}

}  // namespace Bellmoor

/*
 * Start records where the target stood, and FixedUpdate steers the camera's local position by the
 * target's offset from there.
 */
#include "game/play/camera_controller.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace Bellmoor {

void CameraController::Start() {
  animationHolder = engine::Runtime::Get().Find("AnimationHolder");
  if (engine::GameObject* t = target.Get()) targetDefaultPosition = t->WorldPosition();
}

void CameraController::FixedUpdate() {
  if (!followByX && !followByY) return;
  engine::GameObject* t = target.Get();
  if (!t) return;
  const engine::Vec2 at = t->WorldPosition();
  // A target that started at y 4 and is now at -6 gives a goal of -10; an axis not followed aims
  // for 0.
  const engine::Vec2 goal{followByX ? at.x - targetDefaultPosition.x : 0,
                          followByY ? at.y - targetDefaultPosition.y : 0};
  engine::Vec2& position = GetGameObject().GetTransform().localPosition;
  const engine::Vec2 delta = goal - position;
  const float distance = delta.Length();
  const float reach = static_cast<float>(engine::Time::FixedDeltaTime()) * speed;
  // Snapping within reach prevents overshoot and keeps a zero distance out of the division.
  position = distance <= reach ? goal : position + delta * (reach / distance);
  if (engine::GameObject* holder = animationHolder.Get())
    holder->SetWorldPosition(GetGameObject().WorldPosition());
}

}  // namespace Bellmoor

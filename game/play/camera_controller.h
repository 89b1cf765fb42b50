#pragma once
// Keeps the camera on the drill: each physics step it moves, at a bounded speed, toward the
// drill's displacement since set-up (the camera starts at the origin), and carries the scene
// object "AnimationHolder" (things fixed to the screen) with it.
#include "engine/core/object.h"

namespace Bellmoor {

class CameraController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;  // the drill
  bool followByX = false;
  bool followByY = true;
  float speed = 10;  // world units per second

  engine::GameObject* AnimationHolder() const { return animationHolder.Get(); }

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::GameObject> animationHolder;
  engine::Vec2 targetDefaultPosition;
};

}  // namespace Bellmoor

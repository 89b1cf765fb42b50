#pragma once
// The drill the player steers: it falls by itself at the run's speed, slides sideways
// toward the point the player drags to and tilts toward it, digs every block it touches and
// is destroyed by a rock, which ends the run. It sits on the scene object "Player" with a
// kinematic 2D body and a trigger collider; its look is the skin instance below it.
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "game/play/custom_game_object.h"

namespace Bellmoor {

class Player : public CustomGameObject {
 public:
  // Objects whose particle bursts play when the drill is destroyed and at each dug block.
  engine::Ref<engine::GameObject> particleSystemExplosion;
  engine::Ref<engine::GameObject> particleSystemBlockExplosion;
  bool isPressed = false;  // the primary mouse button (or a touch) is held

  // Steers toward the world x under `atPosition` (screen pixels) and tilts by the offset;
  // nothing while the run is not playing.
  void MakeInput(engine::Vec2 atPosition);

  float MoveToX() const { return moveToX; }
  float RotationAngle() const { return rotationAngle; }  // degrees, counter-clockwise
  engine::Animator* CurrentAnimator() const { return _animator.Get(); }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void ReadInput();
  void Kill();
  void Win();
  static void PlayBursts(engine::GameObject* effect, engine::Vec2 at);

  engine::Ref<engine::Rigidbody2D> _rigidbody2D;
  engine::Ref<engine::Animator> _animator;
  float borderLeft = 0;
  float borderRight = 0;
  float moveToX = 0;
  float rotationAngle = 0;
};

}  // namespace Bellmoor

/*
 * Moves the drill through the run and reacts to the blocks it meets. Update turns touch or mouse
 * input into a target x and a tilt, and FixedUpdate applies both while the body carries the drill
 * down. Trigger contacts dig blocks or end the run through GameController. GameController's isPlay
 * gates steering, movement and the end of the run.
 */
#include "game/play/player.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/storage/settings_store.h"
#include "game/play/block.h"
#include "game/play/game_controller.h"
#include "game/play/run_sound.h"

namespace Bellmoor {

namespace {

// A scene without a GameController counts as not playing.
bool IsPlaying() {
  GameController* controller = GameController::Instance();
  return controller && controller->isPlay;
}

}  // namespace

void Player::Start() {
  CustomGameObject::Start();
  _animator = GetComponentInChildren<engine::Animator>();
  if (engine::Animator* animator = _animator.Get()) animator->Play("idle");
  _rigidbody2D = GetComponent<engine::Rigidbody2D>();
  if (GameValues* values = gameValues.Get()) {
    borderLeft = values->worldBorderLeft;
    borderRight = values->worldBorderRight;
  }
}

void Player::Update() {
  ReadInput();
}

void Player::ReadInput() {
  using engine::Input;
  // Touch takes precedence: the return below keeps the mouse code from running in the same frame.
  if (Input::TouchCount() > 0) {
    const engine::Touch& touch = Input::GetTouch(0);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        // A touch that begins only marks the press; steering starts once the finger moves. The
        // mouse branch steers from the first click on.
        isPressed = true;
        break;
      case engine::TouchPhase::Moved:
        MakeInput(touch.position);
        break;
      case engine::TouchPhase::Ended:
        isPressed = false;
        // Only the tilt is reset. moveToX stays, so the drill goes on sliding to the last target.
        rotationAngle = 0;
        break;
      case engine::TouchPhase::Stationary:
      case engine::TouchPhase::Canceled:
        break;
    }
    return;
  }
  if (Input::GetMouseButtonDown(0)) {
    isPressed = true;
    MakeInput(Input::MousePosition());
  } else if (isPressed) {
    MakeInput(Input::MousePosition());
  }
  // Tested after the steering above, so a release in this frame leaves the tilt at 0.
  if (Input::GetMouseButtonUp(0)) {
    isPressed = false;
    rotationAngle = 0;
  }
}

void Player::MakeInput(engine::Vec2 atPosition) {
  if (!IsPlaying()) return;
  engine::Camera* camera = engine::Camera::main();
  GameValues* values = gameValues.Get();
  if (!camera || !values) return;
  const float w = camera->ScreenToWorldPoint(atPosition).x;
  moveToX = w;
  // With playerAngle 30 and playerAtDistanceMax 3, a target 1.5 units to the right gives -1.5 *
  // -10 = 15 degrees. Counter-clockwise swings the lower end of the drill to the right, toward the
  // target.
  rotationAngle = (GetGameObject().WorldPosition().x - w) *
                  (-values->playerAngle / values->playerAtDistanceMax);
}

void Player::FixedUpdate() {
  engine::Rigidbody2D* body = _rigidbody2D.Get();
  if (!IsPlaying()) {
    // The body would keep its last velocity and go on falling if this were not cleared.
    if (body) body->velocity = {0, 0};
    return;
  }
  GameValues* values = gameValues.Get();
  const float speed = values ? values->speedPlayer.value : 0;
  if (body) body->velocity = {0, -speed};
  engine::Vec2& position = GetGameObject().GetTransform().localPosition;
  // The farthest sideways move in one step: at 0.02 seconds and speed 5 it is 0.1 units, so
  // sideways speed equals falling speed.
  const float reach = static_cast<float>(engine::Time::FixedDeltaTime()) * speed;
  const float dx = moveToX - position.x;
  // Within reach the drill lands exactly on the target; full steps would make it jitter around it.
  // At reach 0.1, a dx of 0.05 snaps and a dx of -1 moves by -0.1.
  position.x = std::fabs(dx) <= reach ? moveToX : position.x + (dx > 0 ? reach : -reach);
  // Looked up again when empty, because the animator belongs to the skin instance, which can be
  // replaced during the scene.
  if (!_animator) _animator = GetComponentInChildren<engine::Animator>();
  if (engine::Animator* animator = _animator.Get()) animator->Play("drill");
  RunSound::Play(SoundName::Drill);
  GetGameObject().GetTransform().localRotation = rotationAngle;
}

void Player::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.IsAlive() || !other.GetGameObject().IsAlive()) return;
  engine::GameObject& object = other.GetGameObject();
  if (!object.CompareTag("Block")) return;
  Block* block = object.GetComponent<Block>();
  if (!block) return;
  switch (block->type) {
    case Block::Type::Normal:
      block->Dig();
      PlayBursts(particleSystemBlockExplosion.Get(), object.WorldPosition());
      RunSound::Play(SoundName::Point);
      break;
    case Block::Type::Rock:
      Kill();
      break;
    case Block::Type::Coin:
      block->Dig();
      break;
  }
}

void Player::Kill() {
  RunSound::Play(SoundName::Explode);
  GameController* controller = GameController::Instance();
  if (!controller || !controller->isPlay) return;
  // Stored before GameOver, so whatever that call sets off can already read the result of this
  // run.
  engine::PlayerPrefs::SetInt("_isGameWin", 0);
  PlayBursts(particleSystemExplosion.Get(), GetGameObject().WorldPosition());
  // Hides the object that holds the animator, leaving the Player object itself active.
  if (engine::Animator* animator = _animator.Get()) animator->GetGameObject().SetActive(false);
  controller->GameOver();
}

void Player::Win() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->isPlay) return;
  engine::PlayerPrefs::SetInt("_isGameWin", 1);
  controller->GameOver();
}

void Player::PlayBursts(engine::GameObject* effect, engine::Vec2 at) {
  if (!effect) return;
  // The same burst objects serve each play; they are emitted at the given point instead of being
  // created anew.
  for (auto* burst : effect->GetComponentsInChildren<engine::ParticleBurst>(true))
    burst->EmitAt(at, burst->count);
}

}  // namespace Bellmoor

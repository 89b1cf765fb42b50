/*
 * Turns a dig into score or coins and picks the block's picture. InitSettingsWithType sets the
 * kind that both Dig and SetRandomSprite switch on, and Update checks the distance to the target
 * each frame.
 */
#include "game/play/block.h"

#include "engine/core/random.h"
#include "game/play/game_controller.h"

namespace Bellmoor {

void Block::Dig() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->isPlay || !isPossibleToDig) return;
  // Cleared before the rewards, because the object lives until the end of the frame and a second
  // contact would count again.
  isPossibleToDig = false;
  switch (type) {
    case Type::Normal:
      controller->IncreaseScoreBy(1);
      break;
    case Type::Coin:
      controller->IncreaseCoindBy(1);
      break;
    case Type::Rock:
      break;
  }
  engine::Destroy(&GetGameObject());
}

void Block::InitSettingsWithType(Type newType) {
  type = newType;
  SetRandomSprite();
}

void Block::SetRandomSprite() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* renderer = spriteRenderer.Get();
  if (!renderer) return;
  switch (type) {
    case Type::Normal:
      if (!sprites.empty())
        renderer->texture = sprites[engine::Random::Range(0, static_cast<int>(sprites.size()))];
      break;
    case Type::Rock:
      renderer->texture = spriteRock;
      break;
    case Type::Coin:
      renderer->texture = spriteCoin;
      break;
  }
}

void Block::Update() {
  TryToRemoveBlock();
}

void Block::TryToRemoveBlock() {
  engine::GameObject* target = targetToRemove.Get();
  if (!target) return;
  // With the target at y -20 and a limit of 10, the block goes once its y exceeds -10.
  if (GetGameObject().WorldPosition().y > target->WorldPosition().y + removeWhenDistanceMoreThan)
    engine::Destroy(&GetGameObject());
}

}  // namespace Bellmoor

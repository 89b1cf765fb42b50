#pragma once
// One cell of a row: a diggable block, a rock or a coin block. It shows the picture of its
// kind, removes itself once it is far above the drill, and when dug gives the run a point (or
// a coin) and goes away at the end of the frame.
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/play/custom_game_object.h"

namespace Bellmoor {

class Block : public CustomGameObject {
 public:
  enum class Type { Normal = 0, Rock = 1, Coin = 2 };

  Type type = Type::Normal;
  std::vector<engine::Texture> sprites;  // pictures of a normal block, one drawn at random
  engine::Texture spriteRock;
  engine::Texture spriteCoin;
  float pbSizePercentage = 0.85f;                  // touch area as a fraction of the drawn size
  engine::Ref<engine::GameObject> targetToRemove;  // the drill
  float removeWhenDistanceMoreThan = 10;           // world units above the target

  // While a run plays and only once: a normal block scores 1, a coin block adds a coin, and
  // the block is destroyed at the end of the frame (so the physics step that reported the
  // contact finishes over live objects). Otherwise nothing.
  void Dig();
  void InitSettingsWithType(Type newType);
  bool IsPossibleToDig() const { return isPossibleToDig; }
  engine::SpriteRenderer* Renderer() const { return spriteRenderer.Get(); }

  void Update() override;

 private:
  friend class Generator;
  // Takes the sprite renderer and shows the picture of the block's kind.
  void SetRandomSprite();
  void TryToRemoveBlock();

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool isPossibleToDig = true;
};

}  // namespace Bellmoor

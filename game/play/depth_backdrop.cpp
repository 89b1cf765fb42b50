/*
 * Builds the sky and a fixed set of underground tiles once, then reuses those tiles every frame by
 * moving them to the depths the camera sees. Start creates the sprites, and LateUpdate alone
 * positions, mirrors and shades the tiles.
 */
#include "game/play/depth_backdrop.h"

#include <cmath>

#include "game/play/run_art.h"

namespace Bellmoor {

void DepthBackdrop::Start() {
  auto* skyObject = engine::GameObject::Create("Sky", &GetGameObject());
  auto* skySprite = skyObject->AddComponent<engine::SpriteRenderer>();
  skySprite->texture = sky;
  skySprite->size = {width, skyHeight};
  // The pivot at the bottom centre makes the sky grow upward from surfaceY.
  skySprite->pivot = {0.5f, 0};
  skySprite->color = sky.Valid() ? engine::Color::White() : engine::Color::RGBA8(120, 190, 240);
  skySprite->sortingOrder = sortingOrder;
  skyObject->SetWorldPosition({0, surfaceY});

  const float viewHeight = camera ? 2 * camera->orthographicSize : 2 * tileHeight;
  // The extra tile covers a view that starts partway down one: a height of 20 with tiles of 8
  // gives 3 + 1 = 4.
  const int count = static_cast<int>(std::ceil(viewHeight / tileHeight)) + 1;
  for (int i = 0; i < count; ++i) {
    auto* tile = engine::GameObject::Create("Underground", &GetGameObject());
    auto* sprite = tile->AddComponent<engine::SpriteRenderer>();
    sprite->texture = underground;
    sprite->size = {width, tileHeight};
    sprite->sortingOrder = sortingOrder;
    tiles_.push_back(sprite);
  }
  LateUpdate();
}

void DepthBackdrop::LateUpdate() {
  engine::Camera* view = camera.Get();
  if (!view) return;
  const engine::Rect rect = view->ViewRect();
  const float top = rect.y + rect.height;
  // With the surface at 0 and the view's top at -20, tiles of 8 give floor(2.5) = 2, the tile
  // spanning depths 16 to 24.
  int first = static_cast<int>(std::floor((surfaceY - top) / tileHeight));
  if (first < 0) first = 0;
  for (size_t i = 0; i < tiles_.size(); ++i) {
    engine::SpriteRenderer* sprite = tiles_[i].Get();
    if (!sprite) continue;
    const int k = first + static_cast<int>(i);
    const float centreDepth = (k + 0.5f) * tileHeight;
    sprite->GetGameObject().SetWorldPosition({0, surfaceY - centreDepth});
    // Parity follows the depth index k, not the sprite, so a given depth keeps its mirroring when
    // another sprite takes it over.
    sprite->flipY = (k % 2) != 0;
    engine::Color shade = DepthShade(centreDepth);
    if (!underground.Valid()) shade = {shade.r * 0.66f, shade.g * 0.47f, shade.b * 0.3f, 1};
    sprite->color = {shade.r * hollowShade, shade.g * hollowShade, shade.b * hollowShade, 1};
  }
}

}  // namespace Bellmoor

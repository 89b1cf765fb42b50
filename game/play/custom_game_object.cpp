/*
 * Looks up the shared scene services, measures the sprite and computes border points. Start does
 * the lookups and measuring, so width, height and the two references hold their earlier values
 * until it has run.
 */
#include "game/play/custom_game_object.h"

#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"

namespace Bellmoor {

void CustomGameObject::Start() {
  GetComponents();
  CalculateValues();
}

void CustomGameObject::GetComponents() {
  auto& rt = engine::Runtime::Get();
  engine::GameObject* sounds = rt.Find("SoundPlayingInterface");
  // A missing scene object or component leaves the reference null, so users have to check it.
  soundPlayingInterface = sounds ? sounds->GetComponent<SoundPlayingInterface>() : nullptr;
  auto* holder = rt.Find("GameValues");
  gameValues = holder ? holder->GetComponent<GameValues>() : nullptr;
}

void CustomGameObject::CalculateValues() {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  // Without a sprite renderer, width and height keep the values they had.
  if (!sprite) return;
  engine::Rect bounds = sprite->Bounds();
  width = bounds.width;
  height = bounds.height;
}

// With both halves at 0.5, an object at (2, 5) has its TopRight at (2.5, 5.5); the halves are
// added unscaled in local space too.
engine::Vec2 CustomGameObject::GetBorderPoint(BorderPoint point, bool isLocal) const {
  engine::Vec2 p =
      isLocal ? GetGameObject().GetTransform().localPosition : GetGameObject().WorldPosition();
  switch (point) {
    case BorderPoint::Top:
      return {p.x, p.y + heightHalf};
    case BorderPoint::Bottom:
      return {p.x, p.y - heightHalf};
    case BorderPoint::Left:
      return {p.x - widthHalf, p.y};
    case BorderPoint::Right:
      return {p.x + widthHalf, p.y};
    case BorderPoint::TopLeft:
      return {p.x - widthHalf, p.y + heightHalf};
    case BorderPoint::TopRight:
      return {p.x + widthHalf, p.y + heightHalf};
    case BorderPoint::BottomLeft:
      return {p.x - widthHalf, p.y - heightHalf};
    case BorderPoint::BottomRight:
      return {p.x + widthHalf, p.y - heightHalf};
  }
  return p;
}

}  // namespace Bellmoor

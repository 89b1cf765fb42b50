/*
 * Combines the sprite's fields, its object's world transform and the pose into one quad, which
 * both the drawing and the bounds start from, so the two cannot drift apart.
 */
#include "engine/render/sprite_renderer.h"

namespace engine {

WorldQuad SpriteRenderer::Quad() const {
  const GameObject& go = GetGameObject();
  WorldQuad q;
  // Points at the sprite's own texture, so the quad must not outlive the sprite.
  q.texture = &texture;
  q.source = source;
  q.position = go.WorldPosition() + pose.offset;
  q.size = Vec2::Scale(Vec2::Scale(size, go.WorldScale()), pose.scale);
  q.pivot = pivot;
  q.angle = WorldRotation(go) + pose.angle;
  q.flip = static_cast<Flip>((flipX ? 1 : 0) | (flipY ? 2 : 0));
  q.tint = {color.r * pose.tint.r, color.g * pose.tint.g, color.b * pose.tint.b,
            color.a * pose.tint.a};
  q.blend = blend;
  return q;
}

Rect SpriteRenderer::Bounds() const {
  WorldQuad q = Quad();
  return QuadBounds(q.position, q.size, q.pivot, q.angle);
}

void SpriteRenderer::Render(const RenderContext& context) {
  DrawWorldQuad(context, Quad());
}

}  // namespace engine

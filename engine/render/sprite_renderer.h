#pragma once
// A picture (or a plain coloured rectangle) drawn at its object's world position, turned by
// the object's world rotation and stretched by its world scale.
#include <optional>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

// A variation laid over the sprite's placement by an animator's procedural state.
struct SpritePose {
  Vec2 offset;                  // world units
  float angle = 0;              // degrees, counter-clockwise
  Vec2 scale{1, 1};             // multiplies the drawn size
  Color tint = Color::White();  // multiplies the sprite's colour
};

class SpriteRenderer : public Renderer {
 public:
  Texture texture;             // empty: a plain rectangle in `color`
  std::optional<Rect> source;  // part of the texture in texels; the whole one when empty
  Vec2 size{1, 1};             // world units before the object's scale
  Vec2 pivot{0.5f, 0.5f};      // fraction of the size from the bottom-left; sits on the object
  bool flipX = false, flipY = false;
  Color color = Color::White();  // tint; its alpha is the opacity
  BlendMode blend = BlendMode::Alpha;
  SpritePose pose;  // set by an Animator; identity otherwise

  // The world rectangle the sprite covers (axis-aligned around a turned sprite).
  Rect Bounds() const;
  // The quad this sprite draws this frame.
  WorldQuad Quad() const;
  void Render(const RenderContext& context) override;
};

}  // namespace engine

#pragma once
// Base of the components drawn in the world (sprites, particle bursts). Graphics gathers the
// active, enabled renderers each frame, sorts them by sortingOrder (ties keep hierarchy
// order: a later sibling is drawn on top) and has each draw itself through the main camera.
#include <optional>

#include "engine/core/object.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;

// What a renderer draws with during one frame.
struct RenderContext {
  RenderBackend& backend;
  const Camera& camera;
  const Texture& white;  // a plain white texture for untextured quads
  Rect view;             // the camera's visible world rectangle, for culling
};

// One quad in world units.
struct WorldQuad {
  const Texture* texture = nullptr;  // null or empty: the white texture tinted by `tint`
  std::optional<Rect> source;        // texels
  Vec2 position;                     // world point where the pivot lands
  Vec2 size{1, 1};                   // world units, after scale; negative flips that axis
  Vec2 pivot{0.5f, 0.5f};            // fraction of the size from the bottom-left corner
  float angle = 0;                   // degrees, counter-clockwise about the pivot
  Flip flip = Flip::None;
  Color tint = Color::White();
  BlendMode blend = BlendMode::Alpha;
};

class Renderer : public Component {
 public:
  int sortingOrder = 0;  // drawn after (on top of) renderers with a lower order

  virtual void Render(const RenderContext& context) = 0;
};

// Draws `quad` through the context's camera, skipping it when it is off the view.
void DrawWorldQuad(const RenderContext& context, const WorldQuad& quad);
// World rotation of an object: its own and its parents' rotations, degrees counter-clockwise.
float WorldRotation(const GameObject& object);
// Axis-aligned world bounds of a quad of `size` placed like a WorldQuad.
Rect QuadBounds(Vec2 position, Vec2 size, Vec2 pivot, float angle);

}  // namespace engine

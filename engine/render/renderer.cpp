/*
 * Turns a quad in world units, y up, into a TextureDraw in output pixels, y down. DrawWorldQuad
 * drops quads that are invisible or whose QuadBounds miss the view, then maps position and size
 * through the camera and issues one draw.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

}  // namespace

// Adds local rotations up the parent chain: 30 degrees under a parent at 45 gives 75.
float WorldRotation(const GameObject& object) {
  float angle = 0;
  for (const GameObject* g = &object; g; g = g->Parent()) angle += g->GetTransform().localRotation;
  return angle;
}

// Smallest upright box around the rotated quad: 2 x 1 about its centre at 90 degrees gives 1 x 2.
// Mirrored (negative) sizes count by magnitude.
Rect QuadBounds(Vec2 position, Vec2 size, Vec2 pivot, float angle) {
  float w = std::abs(size.x), h = std::abs(size.y);
  // Corners relative to the pivot, rotated about it.
  float x0 = -pivot.x * w, x1 = (1 - pivot.x) * w, y0 = -pivot.y * h, y1 = (1 - pivot.y) * h;
  float c = 1, s = 0;
  if (angle != 0) {
    c = std::cos(angle * kDegToRad);
    s = std::sin(angle * kDegToRad);
  }
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (float x : {x0, x1})
    for (float y : {y0, y1}) {
      float rx = x * c - y * s, ry = x * s + y * c;
      minX = std::min(minX, rx);
      maxX = std::max(maxX, rx);
      minY = std::min(minY, ry);
      maxY = std::max(maxY, ry);
    }
  return {position.x + minX, position.y + minY, maxX - minX, maxY - minY};
}

void DrawWorldQuad(const RenderContext& context, const WorldQuad& quad) {
  if (quad.tint.a <= 0 || quad.size.x == 0 || quad.size.y == 0) return;
  if (!Overlaps(QuadBounds(quad.position, quad.size, quad.pivot, quad.angle), context.view)) return;
  const Texture& texture = quad.texture && quad.texture->Valid() ? *quad.texture : context.white;
  int flip = static_cast<int>(quad.flip);
  // A negative size toggles the flip, so it cancels one that is already set.
  if (quad.size.x < 0) flip ^= static_cast<int>(Flip::Horizontal);
  if (quad.size.y < 0) flip ^= static_cast<int>(Flip::Vertical);

  const float ppu = context.camera.PixelsPerUnit();
  const float w = std::abs(quad.size.x) * ppu, h = std::abs(quad.size.y) * ppu;
  const Vec2 at = context.camera.WorldToPixel(quad.position);
  // In pixels the pivot sits pivot.x from the left and (1 - pivot.y) from the top.
  const Vec2 pivotPx{quad.pivot.x * w, (1 - quad.pivot.y) * h};
  TextureDraw draw;
  draw.dest = {at.x - pivotPx.x, at.y - pivotPx.y, w, h};
  // The source rectangle is in texels of the quad's own texture, so it is dropped when the white
  // one stands in.
  draw.source = &texture == &context.white ? std::nullopt : quad.source;
  draw.angle = -quad.angle;  // the back-end turns clockwise on screen
  if (quad.angle != 0) draw.pivot = pivotPx;
  draw.flip = static_cast<Flip>(flip);
  draw.tint = quad.tint;
  draw.blend = quad.blend;
  context.backend.DrawTexture(texture, draw);
}

}  // namespace engine

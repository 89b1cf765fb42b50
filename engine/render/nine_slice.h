#pragma once
// Draws a framed picture (panel, button) at any size without stretching its corners: the
// texture is cut by four insets into nine parts; corners keep their size, edges stretch
// along one axis and the middle along both.
#include "engine/render/render_backend.h"

namespace engine {

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;  // texels of the texture
  static constexpr Insets All(float v) { return {v, v, v, v}; }
};

// `scale` sizes the corners on screen (output pixels per texel). Insets larger than the
// texture or the destination are shrunk to fit.
void DrawNineSlice(RenderBackend& backend, const Texture& texture, Rect dest, Insets insets,
                   float scale = 1, Color tint = Color::White());

}  // namespace engine

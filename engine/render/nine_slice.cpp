/*
 * Cuts the texture and the destination into matching 3 x 3 grids and draws each non-empty cell as
 * a stretched copy. The insets are shrunk first, so that the cut lines never cross.
 */
#include "engine/render/nine_slice.h"

#include <algorithm>

namespace engine {

void DrawNineSlice(RenderBackend& backend, const Texture& texture, Rect dest, Insets in,
                   float scale, Color tint) {
  if (!texture || dest.width <= 0 || dest.height <= 0) return;
  const float tw = static_cast<float>(texture.Width());
  const float th = static_cast<float>(texture.Height());
  scale = std::max(scale, 0.0001f);
  // Keep the corners inside the texture and the destination.
  const float sx = std::min({1.0f, tw / std::max(in.left + in.right, 1e-6f),
                             dest.width / std::max((in.left + in.right) * scale, 1e-6f)});
  // Each axis shrinks by its own factor, so corners can lose their proportions when only one is
  // tight.
  const float sy = std::min({1.0f, th / std::max(in.top + in.bottom, 1e-6f),
                             dest.height / std::max((in.top + in.bottom) * scale, 1e-6f)});
  // Left and right insets of 10 at scale 2 need 40 pixels; a destination 30 wide gives sx 0.75, so
  // each corner covers 15 pixels and the middle column vanishes.
  in.left *= sx;
  in.right *= sx;
  in.top *= sy;
  in.bottom *= sy;
  const float srcX[4] = {0, in.left, tw - in.right, tw};
  const float srcY[4] = {0, in.top, th - in.bottom, th};
  const float dstX[4] = {dest.x, dest.x + in.left * scale, dest.x + dest.width - in.right * scale,
                         dest.x + dest.width};
  const float dstY[4] = {dest.y, dest.y + in.top * scale, dest.y + dest.height - in.bottom * scale,
                         dest.y + dest.height};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
      const Rect dst{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
      // Zero insets or a squeezed-out middle leave cells with no area.
      if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) continue;
      TextureDraw d = TextureDraw::To(dst);
      d.source = src;
      d.tint = tint;
      backend.DrawTexture(texture, d);
    }
  }
}

}  // namespace engine

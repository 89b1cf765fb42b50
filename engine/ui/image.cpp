/*
 * Draws a sprite or a plain rect in three steps: fit the picture to the rect, cut it to the fill
 * fraction, then convert to pixels. The fit and the cut work in local units, and the source rect
 * is cut along with the destination so that the picture is not squeezed.
 */
#include "engine/ui/image.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  fillAmount_ = Clamp01(amount);
}

void Image::SetNativeSize() {
  Vec2 size = sprite_.size;
  // Falls back from the sprite's stated size to its texture, then to the size remembered by
  // Render; if none is known the rect stays as it is.
  if (size.x <= 0 || size.y <= 0) {
    if (sprite_.texture.Valid())
      size = {static_cast<float>(sprite_.texture.Width()),
              static_cast<float>(sprite_.texture.Height())};
    else
      size = textureSize_;
  }
  if (size.x <= 0 || size.y <= 0) return;
  auto& rt = UiRect(GetGameObject());
  // With the anchors together, sizeDelta is the full size rather than an addition to the parent's
  // span.
  rt.anchorMax = rt.anchorMin;
  rt.sizeDelta = size;
}

void Image::Render(const UiDrawContext& ctx) {
  Color color = DrawColor(ctx.alpha);
  if (color.a <= 0) return;
  Rect dest = ctx.local;
  Texture texture;
  Rect source;
  if (!sprite_.Empty()) {
    texture = sprite_.Resolve(ctx.cache);
    // A sprite that yields no texture draws nothing, rather than falling through to the plain
    // colour rect.
    if (!texture) return;
    textureSize_ = {static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    source = {0, 0, textureSize_.x, textureSize_.y};
    if (preserveAspect && dest.width > 0 && dest.height > 0) {
      // Compare aspects in pixels: the two axes may be scaled differently.
      Vec2 px = ctx.PixelScale();
      float rectAspect = dest.width * px.x / (dest.height * px.y);
      float texAspect = textureSize_.x / textureSize_.y;
      if (texAspect > rectAspect) {
        float h = dest.width * px.x / texAspect / px.y;
        dest = {dest.x, dest.y + (dest.height - h) / 2, dest.width, h};
      } else {
        // A square texture in a 200x100 rect at equal scales gets w = 100 and moves right by 50.
        float w = dest.height * px.y * texAspect / px.x;
        dest = {dest.x + (dest.width - w) / 2, dest.y, w, dest.height};
      }
    }
  }
  if (type == Type::Filled) {
    float f = fillAmount_;
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      float w = dest.width * f;
      if (fillOrigin == 1) dest.x += dest.width - w;
      dest.width = w;
      float sw = source.width * f;
      if (fillOrigin == 1) source.x += source.width - sw;
      source.width = sw;
    } else {
      float h = dest.height * f;
      if (fillOrigin == 1) dest.y += dest.height - h;
      dest.height = h;
      // Texture rows run top first: the bottom of the picture is its last rows.
      float sh = source.height * f;
      // For a 100-row texture filled to 0.25 from the bottom, the source becomes rows 75 to 100.
      if (fillOrigin != 1) source.y += source.height - sh;
      source.height = sh;
    }
  }
  Rect pixels = ctx.ToPixels(dest);
  if (!texture) {
    ctx.backend.FillRect(pixels, color);
    return;
  }
  TextureDraw draw;
  draw.dest = pixels;
  if (type == Type::Filled) draw.source = source;
  draw.tint = color;
  // ToPixels returns positive sizes even for negative scales, so mirroring has to be passed on as
  // flip bits: 1 for x, 2 for y.
  int flip = (ctx.space.scale.x < 0 ? 1 : 0) | (ctx.space.scale.y < 0 ? 2 : 0);
  draw.flip = static_cast<Flip>(flip);
  ctx.backend.DrawTexture(texture, draw);
}

}  // namespace engine

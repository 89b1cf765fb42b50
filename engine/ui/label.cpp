/*
 * Lays out and rasterizes text only when its key changes, then places the cached texture in the
 * rect on every draw. Whatever shapes the pixels belongs in the key, while alpha and the state
 * tint are applied at draw time, so fades and button tints reuse the texture. Layout works in
 * output pixels, and placement converts back to local units.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rich_text.h"

namespace engine {

Label::Label() {
  raycastTarget = false;
}

std::string Label::PlainText() const {
  return richText ? StripRichText(text_) : text_;
}

TextLayout Label::Layout(int size, const Key& key) const {
  TextStyle base;
  base.color = {key.color.r, key.color.g, key.color.b, 1};  // the alpha goes to the tint
  base.bold = key.bold;
  TextLayoutOptions o;
  o.pixelsPerUnit = key.pixelsPerUnit;
  o.baseSize = size;
  o.wrap = key.wrap;
  o.maxWidth = key.width * key.pixelsPerUnit;
  o.lineSpacing = key.lineSpacing;
  o.align = key.align;
  o.outline = key.outline
                  ? std::max(1, static_cast<int>(std::lround(key.outlineWidth * key.pixelsPerUnit)))
                  : 0;
  o.outlineColor = key.outlineColor;
  return LayoutText(ParseRichText(key.text, base, key.richText), o);
}

void Label::Render(const UiDrawContext& ctx) {
  if (text_.empty()) return;
  Color c = GetColor();
  // A new setting that affects the look must be added here and to Key, or changing it would leave
  // the old texture on screen. The backend's id is included so that a texture made by one backend
  // is not drawn by another.
  Key key{text_,
          std::clamp(fontSize, 1, 512),
          std::clamp(minSize, 1, 512),
          std::clamp(maxSize, 1, 512),
          bold,
          richText,
          wrap,
          autoSize,
          outline,
          {c.r, c.g, c.b, 1},
          outlineColor,
          outlineWidth,
          lineSpacing,
          ctx.canvasScale,
          ctx.local.width,
          ctx.local.height,
          horizontalAlign,
          ctx.backend.Id()};
  if (!hasKey_ || !(key == key_)) {
    int size = key.fontSize;
    if (key.autoSize) {
      // The largest size that fits; sizes only grow the text, so a binary search finds it.
      int lo = std::min(key.minSize, key.maxSize), hi = std::max(key.minSize, key.maxSize);
      // Stays at the smallest size if nothing fits, so the text then overflows the rect.
      int best = lo;
      float w = key.width * key.pixelsPerUnit + 0.5f, h = key.height * key.pixelsPerUnit + 0.5f;
      while (lo <= hi) {
        // With sizes 10 to 60 the first try is 35; if that fits, the next is (36 + 60) / 2 = 48.
        int mid = (lo + hi) / 2;
        TextLayout l = Layout(mid, key);
        if (l.width <= w && l.height <= h) {
          best = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      size = best;
    }
    resolvedSize_ = size;
    layout_ = Layout(size, key);
    texture_ = ctx.backend.CreateTexture(DrawTextLayout(layout_));
    // Stored even when the texture came out empty, so a failure is not retried each frame but only
    // after the key changes.
    key_ = key;
    hasKey_ = true;
    ++renderCount_;
  }
  if (!texture_) return;
  Color tint = StateTint();
  tint.a *= c.a * ctx.alpha;
  if (tint.a <= 0) return;
  // Place the text box (the image less its outline margin) in the rect, in local units.
  float ppu = key.pixelsPerUnit > 0 ? key.pixelsPerUnit : 1;
  // The outline margin is left out of alignment. A 208-pixel texture with outline 4 at 2 pixels
  // per unit is 104 wide with pad 2, so its text is 100; centred in a 200 rect, the text starts at
  // 50 and the image at 48.
  float pad = layout_.outline / ppu;
  float w = texture_.Width() / ppu, h = texture_.Height() / ppu;
  float textW = w - 2 * pad, textH = h - 2 * pad;
  Rect r = ctx.local;
  float x = r.x;
  if (horizontalAlign == TextAlign::Center) x = r.x + (r.width - textW) / 2;
  if (horizontalAlign == TextAlign::Right) x = r.x + r.width - textW;
  float y = r.y + (r.height - textH) / 2;
  if (verticalAlign == VerticalAlign::Top) y = r.y + r.height - textH;
  if (verticalAlign == VerticalAlign::Bottom) y = r.y;
  TextureDraw draw;
  draw.dest = ctx.ToPixels({x - pad, y - pad, w, h});
  // Drawn at its own size, the text stays sharp on whole pixels.
  if (std::abs(draw.dest.width - texture_.Width()) < 0.5f &&
      std::abs(draw.dest.height - texture_.Height()) < 0.5f) {
    // Snaps only when the size matches within half a pixel; under a transition scale the text
    // keeps its fractional place and is stretched.
    draw.dest = {std::round(draw.dest.x), std::round(draw.dest.y),
                 static_cast<float>(texture_.Width()), static_cast<float>(texture_.Height())};
  }
  draw.tint = tint;
  ctx.backend.DrawTexture(texture_, draw);
}

}  // namespace engine

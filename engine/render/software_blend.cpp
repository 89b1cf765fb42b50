#include "engine/render/software_blend.h"

namespace engine {

namespace {

// x / 255 rounded down, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
  return (x + 1 + (x >> 8)) >> 8;
}

}  // namespace

void BlendFaded(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int width,
                int height, uint8_t alpha, BlendMode mode) {
  const bool additive = mode == BlendMode::Additive;
  for (int y = 0; y < height; ++y) {
    const uint8_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
    uint8_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    for (int x = 0; x < width; ++x, s += 4, d += 4) {
      const uint32_t a = Div255(uint32_t{s[3]} * alpha);
      if (a == 0) continue;
      // Premultiplied as SDL does it, then over or added.
      uint32_t r = s[0], g = s[1], b = s[2];
      if (a < 255) {
        r = Div255(r * a);
        g = Div255(g * a);
        b = Div255(b * a);
      }
      if (additive) {
        r += d[0];
        g += d[1];
        b += d[2];
        d[0] = static_cast<uint8_t>(r > 255 ? 255 : r);
        d[1] = static_cast<uint8_t>(g > 255 ? 255 : g);
        d[2] = static_cast<uint8_t>(b > 255 ? 255 : b);
        continue;
      }
      const uint32_t keep = 255 - a;
      d[0] = static_cast<uint8_t>(r + Div255(keep * d[0]));
      d[1] = static_cast<uint8_t>(g + Div255(keep * d[1]));
      d[2] = static_cast<uint8_t>(b + Div255(keep * d[2]));
      d[3] = static_cast<uint8_t>(a + Div255(keep * d[3]));
    }
  }
}

}  // namespace engine

#include "engine/render/software_blend.h"

namespace engine {

namespace {

// x / 255 rounded down, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
  return (x + 1 + (x >> 8)) >> 8;
}

// Without branches, so that the compiler can take several texels at once: a clear texel
// comes out as the destination unchanged, and an opaque one premultiplies to itself.
void Over(const uint8_t* s, uint8_t* d, int width, uint32_t alpha) {
  for (int x = 0; x < width * 4; x += 4) {
    const uint32_t a = Div255(s[x + 3] * alpha);
    const uint32_t keep = 255 - a;
    d[x + 0] = static_cast<uint8_t>(Div255(s[x + 0] * a) + Div255(keep * d[x + 0]));
    d[x + 1] = static_cast<uint8_t>(Div255(s[x + 1] * a) + Div255(keep * d[x + 1]));
    d[x + 2] = static_cast<uint8_t>(Div255(s[x + 2] * a) + Div255(keep * d[x + 2]));
    d[x + 3] = static_cast<uint8_t>(a + Div255(keep * d[x + 3]));
  }
}

void Add(const uint8_t* s, uint8_t* d, int width, uint32_t alpha) {
  for (int x = 0; x < width * 4; x += 4) {
    const uint32_t a = Div255(s[x + 3] * alpha);
    for (int c = 0; c < 3; ++c) {
      const uint32_t sum = Div255(s[x + c] * a) + d[x + c];
      d[x + c] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    }
  }
}

}  // namespace

void BlendFaded(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int width, int height,
                uint8_t alpha, BlendMode mode) {
  // Premultiplied as SDL does it, then put over or added.
  for (int y = 0; y < height; ++y) {
    const uint8_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
    uint8_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    if (mode == BlendMode::Additive) {
      Add(s, d, width, alpha);
    } else {
      Over(s, d, width, alpha);
    }
  }
}

}  // namespace engine

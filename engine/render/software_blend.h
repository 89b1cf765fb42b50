#pragma once
// Drawing a picture with a uniform opacity below full onto a software frame, the way SDL's
// software renderer does it, to the bit, at a fraction of its cost: SDL takes its generic
// per-pixel path for a picture whose alpha is both its own and modulated (every fade).
#include <cstdint>

#include "engine/render/render_backend.h"

namespace engine {

// Blends `width` x `height` RGBA8 texels of `src` onto the RGBA8 pixels of `dst` (rows of
// `srcPitch` and `dstPitch` bytes), each texel's alpha first multiplied by `alpha`. Alpha
// blending puts the source over the destination; additive blending adds the source,
// weighted by its alpha, and keeps the destination's alpha.
void BlendFaded(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int width, int height,
                uint8_t alpha, BlendMode mode);

}  // namespace engine

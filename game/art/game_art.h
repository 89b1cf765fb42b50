#pragma once
// The digging game's pictures, drawn by code: dirt blocks in a few tints, rocks, drill skins
// with idle and drilling frames, the depth background and particles. Thin recipes over
// PixelImage and the art tools. Sizes are pixels, clamped to [8, PixelImage::kMaxSide]; the
// same arguments always give the same picture.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/art_tools.h"
#include "engine/render/pixel_image.h"

namespace game::art {

using engine::Color;
using engine::PixelImage;

enum class DirtTint { Brown, Clay, Sand, Loam };
inline constexpr int kDirtTintCount = 4;
const char* ToString(DirtTint tint);

// A square dirt block filling its cell: rounded, bevelled, with noise, pebbles and specks.
// `variant` changes the pebbles and noise, so neighbouring blocks differ.
PixelImage DirtBlock(int size, DirtTint tint, uint32_t variant = 0);
// A grey spiky boulder with cracks and a warning glow, drawn inside a `size` square.
PixelImage Rock(int size, uint32_t variant = 0);
// A brown dirt block with a gold coin pressed into it.
PixelImage CoinBlock(int size);

// The drill's bit: one threaded cone, two side by side, or a cut crystal.
enum class DrillBit { Cone, Twin, Crystal };
// What the accent colour paints on the cab: a band, a zigzag, checks, dots or flames.
enum class DrillPattern { Stripe, Zigzag, Checks, Dots, Flames };

struct DrillSkin {
  std::string name;
  Color body;    // the cab
  Color accent;  // its pattern and fins
  Color metal;   // the bit
  DrillBit bit = DrillBit::Cone;
  DrillPattern pattern = DrillPattern::Stripe;
};
// The preset skins, in a fixed order: red, blue, green, gold, purple, black, orange, pink;
// each differs from the others in its colours and in its bit or its pattern.
const std::vector<DrillSkin>& DrillSkins();

enum class DrillPose { Idle, Drill };
inline constexpr int kDrillIdleFrames = 2;
inline constexpr int kDrillSpinFrames = 4;
// The drill pointing down (it digs downward). Idle frames bob the cab; drilling frames turn
// the bit's thread, shake it and throw dust. `frame` wraps around the pose's frame count.
// A width:height of 2:3 suits it.
PixelImage Drill(int width, int height, const DrillSkin& skin, DrillPose pose, int frame);

// The earth's colour at a depth: warm brown at 0, darkening toward 1 and beyond.
Color DepthColor(float depth);
// The background between depths `depthTop` and `depthBottom` (any unit; strata repeat ten
// times per unit), with strata, noise and a side vignette. Tiles for adjacent depth ranges
// of the same height per unit join without a seam.
PixelImage DepthBackground(int width, int height, float depthTop, float depthBottom,
                           uint32_t seed = 0);

// Particles.
PixelImage DirtChunk(int size, DirtTint tint, uint32_t variant = 0);
PixelImage RockShard(int size, uint32_t variant = 0);
PixelImage Spark(int size);     // hot glow, meant for additive blending
PixelImage Fireball(int size);  // the puff of an explosion
PixelImage Smoke(int size);     // a soft grey puff
PixelImage Sparkle(int size);   // a four-pointed twinkle for rewards

}  // namespace game::art

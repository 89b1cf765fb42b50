#pragma once
// Reading a drawn frame in a test: pixels and areas in screen points (bottom-left origin, y
// up, as the driver's ScreenRect and pointer helpers use them), comparisons of two frames,
// and broad colour classes to ask of an area, each with a tolerance for edges and rounding.
#include <optional>

#include "engine/core/math.h"
#include "engine/render/pixel_image.h"

namespace test_support {

// The pixel under a screen point (a transparent one off the frame).
engine::Rgba8 PixelAt(const engine::PixelImage& frame, engine::Vec2 screen);
// The centre of a screen rect.
engine::Vec2 Centre(const engine::Rect& screen);
// The mean colour over a screen rect (clipped to the frame; transparent when nothing is left).
engine::Rgba8 MeanColor(const engine::PixelImage& frame, const engine::Rect& screen);
// The sum of the colour channels' differences (alpha left out): 0 to 765.
int Distance(engine::Rgba8 a, engine::Rgba8 b);
// r + g + b: 0 to 765.
int Brightness(engine::Rgba8 pixel);
// The share of pixels, on a grid of every `step`th one over `screen` (the whole frame when
// unset), whose colour differs between the frames by more than `threshold` (a Distance).
// Frames of different sizes differ everywhere.
double ChangedShare(const engine::PixelImage& a, const engine::PixelImage& b,
                    std::optional<engine::Rect> screen = std::nullopt, int threshold = 24,
                    int step = 3);

// Broad colour classes a test can ask of a drawn area: the colours of the game's buttons,
// panels and texts, told apart from each other and from the brown dirt behind them.
enum class Look { Green, Blue, Purple, Orange, Red, Gold, Light, Dark };
const char* ToString(Look look);
bool Looks(engine::Rgba8 pixel, Look look);
// The share of the pixels in `screen` (every other one each way) that look like `look`.
double LookShare(const engine::PixelImage& frame, const engine::Rect& screen, Look look);
// A part of a screen rect, given in fractions of its size from its bottom-left corner.
engine::Rect PartOf(const engine::Rect& screen, const engine::Rect& fraction);

}  // namespace test_support

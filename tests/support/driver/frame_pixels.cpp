/*
 * Reads colours out of a drawn frame whose rows run from the top, for points and rects given in
 * screen space with y up. The area functions share one conversion, ToPixels, which clips to the
 * frame, so their loops need no bounds checks and an area off the frame yields no pixels, a case
 * each of them handles before dividing. The share functions count how many sampled pixels pass a
 * colour test. Nothing is kept between calls.
 */
#include "tests/support/driver/frame_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace test_support {
namespace {

struct PixelBox {
  int left, top, right, bottom;  // top-left origin, right and bottom excluded
};

// A screen rect as rows and columns of the frame, clipped to it.
PixelBox ToPixels(const engine::PixelImage& frame, const engine::Rect& screen) {
  const int h = frame.Height();
  // Edges round outwards, so a partly covered pixel belongs to the box. In a frame 100 high, y
  // 10.5 with height 20 gives top = 100 - 31 = 69 and bottom = 100 - 10 = 90.
  PixelBox box{static_cast<int>(std::floor(screen.x)),
               h - static_cast<int>(std::ceil(screen.y + screen.height)),
               static_cast<int>(std::ceil(screen.x + screen.width)),
               h - static_cast<int>(std::floor(screen.y))};
  // Opposite edges are clamped to the same range, so a rect wholly outside collapses to an empty
  // box.
  box.left = std::clamp(box.left, 0, frame.Width());
  box.right = std::clamp(box.right, 0, frame.Width());
  box.top = std::clamp(box.top, 0, h);
  box.bottom = std::clamp(box.bottom, 0, h);
  return box;
}

}  // namespace

engine::Rgba8 PixelAt(const engine::PixelImage& frame, engine::Vec2 screen) {
  // The extra 1 makes the flip land on a row: in a frame 100 high, y 0.5 is row 99 and y 99.5 is
  // row 0. A plain cast would pull -0.5 to 0, onto the frame; floor keeps it at -1.
  return frame.At(static_cast<int>(std::floor(screen.x)),
                  frame.Height() - 1 - static_cast<int>(std::floor(screen.y)));
}

engine::Vec2 Centre(const engine::Rect& screen) {
  return {screen.x + screen.width / 2, screen.y + screen.height / 2};
}

engine::Rgba8 MeanColor(const engine::PixelImage& frame, const engine::Rect& screen) {
  const PixelBox box = ToPixels(frame, screen);
  double sum[4] = {0, 0, 0, 0};
  long long count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const engine::Rgba8 p = frame.At(x, y);
      sum[0] += p.r;
      sum[1] += p.g;
      sum[2] += p.b;
      sum[3] += p.a;
      ++count;
    }
  }
  if (count == 0) return {};
  const auto channel = [&](int i) {
    // Rounds to the nearest value: 10 and 11 average to 10.5 and give 11, where the cast alone
    // would cut to 10.
    return static_cast<uint8_t>(std::lround(sum[i] / static_cast<double>(count)));
  };
  return {channel(0), channel(1), channel(2), channel(3)};
}

int Distance(engine::Rgba8 a, engine::Rgba8 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

int Brightness(engine::Rgba8 pixel) {
  return pixel.r + pixel.g + pixel.b;
}

double ChangedShare(const engine::PixelImage& a, const engine::PixelImage& b,
                    std::optional<engine::Rect> screen, int threshold, int step) {
  // Must come before the loop: the box is clipped to a alone, so its positions are valid in b only
  // when the sizes match.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
  const PixelBox box = screen ? ToPixels(a, *screen) : PixelBox{0, 0, a.Width(), a.Height()};
  // A step of 0 would never advance the loops.
  step = std::max(step, 1);
  long long changed = 0, total = 0;
  for (int y = box.top; y < box.bottom; y += step) {
    for (int x = box.left; x < box.right; x += step) {
      // Strictly more: at the default threshold of 24, a change of 8 in each of the three channels
      // does not count.
      changed += Distance(a.At(x, y), b.At(x, y)) > threshold ? 1 : 0;
      ++total;
    }
  }
  return total ? static_cast<double>(changed) / static_cast<double>(total) : 0;
}

const char* ToString(Look look) {
  switch (look) {
    case Look::Green:
      return "green";
    case Look::Blue:
      return "blue";
    case Look::Purple:
      return "purple";
    case Look::Orange:
      return "orange";
    case Look::Red:
      return "red";
    case Look::Gold:
      return "gold";
    case Look::Light:
      return "light";
    case Look::Dark:
      return "dark";
  }
  return "?";
}

// Mostly compares channels with each other, so a class covers many shades. Classes can overlap:
// 255, 200, 100 is both Orange and Gold.
bool Looks(engine::Rgba8 p, Look look) {
  const int r = p.r, g = p.g, b = p.b;
  switch (look) {
    case Look::Green:
      return g > r + 30 && g > b + 30;
    case Look::Blue:
      return b > r + 50 && b > g + 10;
    case Look::Purple:
      return r > g + 25 && b > g + 25;
    case Look::Orange:
      return r > 200 && r > g + 40 && g > b + 50;
    case Look::Red:
      return r > 150 && r > g + 90 && r > b + 90;
    case Look::Gold:
      return r > 200 && g > 150 && g <= r && b < g - 60;
    case Look::Light:
      return r + g + b > 600;
    case Look::Dark:
      return r + g + b < 200;
  }
  return false;
}

double LookShare(const engine::PixelImage& frame, const engine::Rect& screen, Look look) {
  const PixelBox box = ToPixels(frame, screen);
  long long hits = 0, total = 0;
  for (int y = box.top; y < box.bottom; y += 2) {
    for (int x = box.left; x < box.right; x += 2) {
      hits += Looks(frame.At(x, y), look) ? 1 : 0;
      ++total;
    }
  }
  return total ? static_cast<double>(hits) / static_cast<double>(total) : 0;
}

// For a rect at (50, 20) of 200 by 100, the fraction {0.5, 0, 0.5, 1} is its right half, {150, 20,
// 100, 100}.
engine::Rect PartOf(const engine::Rect& screen, const engine::Rect& fraction) {
  return {screen.x + fraction.x * screen.width, screen.y + fraction.y * screen.height,
          fraction.width * screen.width, fraction.height * screen.height};
}

}  // namespace test_support

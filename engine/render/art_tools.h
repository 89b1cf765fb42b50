#pragma once
// Small helpers for drawing art by code: colour arithmetic, a portable seeded random
// generator (the same pictures on every machine) and common point sets.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::art {

// 0xRRGGBB, with an optional alpha in [0, 1].
constexpr Color Hex(uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
          alpha};
}
Color Mix(Color a, Color b, float t);  // per channel, alpha included
Color Lighten(Color c, float t);       // toward white, alpha kept
Color Darken(Color c, float t);        // toward black, alpha kept
Color WithAlpha(Color c, float alpha);

// xorshift32: deterministic and cheap; a seed of 0 is replaced by a fixed one.
class ArtRandom {
 public:
  explicit ArtRandom(uint32_t seed);
  uint32_t Next();
  float Unit();                     // [0, 1)
  float Range(float lo, float hi);  // [lo, hi)
  int Int(int lo, int hi);          // [lo, hi]

 private:
  uint32_t state_;
};

// Corners of a star with `points` tips, tips on `outer`, notches on `inner`; the first tip
// points at `angle` radians (0 = right, positive clockwise on screen).
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points, float angle);
// A regular polygon inscribed in a circle.
std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float angle);

}  // namespace engine::art

/*
 * Blends colours channel by channel, produces repeatable pseudo-random numbers and lays out
 * polygon corners around a centre. The colour and point functions depend on their arguments alone.
 * ArtRandom carries one 32-bit word that advances with each draw, so a picture depends on both the
 * seed and the order of the calls.
 */
#include "engine/render/art_tools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::art {

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Color Lighten(Color c, float t) {
  return {Lerp(c.r, 1, t), Lerp(c.g, 1, t), Lerp(c.b, 1, t), c.a};
}

Color Darken(Color c, float t) {
  return {Lerp(c.r, 0, t), Lerp(c.g, 0, t), Lerp(c.b, 0, t), c.a};
}

Color WithAlpha(Color c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

// A zero state would stay zero through every shift and xor, so it must never be stored.
ArtRandom::ArtRandom(uint32_t seed) : state_(seed ? seed : 0x2545F491u) {
  for (int i = 0; i < 4; ++i) Next();  // spreads nearby seeds apart
}

uint32_t ArtRandom::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float ArtRandom::Unit() {
  // Keeps the top 24 bits, which a float holds exactly, so the quotient cannot round up to 1.
  return static_cast<float>(Next() >> 8) / 16777216.0f;
}

float ArtRandom::Range(float lo, float hi) {
  return lo + (hi - lo) * Unit();
}

int ArtRandom::Int(int lo, int hi) {
  // An empty or reversed range returns without drawing, leaving the sequence where it was.
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points, float angle) {
  points = std::max(points, 2);
  std::vector<Vec2> out;
  out.reserve(points * 2);
  for (int i = 0; i < points * 2; ++i) {
    // Five points give ten corners 36 degrees apart, tips at even i.
    float a = angle + static_cast<float>(i) * std::numbers::pi_v<float> / points;
    float r = i % 2 == 0 ? outer : inner;
    out.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
  }
  return out;
}

std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float angle) {
  sides = std::max(sides, 3);
  std::vector<Vec2> out;
  out.reserve(sides);
  for (int i = 0; i < sides; ++i) {
    float a = angle + static_cast<float>(i) * 2 * std::numbers::pi_v<float> / sides;
    out.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
  }
  return out;
}

}  // namespace engine::art

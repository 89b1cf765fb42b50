#pragma once
// An RGBA image in memory with anti-aliased drawing ops: the art kit draws every picture of
// the game by code into one of these at start-up, then turns it into a texture.
// Pixels are 8-bit straight (not premultiplied) RGBA, rows top first. Coordinates are
// pixels: pixel (x, y) covers [x, x+1) x [y, y+1) and is sampled at its centre.
// Every drawing op blends source-over, weighted by the shape's coverage of the pixel.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 From(Color c);
  Color ToColor() const { return Color::RGBA8(r, g, b, a); }
};

struct GradientStop {
  float t = 0;  // position along the gradient, 0 to 1
  Color color;
};

// What a shape is filled with: one colour, or a linear or radial gradient in image pixels.
class Paint {
 public:
  Paint(Color color);  // NOLINT: a colour is the common paint
  static Paint Linear(Vec2 from, Vec2 to, Color a, Color b);
  static Paint Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);
  static Paint Radial(Vec2 centre, float radius, std::vector<GradientStop> stops);
  // Vertical gradient over [top, bottom] (the most used kind).
  static Paint Vertical(float top, float bottom, Color a, Color b);

  Color At(Vec2 p) const;

 private:
  enum class Kind { Solid, Linear, Radial };
  Paint() = default;
  Color Ramp(float t) const;
  Kind kind_ = Kind::Solid;
  Color color_;
  Vec2 from_, to_;
  float radius_ = 1;
  std::vector<GradientStop> stops_;
};

// Signed distances in pixels (negative inside) for building custom shapes: combine with
// std::min (union), std::max (intersection) and std::max(a, -b) (a minus b).
namespace shape {
float RoundedRect(Vec2 p, Rect r, float radius);
float Circle(Vec2 p, Vec2 centre, float radius);
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii);       // approximate off the curve, exact on it
float Segment(Vec2 p, Vec2 a, Vec2 b);                // distance to the segment (not signed)
float Polygon(Vec2 p, std::span<const Vec2> points);  // non-zero winding, any orientation
}  // namespace shape

using DistanceFn = std::function<float(Vec2)>;

// Smooth value noise in [0, 1] on a grid of unit cells; the same seed gives the same field.
float ValueNoise(float x, float y, uint32_t seed);
// Sum of `octaves` value-noise layers, each twice as fine and half as strong, in [0, 1].
float FractalNoise(float x, float y, uint32_t seed, int octaves);

class PixelImage {
 public:
  PixelImage() = default;
  // Dimensions are clamped to [0, kMaxSide].
  PixelImage(int width, int height, Color fill = Color::Clear());
  static constexpr int kMaxSide = 8192;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  const uint8_t* Data() const { return pixels_.data(); }
  uint8_t* Data() { return pixels_.data(); }
  int Pitch() const { return width_ * 4; }  // bytes per row

  // Out-of-range reads give a transparent pixel; out-of-range writes do nothing.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 pixel);
  // Blends `color` over the pixel with weight `coverage` in [0, 1].
  void Blend(int x, int y, Color color, float coverage = 1);

  // While set, drawing keeps each pixel's alpha: paint lands only on what is already drawn
  // (shading and texture inside a shape).
  void SetPreserveAlpha(bool preserve) { preserveAlpha_ = preserve; }
  bool PreserveAlpha() const { return preserveAlpha_; }

  void Clear(Color color);
  void FillRect(Rect r, const Paint& paint);
  void FillRoundedRect(Rect r, float radius, const Paint& paint);
  // Strokes are centred on the shape's edge.
  void StrokeRoundedRect(Rect r, float radius, float width, const Paint& paint);
  void FillCircle(Vec2 centre, float radius, const Paint& paint);
  void StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
  void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
  void FillPolygon(std::span<const Vec2> points, const Paint& paint);
  void StrokePolyline(std::span<const Vec2> points, float width, const Paint& paint,
                      bool closed = false);
  void Line(Vec2 a, Vec2 b, float width, const Paint& paint);
  // Any shape given by its signed distance, evaluated over `bounds` (clipped to the image).
  void FillShape(const DistanceFn& distance, Rect bounds, const Paint& paint);
  void StrokeShape(const DistanceFn& distance, Rect bounds, float width, const Paint& paint);
  // Cuts a shape out: each pixel's alpha is multiplied by one minus the shape's coverage.
  void EraseShape(const DistanceFn& distance, Rect bounds);

  // Multiplies the colour of drawn pixels by 1 + amount * (noise * 2 - 1).
  void Noise(float amount, float cellSize, uint32_t seed, int octaves = 3);
  // A ring of `width` pixels around the drawn shape (alpha), placed beneath it.
  void Outline(float width, Color color);
  // A blurred, offset copy of the drawn shape in `color`, placed beneath it.
  void DropShadow(Vec2 offset, float blur, Color color);
  // Draws `source` with its top-left at (x, y), source-over.
  void Blit(const PixelImage& source, int x, int y, float opacity = 1);
  // Multiplies every channel (alpha included) by `factor`.
  void Multiply(Color factor);
  // Copy of a part of the image (clipped to it).
  PixelImage Crop(int x, int y, int width, int height) const;

 private:
  void BlendRaw(uint8_t* px, Color c, float coverage) const;
  void PlaceBeneath(const std::vector<float>& coverage, Color color);
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  bool preserveAlpha_ = false;
};

}  // namespace engine

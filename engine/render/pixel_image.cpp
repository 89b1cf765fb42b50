/*
 * Draws shapes from signed distances: the named fills and strokes reduce to a distance function
 * plus a bounding rectangle, and FillShape turns the distance at a pixel's centre into coverage,
 * asks the Paint for the colour there and blends the two in. Outline and DropShadow instead read
 * the alpha already in the image and compose a layer under it through PlaceBeneath, so they come
 * after the shape they decorate. The preserveAlpha_ flag is honoured in BlendRaw alone; Clear,
 * EraseShape, Multiply and PlaceBeneath write alpha regardless of it.
 */
#include "engine/render/pixel_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

uint8_t ToByte(float v) {
  // Clamping first keeps the cast in range, and adding a half rounds to nearest: 0.5 gives 127.5 +
  // 0.5, stored as 128.
  return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

int FastFloor(float v) {
  // The cast truncates towards zero, so negatives need a step down: -1.25 becomes -1, which is
  // above v, so the result is -2. A whole -2.0 stays -2.
  int i = static_cast<int>(v);
  return v < static_cast<float>(i) ? i - 1 : i;
}

Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

// Unsigned arithmetic wraps, so negative coordinates hash as well as positive ones.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 13)) * 0xC2B2AE35u;
  h ^= static_cast<uint32_t>(y) * 0x27D4EB2Fu;
  h = (h ^ (h >> 15)) * 0x165667B1u;
  return h ^ (h >> 16);
}

float HashUnit(int32_t x, int32_t y, uint32_t seed) {
  // Keeps 24 bits because a float holds every integer of that size exactly; the result spans 0 to
  // 1 with both ends possible.
  return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a visible crease.
float Smooth(float t) {
  return t * t * (3 - 2 * t);
}

// Pixel rectangle covered by `r` grown by one pixel (for the anti-aliased rim), clipped.
struct PixelSpan {
  int x0, y0, x1, y1;  // half-open
};

// A span from x 2.3 to 6.3 covers pixels 1 to 7 (x0 = 1, x1 = 8). A rectangle wholly off the image
// gives a start at or past the end, and the callers' loops then do nothing.
PixelSpan Cover(Rect r, int width, int height) {
  PixelSpan s;
  s.x0 = std::max(0, static_cast<int>(std::floor(r.x)) - 1);
  s.y0 = std::max(0, static_cast<int>(std::floor(r.y)) - 1);
  s.x1 = std::min(width, static_cast<int>(std::ceil(r.x + r.width)) + 1);
  s.y1 = std::min(height, static_cast<int>(std::ceil(r.y + r.height)) + 1);
  return s;
}

Rect Bounds(std::span<const Vec2> points, float grow) {
  if (points.empty()) return {};
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (Vec2 p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow};
}

// Three box blurs approximate a Gaussian; `radius` in whole pixels. Pixels outside count
// as zero.
void BoxBlur(std::vector<float>& v, int w, int h, int radius) {
  if (radius <= 0 || w == 0 || h == 0) return;
  const float norm = 1.0f / static_cast<float>(2 * radius + 1);
  std::vector<float> prefix(static_cast<size_t>(std::max(w, h)) + 1);
  // Blurs one row (stride 1) or column (stride w) in place. Prefix sums make the cost independent
  // of the radius, and since they are complete before the first write, overwriting the line does
  // not disturb later windows.
  auto blurLine = [&](float* line, int n, int stride) {
    prefix[0] = 0;
    for (int i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + line[i * stride];
    // The window is cut at the ends but still divided by its full size, so the missing part counts
    // as zero: with radius 1, the first pixel is (line[0] + line[1]) / 3.
    for (int i = 0; i < n; ++i)
      line[i * stride] =
          (prefix[std::min(n, i + radius + 1)] - prefix[std::max(0, i - radius)]) * norm;
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) blurLine(&v[static_cast<size_t>(y) * w], w, 1);
    for (int x = 0; x < w; ++x) blurLine(&v[x], h, w);
  }
}

// Squared distance from each pixel to the nearest pixel where `inside` holds (exact
// Euclidean distance transform, two 1D passes).
std::vector<float> DistanceSquared(const std::vector<bool>& inside, int w, int h) {
  // Stands for "no drawn pixel known". It is finite because meet subtracts two such values, and
  // infinity minus infinity would be NaN.
  constexpr float Far = 1e20f;
  std::vector<float> d(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < d.size(); ++i) d[i] = inside[i] ? 0 : Far;
  const int n = std::max(w, h);
  std::vector<float> f(n), out(n), z(n + 1);
  std::vector<int> v(n);
  // Treats each entry as a parabola of height f[p] rooted at p and finds the lowest one at each
  // position. v holds the roots of the parabolas on that lower envelope, and parabola k is lowest
  // between z[k] and z[k + 1].
  auto pass = [&](float* line, int len, int stride) {
    for (int i = 0; i < len; ++i) f[i] = line[i * stride];
    int k = 0;
    v[0] = 0;
    z[0] = -Far;
    z[1] = Far;
    // Position where the parabolas rooted at q and p cross: with f zero at 0 and 4, it is 16 / 8 =
    // 2, halfway. q must be greater than p.
    auto meet = [&](int q, int p) {
      return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) /
             static_cast<float>(2 * q - 2 * p);
    };
    for (int q = 1; q < len; ++q) {
      // A new parabola that crosses at or before the start of the last one hides it, so that one
      // is popped. The pops stop at k = 0, because a crossing is at lowest about -Far / 2, above
      // z[0].
      float sq = meet(q, v[k]);
      while (sq <= z[k]) sq = meet(q, v[--k]);
      ++k;
      v[k] = q;
      z[k] = sq;
      z[k + 1] = Far;
    }
    // Positions rise from here on, so k only moves forward and the whole pass is linear in the
    // length.
    k = 0;
    for (int q = 0; q < len; ++q) {
      while (z[k + 1] < q) ++k;
      float dq = static_cast<float>(q - v[k]);
      out[q] = dq * dq + f[v[k]];
    }
    for (int i = 0; i < len; ++i) line[i * stride] = out[i];
  };
  // The column pass leaves squared vertical distances, which the row pass takes as parabola
  // heights; adding the squared horizontal distance gives the full squared distance.
  for (int x = 0; x < w; ++x) pass(&d[x], h, w);
  for (int y = 0; y < h; ++y) pass(&d[static_cast<size_t>(y) * w], w, 1);
  return d;
}

}  // namespace

Rgba8 Rgba8::From(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// ---- Paint

Paint::Paint(Color color) : color_(color) {}

Paint Paint::Linear(Vec2 from, Vec2 to, Color a, Color b) {
  return Linear(from, to, {{0, a}, {1, b}});
}

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
  Paint p;
  // Ramp needs at least one stop, so an empty list becomes a solid transparent paint.
  p.kind_ = stops.empty() ? Kind::Solid : Kind::Linear;
  p.from_ = from;
  p.to_ = to;
  // Stable, so two stops at the same t keep their given order and form a hard edge: the first
  // colour holds up to t, the second starts just after it.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const GradientStop& a, const GradientStop& b) { return a.t < b.t; });
  p.stops_ = std::move(stops);
  p.color_ = p.stops_.empty() ? Color::Clear() : p.stops_.front().color;
  return p;
}

Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
  return Radial(centre, radius, {{0, inner}, {1, outer}});
}

Paint Paint::Radial(Vec2 centre, float radius, std::vector<GradientStop> stops) {
  // Borrows the sorting and empty-list handling of Linear; a paint that came back Solid must stay
  // so, as it has no stops.
  Paint p = Linear(centre, centre, std::move(stops));
  if (p.kind_ == Kind::Linear) p.kind_ = Kind::Radial;
  // The lower limit keeps the division in At defined.
  p.radius_ = radius > 0.0001f ? radius : 0.0001f;
  return p;
}

Paint Paint::Vertical(float top, float bottom, Color a, Color b) {
  return Linear({0, top}, {0, bottom}, a, b);
}

// Colours beyond the end stops are held. Between stops at 0.5 and 1, t = 0.75 gives f = 0.5, an
// even mix. Requires a non-empty stops_.
Color Paint::Ramp(float t) const {
  if (t <= stops_.front().t) return stops_.front().color;
  for (size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].t) {
      float span = stops_[i].t - stops_[i - 1].t;
      float f = span > 0 ? (t - stops_[i - 1].t) / span : 1;
      return LerpColor(stops_[i - 1].color, stops_[i].color, f);
    }
  }
  return stops_.back().color;
}

Color Paint::At(Vec2 p) const {
  switch (kind_) {
    case Kind::Solid:
      return color_;
    case Kind::Linear: {
      Vec2 d = to_ - from_;
      float len2 = Dot(d, d);
      // Projects p onto the gradient axis: from (0, 0) to (0, 10), the point (3, 4) gives 40 / 100
      // = 0.4, whatever its x. Coinciding ends give the first stop.
      float t = len2 > 0 ? Dot(p - from_, d) / len2 : 0;
      return Ramp(Clamp01(t));
    }
    case Kind::Radial:
      return Ramp(Clamp01((p - from_).Length() / radius_));
  }
  return color_;
}

// ---- distances

namespace shape {

float RoundedRect(Vec2 p, Rect r, float radius) {
  Vec2 half{r.width / 2, r.height / 2};
  Vec2 c{r.x + half.x, r.y + half.y};
  // A radius over half the shorter side is cut to it: 8 on a 20 x 10 rectangle becomes 5. The
  // sides must not be negative, since std::clamp needs its upper limit at or above the lower.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // Symmetry folds p into one quadrant, with q measured from the centre of the corner arc. For a
  // 20 x 10 rectangle at the origin with radius 2, (19, 9) gives q = (1, 1) and a distance of 1.41
  // - 2 = -0.59.
  Vec2 q{std::fabs(p.x - c.x) - (half.x - radius), std::fabs(p.y - c.y) - (half.y - radius)};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Circle(Vec2 p, Vec2 centre, float radius) {
  return (p - centre).Length() - radius;
}

// k0 is 1 on the curve, and dividing by k1 scales its excess to pixels. With radii 10 and 5 and p
// 12 to the right of the centre, k0 = 1.2 and k1 = 0.12, giving 1.2 * 0.2 / 0.12 = 2.
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  radii.x = std::max(radii.x, 0.0001f);
  radii.y = std::max(radii.y, 0.0001f);
  Vec2 d = p - centre;
  Vec2 n{d.x / radii.x, d.y / radii.y};
  float k0 = n.Length();
  Vec2 n2{d.x / (radii.x * radii.x), d.y / (radii.y * radii.y)};
  float k1 = n2.Length();
  // At the centre k1 vanishes, so the depth to the nearest edge, the smaller radius, is returned
  // directly.
  if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1) / k1;
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = Dot(ba, ba);
  // Clamping the projection makes points past an end measure to that end; a zero-length segment
  // acts as a point.
  float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
  return (pa - ba * h).Length();
}

float Polygon(Vec2 p, std::span<const Vec2> points) {
  const size_t n = points.size();
  if (n == 0) return 1e9f;
  float best = 1e9f;
  int winding = 0;
  // j trails i and starts at the last point, so the closing edge is included without repeating the
  // first point.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Vec2 a = points[j], b = points[i];
    best = std::min(best, Segment(p, a, b));
    float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    // Counts edges that cross p's row on its greater-x side, plus one for rising y and minus one
    // for falling. Including one end of the y range and not the other makes a vertex shared by two
    // edges count once.
    if (a.y <= p.y) {
      if (b.y > p.y && cross > 0) ++winding;
    } else if (b.y <= p.y && cross < 0) {
      --winding;
    }
  }
  return winding != 0 ? -best : best;
}

}  // namespace shape

// ---- noise

float ValueNoise(float x, float y, uint32_t seed) {
  // Must be a true floor: truncation would merge the cells on both sides of zero and break the 0
  // to 1 range of tx and ty.
  const int32_t ix = FastFloor(x), iy = FastFloor(y);
  float tx = Smooth(x - static_cast<float>(ix)), ty = Smooth(y - static_cast<float>(iy));
  float a = HashUnit(ix, iy, seed), b = HashUnit(ix + 1, iy, seed);
  float c = HashUnit(ix, iy + 1, seed), d = HashUnit(ix + 1, iy + 1, seed);
  return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

float FractalNoise(float x, float y, uint32_t seed, int octaves) {
  octaves = std::clamp(octaves, 1, 8);
  float sum = 0, weight = 1, total = 0, scale = 1;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed; with a shared one, the layers would all repeat the same value
    // at the origin, which scaling does not move.
    sum += ValueNoise(x * scale, y * scale, seed + static_cast<uint32_t>(i) * 101u) * weight;
    total += weight;
    weight *= 0.5f;
    scale *= 2;
  }
  // Dividing by the weights used keeps the range: three octaves weigh 1 + 0.5 + 0.25 = 1.75.
  return sum / total;
}

// ---- image

PixelImage::PixelImage(int width, int height, Color fill)
    : width_(std::clamp(width, 0, kMaxSide)), height_(std::clamp(height, 0, kMaxSide)) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);  // clear already
  if (Rgba8::From(fill) != Rgba8{}) Clear(fill);
}

Rgba8 PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void PixelImage::Set(int x, int y, Rgba8 pixel) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = pixel.r;
  p[1] = pixel.g;
  p[2] = pixel.b;
  p[3] = pixel.a;
}

void PixelImage::BlendRaw(uint8_t* p, Color c, float coverage) const {
  float sa = Clamp01(coverage) * Clamp01(c.a);
  if (sa <= 0) return;
  float dr = p[0] / 255.0f, dg = p[1] / 255.0f, db = p[2] / 255.0f, da = p[3] / 255.0f;
  // Colour moves towards the paint by sa while the alpha byte stays, so a fully transparent pixel
  // stays invisible.
  if (preserveAlpha_) {
    p[0] = ToByte(Lerp(dr, c.r, sa));
    p[1] = ToByte(Lerp(dg, c.g, sa));
    p[2] = ToByte(Lerp(db, c.b, sa));
    return;
  }
  // Nothing of the old colour may show here: the paint is opaque or the pixel was empty, and the
  // hidden colour of an empty pixel must not tint the edge.
  if (sa >= 1 || p[3] == 0) {
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(sa);
    return;
  }
  // Straight alpha needs each colour weighted by its alpha and the sum divided by the result.
  // Half-opaque red over half-opaque blue gives oa = 0.75, red 0.5 / 0.75 = 0.67 and blue 0.25 /
  // 0.75 = 0.33.
  float oa = sa + da * (1 - sa);
  float k = da * (1 - sa);
  p[0] = ToByte((c.r * sa + dr * k) / oa);
  p[1] = ToByte((c.g * sa + dg * k) / oa);
  p[2] = ToByte((c.b * sa + db * k) / oa);
  p[3] = ToByte(oa);
}

void PixelImage::Blend(int x, int y, Color color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  BlendRaw(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], color, coverage);
}

void PixelImage::Clear(Color color) {
  const Rgba8 c = Rgba8::From(color);
  // Four equal bytes, as in transparent black or opaque white, allow one plain byte fill.
  if (c.r == c.g && c.g == c.b && c.b == c.a) {
    std::fill(pixels_.begin(), pixels_.end(), c.r);
    return;
  }
  const uint8_t pixel[4] = {c.r, c.g, c.b, c.a};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], pixel, 4);
}

void PixelImage::FillShape(const DistanceFn& distance, Rect bounds, const Paint& paint) {
  PixelSpan s = Cover(bounds, width_, height_);
  for (int y = s.y0; y < s.y1; ++y) {
    for (int x = s.x0; x < s.x1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      // Coverage ramps over one pixel around the edge: distance -0.5 is full, 0 is half, 0.5 is
      // none. A vertical edge at x = 2 is therefore sharp, as the centres beside it lie exactly
      // half a pixel away.
      float coverage = Clamp01(0.5f - distance(p));
      if (coverage > 0) Blend(x, y, paint.At(p), coverage);
    }
  }
}

void PixelImage::StrokeShape(const DistanceFn& distance, Rect bounds, float width,
                             const Paint& paint) {
  float half = width / 2;
  Rect grown{bounds.x - half, bounds.y - half, bounds.width + width, bounds.height + width};
  // The band within half a width of the edge becomes the inside: at width 4, a distance of 1.5
  // either way gives -0.5, full coverage. The bounds grow by the same half, or the outer part
  // would be cut off.
  FillShape([&](Vec2 p) { return std::fabs(distance(p)) - half; }, grown, paint);
}

void PixelImage::EraseShape(const DistanceFn& distance, Rect bounds) {
  PixelSpan s = Cover(bounds, width_, height_);
  for (int y = s.y0; y < s.y1; ++y) {
    for (int x = s.x0; x < s.x1; ++x) {
      float coverage = Clamp01(0.5f - distance({x + 0.5f, y + 0.5f}));
      if (coverage <= 0) continue;
      uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
      p[3] = ToByte(p[3] / 255.0f * (1 - coverage));
    }
  }
}

void PixelImage::FillRect(Rect r, const Paint& paint) {
  FillRoundedRect(r, 0, paint);
}

void PixelImage::FillRoundedRect(Rect r, float radius, const Paint& paint) {
  FillShape([&](Vec2 p) { return shape::RoundedRect(p, r, radius); }, r, paint);
}

void PixelImage::StrokeRoundedRect(Rect r, float radius, float width, const Paint& paint) {
  StrokeShape([&](Vec2 p) { return shape::RoundedRect(p, r, radius); }, r, width, paint);
}

void PixelImage::FillCircle(Vec2 centre, float radius, const Paint& paint) {
  Rect b{centre.x - radius, centre.y - radius, radius * 2, radius * 2};
  FillShape([&](Vec2 p) { return shape::Circle(p, centre, radius); }, b, paint);
}

void PixelImage::StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint) {
  Rect b{centre.x - radius, centre.y - radius, radius * 2, radius * 2};
  StrokeShape([&](Vec2 p) { return shape::Circle(p, centre, radius); }, b, width, paint);
}

void PixelImage::FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint) {
  Rect b{centre.x - radii.x, centre.y - radii.y, radii.x * 2, radii.y * 2};
  FillShape([&](Vec2 p) { return shape::Ellipse(p, centre, radii); }, b, paint);
}

void PixelImage::FillPolygon(std::span<const Vec2> points, const Paint& paint) {
  if (points.size() < 3) return;
  FillShape([&](Vec2 p) { return shape::Polygon(p, points); }, Bounds(points, 0), paint);
}

void PixelImage::StrokePolyline(std::span<const Vec2> points, float width, const Paint& paint,
                                bool closed) {
  if (points.size() < 2) return;
  float half = width / 2;
  // The nearest segment decides, so the line is one shape with round joints and ends, and
  // translucent paint is not laid twice where segments meet.
  auto distance = [&](Vec2 p) {
    float best = 1e9f;
    for (size_t i = 1; i < points.size(); ++i)
      best = std::min(best, shape::Segment(p, points[i - 1], points[i]));
    if (closed) best = std::min(best, shape::Segment(p, points.back(), points.front()));
    return best - half;
  };
  FillShape(distance, Bounds(points, half), paint);
}

void PixelImage::Line(Vec2 a, Vec2 b, float width, const Paint& paint) {
  const Vec2 points[] = {a, b};
  StrokePolyline(points, width, paint);
}

void PixelImage::Noise(float amount, float cellSize, uint32_t seed, int octaves) {
  cellSize = std::max(cellSize, 0.01f);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
      if (p[3] == 0) continue;
      float n = FractalNoise((x + 0.5f) / cellSize, (y + 0.5f) / cellSize, seed, octaves);
      // Noise of 0.5 leaves the colour alone; an amount of 0.2 scales it by 0.8 to 1.2, and ToByte
      // caps the result.
      float f = 1 + amount * (n * 2 - 1);
      for (int c = 0; c < 3; ++c) p[c] = ToByte(p[c] / 255.0f * f);
    }
  }
}

void PixelImage::Outline(float width, Color color) {
  if (Empty() || width <= 0) return;
  const int reach = static_cast<int>(std::ceil(width)) + 1;
  std::vector<bool> drawn(static_cast<size_t>(width_) * height_);
  for (size_t i = 0; i < drawn.size(); ++i) drawn[i] = pixels_[i * 4 + 3] > 0;
  const std::vector<float> far = DistanceSquared(drawn, width_, height_);
  // Squared distance to the corner of the search window: width 2 gives reach 3 and a limit of 18.
  // Beyond it the window holds no drawn pixel, so skipping the costly search changes nothing.
  const float nearEnough = static_cast<float>(reach * reach * 2);
  // Collected apart from the image, because the search reads neighbouring alpha and would
  // otherwise take fresh ring pixels for the shape.
  std::vector<float> ring(drawn.size(), 0.0f);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t i = static_cast<size_t>(y) * width_ + x;
      // Opaque pixels hide the ring; pixels far from the shape get none.
      if (pixels_[i * 4 + 3] == 255 || far[i] > nearEnough) continue;
      // Distance from this pixel's centre to the shape's edge (where alpha crosses one half),
      // estimated from the drawn pixels nearby.
      float best = 1e9f;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          uint8_t a = At(x + dx, y + dy).a;
          if (a == 0) continue;
          // Alpha places the edge within the neighbour: an opaque one a pixel away gives 1 + 0.5 -
          // 1 = 0.5, its near border, while half alpha puts the edge at about its centre.
          float d = std::sqrt(static_cast<float>(dx * dx + dy * dy)) + 0.5f - a / 255.0f;
          best = std::min(best, d);
        }
      }
      // With width 2, a distance of 1.5 gives full coverage, 2 gives half and 2.5 none.
      ring[i] = Clamp01(width + 0.5f - std::max(best, 0.0f));
    }
  }
  PlaceBeneath(ring, color);
}

// The same formula as BlendRaw with the roles swapped: the image is the upper layer. coverage
// holds one value per pixel, row by row.
void PixelImage::PlaceBeneath(const std::vector<float>& coverage, Color color) {
  // Composes each pixel over `color` at its coverage: the new layer goes under the image.
  for (size_t i = 0; i < coverage.size(); ++i) {
    float under = Clamp01(coverage[i]) * Clamp01(color.a);
    uint8_t* p = &pixels_[i * 4];
    // An opaque pixel hides the layer; skipping zero coverage also keeps oa above zero for the
    // divisions.
    if (under <= 0 || p[3] == 255) continue;
    float sa = p[3] / 255.0f;
    float oa = sa + under * (1 - sa);
    float k = under * (1 - sa);
    p[0] = ToByte((p[0] / 255.0f * sa + color.r * k) / oa);
    p[1] = ToByte((p[1] / 255.0f * sa + color.g * k) / oa);
    p[2] = ToByte((p[2] / 255.0f * sa + color.b * k) / oa);
    p[3] = ToByte(oa);
  }
}

void PixelImage::DropShadow(Vec2 offset, float blur, Color color) {
  if (Empty()) return;
  // The alpha is copied shifted before anything is written. Reads outside the image count as
  // empty, and a shadow that falls past the border is lost.
  std::vector<float> mask(static_cast<size_t>(width_) * height_);
  const int ox = static_cast<int>(std::lround(offset.x));
  const int oy = static_cast<int>(std::lround(offset.y));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) mask[y * width_ + x] = At(x - ox, y - oy).a / 255.0f;
  // Half the blur becomes the box radius: 6 gives radius 3, a window of 7 pixels. Zero leaves a
  // hard-edged shadow.
  BoxBlur(mask, width_, height_, static_cast<int>(std::lround(blur / 2)));
  PlaceBeneath(mask, color);
}

void PixelImage::Blit(const PixelImage& source, int x, int y, float opacity) {
  for (int sy = 0; sy < source.height_; ++sy) {
    int dy = y + sy;
    if (dy < 0 || dy >= height_) continue;
    for (int sx = 0; sx < source.width_; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= width_) continue;
      Rgba8 s = source.At(sx, sy);
      if (s.a == 0) continue;
      // Goes through Blend, so this image's preserveAlpha_ applies and the source's does not.
      Blend(dx, dy, s.ToColor(), opacity);
    }
  }
}

void PixelImage::Multiply(Color factor) {
  const float f[4] = {factor.r, factor.g, factor.b, factor.a};
  for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = ToByte(pixels_[i] / 255.0f * f[i % 4]);
}

PixelImage PixelImage::Crop(int x, int y, int width, int height) const {
  // Both ends are clamped separately, so a part that hangs over the border shrinks instead of
  // shifting: x = -2 with width 5 yields columns 0 to 2.
  int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  int x1 = std::clamp(x + std::max(width, 0), 0, width_);
  int y1 = std::clamp(y + std::max(height, 0), 0, height_);
  PixelImage out(x1 - x0, y1 - y0);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) out.Set(xx - x0, yy - y0, At(xx, yy));
  return out;
}

}  // namespace engine

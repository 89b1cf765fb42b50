/*
 * Builds box and circle shapes and answers bounds, point and overlap tests on them. Overlaps picks
 * a test by the pair of kinds, while box against circle and point in box share one distance
 * function. Overlap tests compare strictly, so touching shapes stay apart, whereas Contains
 * accepts the boundary.
 */
#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Frame {
  Vec2 u, v;  // the box's local x and y axes in world space
};

Frame AxesOf(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {{c, s}, {-s, c}};
}

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

// Half the length of a box's shadow on `axis` (a unit vector).
float ProjectedRadius(const WorldShape& box, const Frame& f, Vec2 axis) {
  // For half extents (2, 1) and an axis at 45 degrees to the box this is about 2 * 0.707 + 1 *
  // 0.707 = 2.12.
  return box.halfExtents.x * std::fabs(Dot(f.u, axis)) +
         box.halfExtents.y * std::fabs(Dot(f.v, axis));
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
  // Unrotated boxes need only a comparison per world axis, without sines and cosines.
  if (a.angle == 0 && b.angle == 0) {
    return std::fabs(a.center.x - b.center.x) < a.halfExtents.x + b.halfExtents.x &&
           std::fabs(a.center.y - b.center.y) < a.halfExtents.y + b.halfExtents.y;
  }
  // Separating axes: the two axes of each box.
  Frame fa = AxesOf(a.angle), fb = AxesOf(b.angle);
  Vec2 d = b.center - a.center;
  for (Vec2 axis : {fa.u, fa.v, fb.u, fb.v}) {
    float gap =
        std::fabs(Dot(d, axis)) - ProjectedRadius(a, fa, axis) - ProjectedRadius(b, fb, axis);
    // One axis with a gap, or with the shadows just touching, proves the boxes apart.
    if (gap >= 0) return false;
  }
  return true;
}

// Squared distance from `p` to the box, zero inside.
float BoxDistanceSquared(const WorldShape& box, Vec2 p) {
  Frame f = AxesOf(box.angle);
  Vec2 d = p - box.center;
  // In the box's own axes the box is upright, so the excess over each half extent is the distance
  // on that axis. With half extents (1, 1), a point at local (4, 5) gives 3 and 4, hence 25.
  float lx = Dot(d, f.u), ly = Dot(d, f.v);
  float ox = std::max(0.0f, std::fabs(lx) - box.halfExtents.x);
  float oy = std::max(0.0f, std::fabs(ly) - box.halfExtents.y);
  return ox * ox + oy * oy;
}

bool BoxCircle(const WorldShape& box, const WorldShape& circle) {
  if (circle.radius <= 0) return false;
  return BoxDistanceSquared(box, circle.center) < circle.radius * circle.radius;
}

}  // namespace

WorldShape WorldShape::Box(Vec2 center, Vec2 halfExtents, float angle) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  // A mirrored object has negative scale; the tests need extents that are not negative.
  s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y)};
  s.angle = angle;
  return s;
}

WorldShape WorldShape::Circle(Vec2 center, float radius) {
  WorldShape s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = std::fabs(radius);
  return s;
}

Rect WorldShape::Bounds() const {
  Vec2 half{radius, radius};
  if (kind == Kind::Box && angle == 0) {
    half = halfExtents;
  } else if (kind == Kind::Box) {
    Frame f = AxesOf(angle);
    // A box with half extents (1, 1) turned by 45 degrees gets bounds of about 1.414 on each side
    // of its centre.
    half = {halfExtents.x * std::fabs(f.u.x) + halfExtents.y * std::fabs(f.v.x),
            halfExtents.x * std::fabs(f.u.y) + halfExtents.y * std::fabs(f.v.y)};
  }
  return {center.x - half.x, center.y - half.y, half.x * 2, half.y * 2};
}

bool WorldShape::Contains(Vec2 point) const {
  if (kind == Kind::Circle) {
    Vec2 d = point - center;
    return Dot(d, d) <= radius * radius;
  }
  return BoxDistanceSquared(*this, point) == 0;
}

bool WorldShape::IsFinite() const {
  return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(halfExtents.x) &&
         std::isfinite(halfExtents.y) && std::isfinite(radius) && std::isfinite(angle);
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Circle && b.kind == K::Circle) {
    Vec2 d = a.center - b.center;
    float r = a.radius + b.radius;
    // Without the radius checks a circle of radius zero would overlap any larger circle around it.
    return a.radius > 0 && b.radius > 0 && Dot(d, d) < r * r;
  }
  if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
  return a.kind == K::Box ? BoxCircle(a, b) : BoxCircle(b, a);
}

}  // namespace engine

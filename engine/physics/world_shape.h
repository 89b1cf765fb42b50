#pragma once
// A collider's shape placed in the world for one physics step: an oriented box or a circle.
#include "engine/core/math.h"

namespace engine {

struct WorldShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center;       // world units
  Vec2 halfExtents;  // box only: half its width and height, never negative
  float radius = 0;  // circle only
  float angle = 0;   // box only: radians, counter-clockwise

  static WorldShape Box(Vec2 center, Vec2 halfExtents, float angle = 0);
  static WorldShape Circle(Vec2 center, float radius);

  // Axis-aligned bounds in world units.
  Rect Bounds() const;
  // Points on the boundary count as inside.
  bool Contains(Vec2 point) const;
  // Every coordinate is finite (a shape built from a broken transform is left out of the step).
  bool IsFinite() const;
};

// True when the shapes share some area; shapes that only touch along an edge do not overlap.
bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace engine

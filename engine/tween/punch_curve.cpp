/*
 * Builds the turning points of a decaying swing in the constructor and lets Evaluate interpolate
 * linearly between the two nearest ones.
 */
#include "engine/tween/punch_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

PunchCurve::PunchCurve(Vec2 punch, float duration, int vibrato, float elasticity) {
  elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
  double wanted =
      std::isfinite(duration) ? static_cast<double>(std::max(vibrato, 0)) * duration : 0;
  // Clamping comes before the cast, since converting a double outside the range of int is
  // undefined.
  int swings = static_cast<int>(std::clamp(wanted, 2.0, 10000.0));
  points_.reserve(static_cast<size_t>(swings) + 1);
  points_.push_back({});
  for (int i = 1; i < swings; ++i) {
    // For five swings and elasticity 1 the factors are 1, -0.8, 0.6 and -0.4, between the zeros at
    // both ends.
    float strength = 1 - static_cast<float>(i - 1) / static_cast<float>(swings);
    float side = (i % 2 == 1) ? 1.0f : -elasticity;
    points_.push_back(punch * (strength * side));
  }
  points_.push_back({});
}

Vec2 PunchCurve::Evaluate(float progress) const {
  if (!(progress > 0) || progress >= 1) return {};
  float at = progress * static_cast<float>(Swings());
  // Rounding can bring at up to Swings(); the cap keeps i + 1 inside the points.
  size_t i = std::min(static_cast<size_t>(at), points_.size() - 2);
  float f = at - static_cast<float>(i);
  return points_[i] + (points_[i + 1] - points_[i]) * f;
}

}  // namespace engine

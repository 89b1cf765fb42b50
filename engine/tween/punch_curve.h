#pragma once
// The offset path of a punch: out to the full punch, back past the start by `elasticity` of
// the (decaying) strength, out again, and so on, ending at no offset. The swings shrink
// linearly; their number grows with vibrato * duration (at least two: out and back).
#include <vector>

#include "engine/core/math.h"

namespace engine {

class PunchCurve {
 public:
  // `vibrato` swings per second; `elasticity` is clamped to [0, 1] (0: never swings past the
  // start, 1: swings back as far as out).
  PunchCurve(Vec2 punch, float duration, int vibrato, float elasticity);
  // Offset at `progress` in [0, 1]; exactly zero at 0 and at 1.
  Vec2 Evaluate(float progress) const;
  int Swings() const { return static_cast<int>(points_.size()) - 1; }

 private:
  std::vector<Vec2> points_;  // points_[i] is reached at progress i / Swings()
};

}  // namespace engine

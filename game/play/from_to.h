#pragma once
// Designer ranges with a random pick (engine::Random, so tests can seed it).

namespace Bellmoor {

class FromToFloat {
 public:
  FromToFloat() = default;
  FromToFloat(float from, float to) : from(from), to(to) {}

  float from = 0;
  float to = 0;

  // Uniform between from and to, both included (in either order).
  float GetRandom() const;
};

class FromToInt {
 public:
  FromToInt() = default;
  FromToInt(int from, int to) : from(from), to(to) {}

  int from = 0;
  int to = 0;

  // Uniform in [from, to); from when the range is empty.
  int GetRandom() const;
};

}  // namespace Bellmoor

#pragma once
// Integer addition held in the range of int: money and coin totals never wrap around.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Orvia::SDK {

inline int SaturatingAdd(int value, std::int64_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace Orvia::SDK

#pragma once
// One analytics event logged before the analytics service was ready, kept for the replay.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Orvia::SDK::Ads {

enum class EventParamType : int { Int = 0, Long = 1, Double = 2, String = 3, None = 4 };

struct FirebaseEventData {
  using Value = std::variant<std::monostate, int, std::int64_t, double, std::string>;

  std::string Name;
  // Absent for an event without a parameter (None).
  std::optional<std::string> ParameterName;
  Value ParameterValue;
  EventParamType ParamType = EventParamType::None;
};

}  // namespace Orvia::SDK::Ads

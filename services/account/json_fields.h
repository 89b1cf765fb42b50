#pragma once
// Typed reads of optional members of the game's saved JSON records, with errors naming the
// record and the member. A missing member leaves the target as it is.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "services/account/game_data_error.h"

namespace game_data_json {

[[noreturn]] inline void Fail(const std::string& where, const std::string& member,
                              const std::string& what) {
  throw GameDataError("game data: " + where + "." + member + " " + what);
}

inline const nlohmann::ordered_json* Find(const nlohmann::ordered_json& object,
                                          const std::string& member) {
  auto it = object.find(member);
  return it == object.end() ? nullptr : &*it;
}

inline void ReadInt(const nlohmann::ordered_json& object, const std::string& where,
                    const std::string& member, int& target) {
  const auto* v = Find(object, member);
  if (!v) return;
  if (!v->is_number_integer()) Fail(where, member, "must be a whole number");
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  bool inRange = v->is_number_unsigned()
                     ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                     : v->get<std::int64_t>() >= kMin && v->get<std::int64_t>() <= kMax;
  if (!inRange) Fail(where, member, "is out of the 32-bit range");
  target = v->get<int>();
}

inline void ReadBool(const nlohmann::ordered_json& object, const std::string& where,
                     const std::string& member, bool& target) {
  const auto* v = Find(object, member);
  if (!v) return;
  if (!v->is_boolean()) Fail(where, member, "must be true or false");
  target = v->get<bool>();
}

inline void ReadText(const nlohmann::ordered_json& object, const std::string& where,
                     const std::string& member, std::string& target) {
  const auto* v = Find(object, member);
  if (!v) return;
  if (!v->is_string()) Fail(where, member, "must be a text");
  target = v->get<std::string>();
}

}  // namespace game_data_json

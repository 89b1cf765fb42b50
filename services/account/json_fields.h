#pragma once
// Tolerant reads of the members of the game's saved JSON records: a missing member leaves
// the target as it is; a member of the wrong type or out of range leaves it too (at its
// default) and is logged with the record and the member named, so that one bad member never
// costs the rest of the record.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "services/account/game_data_error.h"

namespace Orvia::SDK::game_data_json {

[[noreturn]] inline void Fail(const std::string& where, const std::string& what) {
  throw GameDataError("game data: " + where + " " + what);
}

// Logs that `where`.`member` is unusable and keeps its default.
inline void Refuse(const std::string& where, const std::string& member, const std::string& what) {
  engine::Log::Error("game data: " + where + "." + member + " " + what + "; the default is used");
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
  std::string problem;
  if (const auto number = engine::JsonNumber<int>(*v, &problem)) {
    target = *number;
  } else {
    Refuse(where, member, problem);
  }
}

inline void ReadBool(const nlohmann::ordered_json& object, const std::string& where,
                     const std::string& member, bool& target) {
  const auto* v = Find(object, member);
  if (!v) return;
  if (v->is_boolean()) {
    target = v->get<bool>();
  } else {
    Refuse(where, member, "is not true or false");
  }
}

inline void ReadText(const nlohmann::ordered_json& object, const std::string& where,
                     const std::string& member, std::string& target) {
  const auto* v = Find(object, member);
  if (!v) return;
  if (v->is_string()) {
    target = v->get<std::string>();
  } else {
    Refuse(where, member, "is not a text");
  }
}

// The members of `object` other than `known`, in their order.
inline nlohmann::ordered_json UnknownMembers(const nlohmann::ordered_json& object,
                                             std::initializer_list<const char*> known) {
  nlohmann::ordered_json unknown = nlohmann::ordered_json::object();
  for (const auto& [key, value] : object.items()) {
    bool isKnown = false;
    for (const char* name : known) isKnown = isKnown || key == name;
    if (!isKnown) unknown[key] = value;
  }
  return unknown;
}

}  // namespace Orvia::SDK::game_data_json

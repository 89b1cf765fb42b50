#include "services/account/json_reads.h"

#include "engine/core/json_number.h"

namespace Orvia::SDK {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

[[noreturn]] void Fail(const std::string& name, const char* what) {
  throw MemberError("member \"" + name + "\" " + what);
}

}  // namespace

const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object,
                                         const std::string& name, bool ignoreCase) {
  if (!object.is_object()) return nullptr;
  if (const auto it = object.find(name); it != object.end()) return &*it;
  if (!ignoreCase) return nullptr;
  for (const auto& [key, value] : object.items()) {
    if (EqualIgnoringCase(key, name)) return &value;
  }
  return nullptr;
}

int ToInt(const nlohmann::ordered_json& value, const std::string& name) {
  std::string problem;
  if (const auto number = engine::JsonNumber<int>(value, &problem)) return *number;
  Fail(name, problem.c_str());
}

int ReadInt(const nlohmann::ordered_json& object, const std::string& name, bool ignoreCase) {
  const auto* value = FindMember(object, name, ignoreCase);
  return value ? ToInt(*value, name) : 0;
}

bool ReadBool(const nlohmann::ordered_json& object, const std::string& name) {
  const auto* value = FindMember(object, name);
  if (!value) return false;
  if (!value->is_boolean()) Fail(name, "is not a boolean");
  return value->get<bool>();
}

std::string ReadText(const nlohmann::ordered_json& object, const std::string& name,
                     bool ignoreCase) {
  const auto* value = FindMember(object, name, ignoreCase);
  if (!value || value->is_null()) return {};
  if (!value->is_string()) Fail(name, "is not a text");
  return value->get<std::string>();
}

const nlohmann::ordered_json* ReadObject(const nlohmann::ordered_json& object,
                                         const std::string& name) {
  const auto* value = FindMember(object, name);
  if (!value || value->is_null()) return nullptr;
  if (!value->is_object()) Fail(name, "is not an object");
  return value;
}

}  // namespace Orvia::SDK

#pragma once
// Typed reads of the members of an untrusted JSON object, as the account record reads the
// server's user object: a missing member gives the type's default, a member of another type
// is an error that names the member (never its value).
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Orvia::SDK {

class MemberError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The member `name`: by exact name, then (when `ignoreCase`) by name regardless of case;
// null when absent.
const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object,
                                         const std::string& name, bool ignoreCase = false);

// A number holding a whole value in the 32-bit range.
int ToInt(const nlohmann::ordered_json& value, const std::string& name);

int ReadInt(const nlohmann::ordered_json& object, const std::string& name, bool ignoreCase = false);
bool ReadBool(const nlohmann::ordered_json& object, const std::string& name);
// A text; a JSON null reads as empty text like a missing member.
std::string ReadText(const nlohmann::ordered_json& object, const std::string& name,
                     bool ignoreCase = false);
// An object; null when the member is missing or null.
const nlohmann::ordered_json* ReadObject(const nlohmann::ordered_json& object,
                                         const std::string& name);

}  // namespace Orvia::SDK

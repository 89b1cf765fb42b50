/*
 * Words the reasons and the error line for refused JSON numbers.
 */
#include "engine/core/json_number.h"

#include "engine/core/log.h"

namespace engine {

// Each result continues a sentence that LogRefusedNumber begins with the value's name.
std::string JsonNotANumber(const nlohmann::ordered_json& value) {
  if (value.is_null()) return "is null, not a number";
  if (value.is_string()) return "is a text, not a number";
  if (value.is_boolean()) return "is true or false, not a number";
  if (value.is_array()) return "is an array, not a number";
  if (value.is_object()) return "is an object, not a number";
  // Reached by the library's remaining kinds, such as binary.
  return "is not a number";
}

void LogRefusedNumber(const std::string& what, const std::string& problem,
                      const std::string& fallback) {
  Log::Error(what + " " + problem + "; " + fallback + " is used");
}

}  // namespace engine

#pragma once
// Reading of the publisher's answers, which are untrusted text: a bounded JSON parse whose
// errors never quote the answer (an answer may carry an access token).
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace Orvia::SDK {

class AnswerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deepest nesting of arrays and objects accepted in an answer.
inline constexpr std::size_t kMaxAnswerDepth = 64;

// Parses an answer. Throws AnswerError when it is not JSON or nests deeper than
// kMaxAnswerDepth.
nlohmann::ordered_json ParseServerAnswer(std::string_view text);

}  // namespace Orvia::SDK

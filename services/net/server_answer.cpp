#include "services/net/server_answer.h"

namespace Orvia::SDK {

namespace {

// Nesting depth of the text's arrays and objects, counted outside strings; stops counting
// once `limit` is passed. The parser and the serialiser recurse over the document, so the
// depth is checked before either sees it.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

nlohmann::ordered_json ParseServerAnswer(std::string_view text) {
  if (NestingDepth(text, kMaxAnswerDepth) > kMaxAnswerDepth) {
    throw AnswerError("the server's answer nests too deeply");
  }
  auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) throw AnswerError("the server's answer is not JSON");
  return json;
}

}  // namespace Orvia::SDK

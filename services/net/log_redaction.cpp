#include "services/net/log_redaction.h"

namespace Orvia::SDK {

namespace {

constexpr std::string_view kMember = "\"accessToken\"";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Index just past the JSON string that starts at `open` (a quote), or npos when unclosed.
std::size_t StringEnd(std::string_view text, std::size_t open) {
  bool escaped = false;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (escaped) {
      escaped = false;
    } else if (text[i] == '\\') {
      escaped = true;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

std::string RedactMembers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t at = text.find(kMember); at != std::string_view::npos;
       at = text.find(kMember, at + 1)) {
    if (at < copied) continue;
    std::size_t i = at + kMember.size();
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != ':') continue;
    ++i;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != '"') continue;
    const std::size_t end = StringEnd(text, i);
    out.append(text.substr(copied, i - copied));
    out += '"';
    out += kLeftOut;
    out += '"';
    // An unclosed string runs to the end of the text: all of it is left out.
    copied = end == std::string_view::npos ? text.size() : end;
    if (copied >= text.size()) break;
  }
  if (copied < text.size()) out.append(text.substr(copied));
  return out;
}

}  // namespace

std::string RedactSecrets(std::string_view text, std::string_view token) {
  std::string out = RedactMembers(text);
  if (token.empty()) return out;
  for (std::size_t at = out.find(token); at != std::string::npos;
       at = out.find(token, at + kLeftOut.size())) {
    out.replace(at, token.size(), kLeftOut);
  }
  return out;
}

}  // namespace Orvia::SDK

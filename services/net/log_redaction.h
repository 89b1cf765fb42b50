#pragma once
// Keeps secrets out of log lines: the access token of the signed-in player travels in the
// login and user-info answers, which the debug log writes out.
#include <string>
#include <string_view>

namespace Orvia::SDK {

// Put in place of a value that is left out.
inline constexpr std::string_view kLeftOut = "<left out>";

// `text` with the string value of every "accessToken" member replaced by kLeftOut, and every
// occurrence of `token` (when not empty) too. Works on any text, JSON or not.
std::string RedactSecrets(std::string_view text, std::string_view token);

}  // namespace Orvia::SDK

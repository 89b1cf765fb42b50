#pragma once
// Strict UTF-8 for the MS-NRBF codec: strings travel as UTF-8, and both directions refuse
// overlong forms, surrogates and truncated sequences.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::nrbf_utf8 {

// Decodes the code point at `pos` and advances past it; false (pos unchanged) when the
// bytes there are not one well-formed sequence.
bool Decode(std::string_view text, std::size_t& pos, char32_t& codePoint);
bool IsValid(std::string_view text);
// Appends a code point that is not a surrogate and at most U+10FFFF.
void Append(std::string& out, char32_t codePoint);

}  // namespace engine::nrbf_utf8

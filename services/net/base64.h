#pragma once
// Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks) on
// OpenSSL's EVP block coder. Header-only, so that every services module can use it without
// a link dependency on services_net.
#include <openssl/evp.h>

#include <climits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvia::SDK {

namespace base64_detail {

inline bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace base64_detail

// Encodes any bytes. Throws std::length_error for inputs beyond OpenSSL's int range.
inline std::string Base64Encode(std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(INT_MAX / 4) * 3) {
    throw std::length_error("Base64Encode: input too large");
  }
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(written));
  return out;
}

// Strict decoder for untrusted text: only the standard alphabet, a length that is a multiple
// of 4, at most two "=" and only at the end; no whitespace. Absent for anything else.
inline std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') {
    padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  }
  for (size_t i = 0; i < text.size() - padding; ++i) {
    if (!base64_detail::IsAlphabet(text[i])) return std::nullopt;
  }
  // EVP_DecodeBlock also trims whitespace and counts the padding as zero bytes; the checks
  // above leave it only well-formed blocks, and the padding is cut off below.
  std::string out(text.size() / 4 * 3, '\0');
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0 || static_cast<size_t>(written) != out.size()) return std::nullopt;
  out.resize(out.size() - padding);
  return out;
}

}  // namespace Orvia::SDK

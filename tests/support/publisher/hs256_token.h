#pragma once
// HS256 JSON Web Tokens as the publisher's server issues them: three base64url parts
// (header, payload, signature) joined by ".", signed with HMAC-SHA256 over "header.payload".
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace test_support {

// Base64url without padding ("-" and "_" in place of "+" and "/").
std::string Base64UrlEncode(std::string_view bytes);
// Strict decoder: only the base64url alphabet, no padding, a length modulo 4 of 0, 2 or 3.
std::optional<std::string> Base64UrlDecode(std::string_view text);

// Header {"alg":"HS256","typ":"JWT"}, the payload's compact JSON text, the signature.
std::string SignHs256Token(const nlohmann::ordered_json& payload, std::string_view secret);

enum class TokenCheck { Valid, Malformed, BadSignature, Expired };

struct VerifiedToken {
  TokenCheck check = TokenCheck::Malformed;
  nlohmann::ordered_json payload;  // set when the signature holds
};

// Checks form, signature and the integer "exp" claim (Unix seconds). A token is expired
// when "exp" is strictly less than `now`, the same rule the client applies.
VerifiedToken VerifyHs256Token(std::string_view token, std::string_view secret, std::int64_t now);

}  // namespace test_support

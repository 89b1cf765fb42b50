#pragma once
// The server's access token: a JSON Web Token in compact form (three base64url parts joined
// by "."). The client does not verify the signature; it reads the payload's "exp" claim to
// decide whether the token it holds has expired. Also a signer (HS256) and a persistent
// random device id. Error texts never carry the token or any part of it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Orvia::SDK {

class JwtUtility {
 public:
  // Settings store key of the id kept by GetDeviceId.
  static constexpr const char* DeviceIdKey = "DeviceId";

  // True when the payload's "exp" (Unix seconds) is strictly before the current UTC second of
  // engine::Time's clock. Throws std::runtime_error for a token without three parts, a payload
  // that is not base64url or not JSON, or an "exp" that is absent or not a 64-bit integer.
  static bool IsTokenExpired(std::string_view jwt);

  // The payload's JSON text. Absent (and "Invalid JWT token" logged) when the token does not
  // have exactly three parts; throws std::runtime_error when the payload is not base64url or
  // not JSON.
  static std::optional<std::string> DecodeJwt(std::string_view token);

  // Header {"alg":"HS256","typ":"JWT"}, the compact JSON of `payload`, and the HMAC-SHA256
  // signature under the UTF-8 bytes of `secret`; all three parts base64url without padding.
  static std::string EncodeJwt(const nlohmann::ordered_json& payload, std::string_view secret);

  // The id kept under DeviceIdKey; on first use a new random UUID (lower-case 8-4-4-4-12
  // hex) is stored there and the settings store saved. Throws what the store's Save throws.
  static std::string GetDeviceId();

 private:
  static std::string Base64UrlEncode(std::string_view bytes);
  static std::string Base64UrlDecode(std::string_view base64Url);
  static std::string CreateSignature(std::string_view stringToSign, std::string_view secret);
};

}  // namespace Orvia::SDK

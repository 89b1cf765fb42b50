/*
 * Reads the expiry of access tokens, builds tokens signed with HMAC-SHA256 and keeps a device id
 * in the settings store. Reading goes from the split through base64url decoding and a JSON check
 * to the "exp" member; building encodes header and payload, then signs the joined text. A wrong
 * number of parts makes DecodeJwt return an absent value, which IsTokenExpired turns into an
 * exception, while a payload that cannot be decoded or is not JSON throws at once.
 */
#include "services/net/jwt_utility.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/uuid.h"
#include "engine/storage/settings_store.h"
#include "services/net/base64.h"

namespace Orvia::SDK {

namespace {

// Splits on "." keeping empty parts.
std::vector<std::string_view> SplitParts(std::string_view token) {
  // The views point into the token, which must outlive them. "a..b" gives "a", "" and "b", and an
  // empty token gives one empty part, so three parts mean exactly two dots.
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = token.find('.', start);
    if (dot == std::string_view::npos) {
      parts.push_back(token.substr(start));
      return parts;
    }
    parts.push_back(token.substr(start, dot - start));
    start = dot + 1;
  }
}

std::int64_t ReadExp(const nlohmann::ordered_json& payload) {
  if (!payload.is_object()) throw std::runtime_error("Access token payload is not a JSON object");
  const auto exp = payload.find("exp");
  if (exp == payload.end()) throw std::runtime_error("Access token payload has no \"exp\"");
  if (const auto value = engine::JsonNumber<std::int64_t>(*exp)) return *value;
  throw std::runtime_error("Access token \"exp\" is not a 64-bit integer");
}

}  // namespace

// An unreadable token raises an exception instead of counting as expired, so callers need to
// handle both outcomes.
bool JwtUtility::IsTokenExpired(std::string_view jwt) {
  const auto payload = DecodeJwt(jwt);
  if (!payload) throw std::runtime_error("Access token has no payload");
  const std::int64_t exp = ReadExp(nlohmann::ordered_json::parse(*payload));
  // The clock is cut to whole seconds to match the unit of "exp". With an exp of 1000 the token
  // still counts as valid at second 1000 and as expired from 1001.
  const std::int64_t now =
      std::chrono::floor<std::chrono::seconds>(engine::Time::UtcNow()).time_since_epoch().count();
  return exp < now;
}

std::optional<std::string> JwtUtility::DecodeJwt(std::string_view token) {
  const auto parts = SplitParts(token);
  if (parts.size() != 3) {
    engine::Log::Error("Invalid JWT token");
    return std::nullopt;
  }
  std::string payload = Base64UrlDecode(parts[1]);
  // Only checks that the payload is JSON; the parser's own message would quote the payload.
  if (!nlohmann::ordered_json::accept(payload)) {
    throw std::runtime_error("Access token payload is not JSON");
  }
  return payload;
}

std::string JwtUtility::EncodeJwt(const nlohmann::ordered_json& payload, std::string_view secret) {
  const nlohmann::ordered_json header = {{"alg", "HS256"}, {"typ", "JWT"}};
  // Compact output without line breaks. Invalid UTF-8 in a string is replaced by U+FFFD, where the
  // default handler would throw.
  const std::string body =
      payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // The signature covers the encoded text including the dot, so the very string that was signed
  // must be the one sent.
  const std::string signingInput = Base64UrlEncode(header.dump()) + "." + Base64UrlEncode(body);
  return signingInput + "." + CreateSignature(signingInput, secret);
}

std::string JwtUtility::GetDeviceId() {
  if (engine::PlayerPrefs::HasKey(DeviceIdKey)) {
    std::string stored = engine::PlayerPrefs::GetString(DeviceIdKey);
    // An entry of another type reads as empty text; it is replaced by a real id.
    if (!stored.empty()) return stored;
  }
  const std::string id = engine::NewUuid();
  // Saved at once, so that the next start finds this id and does not make a new one.
  engine::PlayerPrefs::SetString(DeviceIdKey, id);
  engine::PlayerPrefs::Save();
  return id;
}

std::string JwtUtility::Base64UrlEncode(std::string_view bytes) {
  std::string text = Base64Encode(bytes);
  // "=" occurs only as padding at the end, so cutting at the first one removes all of it.
  if (const size_t padding = text.find('='); padding != std::string::npos) text.resize(padding);
  for (char& c : text) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return text;
}

std::string JwtUtility::Base64UrlDecode(std::string_view base64Url) {
  std::string text(base64Url);
  for (char& c : text) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  // Restores the padding that base64url leaves out: "TQ" becomes "TQ==" and decodes to "M". A
  // remainder of 1 cannot occur in valid text; it gets no padding and Base64Decode rejects it by
  // its length.
  if (text.size() % 4 == 2) text += "==";
  if (text.size() % 4 == 3) text += "=";
  auto bytes = Base64Decode(text);
  if (!bytes) throw std::runtime_error("Access token payload is not valid base64url");
  return std::move(*bytes);
}

std::string JwtUtility::CreateSignature(std::string_view stringToSign, std::string_view secret) {
  // HMAC takes the key length as an int, so a longer secret would not survive the cast below.
  if (secret.size() > static_cast<size_t>(INT_MAX)) {
    throw std::length_error("CreateSignature: secret too large");
  }
  // An empty secret is a valid HMAC key; OpenSSL wants a non-null pointer for it.
  static constexpr char kNoKey = 0;
  const char* key = secret.empty() ? &kNoKey : secret.data();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key, static_cast<int>(secret.size()),
           reinterpret_cast<const unsigned char*>(stringToSign.data()), stringToSign.size(), digest,
           &length) == nullptr) {
    throw std::runtime_error("CreateSignature: HMAC-SHA256 failed");
  }
  // The raw digest bytes are encoded, not a hex text: 32 bytes give 43 characters once the padding
  // is cut.
  return Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace Orvia::SDK

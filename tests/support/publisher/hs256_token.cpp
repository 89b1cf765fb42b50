/*
 * Signs and checks HS256 tokens on top of a base64url codec and OpenSSL's HMAC. Signing encodes
 * header and payload, joins them with a dot and appends the encoded HMAC of that text. Verifying
 * splits the token at its two dots and recomputes the signature over the received text, so the
 * JSON is never serialized again. The payload is decoded after the signature matches, and its
 * expiry is judged last.
 */
#include "tests/support/publisher/hs256_token.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <cstdint>

namespace test_support {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Tokens longer than this are refused before any decoding.
constexpr std::size_t kMaxTokenLength = 8192;

// The inverse of kAlphabet: the index 0 to 63, or -1 for any other character, "=" included.
int DecodeChar(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Returns the 32 raw digest bytes, or an empty string when HMAC fails; VerifyHs256Token checks for
// the empty case.
std::string HmacSha256(std::string_view data, std::string_view key) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
           reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(),
           &length) == nullptr) {
    return {};
  }
  return std::string(reinterpret_cast<const char*>(digest.data()), length);
}

std::optional<nlohmann::ordered_json> DecodeJsonPart(std::string_view part) {
  auto text = Base64UrlDecode(part);
  if (!text) return std::nullopt;
  // With exceptions off, invalid JSON yields a discarded value instead of throwing.
  auto value = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One leftover byte gives two characters and two give three: "M" becomes "TQ", "Ma" becomes
  // "TWE", and the full group "Man" becomes "TWFu".
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
  } else if (rest == 2) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
  // A single leftover character carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  unsigned buffer = 0;
  int bits = 0;
  for (char c : text) {
    const int v = DecodeChar(c);
    if (v < 0) return std::nullopt;
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    // "TWE" brings 18 bits: bytes come out after the second and third characters, and the last 2
    // bits are dropped.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

std::string SignHs256Token(const nlohmann::ordered_json& payload, std::string_view secret) {
  const nlohmann::ordered_json header = {{"alg", "HS256"}, {"typ", "JWT"}};
  const std::string signingInput =
      Base64UrlEncode(header.dump()) + "." + Base64UrlEncode(payload.dump());
  return signingInput + "." + Base64UrlEncode(HmacSha256(signingInput, secret));
}

VerifiedToken VerifyHs256Token(std::string_view token, std::string_view secret, std::int64_t now) {
  // Starts as Malformed, so each early return below reports that unless it sets another result.
  VerifiedToken result;
  if (token.empty() || token.size() > kMaxTokenLength) return result;
  const auto firstDot = token.find('.');
  if (firstDot == std::string_view::npos) return result;
  const auto secondDot = token.find('.', firstDot + 1);
  if (secondDot == std::string_view::npos || token.find('.', secondDot + 1) != token.npos) {
    return result;
  }
  const std::string_view signingInput = token.substr(0, secondDot);
  const std::string_view signature = token.substr(secondDot + 1);

  const auto header = DecodeJsonPart(token.substr(0, firstDot));
  // The JSON default lets an "alg" of another type compare unequal instead of throwing.
  if (!header || header->value("alg", nlohmann::ordered_json()) != "HS256") return result;

  const std::string expected = Base64UrlEncode(HmacSha256(signingInput, secret));
  // An empty `expected` means HMAC failed and must not match an empty third part. The sizes are
  // compared first because CRYPTO_memcmp reads the same number of bytes from both.
  if (expected.empty() || signature.size() != expected.size() ||
      CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
    result.check = TokenCheck::BadSignature;
    return result;
  }

  auto payload = DecodeJsonPart(token.substr(firstDot + 1, secondDot - firstDot - 1));
  if (!payload) return result;
  const auto exp = payload->find("exp");
  if (exp == payload->end() || !exp->is_number_integer()) return result;
  // An unsigned "exp" beyond the signed range lies far in the future.
  const bool farFuture =
      exp->is_number_unsigned() && exp->get<std::uint64_t>() > std::uint64_t{INT64_MAX};
  // With "exp" 100 the token is valid at 100 and expired at 101.
  const bool expired = !farFuture && exp->get<std::int64_t>() < now;
  result.payload = std::move(*payload);
  result.check = expired ? TokenCheck::Expired : TokenCheck::Valid;
  return result;
}

}  // namespace test_support

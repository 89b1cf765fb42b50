/*
 * Checks signing and verifying of HS256 tokens against a known token, the expiry boundary and
 * malformed input, and the Base64url coding beneath them in both directions.
 */
#include "tests/support/publisher/hs256_token.h"

#include <gtest/gtest.h>

namespace test_support {
namespace {

using Json = nlohmann::ordered_json;

// The JSON type must keep insertion order: the serialized payload is what gets signed, so sorted
// members would give another token.
TEST(Hs256Token, SignsTheWellKnownExampleTokenByteForByte) {
  const Json payload = {{"sub", "1234567890"}, {"name", "John Doe"}, {"iat", 1516239022}};
  EXPECT_EQ(SignHs256Token(payload, "your-256-bit-secret"),
            "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
            "eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
            "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c");
}

TEST(Hs256Token, ExpiresOnlyWhenExpIsStrictlyBeforeNow) {
  const std::string token = SignHs256Token({{"deviceId", "d"}, {"exp", 1000}}, "secret");
  EXPECT_EQ(VerifyHs256Token(token, "secret", 1000).check, TokenCheck::Valid);
  EXPECT_EQ(VerifyHs256Token(token, "secret", 1000).payload["deviceId"], "d");
  EXPECT_EQ(VerifyHs256Token(token, "secret", 1001).check, TokenCheck::Expired);
  EXPECT_EQ(VerifyHs256Token(token, "other", 1000).check, TokenCheck::BadSignature);
}

// Verifies at time 0, so expiry at 1000 cannot be what refuses these tokens.
TEST(Hs256Token, RefusesMalformedTokens) {
  const std::string good = SignHs256Token({{"exp", 1000}}, "secret");
  const std::string noExp = SignHs256Token({{"sub", "x"}}, "secret");
  const std::string textExp = SignHs256Token({{"exp", "1000"}}, "secret");
  // Swapping this part for the "none" header keeps the payload and signature of a good token; the
  // rest taken from it starts at the first dot.
  const std::string header = good.substr(0, good.find('.'));
  const std::string noneHeader = Base64UrlEncode(R"({"alg":"none","typ":"JWT"})");
  for (const std::string& token :
       {std::string(), std::string("abc"), std::string("a.b"), good + ".x", std::string("..."),
        noExp, textExp, noneHeader + good.substr(header.size()), std::string(9000, 'a')}) {
    EXPECT_NE(VerifyHs256Token(token, "secret", 0).check, TokenCheck::Valid) << token;
  }
}

TEST(Base64Url, EncodesWithoutPaddingAndDecodesStrictly) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // The bytes fb ff give "+/8=" in plain Base64, so they cover both replaced characters and the
  // dropped padding. The explicit length 2 keeps the leading zero byte in the string.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg"}, Case{"fo", "Zm8"}, Case{"foo", "Zm9v"},
                        Case{"\xfb\xff", "-_8"}, Case{std::string("\0\x01", 2), "AAE"}}) {
    EXPECT_EQ(Base64UrlEncode(c.bytes), c.text);
    EXPECT_EQ(Base64UrlDecode(c.text), c.bytes);
  }
  // A lone "Z" carries 6 bits, too few for a byte; the others hold padding or characters outside
  // the URL alphabet.
  for (const char* bad : {"Z", "Zg==", "Zm+v", "Zm/v", "Zm9v!", "Zm 9"}) {
    EXPECT_FALSE(Base64UrlDecode(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace test_support

#include "services/net/jwt_utility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "services/net/base64.h"
#include "tests/services/store/temp_settings.h"
#include "tests/support/driver/log_capture.h"

using Orvia::SDK::JwtUtility;
using json = nlohmann::ordered_json;

namespace {

// A header and a signature as the server's tokens carry them.
const std::string kHeader = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9";
const std::string kSignature = "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c";

std::string UrlPart(const std::string& text) {
  std::string part = Orvia::SDK::Base64Encode(text);
  while (!part.empty() && part.back() == '=') part.pop_back();
  for (char& c : part) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return part;
}

std::string Token(const std::string& payloadText) {
  return kHeader + "." + UrlPart(payloadText) + "." + kSignature;
}

class JwtUtilityTest : public ::testing::Test {
 protected:
  JwtUtilityTest() { engine::Time::SetClock(&clock); }
  ~JwtUtilityTest() override { engine::Time::SetClock(nullptr); }

  std::int64_t NowSeconds() const {
    return std::chrono::floor<std::chrono::seconds>(clock.UtcNow()).time_since_epoch().count();
  }

  engine::ManualClock clock;
  test_support::LogCapture log;
};

TEST_F(JwtUtilityTest, ExpiresOnlyOnceTheCurrentSecondHasPassedExp) {
  const std::int64_t start = NowSeconds();
  struct Case {
    std::int64_t exp;
    double clockAdvance;
    bool expired;
  } cases[] = {
      {start, 0, false},      // exp equal to the current second
      {start, 0.999, false},  // still that second
      {start, 1.0, true},     // one second later
      {start - 1, 0, true},   // one second in the past
      {start + 1, 0, false},
      {std::numeric_limits<std::int64_t>::min(), 0, true},
      {std::numeric_limits<std::int64_t>::max(), 0, false},
  };
  for (const auto& c : cases) {
    engine::ManualClock at;
    at.Advance(c.clockAdvance);
    engine::Time::SetClock(&at);
    EXPECT_EQ(JwtUtility::IsTokenExpired(Token(json{{"exp", c.exp}}.dump())), c.expired)
        << "exp " << c.exp << " at +" << c.clockAdvance << " s";
  }
  engine::Time::SetClock(&clock);
  EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

TEST_F(JwtUtilityTest, TheDeviceClockDecidesNotTheIssuer) {
  const std::string token = JwtUtility::EncodeJwt({{"exp", NowSeconds() + 60}}, "secret");
  EXPECT_FALSE(JwtUtility::IsTokenExpired(token));
  clock.Advance(60);
  EXPECT_FALSE(JwtUtility::IsTokenExpired(token));
  clock.Advance(1);
  EXPECT_TRUE(JwtUtility::IsTokenExpired(token));
  clock.SetUtc(clock.UtcNow() - std::chrono::hours(1));  // the player turns the clock back
  EXPECT_FALSE(JwtUtility::IsTokenExpired(token));
}

TEST_F(JwtUtilityTest, PayloadDecodesWithOrWithoutPaddingButNotWithALengthOfOneModuloFour) {
  // 9, 10 and 11 bytes give base64url lengths of 0, 2 and 3 modulo 4; "?>" bring "/" and "+".
  for (const std::string text :
       {R"({"exp":1})", R"({"exp":12})", R"({"exp":123})", R"({"exp":1,"s":"???>>>"})"}) {
    const auto decoded = JwtUtility::DecodeJwt(Token(text));
    ASSERT_TRUE(decoded.has_value()) << text;
    EXPECT_EQ(*decoded, text);
  }
  const std::string lengthOneModFour = UrlPart(R"({"exp":1})") + "A";
  EXPECT_THROW(JwtUtility::DecodeJwt(kHeader + "." + lengthOneModFour + "." + kSignature),
               std::runtime_error);
}

TEST_F(JwtUtilityTest, TokenWithoutThreePartsLogsOnceAndIsNeverAnswered) {
  for (const std::string& token : {std::string(), kHeader, kHeader + "." + kSignature,
                                   Token(R"({"exp":1})") + "." + kSignature}) {
    log.Clear();
    EXPECT_FALSE(JwtUtility::DecodeJwt(token).has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Invalid JWT token"), 1);
    EXPECT_THROW(JwtUtility::IsTokenExpired(token), std::runtime_error);
  }
}

TEST_F(JwtUtilityTest, BadPayloadRaisesAnErrorThatCarriesNoPartOfTheToken) {
  const std::string bigExp = "9223372036854775808";
  const std::string tokens[] = {
      kHeader + ".." + kSignature,  // empty payload
      kHeader + ".eyJleHAiOjF9!!!!." + kSignature,
      Token("not json at all"),
      Token(R"({"sub":"1234567890"})"),
      Token(R"([{"exp":1}])"),
      Token(R"({"exp":"1700000000"})"),
      Token(R"({"exp":1700000000.5})"),
      Token(R"({"exp":null})"),
      Token(R"({"exp":)" + bigExp + "}"),
      Token("{\"exp\":1,\"s\":\"\xff\xfe\"}"),
  };
  for (const auto& token : tokens) {
    const std::string payloadPart =
        token.substr(kHeader.size() + 1, token.rfind('.') - kHeader.size() - 1);
    try {
      JwtUtility::IsTokenExpired(token);
      ADD_FAILURE() << "answered for " << token;
    } catch (const std::runtime_error& error) {
      const std::string what = error.what();
      EXPECT_EQ(what.find(kSignature), std::string::npos) << what;
      EXPECT_EQ(what.find(kHeader), std::string::npos) << what;
      if (payloadPart.size() >= 8) {
        EXPECT_EQ(what.find(payloadPart), std::string::npos) << what;
      }
    }
  }
  EXPECT_EQ(log.CountContaining(kSignature), 0) << log.Dump();
  EXPECT_EQ(log.CountContaining(kHeader), 0) << log.Dump();
}

TEST_F(JwtUtilityTest, EncodeJwtSignsTheCompactPayloadWithHs256) {
  // The widely published HS256 example token.
  const json payload = {{"sub", "1234567890"}, {"name", "John Doe"}, {"iat", 1516239022}};
  EXPECT_EQ(JwtUtility::EncodeJwt(payload, "your-256-bit-secret"),
            "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
            "eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
            "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c");
}

TEST_F(JwtUtilityTest, EncodeJwtNeverEmitsPaddingPlusOrSlash) {
  for (int n = 0; n < 48; ++n) {
    std::string text;
    const char* units[] = {"?", ">", "~", "\xc3\xa9"};
    for (int i = 0; i < n; ++i) text += units[i % 4];
    const json payload = {{"s", text}, {"exp", n}};
    const std::string token = JwtUtility::EncodeJwt(payload, "secret-" + std::to_string(n));
    EXPECT_EQ(token.find_first_of("=+/"), std::string::npos) << token;
    const auto decoded = JwtUtility::DecodeJwt(token);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, payload.dump());
  }
  EXPECT_EQ(JwtUtility::EncodeJwt(json::object(), "").find_first_of("=+/"), std::string::npos);
}

TEST(JwtDeviceId, IsARandomUuidKeptAcrossRestarts) {
  services_test::TempSettings settings;
  const std::string id = JwtUtility::GetDeviceId();
  EXPECT_TRUE(std::regex_match(
      id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  EXPECT_EQ(JwtUtility::GetDeviceId(), id);
  settings.Restart();  // the id was written to disk, not only kept in memory
  EXPECT_EQ(engine::PlayerPrefs::GetString(JwtUtility::DeviceIdKey), id);
  EXPECT_EQ(JwtUtility::GetDeviceId(), id);

  services_test::TempSettings other;
  EXPECT_NE(JwtUtility::GetDeviceId(), id);
}

TEST(JwtDeviceId, AStoredIdIsReturnedAsItIs) {
  services_test::TempSettings settings;
  engine::PlayerPrefs::SetString("DeviceId", "kept-from-an-earlier-version");
  EXPECT_EQ(JwtUtility::GetDeviceId(), "kept-from-an-earlier-version");
}

}  // namespace

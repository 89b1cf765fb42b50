// The range-checked conversion of outside numbers: exact values pass, everything else is
// refused with a reason (and never undefined behaviour at the edges of a type's range).
#include "engine/core/json_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

TEST(JsonNumberTest, IntegersPassOnlyWhenWholeAndInRange) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  // The rows sit in pairs on both sides of an edge: 2147483647 passes, 2147483648 is refused. The
  // pairs come back with ".0" because the parser then stores a double instead of an integer, which
  // takes a different check. 18446744073709551615 fits only an unsigned 64-bit value; a plain cast
  // to int would turn it into -1.
  const Case cases[] = {
      {"7", 7},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"7.0", 7},
      {"-2147483648.0", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"2147483648.0", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"1e20", std::nullopt},
      {"-1e20", std::nullopt},
      {"2.5", std::nullopt},
      {"\"7\"", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"[1]", std::nullopt},
      {"{}", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    EXPECT_EQ(engine::JsonNumber<int>(Json::parse(c.text), &problem), c.expected);
    // A reason is present exactly when the value is missing, so a caller may test either one.
    EXPECT_EQ(problem.empty(), c.expected.has_value()) << problem;
  }
}

TEST(JsonNumberTest, WideAndFloatingTargetsAndBooleans) {
  EXPECT_EQ(engine::JsonNumber<std::int64_t>(Json::parse("9223372036854775807")), INT64_MAX);
  EXPECT_EQ(engine::JsonNumber<std::int64_t>(Json::parse("9223372036854775808")), std::nullopt);
  // INT64_MAX has no exact double and rounds up to this very number, so a check written as "not
  // greater than INT64_MAX" would let it through to an undefined cast.
  EXPECT_EQ(engine::JsonNumber<std::int64_t>(Json::parse("9.223372036854775808e18")), std::nullopt);
  EXPECT_EQ(engine::JsonNumber<std::uint32_t>(Json::parse("-1")), std::nullopt);
  EXPECT_EQ(engine::JsonNumber<double>(Json::parse("2.5")), 2.5);
  // For a float target only the size counts, not exactness: 1e20 becomes the nearest float, while
  // 1e300 lies beyond the largest one.
  EXPECT_EQ(engine::JsonNumber<float>(Json::parse("1e20")), 1e20f);
  EXPECT_EQ(engine::JsonNumber<float>(Json::parse("1e300")), std::nullopt);
  EXPECT_EQ(engine::JsonNumber<double>(Json::parse("\"2.5\"")), std::nullopt);
  EXPECT_EQ(engine::JsonNumber<bool>(Json::parse("true")), true);
  EXPECT_EQ(engine::JsonNumber<bool>(Json::parse("1")), std::nullopt);
}

}  // namespace

// Range-checked reads of designer assets: both ends of the range are allowed, and a refused
// value names the file, the member, the range and the value.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/resources.h"

namespace {

using engine::AssetReader;

TEST(AssetReaderTest, ANumberIsReadWithinItsRangeBothEndsIncluded) {
  struct Case {
    double value;
    std::optional<std::string> error;  // none: the value is read
  };
  const Case cases[] = {
      {0, std::nullopt},
      {2.5, std::nullopt},
      {10, std::nullopt},
      {-0.5, "a.json: member \"speed\" must lie between 0 and 10, not -0.5"},
      {10.25, "a.json: member \"speed\" must lie between 0 and 10, not 10.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const nlohmann::ordered_json json = {{"speed", c.value}};
    const AssetReader reader(json, "a.json");
    if (!c.error) {
      EXPECT_EQ(reader.Number("speed", 0, 10), c.value);
      EXPECT_EQ(AssetReader::RangeProblem(c.value, 0, 10), std::nullopt);
      continue;
    }
    try {
      (void)reader.Number("speed", 0, 10);
      ADD_FAILURE() << "no error";
    } catch (const engine::AssetError& e) {
      EXPECT_EQ(e.what(), *c.error);
    }
  }
}

}  // namespace

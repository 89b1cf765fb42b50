#include "services/account/ad_cooldown_helper.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "services/account/json_reads.h"
#include "tests/support/driver/test_driver.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvia::SDK::AdCooldownHelper;

TEST(AdCooldownHelper, CountsPositiveValuesDownOncePerUnscaledSecond) {
  testing_support::TestDriver driver;
  AdCooldownHelper helper;
  EXPECT_EQ(helper.GetCooldown("doubleRewardCD_app"), -1);

  helper.AssignData(Json{{"doubleRewardCD_app", 3}, {"idle", 0}, {"past", -5}});
  EXPECT_EQ(helper.GetCooldown("doubleRewardCD_app"), 3);
  engine::Time::setTimeScale(0);  // a paused game does not stop the count
  driver.RunFor(1.01);
  EXPECT_EQ(helper.GetCooldown("doubleRewardCD_app"), 2);
  helper.AssignData(Json{{"shopGemRewardCD_app", 30}});  // merged into the running count
  driver.RunFor(2.1);
  EXPECT_EQ(helper.GetCooldown("doubleRewardCD_app"), 0);
  EXPECT_EQ(helper.GetCooldown("shopGemRewardCD_app"), 28);
  EXPECT_EQ(helper.GetCooldown("idle"), 0);
  EXPECT_EQ(helper.GetCooldown("past"), -5);

  helper.AssignData(Json{{"a", 4}, {"b", "x"}, {"c", 2.5}, {"d", 1e20}});  // bad ones skipped
  EXPECT_EQ(helper.GetCooldown("a"), 4);
  EXPECT_EQ(helper.GetCooldown("b"), -1);
  EXPECT_EQ(helper.GetCooldown("c"), -1);
  EXPECT_EQ(helper.GetCooldown("d"), -1);
  EXPECT_THROW(helper.AssignData(Json::array()), Orvia::SDK::MemberError);
}

}  // namespace

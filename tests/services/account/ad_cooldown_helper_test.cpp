// The cooldown countdown on the driver's manual clock: one second of unscaled time per step,
// one countdown at a time, values at or below 0 left alone, bad values skipped.
#include "services/account/ad_cooldown_helper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "services/account/json_reads.h"
#include "tests/support/driver/test_driver.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvia::SDK::AdCooldownHelper;

TEST(AdCooldownHelper, CountsPositiveValuesDownOncePerUnscaledSecond) {
  test_support::TestDriver driver;
  AdCooldownHelper helper;
  EXPECT_EQ(helper.GetCooldown("doubleRewardCD_app"), -1);

  helper.AssignData(Json{{"doubleRewardCD_app", 3}, {"idle", 0}, {"past", -5}});
  EXPECT_EQ(helper.GetCooldown("doubleRewardCD_app"), 3);
  engine::Time::SetTimeScale(0);  // a paused game does not stop the count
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

constexpr const char* kKey = "doubleRewardCD_com.orvia.digger";

class AdCooldownTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Time::SetTimeScale(1); }
  test_support::TestDriver driver;
  AdCooldownHelper helper;
};

TEST_F(AdCooldownTest, CountsThreeTwoOneZeroAlsoWhileTheGameIsPaused) {
  EXPECT_EQ(helper.GetCooldown(kKey), -1);
  helper.AssignData(Json{{kKey, 3}});
  engine::Time::SetTimeScale(0);
  std::vector<int> seen = {helper.GetCooldown(kKey)};
  driver.RunFor(0.5);  // look in the middle of each second
  for (int second = 0; second < 4; ++second) {
    driver.RunFor(1);
    seen.push_back(helper.GetCooldown(kKey));
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, 0}));
}

TEST_F(AdCooldownTest, AMergeWhileRunningKeepsOneCountdown) {
  helper.AssignData(Json{{kKey, 10}});
  driver.RunFor(3.5);
  helper.AssignData(Json{{"shopGemRewardCD_com.orvia.digger", 30}});
  driver.RunFor(2);
  // Two countdowns would take two seconds per second.
  EXPECT_EQ(helper.GetCooldown(kKey), 5);
  EXPECT_EQ(helper.GetCooldown("shopGemRewardCD_com.orvia.digger"), 28);
}

TEST_F(AdCooldownTest, ZeroAndNegativeValuesDoNotRun) {
  helper.AssignData(Json{{"a", 0}, {"b", -5}});
  driver.RunFor(3);
  EXPECT_EQ(helper.GetCooldown("a"), 0);
  EXPECT_EQ(helper.GetCooldown("b"), -5);
  // An empty object starts nothing either; a positive value later does.
  helper.AssignData(Json::object());
  helper.AssignData(Json{{"a", 2}});
  driver.RunFor(1.5);
  EXPECT_EQ(helper.GetCooldown("a"), 1);
}

TEST_F(AdCooldownTest, AValueThatIsNotAWholeNumberIsSkippedAndTheOthersAreStored) {
  helper.AssignData(Json{{"a", 4}, {"b", "soon"}, {"c", 6}});
  EXPECT_EQ(helper.GetCooldown("a"), 4);
  EXPECT_EQ(helper.GetCooldown("b"), -1);
  EXPECT_EQ(helper.GetCooldown("c"), 6);
  driver.RunFor(1.01);
  EXPECT_EQ(helper.GetCooldown("a"), 3);  // the countdown runs
}

TEST_F(AdCooldownTest, ACountdownStoppedByARestartOfTheRuntimeIsStartedAgain) {
  helper.AssignData(Json{{kKey, 10}});
  driver.RunFor(1.5);
  driver.RestartRuntime();  // its frame is destroyed, unfinished
  driver.RunFor(2);
  EXPECT_EQ(helper.GetCooldown(kKey), 9);
  helper.AssignData(Json{{kKey, 8}});
  driver.RunFor(2.5);
  EXPECT_EQ(helper.GetCooldown(kKey), 6);
}

}  // namespace

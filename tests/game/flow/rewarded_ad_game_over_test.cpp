// The double claim at game over with a rewarded video longer than the reward polling: the ad
// network pays when the advertisement opens and confirms the reward to the server only at
// its end, 30 s later, about 8 s after the first polling run has given up.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/ad_network.h"
#include "engine/device/analytics_service.h"
#include "tests/game/flow/flow_fixture.h"

namespace flow_test {
namespace {

using engine::AdNetworkControl;

using RewardedAdGameOverTest = OnlineAdFlowTest;

TEST_F(RewardedAdGameOverTest, AThirtySecondVideoPaidAtTheOpenCreditsDoubleCoins) {
  StartUp();
  AdNetworkControl::SetWatchSeconds(engine::AdFormat::Rewarded, 30);
  ASSERT_EQ(AdNetworkControl::GetPaidTiming(), AdNetworkControl::PaidTiming::AtImpression);
  StartRun();
  ASSERT_TRUE(DigThenHitARock());
  const int coins = ExpectedCoins(Controller()->score);
  ASSERT_NE(RunUntilGameOver(), nullptr);
  const int before = Account()->Coin();

  Press("GameOver/X2ClaimButton", 0);
  ASSERT_TRUE(WaitFor([] { return AdNetworkControl::Shown().has_value(); }, 5,
                      test_support::TestDriver::kFrame));
  // Past the first polling run the advertisement still plays, and the flow waits for it.
  driver.RunFor(25, 1.0 / 30);
  ASSERT_TRUE(AdNetworkControl::Shown().has_value());
  EXPECT_FALSE(Visible("RewardPanel"));

  ASSERT_TRUE(WaitFor([this] { return Visible("RewardPanel"); }, 30, 1.0 / 30));
  EXPECT_EQ(Account()->Coin(), before + 2 * coins);
  EXPECT_EQ(SentCount("endgame_ads", "endgame_ads_success"), 1);
  EXPECT_EQ(SentCount("endgame_ads", "endgame_ads_fail"), 0);
  driver.RunFor(0.5);  // the busy panel's fade
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
}

}  // namespace
}  // namespace flow_test

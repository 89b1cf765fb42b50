// The whole game on the offline facade, chosen by its setting: start-up, a run, claim, the
// reward panel and back to the menu, with the coins in the in-memory user; the start-up
// without the library's offer walls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/storage/data_folder.h"
#include "game/shell/dummy_orvia_sdk.h"
#include "game/shell/offline_services_setting.h"
#include "tests/game/flow/flow_fixture.h"

namespace flow_test {
namespace {

class OfflineServicesFlowTest : public FlowTest {
 protected:
  OfflineServicesFlowTest() { setenv(game::OfflineServicesSetting::kVariable, "1", 1); }
  ~OfflineServicesFlowTest() override { unsetenv(game::OfflineServicesSetting::kVariable); }
};

TEST_F(OfflineServicesFlowTest, AWholeSessionOnTheOfflineFacade) {
  Launch();
  ASSERT_TRUE(WaitFor([this] { return Visible("MainMenuPanel"); }, 40)) << driver.Log().Dump();
  driver.RunFor(0.3);
  auto* sdk = game::DummyOrviaSDK::Instance();
  ASSERT_NE(sdk, nullptr);
  EXPECT_EQ(Manager()->OrviaSDK(), sdk);
  EXPECT_EQ(Manager()->OrviaAnalytics(), nullptr);
  EXPECT_EQ(Account(), nullptr);  // the services library never logged in
  EXPECT_TRUE(Manager()->IsLogged());

  StartRun();
  ASSERT_TRUE(DigThenHitARock(0.5));
  const int score = Controller()->score;
  const int coins = ExpectedCoins(score);
  ASSERT_NE(RunUntilGameOver(), nullptr);
  Press("GameOver/ClaimButton");
  ASSERT_TRUE(WaitFor([this] { return Visible("RewardPanel"); }, 10)) << driver.Log().Dump();
  driver.RunFor(0.5);
  EXPECT_EQ(sdk->Coin(), coins);
  const engine::PixelImage reward = Shoot("offline_reward.png");
  auto* panel = Panel<game::RewardPanel>("RewardPanel");
  ASSERT_NE(panel, nullptr);
  ExpectShows(reward,
              {{"the claim", On(panel->_closeButton.Get()), test_support::Look::Green, 0.4},
               {"the coins", On(panel->_rewardIcon.Get()), test_support::Look::Gold, 0.25}});
  CloseRewardAndBackToTheMenu();
  EXPECT_TRUE(Visible("MainMenuPanel"));
  EXPECT_EQ(sdk->Coin(), coins);
  EXPECT_TRUE(std::ifstream(engine::DataFolder::Join("playerdata.json")).good());
}

// The offline facade answers the start-up's ad-network and offer-wall steps itself: the
// library's walls are never started, and the wait for an ad network runs its whole budget.
TEST_F(OfflineServicesFlowTest, TheStartUpStartsNoOfferWallOfTheLibrary) {
  Launch();
  ASSERT_TRUE(WaitFor([this] { return Visible("MainMenuPanel"); }, 40)) << driver.Log().Dump();
  EXPECT_TRUE(driver.Log().Has("<color=green>Login success</color>"));
  EXPECT_EQ(driver.Log().CountContaining("the account has no Tapjoy key"), 0);
  EXPECT_EQ(driver.Log().CountContaining("the offer walls did not start"), 0);
  EXPECT_TRUE(driver.Log().Has("<color=red>AdMob not installed</color>"));
}

}  // namespace
}  // namespace flow_test

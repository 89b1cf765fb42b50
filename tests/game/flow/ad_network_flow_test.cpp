// The advertisements in the whole game, online against the publisher's stand-in server and
// the simulated ad SDK: an online start-up that ends as soon as the app-open advertisement
// has loaded, the game-over double claim with the advertisement shown, credited by the
// server and doubled, a player who closes early getting single coins, and no fill in the
// gem offers.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/device/ad_network.h"
#include "engine/device/analytics_service.h"
#include "game/ui/ads_popup.h"
#include "game/ui/shop_panel.h"
#include "tests/game/flow/flow_fixture.h"

namespace flow_test {
namespace {

using engine::AdNetworkControl;

class AdNetworkFlowTest : public OnlineAdFlowTest {
 protected:
  // From the menu to a game-over panel; the coins the run earned.
  int PlayToGameOver() {
    StartRun();
    EXPECT_TRUE(DigThenHitARock());
    const int coins = ExpectedCoins(Controller()->score);
    EXPECT_NE(RunUntilGameOver(), nullptr);
    return coins;
  }
  static bool Sent(const std::string& name, const std::string& parameter) {
    return SentCount(name, parameter) > 0;
  }
};

TEST_F(AdNetworkFlowTest, AnOnlineStartUpEndsOnceTheAppOpenAdvertisementHasLoaded) {
  const double start = driver.Clock().RealSeconds();
  Launch();
  ASSERT_TRUE(WaitFor([this] { return Visible("MainMenuPanel"); }, 40));
  const double took = driver.Clock().RealSeconds() - start;
  std::cout << "online start-up to the main menu: " << took << " s of clock time\n";
  RecordProperty("startup_seconds", std::to_string(took));
  EXPECT_LT(took, 6.0) << "no 15 s wait for the ad network";
  EXPECT_TRUE(driver.Log().Has("<color=green>AdMob installed</color>"));
  EXPECT_FALSE(driver.Log().Has("<color=red>AdMob not installed</color>"));
  // The app-open advertisement follows the start-up.
  ASSERT_TRUE(WaitFor([] { return AdNetworkControl::Shown().has_value(); }, 2));
  EXPECT_EQ(AdNetworkControl::Shown()->format, engine::AdFormat::AppOpen);
}

TEST_F(AdNetworkFlowTest, TheDoubleClaimShowsTheAdvertisementAndTheServerDoublesTheCoins) {
  StartUp();
  const int coins = PlayToGameOver();
  const int before = Account()->Coin();
  Press("GameOver/X2ClaimButton", 0);
  ASSERT_TRUE(WaitFor([] { return AdNetworkControl::Shown().has_value(); }, 5,
                      test_support::TestDriver::kFrame));
  EXPECT_EQ(AdNetworkControl::Shown()->format, engine::AdFormat::Rewarded);
  driver.RunFor(1);
  // A window-sized frame of what the player sees: the labelled test advertisement.
  driver.Host().GetGraphics().SetDrawingEnabled(true);
  driver.Step();
  const engine::PixelImage frame = driver.Host().Backend().ReadPixels();
  EXPECT_FALSE(driver.Screenshot("flow_rewarded_advertisement.png").empty());
  driver.Host().GetGraphics().SetDrawingEnabled(false);
  EXPECT_EQ(frame.Width(), engine::kDefaultWindowWidth);
  const engine::Rgba8 corner = frame.At(5, frame.Height() / 2);
  EXPECT_LT(corner.r, 40) << "the advertisement covers the game";
  EXPECT_GT(frame.At(frame.Width() / 2, frame.Height() / 2 - 120).b, 150) << "its blue frame";
  EXPECT_EQ(Account()->Coin(), before) << "nothing is credited while it plays";

  ASSERT_TRUE(WaitFor([this] { return Visible("RewardPanel"); }, 30, 1.0 / 30));
  EXPECT_FALSE(AdNetworkControl::Shown());
  EXPECT_EQ(Account()->Coin(), before + 2 * coins);
  EXPECT_TRUE(Sent("endgame_ads", "endgame_ads_success"));
  EXPECT_TRUE(Sent("ad_revenue", "value"));
  EXPECT_EQ(AdNetworkControl::CountCalls("verify rewarded"), 1);
}

TEST_F(AdNetworkFlowTest, APlayerWhoClosesTheAdvertisementEarlyGetsSingleCoins) {
  StartUp();
  const int coins = PlayToGameOver();
  const int before = Account()->Coin();
  AdNetworkControl::SetPlayerClosesAfter(3);
  Press("GameOver/X2ClaimButton", 0);
  // The server never hears of a reward: five polls, then the flow fails.
  ASSERT_TRUE(WaitFor([this] { return Visible("RewardPanel"); }, 40, 1.0 / 30));
  EXPECT_EQ(Account()->Coin(), before + coins);
  EXPECT_TRUE(Sent("endgame_ads", "endgame_ads_fail"));
  EXPECT_EQ(AdNetworkControl::CountCalls("verify"), 0);
  EXPECT_EQ(publisher->Requests().Count("GET /api/v1/user/reward"), 5u);
}

TEST_F(AdNetworkFlowTest, NoFillInTheGemOffersShowsAdsNotAvailable) {
  AdNetworkControl::SetFill(engine::AdFormat::Rewarded, false);
  StartUp();
  const int gems = Account()->Money();
  Press("MainMenuPanel/ShopButton");
  auto* shop = Panels()->Find(Quarvex::Interface::Panels::ShopPanel::kPanelId);
  ASSERT_NE(shop, nullptr);
  auto* offers = shop->GetGameObject().GetComponentInChildren<AdsPopup>();
  ASSERT_NE(offers, nullptr);
  Press(offers->_watchAdButton.Get(), 0);
  ASSERT_TRUE(WaitFor([this] { return Visible("AdsNotAvailablePopup"); }, 10,
                      test_support::TestDriver::kFrame));
  EXPECT_TRUE(driver.Log().Has("Rewarded ad not ready"));
  EXPECT_EQ(Account()->Money(), gems);
  EXPECT_TRUE(Sent("ad_reward", "ad_reward_fail"));
  driver.RunFor(0.5);  // the busy panel's fade
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
}

}  // namespace
}  // namespace flow_test

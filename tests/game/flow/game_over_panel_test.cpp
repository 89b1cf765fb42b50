// The game-over panel over a scripted facade: claim and double claim, what each credits and
// raises, the presses ignored while a flow runs, the busy overlay coming down on every path,
// and the double-claim button's state from the cooldown and the connection.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/storage/data_folder.h"
#include "tests/game/flow/menu_fixture.h"

namespace flow_test {
namespace {

// The constructor shows the panel and sets it up with 7 coins, a best of 40 and a last score of
// 12, so each test body starts on a ready panel. Tests shape a flow by setting fields of the
// scripted sdk or site before the press, then let Settle run it on. What happened is read back
// from the sdk's records, the overlay's visibility and the two listeners, which count the claims
// and list the double claim results.
class GameOverTest : public MenuTest {
 protected:
  GameOverTest() {
    panel = Show<game::GameOverPanel>("GameOver");
    panel->Setup(7, 40, 12);
    panel->OnClaimed().Add([this] { ++claimed; });
    panel->OnDoubleClaimed().Add([this](bool success) { doubled.push_back(success); });
  }
  engine::Button* X2() { return panel->_x2ClaimButton.Get(); }
  bool Busy() { return Visible("InGameLoadingPanel"); }
  // ASSERT_TRUE returns from this helper only: a missed click fails the test, but the test's body
  // carries on.
  void Press(const char* button) {
    ASSERT_TRUE(driver.Click("GameOver/Box/" + std::string(button)));
  }

  game::GameOverPanel* panel = nullptr;
  int claimed = 0;
  // One entry per raise, so an empty list (never raised) differs from {false} (raised after a
  // failed double).
  std::vector<bool> doubled;
};

TEST_F(GameOverTest, SetupWritesTheValuesAndHidesTheEarnedGroupForNoCoins) {
  EXPECT_EQ(panel->_earnAmount->Text(), "7");
  EXPECT_EQ(panel->_highScore->Text(), "40");
  EXPECT_EQ(panel->_lastScore->Text(), "12");
  EXPECT_TRUE(panel->_earnGroup->ActiveSelf());
  // The first argument is the coins: 0 hides the group that the constructor's 7 left showing.
  panel->Setup(0, 1, 0);
  EXPECT_FALSE(panel->_earnGroup->ActiveSelf());
}

TEST_F(GameOverTest, ClaimCreditsOnceShowsAnInterstitialAndRaisesOnClaimed) {
  Press("ClaimButton");
  Settle();
  // Comparing the whole list checks amount and count together: a second credit would give {7, 7}
  // and fail.
  EXPECT_EQ(sdk->coinsAdded, std::vector<int>{7});
  EXPECT_EQ(sdk->interstitials, 1);
  EXPECT_EQ(claimed, 1);
  EXPECT_FALSE(Busy());
  Press("ClaimButton");
  Press("X2ClaimButton");
  Settle();
  EXPECT_EQ(sdk->coinsAdded, std::vector<int>{7});  // credited: further presses do nothing
  EXPECT_EQ(sdk->videos, 0);
}

TEST_F(GameOverTest, OnlyASuccessDoubles) {
  struct Case {
    RequestResult result;
    int credited;
    const char* event;
  };
  // With 7 coins earned, success credits 2 x 7 = 14 in one call; Fail and Error both fall back to
  // the plain 7 and share the fail event.
  for (const Case& c : {Case{RequestResult::Success, 14, "endgame_ads/endgame_ads_success=1"},
                        Case{RequestResult::Fail, 7, "endgame_ads/endgame_ads_fail=1"},
                        Case{RequestResult::Error, 7, "endgame_ads/endgame_ads_fail=1"}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // One panel serves all the cases, so the records are emptied to hold this case alone. Setup is
    // repeated because a credited panel ignores presses until it is set up again.
    sdk->coinsAdded.clear();
    sdk->events.clear();
    doubled.clear();
    panel->Setup(7, 40, 12);
    sdk->videoResult = c.result;
    Press("X2ClaimButton");
    Settle();
    EXPECT_EQ(sdk->coinsAdded, std::vector<int>{c.credited});
    EXPECT_EQ(sdk->events, std::vector<std::string>{c.event});
    EXPECT_EQ(doubled, std::vector<bool>{c.result == RequestResult::Success});
    EXPECT_FALSE(Busy());
  }
  EXPECT_EQ(sdk->videoCooldownKeys.front(), "doubleRewardCD");
  EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::Join("doubleRewardCD")));
}

TEST_F(GameOverTest, PressesAreIgnoredWhileTheAdvertisementPlays) {
  sdk->heldVideo = std::make_shared<engine::Completion<RequestResult>>();
  // The local pointer keeps the completion alive for SetResult below; until that call the flow
  // stays in its waiting state.
  auto video = sdk->heldVideo;
  Press("X2ClaimButton");
  Settle();
  EXPECT_TRUE(Busy());
  // The overlay covers the buttons; a press that gets through anyway is ignored.
  panel->_claimButton->Click();
  panel->_x2ClaimButton->Click();
  Settle();
  EXPECT_EQ(sdk->videos, 1);
  EXPECT_TRUE(sdk->coinsAdded.empty());
  // The result ends the single held flow: 14 is credited once, and the claim pressed meanwhile is
  // not replayed, so claimed stays 0.
  video->SetResult(RequestResult::Success);
  Settle();
  EXPECT_EQ(sdk->coinsAdded, std::vector<int>{14});
  EXPECT_EQ(doubled, std::vector<bool>{true});
  EXPECT_EQ(claimed, 0);
}

TEST_F(GameOverTest, NoInternetShowsTheNoticeAndCreditsNothingUntilClaimed) {
  site.internet = false;
  Press("X2ClaimButton");
  Settle();
  EXPECT_TRUE(Visible("InternetNotAvailablePopup"));
  EXPECT_FALSE(Busy());
  EXPECT_EQ(sdk->videos, 0);
  EXPECT_TRUE(sdk->coinsAdded.empty());
  // Having no connection is not a failed double: a Fail credits 7 and raises false, while here
  // nothing is credited or raised.
  EXPECT_TRUE(doubled.empty());
  panels->HidePanel("InternetNotAvailablePopup");
  Settle();
  Press("ClaimButton");
  Settle();
  EXPECT_EQ(sdk->coinsAdded, std::vector<int>{7});
  EXPECT_EQ(claimed, 1);
}

TEST_F(GameOverTest, AFailedFlowLogsTakesTheOverlayDownAndLeavesThePanelUsable) {
  sdk->videoThrows = true;
  Press("X2ClaimButton");
  Settle();
  EXPECT_EQ(driver.Log().CountContaining("GameOverPanel: the double claim failed"), 1);
  EXPECT_FALSE(Busy());
  // The lock has to be released after the exception, or the claim press below would be ignored.
  EXPECT_FALSE(panel->IsClaimLocked());
  sdk->addCoinThrows = true;
  Press("ClaimButton");
  Settle();
  EXPECT_EQ(driver.Log().CountContaining("GameOverPanel: the claim failed"), 1);
  EXPECT_FALSE(Busy());
  // A credit that throws raises no OnClaimed; the retry below is what brings the count to 1.
  EXPECT_EQ(claimed, 0);
  sdk->addCoinThrows = false;
  Press("ClaimButton");
  Settle();
  EXPECT_EQ(claimed, 1);
}

TEST_F(GameOverTest, CooldownAndConnectionDecideTheDoubleClaimButton) {
  // Cooling down: caption hidden, button off; the connection coming back turns it on.
  sdk->cooldown = [](const std::string&) { return 30; };
  // The panel was first shown before this cooldown was scripted, so it is hidden and shown again
  // to pick it up.
  panels->HidePanel("GameOver");
  Settle(0.5);
  panels->ShowPanel("GameOver");
  Settle(0.5);
  EXPECT_FALSE(panel->_x2Text->ActiveSelf());
  EXPECT_FALSE(X2()->Interactable());
  sdk->connected.Invoke();
  EXPECT_TRUE(X2()->Interactable());
  // The connection event changes the button only; the caption stays as the cooldown check left it.
  EXPECT_FALSE(panel->_x2Text->ActiveSelf());
  sdk->disconnected.Invoke();
  EXPECT_FALSE(X2()->Interactable());
}

// Has no panel of its own, because the disconnect must be raised before the panel is made.
class GameOverOfflineTest : public MenuTest {};

TEST_F(GameOverOfflineTest, APanelMadeOfflineKeepsDoubleClaimOffUntilConnected) {
  sdk->disconnected.Invoke();  // GameManager now knows it is offline
  ASSERT_TRUE(manager->IsOffline());
  auto* panel = Show<game::GameOverPanel>("GameOver");
  EXPECT_TRUE(panel->_x2Text->ActiveSelf());            // the cooldown check found it ready ...
  EXPECT_FALSE(panel->_x2ClaimButton->Interactable());  // ... but there is no connection
  sdk->connected.Invoke();
  EXPECT_TRUE(panel->_x2ClaimButton->Interactable());
}

}  // namespace
}  // namespace flow_test

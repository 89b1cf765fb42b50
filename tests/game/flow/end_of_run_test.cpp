// The end of a run handed to the menus, over a scripted facade: the high record, the
// game-over panel's values and events, the push of the player's data, the reward panel and
// the one reload it leads to, and the busy overlay coming down when the services fail.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/boot/game_controller_end_of_run.h"
#include "game/play/game_controller.h"
#include "game/play/run_hooks.h"
#include "game/shell/scenes_controller.h"
#include "game/ui/reward_panel.h"
#include "tests/game/flow/menu_fixture.h"

namespace flow_test {
namespace {

using Bellmoor::GameController;

class EndOfRunTest : public MenuTest {
 protected:
  EndOfRunTest() {
    game::GameControllerEndOfRun::Install();
    engine::SceneManager::Register("GameScene", [this] { ++reloads; });
    engine::GameObject::Create("ScenesController")->AddComponent<Bellmoor::ScenesController>();
    GameController::Design design;
    design.isWaitToStart = false;
    design.scaleSAO = ScaleSAO(0.5f);
    controller = engine::GameObject::Create("GameController")->AddComponent<GameController>(design);
    sdk->user.highRecord = 10;
    driver.Step();
  }
  ~EndOfRunTest() override { Bellmoor::RunHooks::Reset(); }

  // Ends a run of `score` and lets the game over settle.
  game::GameOverPanel* EndRun(int score) {
    controller->score = score;
    controller->GameOver();
    driver.RunFor(1.5);
    return panels->Get<game::GameOverPanel>("GameOver");
  }

  GameController* controller = nullptr;
  int reloads = 0;
};

TEST_F(EndOfRunTest, ANewBestIsSentAndTheGameOverPanelShowsTheRun) {
  game::GameOverPanel* over = EndRun(13);  // 0.5 x 13 = 6.5: 6 coins (ties to even)
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(sdk->highRecordsSent, std::vector<int>{13});
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
  EXPECT_EQ(over->_earnAmount->Text(), "6");
  EXPECT_EQ(over->_highScore->Text(), "13");
  EXPECT_EQ(over->_lastScore->Text(), "13");
  EXPECT_EQ(sdk->user.data->lastScore, 13);
  EXPECT_EQ(sdk->user.localSaves, 1);
  EXPECT_EQ(sdk->pushes, 1);
  EXPECT_TRUE(driver.Log().Has("Push data success"));
}

TEST_F(EndOfRunTest, AFailingHighRecordIsLoggedAndTheOverlayComesDown) {
  sdk->setHighRecordThrows = true;
  sdk->pushResult = RequestResult::Fail;
  game::GameOverPanel* over = EndRun(25);
  ASSERT_NE(over, nullptr);
  EXPECT_TRUE(driver.Log().Has("HighScore Fail"));
  EXPECT_EQ(driver.Log().CountContaining("the high record could not be sent"), 1);
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
  EXPECT_EQ(over->_highScore->Text(), "25");  // shown as the best all the same
  EXPECT_TRUE(driver.Log().Has("Push data fail"));
}

TEST_F(EndOfRunTest, ADoubleClaimClosesWithTheAmountCreditedAndOneCloseReloadsOnce) {
  struct Case {
    RequestResult result;
    const char* shown;
  };
  for (const Case& c : {Case{RequestResult::Success, "x8"}, Case{RequestResult::Error, "x4"}}) {
    SCOPED_TRACE(c.shown);
    sdk->videoResult = c.result;
    game::GameOverPanel* over = EndRun(7);  // below the best of 10: nothing sent
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(sdk->highRecordsSent.empty());
    EXPECT_EQ(over->_highScore->Text(), "10");
    ASSERT_TRUE(driver.Click("GameOver/X2ClaimButton"));
    Settle();
    EXPECT_FALSE(Visible("GameOver"));
    ASSERT_TRUE(Visible("RewardPanel"));
    auto* reward = panels->Get<game::RewardPanel>("RewardPanel");
    EXPECT_EQ(reward->_rewardAmount->Text(), c.shown);
    reward->_closeButton->Click();
    reward->_closeButton->Click();
    driver.RunFor(0.5);
    EXPECT_EQ(reloads, 1);
    // The reload replaced the scene: a fresh one for the next case.
    reloads = 0;
    panels = game::PanelManager::Create(game::GameScenePanelIds());
    GameController::Design design;
    design.isWaitToStart = false;
    design.scaleSAO = ScaleSAO(0.5f);
    controller = engine::GameObject::Create("GameController")->AddComponent<GameController>(design);
    driver.Step();
  }
}

TEST_F(EndOfRunTest, WithoutAGameOverPanelTheGameSceneIsReloaded) {
  engine::Destroy(&panels->GetGameObject());
  driver.Step();
  panels = game::PanelManager::Create({"InGameLoadingPanel", "MainMenuPanel"});
  driver.Step();
  controller->score = 3;
  controller->GameOver();
  driver.RunFor(1.5);
  EXPECT_EQ(driver.Log().CountContaining("there is no \"GameOver\" panel"), 1);
  EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace flow_test

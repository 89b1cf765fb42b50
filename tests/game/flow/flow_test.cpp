// The game end to end, as a player plays it: start-up, the menu, a run that digs and hits a
// rock, game over, claim or double claim, the reward and back to the menu; offline against
// the in-process server and online against the publisher's stand-in server. Screenshots of
// every screen of the flow go to the build folder (flow_*.png), each checked for what it shows.
#include <gtest/gtest.h>

#include <regex>

#include "engine/async/frame_registry.h"
#include "engine/async/scheduler.h"
#include "engine/net/http_client.h"
#include "engine/render/sprite_renderer.h"
#include "game/shell/music_controller.h"
#include "game/ui/init_panel.h"
#include "game/ui/notice_popup.h"
#include "game/ui/setting_popup.h"
#include "services/account/game_data.h"
#include "tests/game/flow/flow_fixture.h"

namespace flow_test {
namespace {

using game::GameManager;
using test_support::Look;

TEST_F(FlowTest, StartUpRunGameOverClaimAndBackToTheMenu) {
  Launch();
  driver.RunFor(0.3);
  EXPECT_TRUE(Visible("InitPanel"));
  {
    const engine::PixelImage launch = Shoot("flow_launch.png");
    auto* init = Panel<game::InitPanel>("InitPanel");
    ASSERT_NE(init, nullptr);
    // The loading bar fills from the left: green at its start, the dark track at its end.
    ExpectShows(
        launch,
        {{"the bar's fill", On(init->progress.Get(), {0.03f, 0.3f, 0.1f, 0.4f}), Look::Green, 0.6},
         {"the bar's track", On(init->progress.Get(), {0.85f, 0.3f, 0.1f, 0.4f}), Look::Dark, 0.6},
         {"the loading text", On(init->loading.Get()), Look::Light, 0.03}});
  }

  // The three start-up tasks, the game scene, the menu.
  ASSERT_TRUE(WaitFor([this] { return Visible("MainMenuPanel"); }, 40)) << driver.Log().Dump();
  driver.RunFor(0.3);
  EXPECT_EQ(driver.Find("InitPanel"), nullptr);
  EXPECT_TRUE(driver.Log().Has("<color=green>Login success</color>"));
  EXPECT_TRUE(driver.Log().Has("<color=red>AdMob not installed</color>"));
  EXPECT_TRUE(Manager()->IsLogged());
  EXPECT_EQ(Manager()->state, GameManager::SceneState::Main);
  auto* menu = Panel<game::MainPanel>("MainMenuPanel");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->_highScore->Text(), std::to_string(Account()->HighRecord()));
  EXPECT_EQ(menu->_lastScore->Text(), std::to_string(Manager()->LastScore()));
  const engine::PixelImage menuFrame = Shoot("flow_menu.png");
  ExpectShows(menuFrame,
              {{"the play button", On("MainMenuPanel/StartButton"), Look::Green, 0.4},
               {"the shop button", On("MainMenuPanel/ShopButton"), Look::Orange, 0.3},
               {"the settings button", On("MainMenuPanel/SettingButton"), Look::Blue, 0.3},
               {"the best score's panel", On(menu->_highScore.Get()), Look::Light, 0.5}});

  // Start: the menu goes, the countdown shows its numbers.
  Press("MainMenuPanel/StartButton", 0.3);
  EXPECT_FALSE(Visible("MainMenuPanel"));
  EXPECT_EQ(Manager()->state, GameManager::SceneState::Gameplay);
  EXPECT_TRUE(driver.Find("TextStepWait") != nullptr);
  const engine::PixelImage countdown = Shoot("flow_countdown.png");
  const engine::Rect digit = On("TextStepWait", {0.35f, 0.3f, 0.3f, 0.4f});
  ExpectShows(countdown, {{"the countdown's digit", digit, Look::Gold, 0.15}});
  EXPECT_LT(test_support::LookShare(countdown, On(menu->_highScore.Get()), Look::Light), 0.05)
      << "the menu is gone";
  ASSERT_TRUE(driver.RunUntil([this] { return Controller()->isPlay; }, 5));
  driver.RunFor(1.0);
  EXPECT_GT(Controller()->score, 0);
  const engine::PixelImage run = Shoot("flow_run.png");
  EXPECT_LT(test_support::LookShare(run, digit, Look::Gold), 0.01) << "the countdown is gone";
  ExpectShows(
      run,
      {{"the drill's red body",
        On(Drill()->GetComponentInChildren<engine::SpriteRenderer>(), {0.2f, 0.5f, 0.6f, 0.3f}),
        Look::Red, 0.3}});
  ASSERT_TRUE(DigThenHitARock(0));
  const engine::PixelImage hit = driver.DrawFrame();  // the world stands still from here
  const int score = Controller()->score;
  const int coins = ExpectedCoins(score);
  EXPECT_EQ(coins, std::max(1, static_cast<int>(std::nearbyint(0.1 * score))));

  // Game over: coins, best and this score.
  game::GameOverPanel* over = RunUntilGameOver();
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->_earnAmount->Text(), std::to_string(coins));
  EXPECT_EQ(over->_highScore->Text(), std::to_string(score));  // the first run is the best
  EXPECT_EQ(over->_lastScore->Text(), std::to_string(score));
  EXPECT_EQ(Account()->HighRecord(), score);  // the new best reached the account
  const engine::PixelImage gameOver = Shoot("flow_game_over.png");
  ExpectShows(gameOver, {{"the double claim", On("GameOver/X2ClaimButton"), Look::Purple, 0.4},
                         {"the claim", On("GameOver/ClaimButton"), Look::Green, 0.4},
                         {"the coins earned", On(over->_earnAmount.Get()), Look::Gold, 0.02}});
  ExpectDimmed(hit, gameOver, {0, 80, static_cast<float>(hit.Width()), 40}, 0.6, "the run behind");

  // Claim: credited once, the reward shows the amount.
  const int before = Account()->Coin();
  Press("GameOver/ClaimButton");
  ASSERT_TRUE(WaitFor([this] { return Visible("RewardPanel"); }, 5));
  driver.RunFor(0.5);
  EXPECT_EQ(Account()->Coin(), before + coins);
  auto* reward = Panel<game::RewardPanel>("RewardPanel");
  EXPECT_EQ(reward->_rewardAmount->GetGameObject().ActiveSelf(), coins > 1);
  EXPECT_EQ(reward->_rewardAmount->Text(), "x" + std::to_string(coins));
  EXPECT_FALSE(Visible("GameOver"));
  const engine::PixelImage rewardFrame = Shoot("flow_reward.png");
  ExpectShows(rewardFrame, {{"the claim", On(reward->_closeButton.Get()), Look::Green, 0.4},
                            {"the coins", On(reward->_rewardIcon.Get()), Look::Gold, 0.25},
                            {"the amount", On(reward->_rewardAmount.Get()), Look::Gold, 0.025}});

  // Closing it reloads the game scene with the menu back, its scores those of the run.
  CloseRewardAndBackToTheMenu();
  menu = Panel<game::MainPanel>("MainMenuPanel");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->_lastScore->Text(), std::to_string(score));
  EXPECT_EQ(menu->_highScore->Text(), std::to_string(score));
  EXPECT_EQ(Account()->Coin(), before + coins);
  EXPECT_EQ(menu->OnStart().Count(), 1u);  // hooked once, though shown twice by the reload
  EXPECT_TRUE(driver.Log().Has("Push data success"));

  Press("MainMenuPanel/SettingButton");
  EXPECT_TRUE(Visible("SettingPopup"));
  const engine::PixelImage settings = Shoot("flow_settings.png");
  auto* popup = Panel<game::SettingPopup>("SettingPopup");
  ASSERT_NE(popup, nullptr);
  ExpectShows(settings, {{"the close button", On(popup->close.Get()), Look::Red, 0.3},
                         {"the sound switch", On(popup->sound.Get()), Look::Green, 0.3},
                         {"the music switch", On(popup->music.Get()), Look::Green, 0.3}});
  ExpectDimmed(menuFrame, settings, On("MainMenuPanel/ShopButton"), 0.6, "the menu behind");
  EXPECT_EQ(UnexpectedExceptions(), 0) << driver.Log().Dump();
}

TEST_F(FlowTest, DoubleClaimWithoutInternetShowsTheNoticeAndCreditsNothingUntilClaimed) {
  StartUp();
  StartRun();
  ASSERT_TRUE(DigThenHitARock());
  const int coins = ExpectedCoins(Controller()->score);
  ASSERT_NE(RunUntilGameOver(), nullptr);
  const int before = Account()->Coin();
  site.internet = false;  // the network goes just before the press
  Press("GameOver/X2ClaimButton", 0);
  // The probe's loopback answer may reach a busy machine late in real time: the frames wait
  // for it, so the notice comes from the answer and not from the probe's time-out.
  engine::HttpClient::Instance().WaitAll(10000);
  ASSERT_TRUE(WaitFor([this] { return Visible("InternetNotAvailablePopup"); }, 0.5))
      << driver.Log().Dump();
  driver.RunFor(0.3);
  EXPECT_TRUE(Visible("InternetNotAvailablePopup"));
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
  EXPECT_TRUE(Visible("GameOver"));
  EXPECT_EQ(Account()->Coin(), before);
  auto* notice = Panel<game::InternetNotAvailablePopup>("InternetNotAvailablePopup");
  ASSERT_NE(notice, nullptr);
  Press(notice->closeButton.Get());
  Press("GameOver/ClaimButton");
  ASSERT_TRUE(WaitFor([this] { return Visible("RewardPanel"); }, 5));
  EXPECT_EQ(Account()->Coin(), before + coins);
}

TEST_F(FlowTest, TheFacadesConnectedFlagFollowsTheProbeOfTheRunningGame) {
  StartUp();
  IOrviaSDK<GameData>* sdk = Manager()->OrviaSDK();
  ASSERT_NE(sdk, nullptr);
  EXPECT_TRUE(sdk->IsInternetConnected());
  EXPECT_FALSE(Manager()->IsOffline());
  // The start-up's login and the one the first "connected" brings.
  EXPECT_EQ(driver.Log().Count("<color=green>Login success</color>"), 2);

  site.internet = false;
  ASSERT_TRUE(WaitFor([&] { return !sdk->IsInternetConnected(); }, 10));
  EXPECT_TRUE(Manager()->IsOffline());
  EXPECT_TRUE(Visible("InternetNotAvailablePopup"));

  site.internet = true;
  ASSERT_TRUE(WaitFor([&] { return sdk->IsInternetConnected(); }, 10));
  EXPECT_FALSE(Manager()->IsOffline());
  ASSERT_TRUE(WaitFor([&] { return Manager()->IsLogged(); }, 10));
  EXPECT_EQ(driver.Log().Count("<color=green>Login success</color>"), 3);
}

TEST_F(FlowTest, TheSettingsSwitchesMuteAndSurviveARestart) {
  StartUp();
  Press("MainMenuPanel/SettingButton");
  Press("SettingPopup/SoundSwitch");
  Press("SettingPopup/MusicSwitch");
  EXPECT_TRUE(GameData::IsMuteSound());
  auto* music = Bellmoor::MusicController::Instance();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->GetAudioSource()->Mute());

  driver.RestartRuntime();
  driver.Host().GetGraphics().SetDrawingEnabled(false);
  StartUp();
  music = Bellmoor::MusicController::Instance();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->GetAudioSource()->Mute());
  Press("MainMenuPanel/SettingButton");
  auto* popup = Panel<game::SettingPopup>("SettingPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->sound->isOn());
  EXPECT_FALSE(popup->music->isOn());
}

TEST_F(FlowTest, TenRunsInARowLeaveNoGrowthInLiveObjects) {
  StartUp();
  PlayAndClaim();
  const size_t objects = driver.Runtime().LiveObjectCount();
  const size_t frames = engine::FrameRegistry::Instance().Count();
  for (int run = 2; run <= 10; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    PlayAndClaim();
  }
  EXPECT_EQ(driver.Runtime().LiveObjectCount(), objects);
  EXPECT_LE(engine::FrameRegistry::Instance().Count(), frames);
}

TEST_F(OnlineAdFlowTest, DoubleClaimCreditsTwiceStartsTheCooldownAndOneSaveReachesTheServer) {
  publisher->Api().SetAdCooldownSeconds(600);
  StartUp();
  EXPECT_TRUE(driver.Log().Has("<color=green>Login success</color>"));
  StartRun();
  ASSERT_TRUE(DigThenHitARock());
  const int score = Controller()->score;
  const int coins = ExpectedCoins(score);
  ASSERT_NE(RunUntilGameOver(), nullptr);
  const int before = Account()->Coin();

  Press("GameOver/X2ClaimButton", 0);
  ASSERT_TRUE(WaitFor([this] { return Visible("RewardPanel"); }, 30, 1.0 / 30));
  driver.RunFor(0.3);
  EXPECT_EQ(Account()->Coin(), before + 2 * coins);
  EXPECT_EQ(Panel<game::RewardPanel>("RewardPanel")->_rewardAmount->Text(),
            "x" + std::to_string(2 * coins));
  EXPECT_EQ(publisher->Requests().Count("PUT /api/v1/user/type-ads"), 1u);
  EXPECT_GT(Manager()->OrviaSDK()->GetAdCountDownInfo("doubleRewardCD"), 0);
  CloseRewardAndBackToTheMenu();

  // One auto-save 60 s of game time after the first change carries the new values.
  const size_t saves = publisher->Requests().Count("PUT /api/v1/user");
  driver.RunFor(61, kCoarse);
  EXPECT_EQ(publisher->Requests().Count("PUT /api/v1/user"), saves + 1);
  ASSERT_TRUE(ServerAccount());
  EXPECT_EQ(ServerAccount()->coin, before + 2 * coins);
  EXPECT_EQ(ServerAccount()->highRecord, score);

  // The next game over shows the double claim cooling down, as HH:MM:SS.
  const int cooldown = Manager()->OrviaSDK()->GetAdCountDownInfo("doubleRewardCD");
  StartRun();
  ASSERT_TRUE(DigThenHitARock());
  game::GameOverPanel* over = RunUntilGameOver();
  ASSERT_NE(over, nullptr);
  driver.RunFor(1.1);
  EXPECT_GT(cooldown, 400);
  {
    const std::string shown = over->_countDownUI->_adCountdown->Text();
    EXPECT_TRUE(std::regex_match(shown, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"))) << shown;
    EXPECT_TRUE(over->_countDownUI->_adCountdown->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(over->_x2ClaimButton->Interactable());
    const engine::PixelImage cooling = Shoot("flow_game_over_cooldown.png");
    // The double claim is greyed while it cools down (its blue stands 70 above its green when
    // it can be pressed); its time shows in light text.
    const engine::Rgba8 greyed = test_support::MeanColor(cooling, On("GameOver/X2ClaimButton"));
    EXPECT_LT(greyed.b - greyed.g, 35) << "the double claim is greyed";
    ExpectShows(cooling,
                {{"the claim", On("GameOver/ClaimButton"), Look::Green, 0.4},
                 {"the time left", On(over->_countDownUI->_adCountdown.Get()), Look::Light, 0.1}});
  }
}

}  // namespace
}  // namespace flow_test

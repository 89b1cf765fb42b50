// The run controller's scores, coins and pause flags, and the pause screen.
#include "engine/core/time.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/label.h"
#include "game/play/pause_controller.h"
#include "tests/game/play/run_fixture.h"

namespace {

using test_support::Pointer;

}  // namespace

// A best of 10 survives a score of 7, and 12 replaces 7. With no best stored, a score of 0 leaves
// highScore unwritten while 3 writes it. The score itself is written in each case, under both
// scoreResult and score.
TEST_F(RunTest, SaveScoresKeepsTheBestAndAlwaysWritesTheRunsScore) {
  struct Case {
    int storedBest;  // -1: none stored
    int score;
    int best;
  } cases[] = {{10, 7, 10}, {7, 7, 7}, {7, 12, 12}, {-1, 0, -1}, {-1, 3, 3}};  // -1: none
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.storedBest << " " << c.score);
    // Drops the keys of the case before, so that a stored best of -1 really means a missing key.
    engine::PlayerPrefs::DeleteAll();
    if (c.storedBest >= 0) engine::PlayerPrefs::SetInt("highScore", c.storedBest);
    Controller()->score = c.score;
    Controller()->SaveScores();
    // Everything reached the file.
    engine::SettingsStore reread(driver.Settings().File());
    // The default of -1 tells a missing key from a stored 0, which the fourth case depends on.
    EXPECT_EQ(reread.GetInt("highScore", -1), c.best);
    EXPECT_EQ(reread.GetInt("scoreResult", -1), c.score);
    EXPECT_EQ(reread.GetInt("score", -1), c.score);
  }
}

// The counter goes 0, 1, 5 in the preferences in memory, and the reward sound plays once per call,
// not once per coin.
TEST_F(RunTest, CoinsAddToTheStoredCounterWithoutFlushing) {
  Load();
  driver.Step();
  Controller()->IncreaseCoindBy(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("coin", -1), 1);
  Controller()->IncreaseCoindBy(4);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("coin", -1), 5);
  EXPECT_EQ(SoundCount(Bellmoor::SoundName::Reward), 2);
  // A second store reads the file from disk, so it sees only what was flushed. The coin key must
  // still be missing there.
  engine::SettingsStore reread(driver.Settings().File());
  EXPECT_FALSE(reread.HasKey("coin"));
  // Score gains are silent by default: the drill plays its own sound per dig.
  Controller()->IncreaseScoreBy(3);
  EXPECT_EQ(Controller()->score, 3);
  EXPECT_EQ(SoundCount(Bellmoor::SoundName::Point), 0);
}

// PauseOn acts only while play is on, and it then sets the waiting flag. PauseOff acts only while
// that flag is set, so a stray PauseOff cannot start a run whose countdown has not ended.
TEST_F(RunTest, PauseFlagsChangeOnlyFromTheMatchingState) {
  Load();
  auto* c = Controller();
  c->PauseOn();  // not playing: nothing
  EXPECT_FALSE(c->IsWaitOnPause());
  c->PauseOff();
  EXPECT_FALSE(c->isPlay);
  RunUntilPlaying();
  c->PauseOff();  // no pause before: nothing
  EXPECT_TRUE(c->isPlay);
  c->PauseOn();
  EXPECT_FALSE(c->isPlay);
  EXPECT_TRUE(c->IsWaitOnPause());
  c->PauseOff();
  EXPECT_TRUE(c->isPlay);
  EXPECT_FALSE(c->IsWaitOnPause());
}

// Pausing during the countdown stops game time but leaves the waiting flag unset, because play was
// not on. Resuming therefore must not switch play on by itself: the countdown finishes and does
// that.
TEST_F(RunTest, PauseFreezesTheCountdownAndResumeGoesOn) {
  Load();
  driver.RunFor(0.3);
  auto* label = Find("TextStepWait")->GetComponent<engine::Label>();
  ASSERT_EQ(label->Text(), "3");
  engine::GameObject* pauseScreen = Find("CanvasPause");
  EXPECT_EQ(pauseScreen, nullptr);  // hidden at the start
  // A tap, as on a phone: a touch that does not move never steers the drill.
  ASSERT_TRUE(driver.Click("ButtonPause", Pointer::Touch));
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  ASSERT_NE(Find("CanvasPause"), nullptr);
  EXPECT_FALSE(Controller()->IsWaitOnPause());  // play was not on yet
  // Three seconds are far more than the 0.9 s countdown, so the label would have moved on if the
  // countdown did not follow the time scale.
  driver.RunFor(3);
  EXPECT_EQ(label->Text(), "3");
  EXPECT_FALSE(Controller()->isPlay);
  ASSERT_TRUE(driver.Click("ButtonResume", Pointer::Touch));
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(Find("CanvasPause"), nullptr);
  RunUntilPlaying();
}

// The huge rock spacing keeps the path free, so only the pause can stop the drill.
TEST_F(RunTest, PauseFreezesTheDrillAndResumeGoesOn) {
  config.obstacles = ObstacleSpawnConfigSAO(0, 10000, 10000, 0);
  Load();
  RunUntilPlaying();
  driver.RunFor(0.5);
  ASSERT_TRUE(driver.Click("ButtonPause", Pointer::Touch));
  EXPECT_FALSE(Controller()->isPlay);
  EXPECT_TRUE(Controller()->IsWaitOnPause());
  const float y = Find("Player")->WorldPosition().y;
  driver.RunFor(2);
  // Compared exactly, since a frozen drill must not drift at all. The next check shows that the
  // tap on the button left no sideways steering behind.
  EXPECT_EQ(Find("Player")->WorldPosition().y, y);
  EXPECT_EQ(Drill()->MoveToX(), 0);
  ASSERT_TRUE(driver.Click("ButtonResume", Pointer::Touch));
  EXPECT_TRUE(Controller()->isPlay);
  driver.RunFor(0.5);
  // At the shipped start speed of 2.5 units a second, half a second takes the drill about 1.25
  // units down, so the 0.5 asked for leaves a wide margin.
  EXPECT_LT(Find("Player")->WorldPosition().y, y - 0.5f);
}

// The screen is switched off after the load but before the first frame, while the pause controller
// has not looked it up yet. Time scale and play flag must still follow the pause without it.
TEST_F(RunTest, AMissingPauseScreenIsLoggedOnceAndPauseStillWorks) {
  Load();
  Find("CanvasPause")->SetActive(false);  // inactive at set-up: it cannot be found
  RunUntilPlaying();
  auto* pause = Find("PauseController")->GetComponent<Bellmoor::PauseController>();
  EXPECT_EQ(pause->CanvasPause(), nullptr);
  pause->PauseBegin();
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_FALSE(Controller()->isPlay);
  pause->PauseEnd();
  // A second round shows that the error is not logged again at each pause; the counts below cover
  // both rounds.
  pause->PauseBegin();
  pause->PauseEnd();
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_TRUE(Controller()->isPlay);
  EXPECT_EQ(driver.Log().CountContaining("\"CanvasPause\""), 1);
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(RunTest, TheScoreLabelFollowsTheRunsScore) {
  Load();
  driver.Step();
  auto* label = Find("TextScore")->GetComponent<engine::Label>();
  EXPECT_EQ(label->Text(), "0");
  Controller()->IncreaseScoreBy(12);
  // The label takes over the score during a frame, so it is read only after a step.
  driver.Step();
  EXPECT_EQ(label->Text(), "12");
}

// With the countdown not armed, two seconds pass without play. The menu hook receives a function
// that starts the game, and calling it enters gameplay at once, before another frame runs.
TEST_F(RunTest, TheMenuHooksSeeTheRun) {
  config.run.isWaitToStart = false;  // the menu's start button arms the countdown
  std::function<void()> start;
  int entered = 0, finished = 0, earned = -1;
  auto& hooks = Bellmoor::RunHooks::Get();
  hooks.showMainMenu = [&](std::function<void()> startGame) { start = std::move(startGame); };
  hooks.enterGameplay = [&] { ++entered; };
  hooks.finishGameOver = [&](Bellmoor::GameController&, int coins) {
    ++finished;
    earned = coins;
  };
  Load();
  driver.RunFor(2);
  EXPECT_FALSE(Controller()->isPlay);
  ASSERT_TRUE(start);
  start();
  EXPECT_EQ(entered, 1);
  RunUntilPlaying();
  Controller()->score = 47;
  Controller()->GameOver();
  // A second call while the first game over is still under way must not finish the run twice or
  // pay the coins again.
  Controller()->GameOver();
  driver.RunFor(1.5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(earned, 5) << "47 points at 0.1 coins a point (ScaleSAO.json): 4.7, rounded";
}

// A score of 0 still earns 1 coin. Halves go to the even neighbour: 0.5 x 5 is 2.5 and gives 2,
// 0.5 x 7 is 3.5 and gives 4. Both products are exact in binary, so they are true ties.
TEST(EarnedCoins, AtLeastOneAndTiesToEven) {
  struct Case {
    float scale;
    int score, coins;
  } cases[] = {{3, 0, 1}, {0.5f, 5, 2}, {0.5f, 7, 4}, {0.5f, 2, 1}, {1, 9, 9}};
  for (const Case& c : cases)
    EXPECT_EQ(Bellmoor::GameController::EarnedCoins(c.scale, c.score), c.coins)
        << c.scale << " x " << c.score;
}

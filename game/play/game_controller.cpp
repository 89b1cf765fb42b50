/*
 * Drives a run from countdown to game over through a few flags. Start sets the timers and offers
 * the main menu, whose callback begins the countdown; Update runs it down and GameStart turns
 * isPlay on. Score and coin gains arrive from other gameplay code while the run lasts. GameOver
 * turns isPlay off and starts GameOverFlow, which saves the scores and then passes control to the
 * menus through RunHooks.
 */
#include "game/play/game_controller.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tween.h"
#include "game/play/run_hooks.h"
#include "game/play/run_sound.h"

namespace Bellmoor {

GameController::GameController(Design design)
    : timeAnimationWait(design.timeAnimationWait),
      timeToStart(design.timeToStart),
      increaseScoreSound(design.increaseScoreSound),
      increaseCoinsSound(design.increaseCoinsSound),
      textStepWait(design.textStepWait),
      soundPlayingInterface(design.soundPlayingInterface),
      musicPlayInterface(design.musicPlayInterface),
      gameValues(design.gameValues),
      scaleSAO(design.scaleSAO),
      isWaitToStart(design.isWaitToStart) {}

void GameController::Start() {
  // Update runs these timers only while isWaitToStart holds, so time spent in the menu uses up
  // none of the countdown.
  timeToChangeWaitNumber = timeAnimationWait;
  timeWait = timeAnimationWait + timeToStart;
  ShowMainMenu();
  PlayGameMusic();
}

void GameController::Update() {
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  if (isWaitToStart) {
    timeWait -= dt;
    if (timeWait < 0) GameStart();
  }
  // Tested again because GameStart may have just cleared it, and no number may appear once play is
  // on.
  if (!isWaitToStart) return;
  timeToChangeWaitNumber -= dt;
  if (timeToChangeWaitNumber >= 0) return;
  // Counting from 4 makes the first number 3; with 0.25 s and 0.65 s the numbers come at about
  // 0.25, 0.47 and 0.68 s, and play starts at about 0.9 s.
  showNumber -= 1;
  timeToChangeWaitNumber = timeToStart / 3;
  if (engine::Label* label = textStepWait.Get()) {
    label->SetText(std::to_string(showNumber));
    engine::Tweens::PunchScale(&label->GetGameObject(), {0.6f, 0.6f}, timeToChangeWaitNumber * 0.5f,
                               10, 1);
  }
  RunSound::Play(SoundName::Ting);
}

void GameController::StartGame() {
  isWaitToStart = true;
  if (auto& enter = RunHooks::Get().enterGameplay) enter();
}

void GameController::GameStart() {
  isPlay = true;
  isWaitToStart = false;
  if (engine::Label* label = textStepWait.Get()) label->GetGameObject().SetActive(false);
}

void GameController::ShowMainMenu() {
  if (auto& show = RunHooks::Get().showMainMenu) {
    // The menu may call back after this controller is gone, so the callback holds a Ref and checks
    // it.
    engine::Ref<GameController> self(this);
    show([self] {
      if (GameController* controller = self.Get()) controller->StartGame();
    });
  }
}

void GameController::PlayGameMusic() {
  if (MusicPlayInterface* music = musicPlayInterface.Get()) music->PlayGameMusic();
}

void GameController::PlayMenuMusic() {
  if (MusicPlayInterface* music = musicPlayInterface.Get()) music->PlayMenuMusic();
}

void GameController::IncreaseScoreBy(int value) {
  score += value;
  if (!increaseScoreSound) return;
  RunSound::Announce(SoundName::Point);
  if (SoundPlayingInterface* sounds = soundPlayingInterface.Get()) sounds->PlaySoundPoint();
}

void GameController::IncreaseCoindBy(int value) {
  engine::PlayerPrefs::SetInt("coin", engine::PlayerPrefs::GetInt("coin", 0) + value);
  if (!increaseCoinsSound) return;
  RunSound::Announce(SoundName::Reward);
  if (SoundPlayingInterface* sounds = soundPlayingInterface.Get()) sounds->PlaySoundCoin();
}

void GameController::SaveScores() {
  const int best = engine::PlayerPrefs::GetInt("highScore", 0);
  engine::PlayerPrefs::SetInt("scoreResult", score);
  if (best < score) engine::PlayerPrefs::SetInt("highScore", score);
  engine::PlayerPrefs::SetInt("score", score);
  // A failed write is logged and not passed on, so GameOverFlow still reaches the menus.
  try {
    engine::PlayerPrefs::Save();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("GameController: the scores could not be saved: ") +
                       error.what());
  }
}

void GameController::PauseOn() {
  // Ignoring a pause outside play keeps PauseOff from starting a run during the countdown.
  if (!isPlay) return;
  isWaitOnPause = true;
  isPlay = false;
}

void GameController::PauseOff() {
  if (!isWaitOnPause) return;
  isWaitOnPause = false;
  isPlay = true;
}

// A scale of 0.5 turns a score of 5 into 2.5 and then 2 coins, a score of 7 into 3.5 and then 4,
// and a score of 0 into 1.
int GameController::EarnedCoins(float scale, int score) {
  float coins = scale * static_cast<float>(score);
  if (coins < 1) coins = 1;
  // The negated comparison also catches NaN, and the cap fits a 32-bit int, so the cast below
  // stays defined.
  if (!(coins < 2.0e9f)) coins = 2.0e9f;  // a designer scale cannot overflow the count
  // rint rounds to nearest with ties to even in the default rounding mode.
  return static_cast<int>(std::rint(static_cast<double>(coins)));
}

void GameController::GameOver() {
  if (gameOverStarted_) return;
  gameOverStarted_ = true;
  isPlay = false;
  StartCoroutine(GameOverFlow());
}

engine::Task<void> GameController::GameOverFlow() {
  co_await engine::Delay(1.0, engine::TimeKind::Scaled);
  RunSound::Play(SoundName::GameOver);
  const int earnCoin = EarnedCoins(scaleSAO.Scale(), score);
  SaveScores();
  PlayMenuMusic();
  // Runs last, so the hook finds the scores already stored; with no hook set, the flow ends after
  // the menu music.
  if (auto& finish = RunHooks::Get().finishGameOver) finish(*this, earnCoin);
}

}  // namespace Bellmoor

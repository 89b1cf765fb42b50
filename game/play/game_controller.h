#pragma once
// The state of one run of the game scene: whether play is on, the start countdown ("3", "2",
// "1"), the run's score, the stored coin counter, the scores stored when a run ends and the
// pause flags. One per scene, on the scene object "GameController"; other gameplay code
// reaches it through Instance().
#include "engine/async/task.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "game/play/game_values.h"
#include "game/play/scale_sao.h"
#include "game/shell/music_play_interface.h"
#include "game/shell/singleton.h"
#include "game/shell/sound_playing_interface.h"

namespace game {
class GameControllerEndOfRun;
}

namespace Bellmoor {

class GameController : public game::ScopedSingleton<GameController> {
 public:
  // The scene's designer values.
  struct Design {
    engine::Ref<engine::Label> textStepWait;  // shows the countdown; hidden when play starts
    engine::Ref<SoundPlayingInterface> soundPlayingInterface;  // point and coin sounds
    engine::Ref<MusicPlayInterface> musicPlayInterface;        // game and menu music
    engine::Ref<GameValues> gameValues;                        // held for the scene
    ScaleSAO scaleSAO;                                         // coins per point, used at game over
    bool isWaitToStart = true;  // count down at once, without the main menu
    float timeAnimationWait = 0.25f;
    float timeToStart = 0.65f;
    bool increaseScoreSound = false;
    bool increaseCoinsSound = true;
  };

  GameController() : GameController(Design{}) {}
  explicit GameController(Design design);

  bool isPlay = false;      // a run is on: the drill moves and blocks can be dug
  float timeAnimationWait;  // seconds before the first number
  float timeToStart;        // seconds over which the three numbers are shown
  int score = 0;            // score of the current run
  bool increaseScoreSound;  // play the point sound on each score gain
  bool increaseCoinsSound;  // play the coin sound on each coin gain

  // Adds to the score (the caller checks isPlay).
  void IncreaseScoreBy(int value);
  // Adds to the stored "coin" counter (missing counts as 0); the store is not flushed.
  void IncreaseCoindBy(int value);
  // "scoreResult" and "score" = the run's score, "highScore" only when beaten, then one flush.
  void SaveScores();
  // Playing -> paused; nothing otherwise.
  void PauseOn();
  // Paused -> playing; nothing otherwise.
  void PauseOff();
  // Ends the run: play stops at once; after 1 s of game time the game-over sound plays and
  // the scores are saved, then the menus take over (see RunHooks). Runs once per run.
  void GameOver();

  bool IsWaitToStart() const { return isWaitToStart; }
  bool IsWaitOnPause() const { return isWaitOnPause; }
  const ScaleSAO& Scale() const { return scaleSAO; }
  // Coins a run earns for `score`: scale * score, at least 1, rounded to the nearest integer
  // with ties to even.
  static int EarnedCoins(float scale, int score);

  void Start() override;
  void Update() override;

 private:
  // The menus' side of the run (the main menu after a reload) calls ShowMainMenu.
  friend class game::GameControllerEndOfRun;

  void StartGame();
  void GameStart();
  void ShowMainMenu();
  void PlayGameMusic();
  void PlayMenuMusic();
  engine::Task<void> GameOverFlow();

  engine::Ref<engine::Label> textStepWait;
  engine::Ref<SoundPlayingInterface> soundPlayingInterface;
  engine::Ref<MusicPlayInterface> musicPlayInterface;
  engine::Ref<GameValues> gameValues;
  ScaleSAO scaleSAO;
  bool isWaitToStart;
  bool isWaitOnPause = false;
  float timeWait = 0;
  int showNumber = 4;
  float timeToChangeWaitNumber = 0;
  bool gameOverStarted_ = false;
};

}  // namespace Bellmoor

#pragma once
// The sound effects of the game, by name. The value is the index of the effect's clip in
// SoundsController::clipsToPlay.
namespace Bellmoor {

enum class SoundName : int {
  ButtonClick = 0,
  Drill = 1,
  Reward = 2,
  Point = 3,
  Explode = 4,
  GameOver = 5,
  Ting = 6,
};

inline constexpr int kSoundNameCount = 7;

}  // namespace Bellmoor

#pragma once
// The game's sounds, synthesised by code: seven effects and two music loops. Each clip is
// rendered on its first request and then shared (clips are immutable). Clips are mono at
// 44.1 kHz, peak below 1. The build bakes them into WAV files (see BakedSounds); the game
// plays those.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game {

class GameSounds {
 public:
  static engine::AudioClip Click();      // a soft tap for buttons, 0.08 s
  static engine::AudioClip Drill();      // a short grinding buzz, 0.12 s; meant to be retriggered
                                         // every physics step, so it is quiet and overlaps smoothly
  static engine::AudioClip Reward();     // a rising bell arpeggio, 1.2 s
  static engine::AudioClip Point();      // a bright blip, 0.14 s
  static engine::AudioClip Explode();    // a boom with a rumbling tail, 1.3 s
  static engine::AudioClip GameOver();   // a falling "wah-wah" sting, 2.0 s
  static engine::AudioClip Ting();       // a bell ping for the countdown, 0.5 s
  static engine::AudioClip MenuMusic();  // upbeat loop in C major at 120 bpm, 8 bars: 16 s
  static engine::AudioClip GameMusic();  // driving loop in A minor at 140 bpm, 8 bars: ~13.7 s

  struct Recipe {
    std::string name;  // the clip's name, e.g. "game over"
    std::string file;  // the baked file's name, e.g. "game_over.wav"
    engine::AudioClip (*make)();
  };
  // Every sound, in a fixed order.
  static const std::vector<Recipe>& Recipes();

  // Lengths in seconds, for callers that need them before rendering.
  static constexpr double kMenuMusicLength = 16.0;
  static constexpr double kGameMusicLength = 8 * 4 * 60.0 / 140.0;
};

}  // namespace game

#pragma once
// The audio layer's templates and its synthesised clips. Scenes instantiate the templates:
//   "SoundsController"      the effects controller with one clip per SoundName
//   "SoundPlayer"           a pooled player (an audio source and a SoundPlayer)
//   "MusicController"       the music controller on a looping source, menu music by default
//   "SoundPlayingInterface" and "MusicPlayInterface"  the forwarding components
// The effects are read once per process, on first use; the music plays from its files.
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game {

class SoundTemplates {
 public:
  static constexpr const char* kSoundsController = "SoundsController";
  static constexpr const char* kSoundPlayer = "SoundPlayer";
  static constexpr const char* kMusicController = "MusicController";
  static constexpr const char* kSoundPlayingInterface = "SoundPlayingInterface";
  static constexpr const char* kMusicPlayInterface = "MusicPlayInterface";
  static constexpr float kMusicVolume = 0.55f;

  // Registers the five templates (again: the same builders).
  static void Register();

  // The effects, indexed by SoundName.
  static const std::vector<engine::AudioClip>& EffectClips();
  static const engine::AudioClip& MenuMusic();
  static const engine::AudioClip& GameMusic();
};

}  // namespace game

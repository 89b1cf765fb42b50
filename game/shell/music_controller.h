#pragma once
// The game's music: one controller for the whole process, kept across scene loads; copies in
// later scenes destroy themselves, so the music goes on through reloads. It plays its audio
// source's clip (the menu music by default), switches between the menu and the game clip,
// follows the music-mute setting, and pauses whenever the setting "music" is not 1.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/shell/sound_source.h"

namespace Bellmoor {

class MusicController : public engine::Component {
 public:
  static constexpr const char* kMusicKey = "music";

  // The registered controller, or null.
  static MusicController* Instance() { return instance.Get(); }

  engine::AudioClip musicMenu;  // designer-set
  engine::AudioClip musicGame;  // designer-set

  // Plays the current clip when "music" is 1 (the default), else pauses it.
  void Play();
  // When "music" is 1: restarts the source with the game (menu) clip, also when that clip is
  // playing already; otherwise only pauses.
  void PlayGameMusic();
  void PlayMenuMusic();

  // The object's audio source (null when the object has none, which is logged).
  engine::AudioSource* GetAudioSource() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  static bool MusicAllowed();
  void Switch(const engine::AudioClip& clip);
  void UpdateMusic(bool isMute);

  static inline engine::Ref<MusicController> instance;
  engine::Ref<game::SoundSource> _audioSource;
  int muteHandle_ = 0;
};

}  // namespace Bellmoor

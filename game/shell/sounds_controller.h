#pragma once
// Plays the game's sound effects. One controller is registered at a time (the first live
// one); each effect plays on a pooled SoundPlayer, made from the `soundPlayer` template under
// the controller's object when every player is busy. The pool never shrinks; the player
// returned last is reused first. Idle players follow the sound-mute setting through the
// controller, playing ones through their own subscription.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "game/shell/sound_name.h"
#include "game/shell/sound_player.h"

namespace Bellmoor {

class SoundsController : public engine::Component {
 public:
  using SoundName = ::Bellmoor::SoundName;

  // The registered controller, or null.
  static SoundsController* Instance() { return instance.Get(); }

  // Designer-set: the template name of a pooled player, and one clip per SoundName value.
  std::string soundPlayer = "SoundPlayer";
  std::vector<engine::AudioClip> clipsToPlay;

  // Plays the clip of `soundName` on a pooled player. A name without a clip (outside the
  // array, or an empty clip) logs an error and plays nothing, leaving the pool as it was.
  void Play(SoundName soundName);

  // The idle players, the one to be reused next last.
  const std::vector<engine::Ref<SoundPlayer>>& IdlePlayers() const { return _soundPlayers; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateSound(bool isMute);
  void PushBackToPool(SoundPlayer* player);
  SoundPlayer* CreatePlayer();

  static inline engine::Ref<SoundsController> instance;
  std::vector<engine::Ref<SoundPlayer>> _soundPlayers;
  int muteHandle_ = 0;
};

}  // namespace Bellmoor

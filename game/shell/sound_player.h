#pragma once
// One pooled player of sound effects. It plays a clip on its object's audio source and, once
// the clip's length has passed in scaled game time, hands itself back through its done
// callback (the controller then returns it to the pool and deactivates its object). It
// follows the sound-mute setting through its own subscription while it lives.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "game/shell/sound_source.h"

namespace Bellmoor {

class SoundsController;

class SoundPlayer : public engine::Component {
 public:
  using DoneCallback = std::function<void(SoundPlayer*)>;

  // Seconds left before the player returns itself; counts down only while tryToRemove.
  double timeToRemove = 999.9;
  bool tryToRemove = false;

  // The object's audio source (null when the object has none, which is logged at creation).
  engine::AudioSource* AudioSource() const;

  // Plays `clip` from its start and calls `onDonePlayCallBack` (may be empty) after the
  // clip's length.
  void LoadAndPlay(const engine::AudioClip& clip, DoneCallback onDonePlayCallBack);
  // One countdown step of this frame's scaled time.
  void TryToRemove();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class SoundsController;
  void UpdateSound(bool isMute);

  engine::Ref<game::SoundSource> audioSource;
  DoneCallback onDonePlay;
  int muteHandle_ = 0;
};

}  // namespace Bellmoor

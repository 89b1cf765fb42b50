/*
 * Runs each play as a countdown: LoadAndPlay starts the clip and sets timeToRemove to its length,
 * Update takes off each frame's scaled time, and at zero or below the done callback runs. Muting
 * acts on the source alone and leaves the countdown going.
 */
#include "game/shell/sound_player.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "services/account/game_data.h"

namespace Bellmoor {

engine::AudioSource* SoundPlayer::AudioSource() const {
  game::SoundSource* s = audioSource.Get();
  return s ? &s->Source() : nullptr;
}

void SoundPlayer::Awake() {
  audioSource = GetComponent<game::SoundSource>();
  if (!audioSource)
    engine::Log::Error("SoundPlayer on '" + GetGameObject().Name() + "' has no audio source");
  // Applies the present setting first; the subscription below then follows later changes.
  UpdateSound(GameData::IsMuteSound());
  engine::Ref<SoundPlayer> self = this;
  muteHandle_ = GameData::onMuteSoundChanged().Add([self](bool isMute) {
    if (SoundPlayer* p = self.Get()) p->UpdateSound(isMute);
  });
}

void SoundPlayer::OnDestroy() {
  if (muteHandle_) GameData::onMuteSoundChanged().Remove(muteHandle_);
  muteHandle_ = 0;
}

void SoundPlayer::LoadAndPlay(const engine::AudioClip& clip, DoneCallback onDonePlayCallBack) {
  onDonePlay = std::move(onDonePlayCallBack);
  // Without a source the countdown is still set, so a silent player goes back to its pool too.
  if (engine::AudioSource* source = AudioSource()) {
    source->SetClip(clip);
    source->Play();
  }
  tryToRemove = true;
  timeToRemove = clip.Length();
}

void SoundPlayer::Update() {
  if (tryToRemove) TryToRemove();
}

void SoundPlayer::TryToRemove() {
  // A 0.5 s clip with frames of 0.2 s leaves 0.3, 0.1, then -0.1, so the callback runs on the
  // third step.
  timeToRemove -= engine::Time::DeltaTime();
  // tryToRemove stays set: the deactivation by the pool ends the steps until the next play.
  if (timeToRemove <= 0 && onDonePlay) onDonePlay(this);
}

void SoundPlayer::UpdateSound(bool isMute) {
  if (engine::AudioSource* source = AudioSource()) source->SetMute(isMute);
}

}  // namespace Bellmoor

/*
 * Keeps one music source playing across scenes under two independent settings: the mute flag
 * silences the source while it runs on, and the "music" setting chooses between playing and
 * pausing. Awake must find the source before anything else, as the other methods reach it through
 * GetAudioSource and do nothing when it is null.
 */
#include "game/shell/music_controller.h"

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "services/account/game_data.h"

namespace Bellmoor {

engine::AudioSource* MusicController::GetAudioSource() const {
  game::SoundSource* s = _audioSource.Get();
  return s ? &s->Source() : nullptr;
}

void MusicController::Awake() {
  // The source comes first: the registration below plays on it at once.
  _audioSource = GetComponent<game::SoundSource>();
  if (!_audioSource)
    engine::Log::Error("MusicController on '" + GetGameObject().Name() + "' has no audio source");
  UpdateMusic(GameData::IsMuteMusic());
  engine::Ref<MusicController> self = this;
  muteHandle_ = GameData::onMuteMusicChanged().Add([self](bool isMute) {
    if (MusicController* m = self.Get()) m->UpdateMusic(isMute);
  });

  if (!instance) {
    GetGameObject().DontDestroyOnLoad();
    instance = this;
    Play();
  } else {
    // This copy has already added its mute listener above; OnDestroy takes it off again by the
    // handle.
    engine::Destroy(&GetGameObject());
  }
}

void MusicController::OnDestroy() {
  if (muteHandle_) GameData::onMuteMusicChanged().Remove(muteHandle_);
  muteHandle_ = 0;
}

bool MusicController::MusicAllowed() {
  return engine::PlayerPrefs::GetInt(kMusicKey, 1) == 1;
}

void MusicController::Play() {
  engine::AudioSource* source = GetAudioSource();
  if (!source) return;
  if (MusicAllowed())
    source->Play();
  else
    source->Pause();
}

void MusicController::PlayGameMusic() {
  Switch(musicGame);
}
void MusicController::PlayMenuMusic() {
  Switch(musicMenu);
}

void MusicController::Switch(const engine::AudioClip& clip) {
  engine::AudioSource* source = GetAudioSource();
  if (!source) return;
  if (!MusicAllowed()) {
    // The requested clip is not remembered, so a later Play goes on with the clip the source
    // already had.
    source->Pause();
    return;
  }
  source->Stop();
  source->SetClip(clip);
  source->Play();
}

void MusicController::UpdateMusic(bool isMute) {
  if (engine::AudioSource* source = GetAudioSource()) source->SetMute(isMute);
}

}  // namespace Bellmoor

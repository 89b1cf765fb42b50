/*
 * Plays effects through a stack of idle players. Play takes the last one or makes a new one,
 * starts the clip on it and passes a callback that brings it back through PushBackToPool. A player
 * is in the stack only while idle, so UpdateSound here does not reach those that are playing.
 */
#include "game/shell/sounds_controller.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "services/account/game_data.h"

namespace Bellmoor {

void SoundsController::Awake() {
  // A second live controller stays unregistered but is left in place.
  if (!instance) instance = this;
  UpdateSound(GameData::IsMuteSound());
  engine::Ref<SoundsController> self = this;
  muteHandle_ = GameData::onMuteSoundChanged().Add([self](bool isMute) {
    if (SoundsController* c = self.Get()) c->UpdateSound(isMute);
  });
}

void SoundsController::OnDestroy() {
  if (muteHandle_) GameData::onMuteSoundChanged().Remove(muteHandle_);
  muteHandle_ = 0;
}

void SoundsController::Play(SoundName soundName) {
  const int index = static_cast<int>(soundName);
  if (index < 0 || index >= static_cast<int>(clipsToPlay.size()) ||
      clipsToPlay[static_cast<size_t>(index)].Empty()) {
    engine::Log::Error("SoundsController: no clip for sound " + std::to_string(index));
    return;
  }
  SoundPlayer* player = nullptr;
  // Drops entries whose player has been destroyed until a live one turns up; if the stack runs
  // out, player stays null and a new one is made.
  while (!player && !_soundPlayers.empty()) {
    player = _soundPlayers.back().Get();
    _soundPlayers.pop_back();
  }
  if (player) {
    // Must come before LoadAndPlay: the countdown that returns the player runs in Update, which
    // needs an active object.
    player->GetGameObject().SetActive(true);
  } else {
    player = CreatePlayer();
    if (!player) return;
  }
  engine::Ref<SoundsController> self = this;
  player->LoadAndPlay(clipsToPlay[static_cast<size_t>(index)], [self](SoundPlayer* p) {
    if (SoundsController* c = self.Get()) c->PushBackToPool(p);
  });
}

SoundPlayer* SoundsController::CreatePlayer() {
  engine::GameObject* object = nullptr;
  try {
    object = engine::Instantiate(soundPlayer, &GetGameObject());
  } catch (const engine::AssetError& e) {
    engine::Log::Error(std::string("SoundsController: cannot make a sound player: ") + e.what());
    return nullptr;
  }
  auto* player = object->GetComponent<SoundPlayer>();
  // After the object is destroyed the null player is still returned, which makes Play stop without
  // a sound.
  if (!player) {
    engine::Log::Error("SoundsController: the template '" + soundPlayer + "' has no SoundPlayer");
    engine::Destroy(object);
  }
  return player;
}

void SoundsController::PushBackToPool(SoundPlayer* player) {
  _soundPlayers.emplace_back(player);
  // Deactivating stops the source through SoundSource::OnDisable and ends the countdown steps, so
  // one play returns its player once.
  player->GetGameObject().SetActive(false);
}

void SoundsController::UpdateSound(bool isMute) {
  for (auto& ref : _soundPlayers)
    if (SoundPlayer* p = ref.Get()) p->UpdateSound(isMute);
}

}  // namespace Bellmoor

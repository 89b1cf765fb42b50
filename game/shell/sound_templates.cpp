/*
 * Describes the audio objects as builders stored under template names. A builder adds components
 * to the root object it receives and fills in their fields. The clips sit in function-local
 * statics, so they are fetched when first asked for and shared by the objects built later.
 */
#include "game/shell/sound_templates.h"

#include "engine/core/resources.h"
#include "game/art/baked_sounds.h"
#include "game/shell/music_controller.h"
#include "game/shell/music_play_interface.h"
#include "game/shell/sound_name.h"
#include "game/shell/sound_playing_interface.h"
#include "game/shell/sounds_controller.h"

namespace game {

// Position is the link between an effect and its clip: SoundName::Reward is 2, so the "reward"
// clip must stay at index 2.
const std::vector<engine::AudioClip>& SoundTemplates::EffectClips() {
  // In SoundName order.
  static const std::vector<engine::AudioClip> clips = {
      BakedSounds::Get("click"), BakedSounds::Get("drill"),   BakedSounds::Get("reward"),
      BakedSounds::Get("point"), BakedSounds::Get("explode"), BakedSounds::Get("game over"),
      BakedSounds::Get("ting"),
  };
  // Stops the build when kSoundNameCount changes, so that the list above is revisited. It tests
  // the constant, not the length of the list.
  static_assert(Bellmoor::kSoundNameCount == 7);
  return clips;
}

const engine::AudioClip& SoundTemplates::MenuMusic() {
  static const engine::AudioClip clip = BakedSounds::Stream("menu music");
  return clip;
}

const engine::AudioClip& SoundTemplates::GameMusic() {
  static const engine::AudioClip clip = BakedSounds::Stream("game music");
  return clip;
}

void SoundTemplates::Register() {
  using engine::GameObject;
  engine::Resources::RegisterTemplate(kSoundPlayer, [](GameObject& root) {
    // The source belongs on the same object because SoundPlayer::Awake fetches it from there.
    root.AddComponent<SoundSource>();
    root.AddComponent<Bellmoor::SoundPlayer>();
  });
  engine::Resources::RegisterTemplate(kSoundsController, [](GameObject& root) {
    auto* controller = root.AddComponent<Bellmoor::SoundsController>();
    // Stores only the template's name; the controller instantiates players from it when it has no
    // idle one.
    controller->soundPlayer = kSoundPlayer;
    controller->clipsToPlay = EffectClips();
  });
  engine::Resources::RegisterTemplate(kMusicController, [](GameObject& root) {
    auto& source = root.AddComponent<SoundSource>()->Source();
    source.SetClip(MenuMusic());
    source.SetLoop(true);
    source.SetVolume(kMusicVolume);
    auto* music = root.AddComponent<Bellmoor::MusicController>();
    music->musicMenu = MenuMusic();
    music->musicGame = GameMusic();
  });
  engine::Resources::RegisterTemplate(kSoundPlayingInterface, [](GameObject& root) {
    root.AddComponent<Bellmoor::SoundPlayingInterface>();
  });
  engine::Resources::RegisterTemplate(kMusicPlayInterface, [](GameObject& root) {
    root.AddComponent<Bellmoor::MusicPlayInterface>();
  });
}

}  // namespace game

/*
 * Announces an effect before looking for the sounds controller, so listeners hear it even in a
 * scene without one.
 */
#include "game/play/run_sound.h"

#include "game/shell/sounds_controller.h"

namespace Bellmoor {

void RunSound::Play(SoundName soundName) {
  Announce(soundName);
  if (SoundsController* controller = SoundsController::Instance()) controller->Play(soundName);
}

engine::Event<SoundName>& RunSound::Played() {
  static engine::Event<SoundName> played;
  return played;
}

}  // namespace Bellmoor

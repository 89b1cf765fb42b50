/*
 * Forwards each shortcut to the controller as a fixed SoundName. Start stores the registered
 * controller in a Ref, and PlayIfAny does nothing when that Ref holds no live one.
 */
#include "game/shell/sound_playing_interface.h"

namespace Bellmoor {

void SoundPlayingInterface::Start() {
  soundsController = SoundsController::Instance();
}

// Does not search again: if Start found no controller, the shortcuts stay silent until
// soundsController is set.
void SoundPlayingInterface::PlayIfAny(SoundName name) {
  if (SoundsController* c = soundsController.Get()) c->Play(name);
}

void SoundPlayingInterface::PlaySoundButtonClick() {
  PlayIfAny(SoundName::ButtonClick);
}
void SoundPlayingInterface::PlaySoundSwitch() {
  PlayIfAny(SoundName::Drill);
}
void SoundPlayingInterface::PlaySoundCoin() {
  PlayIfAny(SoundName::Reward);
}
void SoundPlayingInterface::PlaySoundPoint() {
  PlayIfAny(SoundName::Point);
}
void SoundPlayingInterface::PlaySoundSmash1() {
  PlayIfAny(SoundName::Explode);
}
void SoundPlayingInterface::PlaySoundSmash2() {
  PlayIfAny(SoundName::GameOver);
}

}  // namespace Bellmoor

#pragma once
// Named shortcuts to the sound effects, for scene events and the run controller. The
// controller is taken from the registered one before the first frame; without one the
// shortcuts play nothing.
#include "engine/core/object.h"
#include "game/shell/sounds_controller.h"

namespace Bellmoor {

class SoundPlayingInterface : public engine::Component {
 public:
  engine::Ref<SoundsController> soundsController;

  void Start() override;

  void PlaySoundButtonClick();
  void PlaySoundSwitch();
  void PlaySoundCoin();
  void PlaySoundPoint();
  void PlaySoundSmash1();
  void PlaySoundSmash2();

 private:
  void PlayIfAny(SoundName name);
};

}  // namespace Bellmoor

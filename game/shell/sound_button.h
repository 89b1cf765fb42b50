#pragma once
// Plays a sound effect when its button is pressed: it listens to the pointer-down event of
// the engine::Button on its own object (a press, not a click, like a player hears a tap).
// Plays nothing when no sound controller is registered or its object is not active.
#include "engine/core/object.h"
#include "game/shell/sound_name.h"

namespace game {

class SoundButton : public engine::Component {
 public:
  Bellmoor::SoundName soundName = Bellmoor::SoundName::ButtonClick;  // designer-set

  void Awake() override;
  // What a press does.
  void OnPress();
};

}  // namespace game

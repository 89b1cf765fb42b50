#pragma once
// The run's sound effects: played through the scene's sounds controller (nothing when the
// scene has none), and announced to listeners, which hear every effect the run asks for
// whether or not a controller plays it (tests, and effects that follow the sounds).
#include "engine/core/event.h"
#include "game/shell/sound_name.h"

namespace Bellmoor {

class RunSound {
 public:
  // SoundsController::Instance()->Play(soundName) when a controller is registered.
  static void Play(SoundName soundName);
  // Tells listeners only; for effects played through another component.
  static void Announce(SoundName soundName) { Played().Invoke(soundName); }
  static engine::Event<SoundName>& Played();
};

}  // namespace Bellmoor

/*
 * Subscribes OnPress to the button's pointer-down event in Awake, then looks up the registered
 * sound controller anew at each press.
 */
#include "game/shell/sound_button.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/shell/sounds_controller.h"

namespace game {

void SoundButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Warning("SoundButton on '" + GetGameObject().Name() + "' has no button");
    return;
  }
  // A template-time listener: the panels' run-time RemoveAllListeners leave it in place.
  engine::Ref<SoundButton> self = this;
  // The listener captures a Ref and not `this`, so a press after the component is gone does
  // nothing.
  button->onPointerDown.AddPersistentListener([self] {
    if (SoundButton* b = self.Get()) b->OnPress();
  });
}

void SoundButton::OnPress() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  if (auto* controller = Bellmoor::SoundsController::Instance()) controller->Play(soundName);
}

}  // namespace game

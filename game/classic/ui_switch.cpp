/*
 * Keeps the mode, the stored setting, the pin's animation and its target position in step through
 * ApplyMode. FixedUpdate then carries the pin to the target at constant speed.
 */
#include "game/classic/ui_switch.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/storage/settings_store.h"

namespace Bellmoor {

void UISwitch::Start() {
  if (engine::GameObject* pin = GetGameObject().FindChild("Pin")) {
    pin_ = pin;
    pinAnimator_ = pin->GetComponent<engine::Animator>();
    pinImage_ = pin->GetComponent<engine::Image>();
    // The x the pin is placed at in the scene is the "on" position, so 25 makes "off" -25.
    positionPinDefault = pin->GetTransform().localPosition.x;
  }
  mode_ = engine::PlayerPrefs::GetInt(value, 1) == 1 ? Mode::On : Mode::Off;
  PlayMode();
  ApplyMode(mode_);
  // Must follow ApplyMode, which sets positionPin; this jump spares the pin a slide at start.
  if (engine::GameObject* pin = pin_.Get()) pin->GetTransform().localPosition = {positionPin, 0};
}

void UISwitch::FixedUpdate() {
  engine::GameObject* pin = pin_.Get();
  if (!pin) return;
  engine::Vec2& position = pin->GetTransform().localPosition;
  const engine::Vec2 target{positionPin, 0};
  const engine::Vec2 rest = target - position;
  const float distance = std::hypot(rest.x, rest.y);
  const float reach = static_cast<float>(engine::Time::DeltaTime()) * speed;
  // Landing exactly when the target is within reach prevents overshoot, and also avoids dividing
  // by zero when the pin is already there.
  position = distance <= reach ? target : position + rest * (reach / distance);
}

void UISwitch::ChangeState(bool isOn) {
  ApplyMode(isOn ? Mode::On : Mode::Off);
}

void UISwitch::ChangeState() {
  ApplyMode(mode_ == Mode::On ? Mode::Off : Mode::On);
}

void UISwitch::ApplyMode(Mode mode) {
  if (mode == mode_ && !isFirstState_) return;
  mode_ = mode;
  PlayMode();
  positionPin = mode_ == Mode::On ? positionPinDefault : -positionPinDefault;
  engine::PlayerPrefs::SetInt(value, mode_ == Mode::On ? 1 : 0);
  // Raised after the setting is written, so listeners that read it get the new value.
  if (!isFirstState_) valueChanged.Invoke();
  isFirstState_ = false;
}

void UISwitch::PlayMode() {
  if (engine::Animator* animator = pinAnimator_.Get())
    animator->Play(mode_ == Mode::On ? "On" : "Off");
}

}  // namespace Bellmoor

#pragma once
// The settings popup ("SettingPopup") with its two switches, sound effects and music, and
// the switch widget. A switch that is on means the sound (or music) plays; the popup stores
// the opposite as GameData's mute settings ("is_mute_sound", "is_mute_music"), whose change
// events the audio follows. The stored values are read once, at the popup's creation.
#include <string>

#include "engine/core/event.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/ui/base_panel.h"
#include "game/ui/panel_ids.h"

namespace game {

// An on/off switch drawn by an animator with the states "On" and "Off" and/or two look
// objects of which the one matching the state is shown.
class SwitchController : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::Animator> _animator;   // optional
  engine::Ref<engine::GameObject> _onLook;   // optional
  engine::Ref<engine::GameObject> _offLook;  // optional

  bool isOn() const;
  // Sets the toggle (which raises its event only on a change); when the toggle has no
  // template listener, also draws the state directly.
  void SetIsOn(bool value) { SetToggle(value); }
  engine::UiEvent<bool>* OnValueChanged() const;
  // "On" or "Off": the state last drawn ("" before the first).
  const std::string& DrawnState() const { return drawn_; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetToggle(bool value);
  void OnToggle(bool value);

  int handle_ = 0;
  std::string drawn_;
};

class SettingPopup : public BasePanel {
 public:
  static constexpr const char* kPanelId = panel_ids::kSettingPopup;

  // Designer-set.
  engine::Ref<engine::Button> close;
  engine::Ref<SwitchController> sound;
  engine::Ref<SwitchController> music;

  static void RegisterTemplate();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSoundToggle(bool isOn);
  void OnMusicToggle(bool isOn);
};

}  // namespace game

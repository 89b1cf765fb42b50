/*
 * Builds the settings popup in code and runs its two switches. BuildSettingPopup assembles the
 * rows and stores the widgets in the popup's public fields, which Awake later reads. A press goes
 * from the toggle's event to two listeners: SwitchController redraws the switch, and SettingPopup
 * stores the inverted value in GameData and saves it at once.
 */
#include "game/ui/setting_popup.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art_sprites.h"
#include "game/shell/rate_us_controller.h"
#include "game/shell/sound_button.h"
#include "game/ui/panel_kit.h"
#include "services/account/game_data.h"

namespace game {

namespace {

using engine::Vec2;
namespace kit = panel_kit;

const char* Capitalised(bool value) {
  return value ? "True" : "False";
}

// A switch press is kept at once, so a game that is killed afterwards still has it.
void Keep() {
  // A failed save is logged and goes no further, so the toggle's event still finishes. GameData
  // has already been given the new value by then; what may be lost is the copy in storage.
  try {
    engine::PlayerPrefs::Save();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SettingPopup: the settings could not be saved: ") + e.what());
  }
}

// A switch: a grey track, a green face shown while on (the toggle's graphic), and a knob
// that sits right while on and left while off.
SwitchController* AddSwitch(engine::GameObject& parent, const std::string& name, Vec2 position) {
  const Vec2 size{240, 110};
  engine::GameObject* object = kit::Centered(parent, name, position, size);
  engine::Image* track =
      kit::AddImage(*object, engine::ui::ButtonSprite(engine::art::ButtonColor::Grey, 240, 110));
  auto* toggle = object->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(track);
  object->AddComponent<SoundButton>();
  engine::GameObject* face = kit::Stretched(*object, "Checkmark");
  engine::Image* green =
      kit::AddImage(*face, engine::ui::ButtonSprite(engine::art::ButtonColor::Green, 240, 110));
  // The green face is stretched over the whole track. With raycasts off it takes no presses itself
  // and leaves them to the track, the toggle's target graphic.
  green->raycastTarget = false;
  toggle->SetGraphic(green);

  // The animator reference stays unset here: a switch built in code shows its state through the
  // two look objects alone.
  auto* controller = object->AddComponent<SwitchController>();
  controller->_toggle = toggle;
  engine::GameObject* on = kit::Stretched(*object, "On");
  // The caption sits opposite the knob. In the On look the knob spans x 20 to 104 (62 plus or
  // minus 42) inside a track that ends at 120, and the text is centred at -40; the Off look
  // mirrors both.
  kit::AddText(*on, "Text", "ON", 40, {-40, 6}, {110, 70}, engine::Color::White(), true);
  engine::GameObject* knobOn = kit::Centered(*on, "Knob", {62, 6}, {84, 84});
  kit::AddImage(*knobOn, engine::ui::ButtonSprite(engine::art::ButtonColor::Yellow, 84, 84))
      ->raycastTarget = false;
  engine::GameObject* off = kit::Stretched(*object, "Off");
  kit::AddText(*off, "Text", "OFF", 40, {40, 6}, {110, 70}, engine::Color::White(), true);
  engine::GameObject* knobOff = kit::Centered(*off, "Knob", {-62, 6}, {84, 84});
  kit::AddImage(*knobOff, engine::ui::ButtonSprite(engine::art::ButtonColor::Yellow, 84, 84))
      ->raycastTarget = false;
  controller->_onLook = on;
  controller->_offLook = off;
  return controller;
}

// `slot` is the popup's own field, filled with the new switch so that Awake can find it. `name`
// prefixes the objects: "Sound" gives "SoundRow" and "SoundSwitch". Across the 700 wide row the
// icon ends at x -220, the caption runs from -210 to 90 and the switch from 90 to 330, so a wider
// caption box would run under the switch.
void AddRow(engine::GameObject& box, const std::string& name, const std::string& caption,
            engine::art::Icon icon, float y, engine::Ref<SwitchController>& slot) {
  engine::GameObject* row = kit::Centered(box, name + "Row", {0, y}, {700, 150});
  engine::GameObject* glyph = kit::Centered(*row, "Icon", {-280, 0}, {120, 120});
  kit::AddImage(*glyph, engine::ui::ButtonSprite(engine::art::ButtonColor::Blue, 120, 120))
      ->raycastTarget = false;
  engine::GameObject* symbol = kit::Centered(*glyph, "Glyph", {0, 6}, {72, 72});
  kit::AddImage(*symbol, engine::ui::IconSprite(icon, 72))->raycastTarget = false;
  kit::AddText(*row, "Caption", caption, 56, {-60, 0}, {300, 100}, kit::kInk);
  slot = AddSwitch(*row, name + "Switch", {210, 0});
}

void BuildSettingPopup(engine::GameObject& root) {
  auto* popup = root.AddComponent<SettingPopup>();
  kit::Popup frame = kit::BuildPopup(root, *popup, "SETTINGS", kit::kBlue, {860, 900});
  // Rows are 150 high and their centres 200 apart, which leaves a gap of 50 between them.
  AddRow(*frame.box, "Sound", "SOUND", engine::art::Icon::Sound, 160, popup->sound);
  AddRow(*frame.box, "Music", "MUSIC", engine::art::Icon::Music, -40, popup->music);
  engine::Button* rate =
      kit::AddButton(*frame.box, "RateUsButton", engine::art::ButtonColor::Yellow, "RATE US",
                     {0, -250}, {420, 130});
  auto* rateUs = rate->GetGameObject().AddComponent<Bellmoor::RateUsController>();
  engine::Ref<Bellmoor::RateUsController> rateRef = rateUs;
  rate->onClick.AddPersistentListener([rateRef] {
    if (Bellmoor::RateUsController* controller = rateRef.Get()) controller->Open();
  });
  engine::Image* badge = kit::AddBadge(*frame.box, "CloseButton", engine::art::ButtonColor::Red,
                                       engine::art::Icon::Close, {390, 420}, 120);
  popup->close = badge->GetGameObject().AddComponent<engine::Button>();
  badge->GetGameObject().AddComponent<SoundButton>();
}

}  // namespace

// SwitchController

bool SwitchController::isOn() const {
  engine::Toggle* toggle = _toggle.Get();
  return toggle && toggle->IsOn();
}

// Points at the toggle's own event, so it is null without a toggle and must not be kept longer
// than the toggle lives.
engine::UiEvent<bool>* SwitchController::OnValueChanged() const {
  engine::Toggle* toggle = _toggle.Get();
  return toggle ? &toggle->onValueChanged : nullptr;
}

// Subscribes, then draws once by hand: the event reports changes only, so the starting state would
// otherwise stay undrawn.
void SwitchController::Awake() {
  if (engine::Toggle* toggle = _toggle.Get()) {
    engine::Ref<SwitchController> self = this;
    handle_ = toggle->onValueChanged.AddListener([self](bool value) {
      if (SwitchController* controller = self.Get()) controller->OnToggle(value);
    });
    OnToggle(toggle->IsOn());
  }
}

// Draws from the toggle's state and not from drawn_, so the look is right again each time the
// object is enabled.
void SwitchController::OnEnable() {
  if (engine::Toggle* toggle = _toggle.Get()) OnToggle(toggle->IsOn());
}

void SwitchController::OnDestroy() {
  // Removes this controller's listener by its handle and leaves the others on the same event
  // alone.
  if (engine::Toggle* toggle = _toggle.Get(); toggle && handle_)
    toggle->onValueChanged.RemoveListener(handle_);
  handle_ = 0;
}

// Setting false on a toggle that is already off raises no event; if nothing was drawn yet, drawn_
// is "" and differs from "Off", so OnToggle is called directly. When the event did reach OnToggle,
// drawn_ already matches and the switch is not drawn twice.
void SwitchController::SetToggle(bool value) {
  engine::Toggle* toggle = _toggle.Get();
  if (!toggle) return;
  toggle->SetIsOn(value);
  // The toggle raises its event only on a change; the picture follows the state in any case.
  if (drawn_ != (value ? "On" : "Off")) OnToggle(value);
}

void SwitchController::OnToggle(bool value) {
  // The same text names the animator state to play, so it must match the animator's "On" and "Off"
  // exactly.
  drawn_ = value ? "On" : "Off";
  if (engine::Animator* animator = _animator.Get()) animator->Play(drawn_);
  if (engine::GameObject* on = _onLook.Get()) on->SetActive(value);
  if (engine::GameObject* off = _offLook.Get()) off->SetActive(!value);
}

// SettingPopup

void SettingPopup::RegisterTemplate() {
  kit::RegisterPanel(kPanelId, BuildSettingPopup);
}

void SettingPopup::Awake() {
  // The switches take the stored values before the popup's listeners are added below. In the other
  // order, setting them up could run OnSoundToggle or OnMusicToggle and so save and log without a
  // press. A stored mute of true gives a switch that is off.
  if (SwitchController* s = sound.Get()) s->SetIsOn(!GameData::IsMuteSound());
  if (SwitchController* m = music.Get()) m->SetIsOn(!GameData::IsMuteMusic());
  engine::Ref<SettingPopup> self = this;
  if (engine::Button* button = close.Get()) {
    button->onClick.AddListener([self] {
      if (SettingPopup* popup = self.Get()) popup->Hide();
    });
  }
  if (SwitchController* s = sound.Get(); s && s->OnValueChanged()) {
    s->OnValueChanged()->AddListener([self](bool isOn) {
      if (SettingPopup* popup = self.Get()) popup->OnSoundToggle(isOn);
    });
  }
  if (SwitchController* m = music.Get(); m && m->OnValueChanged()) {
    m->OnValueChanged()->AddListener([self](bool isOn) {
      if (SettingPopup* popup = self.Get()) popup->OnMusicToggle(isOn);
    });
  }
}

void SettingPopup::OnDestroy() {
  if (engine::Button* button = close.Get()) button->onClick.RemoveAllListeners();
  if (SwitchController* s = sound.Get(); s && s->OnValueChanged())
    s->OnValueChanged()->RemoveAllListeners();
  if (SwitchController* m = music.Get(); m && m->OnValueChanged())
    m->OnValueChanged()->RemoveAllListeners();
}

void SettingPopup::OnSoundToggle(bool isOn) {
  // Switch on stores mute false, switch off stores mute true. Keep must follow the set, or the
  // save would miss the new value.
  GameData::SetIsMuteSound(!isOn);
  Keep();
  engine::Log::Info(std::string("Sound on: ") + Capitalised(isOn));
}

void SettingPopup::OnMusicToggle(bool isOn) {
  GameData::SetIsMuteMusic(!isOn);
  Keep();
  engine::Log::Info(std::string("Music on: ") + Capitalised(isOn));
}

}  // namespace game

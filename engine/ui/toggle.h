#pragma once
// An on/off switch. A click flips it; its value-changed event fires only when the state
// changes, and SetIsOnWithoutNotify changes it silently. Its graphic (a check mark or knob) is
// enabled while on.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  UiEvent<bool> onValueChanged;

  Graphic* GetGraphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(const PointerEvent& e) override;

 private:
  void ShowState();
  bool isOn_ = false;
  Ref<Graphic> graphic_;
};

}  // namespace engine

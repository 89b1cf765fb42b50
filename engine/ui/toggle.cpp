#include "engine/ui/toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::setGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) setIsOn(!isOn_);
}

void Toggle::ShowState() {
  if (auto* g = graphic_.Get()) g->setEnabled(isOn_);
}

}  // namespace engine

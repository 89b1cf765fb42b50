#pragma once
// A push button: its click event fires when the pointer goes down and comes up on it while it
// is interactable. Its pointer-down event fires when the press starts.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Button();

  UiEvent<> onClick;
  UiEvent<> onPointerDown;

  // A click as the pointer would make it: nothing when not interactable.
  void Click();

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine

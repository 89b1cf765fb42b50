/*
 * Turns pointer callbacks into the two events, testing interactability at press and at click
 * separately, so a button disabled in between sends no click.
 */
#include "engine/ui/button.h"

namespace engine {

Button::Button() {
  transition.pressed = {0.85f, 0.85f, 0.85f, 1};
  transition.pressedScale = 0.95f;
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
  Click();
}

}  // namespace engine

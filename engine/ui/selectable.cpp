/*
 * Records press state from pointer events and derives the control's look from it. Events only set
 * flags; RefreshVisual works out tint and scale afresh, so a control that stops being interactable
 * during a press turns to its disabled look.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && EffectiveGroupState(GetGameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
  if (auto* g = target_.Get()) return g;
  return GetGameObject().GetComponent<Graphic>();
}

void Selectable::RefreshVisual() {
  Color tint = transition.normal;
  float scale = 1;
  if (!IsInteractable()) {
    tint = transition.disabled;
  } else if (IsPressed()) {
    tint = transition.pressed;
    scale = transition.pressedScale;
  }
  if (auto* g = TargetGraphic()) g->SetStateTint(tint);
  if (auto* rt = GetGameObject().GetComponent<RectTransform>())
    rt->transitionScale = {scale, scale};
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pointerDown_ = true;
  pointerInside_ = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pointerDown_ = pointerInside_ = false;
}

void Selectable::OnDisable() {
  // Without this, a control disabled while held would still count as pressed when enabled again.
  pointerDown_ = pointerInside_ = false;
}

}  // namespace engine

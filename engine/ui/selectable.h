#pragma once
// Base of the controls the player presses: an interactable flag, and a transition that tints
// the target graphic and scales the object while it is pressed or greyed out.
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace engine {

struct SelectableTransition {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 1;  // scale while pressed (drawing only)
};

class Selectable : public Component, public PointerHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Its own flag, active and enabled, and no canvas group above switches interaction off.
  bool IsInteractable() const;

  // The graphic the transition tints; the graphic on the same object unless set.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }

  SelectableTransition transition;

  // Held down with the pointer over it.
  bool IsPressed() const { return pointerDown_ && pointerInside_ && IsInteractable(); }
  // Applies the transition for the current state; the renderer calls it every frame.
  void RefreshVisual();

  bool TakesPress() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerInside(bool inside) override { pointerInside_ = inside; }

  void OnDisable() override;

 private:
  bool interactable_ = true;
  Ref<Graphic> target_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine

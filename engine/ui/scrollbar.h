#pragma once
// A scroll bar: a value in [0, 1] shown by a handle whose length is `size` of the track, set
// by dragging the handle or pressing the track. Its value-changed event fires only when the
// value changes. For a vertical bar running bottom to top, 1 is the top.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Scrollbar : public Selectable {
 public:
  enum class Direction { BottomToTop, TopToBottom, LeftToRight, RightToLeft };

  float Value() const { return value_; }
  void SetValue(float value);  // clamped to [0, 1]
  void SetValueWithoutNotify(float value);
  float Size() const { return size_; }
  void SetSize(float size);  // clamped to [0, 1]

  Direction direction = Direction::BottomToTop;
  UiEvent<float> onValueChanged;

  // The handle moves inside its parent's rect (the sliding area).
  RectTransform* HandleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* rect);
  void UpdateVisuals();

  bool TakesDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  void Set(float value, bool notify);
  // The pointer's position along the track, 0 at the value-0 end, 1 at the other.
  float TrackPosition(Vec2 screenPoint) const;
  float value_ = 0, size_ = 0.2f;
  float grab_ = 0;  // where on the handle the pointer holds it, as a track fraction
  Ref<RectTransform> handle_;
};

}  // namespace engine

#pragma once
// A value between a minimum and a maximum, shown by a fill and a handle and set by pressing
// or dragging along it. Its value-changed event fires only when the value changes.
//
// The fill follows the value by its anchors, or by its fill amount when the fill rect carries
// a filled Image (the picture is then cut, not squeezed). The pointer maps onto the rect of
// the handle's parent, else the fill's parent, else the slider's own.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  float Value() const { return value_; }
  bool WholeNumbers() const { return wholeNumbers_; }
  // Each setter re-clamps the value (raising the event when that changes it).
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetWholeNumbers(bool whole);
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  Direction direction = Direction::LeftToRight;
  UiEvent<float> onValueChanged;

  RectTransform* FillRect() const { return fill_.Get(); }
  RectTransform* HandleRect() const { return handle_.Get(); }
  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);
  // Moves the fill and the handle to the value (done by every change).
  void UpdateVisuals();

  bool TakesDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  void Set(float value, bool notify);
  float Clamped(float value) const;
  void SetFromPointer(Vec2 screenPoint);

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  Ref<RectTransform> fill_, handle_;
};

}  // namespace engine

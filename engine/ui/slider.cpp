/*
 * Maps a value in a range to the anchors of a fill and a handle, and pointer positions back to a
 * value. Every change passes through one setter that clamps, redraws and optionally notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"

namespace engine {

namespace {

bool Horizontal(Slider::Direction d) {
  return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

}  // namespace

float Slider::Clamped(float v) const {
  if (!std::isfinite(v)) v = min_;
  // The limits are sorted because std::clamp needs low <= high, and the minimum may be set above
  // the maximum.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::SetMinValue(float min) {
  min_ = min;
  Set(value_, true);
  // Set returns early if the value still fits, yet its place on the track has moved: value 5 in 0
  // to 10 sits at 0.5, but at 0 once the minimum is 5.
  UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
  max_ = max;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float Slider::NormalizedValue() const {
  if (min_ == max_) return 0;
  // Also holds for a range that runs down: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) {
  SetValue(Lerp(min_, max_, Clamp01(t)));
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_ = rect;
  UpdateVisuals();
}

// At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, and both handle anchors meet at
// its moving end. A Filled image spans the whole track instead and shows the value by its fill
// amount.
void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  int axis = Horizontal(direction) ? 0 : 1;
  bool reversed = Reversed(direction);
  auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (auto* fill = fill_.Get()) {
    auto* image = fill->GetGameObject().GetComponent<Image>();
    if (image && image->type == Image::Type::Filled) {
      image->SetFillAmount(t);
      set(fill->anchorMin, 0);
      set(fill->anchorMax, 1);
    } else {
      set(fill->anchorMin, reversed ? 1 - t : 0);
      set(fill->anchorMax, reversed ? 1 : t);
    }
  }
  if (auto* handle = handle_.Get()) {
    set(handle->anchorMin, reversed ? 1 - t : t);
    set(handle->anchorMax, reversed ? 1 - t : t);
  }
}

// Measures against the parent of the handle, else of the fill, else the slider's own rect, taking
// the first that has a RectTransform. A track without length leaves the value alone.
void Slider::SetFromPointer(Vec2 screenPoint) {
  RectTransform* area = nullptr;
  for (auto* r : {handle_.Get(), fill_.Get()}) {
    if (r && r->GetGameObject().Parent())
      if ((area = r->GetGameObject().Parent()->GetComponent<RectTransform>())) break;
  }
  if (!area) area = GetGameObject().GetComponent<RectTransform>();
  if (!area) return;
  Rect r = area->GetRect();
  Vec2 p = area->ScreenToLocal(screenPoint);
  int axis = Horizontal(direction) ? 0 : 1;
  float length = axis == 0 ? r.width : r.height;
  if (length <= 0) return;
  float t = Clamp01(((axis == 0 ? p.x - r.x : p.y - r.y)) / length);
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  // The base records the press even if the slider is not interactable; only the value change
  // depends on that.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine

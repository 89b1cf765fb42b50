/*
 * Keeps a value and a handle size, shows them through the handle's anchors, and turns pointer
 * positions back into values. Presses and drags go through the same setter as callers do, so
 * clamping and the change event work alike for both.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

namespace engine {

namespace {

bool Vertical(Scrollbar::Direction d) {
  return d == Scrollbar::Direction::BottomToTop || d == Scrollbar::Direction::TopToBottom;
}
bool Reversed(Scrollbar::Direction d) {
  return d == Scrollbar::Direction::TopToBottom || d == Scrollbar::Direction::RightToLeft;
}

}  // namespace

void Scrollbar::Set(float v, bool notify) {
  v = std::isfinite(v) ? Clamp01(v) : 0;
  // An unchanged value stops here, which also ends any loop between listeners that set each other.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::SetValue(float v) {
  Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Scrollbar::SetSize(float size) {
  size_ = std::isfinite(size) ? Clamp01(size) : 0;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
  handle_ = rect;
  UpdateVisuals();
}

// The handle travels over what its size leaves free: value 0.5 and size 0.2 span 0.4 to 0.6.
// Anchors across the track are not touched. Call this after changing `direction`, which is a plain
// field.
void Scrollbar::UpdateVisuals() {
  auto* h = handle_.Get();
  if (!h) return;
  float start = value_ * (1 - size_);
  if (Reversed(direction)) start = 1 - start - size_;
  if (Vertical(direction)) {
    h->anchorMin.y = start;
    h->anchorMax.y = start + size_;
  } else {
    h->anchorMin.x = start;
    h->anchorMax.x = start + size_;
  }
}

float Scrollbar::TrackPosition(Vec2 screenPoint) const {
  auto* h = handle_.Get();
  GameObject* areaObject =
      h && h->GetGameObject().Parent() ? h->GetGameObject().Parent() : &GetGameObject();
  auto* area = areaObject->GetComponent<RectTransform>();
  if (!area) return 0;
  Rect r = area->GetRect();
  Vec2 p = area->ScreenToLocal(screenPoint);
  // The rect starts at r.x, not 0, as the origin is the pivot: with x = -100 and width 200, a
  // point at -50 gives 0.25.
  float t = Vertical(direction) ? (r.height > 0 ? (p.y - r.y) / r.height : 0)
                                : (r.width > 0 ? (p.x - r.x) / r.width : 0);
  return Reversed(direction) ? 1 - t : t;
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  float t = TrackPosition(e.position);
  float start = value_ * (1 - size_);
  if (t >= start && t <= start + size_) {
    grab_ = t - start;  // holds the handle where it was taken
  } else {
    grab_ = size_ / 2;  // a press on the track brings the handle's middle there
    OnDrag(e);
  }
}

void Scrollbar::OnDrag(const PointerEvent& e) {
  if (!IsInteractable() || size_ >= 1) return;
  // Solves start = value * (1 - size) for the value; a full-size handle has no travel and returned
  // above.
  SetValue((TrackPosition(e.position) - grab_) / (1 - size_));
}

}  // namespace engine

/*
 * Moves a content rect inside a viewport by drag, inertia or scroll bar. Rects are compared in
 * canvas units, while the movement is written to the content's anchoredPosition in its parent's
 * units. Drag events place the content directly; the per-frame step measures its speed meanwhile,
 * and uses that speed once the drag ends. That step also clamps, updates the bars and raises the
 * change event.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scrollbar.h"

namespace engine {

namespace {

float& Axis(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Lower(const Rect& r, int axis) {
  return axis == 0 ? r.x : r.y;
}
float Length(const Rect& r, int axis) {
  return axis == 0 ? r.width : r.height;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (auto* v = viewport_.Get()) return v;
  return GetGameObject().GetComponent<RectTransform>();
}

// Returns false and leaves both rects alone when there is no content or viewport. The rects are
// snapshots, so read them again after moving the content.
bool ScrollRect::Bounds(Rect& view, Rect& content) const {
  auto* c = content_.Get();
  auto* v = Viewport();
  if (!c || !v) return false;
  view = v->CanvasRect();
  content = c->CanvasRect();
  return true;
}

// Divides by the parent's scale because anchoredPosition is in the parent's units: at scale 2, a
// canvas delta of 10 adds 5. An axis with zero scale is skipped to avoid dividing by zero.
void ScrollRect::MoveContent(Vec2 canvasDelta) {
  auto* c = content_.Get();
  if (!c || (canvasDelta.x == 0 && canvasDelta.y == 0)) return;
  Vec2 scale{1, 1};
  if (auto* parent = c->GetGameObject().Parent())
    if (auto p = ResolvePlacement(*parent)) scale = p->space.scale;
  if (scale.x != 0) c->anchoredPosition.x += canvasDelta.x / scale.x;
  if (scale.y != 0) c->anchoredPosition.y += canvasDelta.y / scale.y;
}

// The move that brings the content back in range, zero on an axis that is switched off or already
// fits. With a view from 0 to 100, content from 20 to 320 gives -20, closing the gap at the
// bottom. Content from 0 to 40 is shorter than the view, so it gets +60 to meet the top.
Vec2 ScrollRect::ClampDelta(const Rect& view, const Rect& content) const {
  Vec2 d;
  if (horizontal) {
    if (content.width <= view.width || content.x > view.x)
      d.x = view.x - content.x;
    else if (content.x + content.width < view.x + view.width)
      d.x = view.x + view.width - (content.x + content.width);
  }
  if (vertical) {
    float viewTop = view.y + view.height, contentTop = content.y + content.height;
    if (content.height <= view.height || contentTop < viewTop)
      d.y = viewTop - contentTop;
    else if (content.y > view.y)
      d.y = view.y - content.y;
  }
  return d;
}

// Only an axis that needed correcting loses its speed, so hitting one edge does not stop movement
// along the other axis.
void ScrollRect::Clamp() {
  Rect view, content;
  if (!Bounds(view, content)) return;
  Vec2 d = ClampDelta(view, content);
  if (d.x != 0) velocity_.x = 0;
  if (d.y != 0) velocity_.y = 0;
  MoveContent(d);
}

// How far the view's lower edge lies along the overhang. View 0 to 100 and content -50 to 250 give
// a range of 200 and a position of 50 / 200 = 0.25. Without a usable range it reports the resting
// place, left or top.
float ScrollRect::Normalized(int axis) const {
  Rect view, content;
  if (!Bounds(view, content)) return axis == 0 ? 0 : 1;
  float range = Length(content, axis) - Length(view, axis);
  if (range <= 0.001f) return axis == 0 ? 0 : 1;
  float t = (Lower(view, axis) - Lower(content, axis)) / range;
  return std::clamp(t, 0.0f, 1.0f);
}

// The inverse of Normalized: 0.25 with a range of 200 puts the content's lower edge 50 below the
// view's. It stops movement on both axes and leaves the change event to the next Refresh.
void ScrollRect::SetNormalized(int axis, float position) {
  Rect view, content;
  if (!Bounds(view, content) || !std::isfinite(position)) return;
  float range = Length(content, axis) - Length(view, axis);
  if (range <= 0) return;
  float target = Lower(view, axis) - Clamp01(position) * range;
  Vec2 d;
  Axis(d, axis) = target - Lower(content, axis);
  MoveContent(d);
  velocity_ = {};
  SyncScrollbars();
}

float ScrollRect::VerticalNormalizedPosition() const {
  return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float p) {
  SetNormalized(1, p);
}
float ScrollRect::HorizontalNormalizedPosition() const {
  return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float p) {
  SetNormalized(0, p);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  vbar_ = bar;
  if (!bar) return;
  // Persistent: a caller clearing the bar's run-time listeners keeps the link. A bar that is
  // later replaced finds itself no longer linked and does nothing.
  Ref<ScrollRect> self(this);
  Ref<Scrollbar> linked(bar);
  bar->onValueChanged.AddPersistentListener([self, linked](float v) {
    if (auto* s = self.Get(); s && s->vbar_ == linked) s->SetNormalized(1, v);
  });
  SyncScrollbars();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  hbar_ = bar;
  if (!bar) return;
  Ref<ScrollRect> self(this);
  Ref<Scrollbar> linked(bar);
  bar->onValueChanged.AddPersistentListener([self, linked](float v) {
    if (auto* s = self.Get(); s && s->hbar_ == linked) s->SetNormalized(0, v);
  });
  SyncScrollbars();
}

void ScrollRect::SyncScrollbars() {
  Rect view, content;
  if (!Bounds(view, content)) return;
  if (auto* bar = vbar_.Get()) {
    bar->SetSize(content.height > 0 ? std::min(1.0f, view.height / content.height) : 1);
    // Without notify, or the bar's listener would call SetNormalized, which syncs the bars again
    // and clears the velocity.
    bar->SetValueWithoutNotify(Normalized(1));
  }
  if (auto* bar = hbar_.Get()) {
    bar->SetSize(content.width > 0 ? std::min(1.0f, view.width / content.width) : 1);
    bar->SetValueWithoutNotify(Normalized(0));
  }
}

void ScrollRect::Refresh(double dt) {
  Rect view, content;
  if (!Bounds(view, content)) return;
  float t = static_cast<float>(std::max(0.0, dt));
  if (!dragging_ && inertia && t > 0) {
    // Raising the per-second rate to the step's length makes the slowdown independent of frame
    // rate: two steps of half a second keep as much as one of a full second.
    float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), t);
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Axis(velocity_, axis);
      v *= keep;
      // Exponential decay never reaches zero by itself, so slow movement is cut off here.
      if (std::abs(v) < 1) v = 0;
    }
    MoveContent({horizontal ? velocity_.x * t : 0, vertical ? velocity_.y * t : 0});
  } else if (!inertia && !dragging_) {
    velocity_ = {};
  }
  Clamp();
  // Read again, since inertia and the clamp may have moved the content.
  Bounds(view, content);
  Vec2 position{content.x, content.y};
  if (dragging_ && hasPrevious_ && t > 0) {
    // Smoothed like a finger's speed: the last frames count most.
    Vec2 frame = (position - previousContent_) / t;
    // At 1/60 s the new speed counts for about 0.17; from 0.1 s up it replaces the old one
    // entirely.
    float k = std::min(1.0f, t * 10);
    velocity_ = velocity_ + (frame - velocity_) * k;
  }
  previousContent_ = position;
  hasPrevious_ = true;
  SyncScrollbars();
  Vec2 normalized{Normalized(0), Normalized(1)};
  if (!(normalized == lastNormalized_)) {
    // The stored position starts at -1, outside the 0 to 1 range, so the first step records a
    // position without raising the event.
    bool first = lastNormalized_.x < 0;
    lastNormalized_ = normalized;
    if (!first) onValueChanged.Invoke(normalized);
  }
}

void ScrollRect::LateUpdate() {
  Refresh(Time::UnscaledDeltaTime());
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  auto* c = content_.Get();
  if (!c) return;
  dragging_ = true;
  velocity_ = {};
  // From where the finger went down: the content stays under it past the drag threshold.
  dragStartPointer_ = ScreenToCanvas(c->GetCanvas(), e.pressPosition);
  dragStartPosition_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  auto* c = content_.Get();
  if (!c || !dragging_) return;
  Vec2 delta = ScreenToCanvas(c->GetCanvas(), e.position) - dragStartPointer_;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // Each event starts again from the drag's start and applies the total delta, so clamping leaves
  // no drift: after pulling 50 past an edge, the pointer must come back 50 before the content
  // follows.
  c->anchoredPosition = dragStartPosition_;
  MoveContent(delta);
  Clamp();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  // The velocity is kept, so the next Refresh carries it on as a fling.
  dragging_ = false;
}

}  // namespace engine

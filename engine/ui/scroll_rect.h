#pragma once
// A scroll view: content larger than its viewport, moved by dragging and kept inside it
// (clamped; with inertia after a fling), with optional scroll bars kept in step both ways.
// Put a RectMask on the viewport to clip the content to it. The content is a child of the
// viewport; with no viewport set the scroll view's own rect is the viewport.
//
// Normalised positions run 0 to 1: vertically 1 shows the top of the content and 0 its
// bottom; horizontally 0 shows its left edge. Content smaller than the viewport sits at the
// top (or left), at position 1 (or 0).
#include "engine/core/event.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Scrollbar;

class ScrollRect : public Component, public PointerHandler {
 public:
  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);

  // The scroll bars follow the content, and moving them moves it.
  Scrollbar* VerticalScrollbar() const { return vbar_.Get(); }
  void SetVerticalScrollbar(Scrollbar* bar);
  Scrollbar* HorizontalScrollbar() const { return hbar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);

  // Raised with the normalised position (x, y) when the content moves.
  UiEvent<Vec2> onValueChanged;

  Vec2 Velocity() const { return velocity_; }  // canvas units per second
  void StopMovement() { velocity_ = {}; }
  bool Dragging() const { return dragging_; }

  // One step of inertia, the clamp, and the scroll bars' sync (every frame, on unscaled
  // time, after the per-frame steps).
  void Refresh(double dt);
  void LateUpdate() override;

  bool TakesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  bool Bounds(Rect& view, Rect& content) const;
  void MoveContent(Vec2 canvasDelta);
  Vec2 ClampDelta(const Rect& view, const Rect& content) const;
  void Clamp();
  void SyncScrollbars();
  void SetNormalized(int axis, float position);
  float Normalized(int axis) const;

  Ref<RectTransform> content_, viewport_;
  Ref<Scrollbar> vbar_, hbar_;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 dragStartPointer_, dragStartPosition_;
  bool hasPrevious_ = false;
  Vec2 previousContent_;
  Vec2 lastNormalized_{-1, -1};
};

}  // namespace engine

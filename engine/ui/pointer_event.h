#pragma once
// Pointer events of the interface and the interface of the components that take them.
//
// The dispatch sends a press to the nearest handler (on the object hit or an ancestor) that
// takes presses, and a drag to the nearest that takes drags; a drag begins once the pointer
// has moved past the drag threshold (at once for handlers that skip it). When a drag begins
// on another handler than the pressed one (a scroll view under a button), the press is
// released without a click.
#include "engine/core/math.h"

namespace engine {

struct PointerEvent {
  int pointerId = -1;  // -1 the mouse, else the finger id
  Vec2 position;       // screen pixels, bottom-left origin, y up (the input's)
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the previous event of this pointer
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual bool TakesPress() const { return false; }
  virtual bool TakesDrag() const { return false; }
  virtual bool UsesDragThreshold() const { return true; }

  virtual void OnPointerDown(const PointerEvent&) {}
  // Released, wherever the pointer is (also when a drag took the pointer over).
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the same handler that was pressed.
  virtual void OnPointerClick(const PointerEvent&) {}
  // While pressed: the pointer moved onto (true) or off (false) this handler.
  virtual void OnPointerInside(bool /*inside*/) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine

#pragma once
// The interface's frame step: layout groups, then the pointer dispatch.
//
// The dispatch reads the primary mouse button and every touch from Input (each finger is a
// pointer of its own) and sends presses, clicks and drags to the handlers under them. The
// pointer hits the topmost graphic with raycastTarget set, searching canvases by
// sortingOrder and then draw order (the last drawn first). Inactive objects and disabled
// graphics are not hit, nor are graphics below a canvas group that does not block raycasts
// (a hidden panel: alpha 0, blocksRaycasts false), parts clipped away by a RectMask, or
// canvases whose GraphicRaycaster is disabled. A hit control that is not interactable (its
// flag, or a canvas group above it) takes the press and does nothing with it: what it
// covers does not get it either.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Runtime;

class UiSystem {
 public:
  // Registers Step as an Update system of `runtime` (after the per-frame steps, so Input has
  // begun the frame whatever the install order) and drops any pointer state. Call once per
  // runtime.
  static void Install(Runtime& runtime);
  // Runs once per frame (a second call in the same frame does nothing).
  static void Step();
  // Forgets every pointer (pressed controls get no release).
  static void Reset();

  // How far (screen pixels) a pressed pointer moves before a drag begins.
  static void SetDragThreshold(float pixels);
  static float DragThreshold();

  // The object whose graphic the pointer hits at `screenPoint` (the input's pixels, bottom-left
  // origin), or nullptr.
  static GameObject* Raycast(Vec2 screenPoint);
};

}  // namespace engine

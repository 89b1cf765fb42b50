#pragma once
// The root of an interface tree: a screen-space overlay laid out in canvas units and
// scaled to the screen. Canvas units have their origin at the bottom-left corner, y up, like
// the input's screen pixels; one canvas unit is ScaleFactor() screen pixels.
//
// A Canvas on an object with no Canvas above it is a root canvas: its rect is the whole screen
// and it is drawn, and takes the pointer, in the order of sortingOrder (ties: scene order).
// A Canvas inside another is laid out as an ordinary rect; with overrideSorting set it is
// drawn as a layer of its own at its own sortingOrder.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  // The scaler: the screen is matched to the reference resolution by width (0), by height
  // (1) or in between, on a logarithmic scale.
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit for the current screen size.
  float ScaleFactor() const;
  // The canvas rect's size in canvas units (the screen divided by the scale factor).
  Vec2 Size() const;
  // A root canvas has no Canvas on any ancestor.
  bool IsRoot() const;
  // The root canvas this one lies in (itself for a root).
  Canvas* RootCanvas() const;

  // The screen the interface is laid out on, in pixels. The renderer sets it from its back-end
  // each frame; until a size is set, the input's screen size is used, and before that the
  // reference resolution.
  static void SetScreenSize(int width, int height);
  static Vec2 ScreenSize();
  static void ResetScreenSize();

  // Applies every layout group now (they are also applied before each input pass and draw).
  static void ForceUpdateCanvases();
};

// A canvas takes pointer input unless it carries a GraphicRaycaster that is disabled; popups
// switch theirs off while hidden.
class GraphicRaycaster : public Component {};

}  // namespace engine

#pragma once
// The screen the game draws on: its size in pixels (from the bound render back-end) and the
// safe area, the part not covered by notches or rounded corners. Screen coordinates are
// pixels with the origin at the BOTTOM-LEFT, y up, as Input reports pointer positions.
#include <optional>

#include "engine/core/math.h"

namespace engine {

class RenderBackend;

class Screen {
 public:
  // Width and height of the bound back-end's output; the default window size when none is
  // bound.
  static int Width();
  static int Height();
  // The safe area in screen pixels: the whole screen unless set.
  static Rect SafeArea();
  // Overrides the safe area (tests, device simulation); nullopt restores the whole screen.
  static void SetSafeArea(std::optional<Rect> area);

  // Binds the back-end whose size is the screen's (the host does); null unbinds. Binding
  // also restores the whole-screen safe area.
  static void Bind(RenderBackend* backend);
  static RenderBackend* Backend();
};

}  // namespace engine

#pragma once
// Look-ups of interface elements by object name, for tests, tools and the test driver.
//
// A path is an object name, or names separated by '/' where each lies somewhere below the one
// before ("ShopMenuPanel/BuyButton"). Only active objects under a root canvas are found, the
// first in draw order.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class UiQuery {
 public:
  static GameObject* Find(const std::string& path);
  // The element's rect in the input's screen pixels (bottom-left origin, y up).
  static std::optional<Rect> ScreenRect(const std::string& path);
  // The element's rect in the back-end's output pixels (top-left origin, y down).
  static std::optional<Rect> PixelRect(const std::string& path);
  static std::optional<Vec2> ScreenCenter(const std::string& path);

  // Queues a mouse press and release at the element's centre through Input's simulation; the
  // click is dispatched over the next two frames. False when no such element is found.
  static bool SimulateClick(const std::string& path);
  // The same at a screen point (the input's pixels).
  static void SimulateClickAt(Vec2 screenPoint);
};

}  // namespace engine

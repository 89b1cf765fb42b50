#pragma once
// The visible offer wall of the offer-wall stand-ins: a full-screen device overlay with the
// wall's title, a labelled list of sample offers and a close button ("<name>/Panel/
// CloseButton"). The close button calls the wall's close action, as the player closing the
// wall; the stand-in then closes the view. Headless, the view still exists (tests click it
// and take screenshots of it). The overlay is made on first open in each runtime.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/device/device_overlay.h"

namespace engine {

class OfferWallView {
 public:
  struct Offer {
    std::string label;
    int gems = 0;
  };
  struct Style {
    std::string name;   // the overlay's root object
    std::string title;  // shown at the top
    Color background;
    Color accent;  // the offers' rows and the close button
    std::vector<Offer> offers;
  };

  explicit OfferWallView(Style style) : style_(std::move(style)) {}

  // Opens the view; `onClose` runs when the player presses its close button.
  void Open(std::function<void()> onClose);
  // Closes the view without calling the close action; nothing when it is closed.
  void Close();
  bool IsOpen() const { return open_; }
  const Style& GetStyle() const { return style_; }

 private:
  void Build();

  Style style_;
  bool open_ = false;
  std::function<void()> onClose_;
  DeviceOverlay overlay_;
};

}  // namespace engine

#pragma once
// The visible offer wall of the offer-wall stand-ins: a full-screen view over the game with
// the wall's title, a labelled list of sample offers and a close button. The close button
// calls the wall's close action, as the player closing the wall; the stand-in then closes
// the view. Headless, the view still opens and closes (and shows in screenshots).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class OfferWallView {
 public:
  struct Offer {
    std::string label;
    int gems = 0;
  };
  struct Style {
    std::string title;
    std::vector<Offer> offers;
  };

  explicit OfferWallView(Style style) : style_(std::move(style)) {}

  // Opens the view; `onClose` runs when the player presses its close button.
  void Open(std::function<void()> onClose);
  // Closes the view without calling the close action; nothing when it is closed.
  void Close();
  bool IsOpen() const { return open_; }
  const Style& style() const { return style_; }

 private:
  Style style_;
  bool open_ = false;
  std::function<void()> onClose_;
};

}  // namespace engine

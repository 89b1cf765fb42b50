#pragma once
// The price button of a skin card: the amount ("Free" for 0) and the currency's icon. A click
// raises OnBuy with the price last given to Setup, or with none when Setup was never called;
// listeners handle both.
#include <optional>

#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/currency_type.h"

namespace game {

class BuyButton : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::Image> priceIcon;
  engine::Ref<engine::Button> button;

  const std::optional<Price>& GetPrice() const { return price; }
  engine::Button* GetButton() const { return button.Get(); }
  engine::Label* PriceText() const { return priceText.Get(); }
  engine::Event<std::optional<Price>>& OnBuy() { return onBuy; }

  // Keeps `price` and shows it: its amount as a plain number, or "Free" for 0, and its
  // currency's icon.
  void Setup(const Price& price);

  void Awake() override;
  // Removes every run-time listener of the button's click, this one's and others'.
  void OnDestroy() override;

 private:
  void OnClick();

  engine::Event<std::optional<Price>> onBuy;
  std::optional<Price> price;
};

}  // namespace game
